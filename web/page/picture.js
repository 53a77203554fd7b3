// The pictures: the tree's canvas (its view zoomed and panned by zoom.js), those of the
// side-by-side view and the practice's, each made the size the core's picture needs at the
// device's pixel ratio, painted only as far as can be seen, painted again when scrolled beyond
// that, when the area changes size and when the colour scheme changes; and the side-by-side
// view's chart of the heights, an SVG the core makes.

import { $, sizeCanvas } from './dom.js';
import { paintPractice } from './practice.js';
import { state } from './state.js';
import { fitTreeSurface, forgetSurface, kPresentationScale, repaintView, treeExtentFound, treeVisibleArea } from './zoom.js';

export const surface = $('sboxTree');
export const canvas = $('pboxTree');
const compareBox = $('chkCompare');
const comparePanel = $('pnlCompare');
// The side-by-side view has a pane for each kind of tree, in the core's order of kinds, and
// then the 2-3-4 tree's, which stands in their place beside a red-black tree.
const kindPanes = [...comparePanel.querySelectorAll('.pane.kind')];
const groupsPane = $('paneGroups');
const paneCanvases = [...comparePanel.querySelectorAll('canvas')];
// The practice's picture is the last (see practice.js), its area the scrolling box around it.
export const kPracticeCanvas = 1 + paneCanvases.length;
const canvases = [canvas, ...paneCanvases, $('pboxPractice')];
const areas = [surface, ...paneCanvases.map((pane) => pane.parentElement), $('practiceArea')];
const heightChart = $('heightChart');
const svgParser = new DOMParser();

const paintedAreas = canvases.map(() => null);
let buttonFace = null;

// What the core asks of the pictures and reports about them (see library.js).
export const pictureFace = {
    canvas: (handle) => canvases[handle],
    // The one system colour the painters know is the button face (Graphics.h), the window's
    // face; the page's rows of colours have faces of their own (view/Palette.h).
    systemColor: (index) => {
        if (index !== 1)
            return 'CanvasText';
        if (buttonFace === null)
            buttonFace = getComputedStyle($('buttonFace')).backgroundColor;
        return buttonFace;
    },
    // The tree's own canvas is zoomed and panned (zoom.js). The others are at least the
    // picture's size and at least the area's, so the whole tree can be scrolled to and the
    // background fills what the tree leaves.
    fitSurface: (handle, width, height) => {
        if (handle === 0)
            return fitTreeSurface(width, height);
        if (handle < kPracticeCanvas)
            return fitPane(handle, width, height);
        // The practice's picture is its tree's size, which its area centres; at the
        // presentation size its stage is zoomed, the canvas given the pixels to stay sharp.
        const canvas = canvases[handle];
        const cssWidth = Math.max(1, width);
        const cssHeight = Math.max(1, height);
        const zoom = practiceZoom(cssWidth, cssHeight);
        if (zoom !== practiceStageZoom) {
            practiceStageZoom = zoom;
            practiceStage.style.zoom = String(zoom);
        }
        const ratio = (window.devicePixelRatio || 1) * zoom;
        if (!sizeCanvas(canvas, cssWidth, cssHeight, ratio))
            return [cssWidth, cssHeight, false];
        canvas.getContext('2d').setTransform(ratio, 0, 0, ratio, 0, 0);
        return [cssWidth, cssHeight, true];
    },
    // The tree's picture measured as it was painted on a canvas fitted for another size: true
    // when it must be fitted and painted again. The others are always measured first.
    pictureExtent: (handle, width, height) => handle !== 0 || treeExtentFound(width, height),
    // What can be seen of the canvas and half an area more on every side, so that scrolling
    // a little shows what was painted; scrolling further paints again (see the areas'
    // scroll handler).
    visibleArea: (handle) => {
        if (handle === 0)
            return treeVisibleArea();
        // A pane shows the whole of its tree.
        if (handle < kPracticeCanvas)
            return null;
        // Tools that read the whole canvas (the tests' probes) ask for all of it.
        if (window.dendrixPaintEverything === true)
            return null;
        const area = areas[handle];
        const marginX = Math.ceil(area.clientWidth / 2);
        const marginY = Math.ceil(area.clientHeight / 2);
        const painted = [
            area.scrollLeft - marginX,
            area.scrollTop - marginY,
            area.scrollLeft + area.clientWidth + marginX,
            area.scrollTop + area.clientHeight + marginY,
        ];
        paintedAreas[handle] = painted;
        // The practice's stage may be zoomed: the painter's places are its own.
        const zoom = handle === kPracticeCanvas ? practiceStageZoom : 1;
        return painted.map((at, i) => (i < 2 ? Math.floor(at / zoom) : Math.ceil(at / zoom)));
    },
    // The page's own marks over the pictures (the empty places, the chosen node, the keyboard's
    // ring) and the areas round them take the painter's colours for the scheme.
    pictureColours: (face, line, highlight, cursor) => {
        const style = document.documentElement.style;
        state.pictureFace = face;
        style.setProperty('--picture-face', face);
        style.setProperty('--picture-line', line);
        style.setProperty('--picture-highlight', highlight);
        style.setProperty('--picture-cursor', cursor);
    },
    compared: (pane, label, height, size, error) => {
        $('compareTitle' + pane).textContent =
            label + ': Height ' + height + ', Size ' + size + (error === '' ? '' : ' \u2014 ' + error);
    },
    compareView: (groups) => {
        for (const pane of kindPanes)
            pane.hidden = groups;
        groupsPane.hidden = !groups;
    },
    comparedGroups: (nodes, height) => {
        $('compareTitleGroups').textContent = 'The 2-3-4 tree it stands for: Height ' + height + ', Nodes ' + nodes;
    },
    // Parsed as SVG and put into the page itself, not shown as an image, so that its text and
    // axes take the page's colour (currentColor) in either scheme. It holds no script and no
    // style, only shapes, text and their attributes.
    heightChart: (svg) => {
        const parsed = svgParser.parseFromString(svg, 'image/svg+xml').documentElement;
        const whole = parsed.namespaceURI === 'http://www.w3.org/2000/svg' && parsed.localName === 'svg' &&
            parsed.getElementsByTagName('parsererror').length === 0;
        if (!whole)
            heightChart.replaceChildren();
        else
            heightChart.replaceChildren(document.importNode(parsed, true));
    },
};

// A question's tree at the presentation size is as large as the lesson's tree, or as large as
// its area lets it be, never smaller than full size.
const practiceStage = $('practiceStage');
let practiceStageZoom = 1;
function practiceZoom(width, height) {
    if (!document.body.classList.contains('presenting'))
        return 1;
    const area = areas[kPracticeCanvas];
    // The stage's padding keeps room for the places left of the leftmost disc.
    const room = [area.clientWidth / (width + 24), area.clientHeight / (height + 12)];
    return Math.max(1, Math.min(kPresentationScale, ...room));
}

// A pane of the side-by-side view shows its whole tree, at most at full size, so that the trees
// can be compared on any screen: its canvas is its area's size, the picture scaled into it.
function fitPane(handle, width, height) {
    const canvas = canvases[handle];
    const area = areas[handle];
    const cssWidth = Math.max(1, area.clientWidth);
    const cssHeight = Math.max(1, area.clientHeight);
    const scale = width > 0 && height > 0 ? Math.min(1, cssWidth / width, cssHeight / height) : 1;
    const ratio = window.devicePixelRatio || 1;
    const resized = sizeCanvas(canvas, cssWidth, cssHeight, ratio);
    canvas.getContext('2d').setTransform(ratio * scale, 0, 0, ratio * scale, 0, 0);
    return [Math.ceil(cssWidth / scale), Math.ceil(cssHeight / scale), resized];
}

// The tree's picture named for what it shows, which its kind says: "The red-black tree, each
// node with its subtree size above it and its black height below it"; and the legend of its
// marks, those of coloured discs or of balance factors.
const legends = { balance: $('legendBalance'), coloured: $('legendColoured') };
export function describeTree(noun, below, coloured) {
    const label = 'The ' + noun + ', each node with its subtree size above it and its ' + below + ' below it';
    if (canvas.getAttribute('aria-label') !== label)
        canvas.setAttribute('aria-label', label);
    if (legends.balance.hidden !== coloured) {
        legends.balance.hidden = coloured;
        legends.coloured.hidden = !coloured;
    }
}

// The picture drawn again as it stands: the frame the steps panel shows, or the tree between
// operations (the core knows which).
export function repaint(withPanes = true) {
    state.program._dendrix_player_show();
    if (withPanes)
        refreshCompare();
}

// Side by side: the text as every kind, rebuilt after every command while it is shown.
export function refreshCompare() {
    comparePanel.hidden = !compareBox.checked;
    if (compareBox.checked && state.program !== null)
        state.program._dendrix_compare(1);
}

const scrollRepaints = canvases.map(() => 0);

// The picture is drawn again when its area changes size or the colour scheme changes.
let areaSize = '';
const measureArea = () => surface.clientWidth + 'x' + surface.clientHeight;
// The size the program's first picture was drawn for.
export function rememberArea() {
    areaSize = measureArea();
}

export function setupPicture() {
    compareBox.addEventListener('change', refreshCompare);

    // The tree's view is painted again whenever it moves (zoom.js); another area, once
    // scrolled beyond what was painted, once per frame at most.
    surface.addEventListener('scroll', repaintView);
    for (const [handle, area] of areas.entries()) {
        if (handle === 0)
            continue;
        area.addEventListener('scroll', () => {
            const painted = paintedAreas[handle];
            const seen = painted !== null && area.scrollLeft >= painted[0] && area.scrollTop >= painted[1] &&
                area.scrollLeft + area.clientWidth <= painted[2] && area.scrollTop + area.clientHeight <= painted[3];
            if (state.program === null || seen || scrollRepaints[handle] !== 0)
                return;
            scrollRepaints[handle] = requestAnimationFrame(() => {
                scrollRepaints[handle] = 0;
                if (handle === kPracticeCanvas)
                    paintPractice();
                else
                    refreshCompare();
            });
        });
    }

    new ResizeObserver(() => {
        forgetSurface();
        const size = measureArea();
        if (state.program !== null && size !== areaSize) {
            areaSize = size;
            repaint();
        }
    }).observe(surface);
    darkScheme.addEventListener('change', () => {
        buttonFace = null;
        followScheme();
    });
}

// The pictures in the colours of the page's scheme, painted again; with the panes and the
// practice's picture, when they are shown.
const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
export function followScheme() {
    if (state.program === null)
        return;
    state.program._dendrix_scheme(darkScheme.matches ? 1 : 0);
    refreshCompare();
    paintPractice();
}
