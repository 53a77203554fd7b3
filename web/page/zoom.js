// The tree's view: zoom, Fit, the presentation size and panning. The painter's geometry stays
// as it is and is only scaled: the canvas is the size of what can be seen of the area, at the
// device's pixel ratio, and shows the part of the picture the area is scrolled to, painted
// afresh for every frame in which the view moves; an element beside it (#treeExtent) is the
// scaled picture's size, which is what the area scrolls over. Tools that read the whole canvas
// (window.dendrixPaintEverything, the tests' probes) get a canvas the size of the whole scaled
// picture instead.
//
// Fit, the default, shows the whole tree, at most at full size, and while a lesson is stepped
// through, the largest of its frames (the core measures it), so that the zoom holds still as the
// tree grows and shrinks; a tree smaller than its area stands in the middle of it, and a swipe
// on it scrolls the page, where a larger one pans. A zoom of one's own is kept until Fit is
// chosen again. The presentation size is two and a half times the full size, for a projector:
// the item's letters as large as the words beside them.

import { kTypingAddressDelay, writeAddress } from './address.js';
import { $, sizeCanvas } from './dom.js';
import { canvas, repaint, surface } from './picture.js';
import { state } from './state.js';

export const treeExtent = $('treeExtent');
const zoomShown = $('zoomShown');
const fitButton = $('btnFit');
const presentBox = $('chkPresent');

const kZoomStep = 1.25;
const kZoomLeast = 0.1;
const kZoomMost = 4;
export const kPresentationScale = 2.5;
// Shift and an arrow key move the view this far.
const kPanStep = 60;

let zoomMode = 'fit'; // or the zoom chosen, as a share of the full size
let presenting = false;
let pictureSize = [0, 0]; // the tree's picture at scale 1, as the painter measured it
let lessonSize = null; // the largest frame's of the lesson stepped through, while there is one
let pictureOffset = [0, 0]; // where the picture starts in its area, when it is smaller
let shownOrigin = [0, 0]; // the area's scroll position the canvas was painted at
let viewRepaint = 0;
// The area's size and scroll position as last read: its size read again only once it changed
// size (forgetSurface, from the ResizeObserver, which also sees scroll bars come and go), its
// position once the view has moved. Read in the middle of a frame after anything was written,
// they made the browser lay the page out first, which cost more than painting; so a frame reads
// them before it writes.
let seen = null;

const fullSize = () => (presenting ? kPresentationScale : 1);

function surfaceSeen() {
    if (seen === null)
        seen = {
            width: surface.clientWidth,
            height: surface.clientHeight,
            // The area's inner size without its scroll bars: what a fitted picture may fill.
            room: [surface.offsetWidth - 2 * surface.clientLeft, surface.offsetHeight - 2 * surface.clientTop],
            origin: null,
        };
    if (seen.origin === null)
        seen.origin = [surface.scrollLeft, surface.scrollTop];
    return seen;
}

export function forgetSurface() {
    seen = null;
}

function roomForPicture() {
    return surfaceSeen().room;
}

// What Fit fits: the picture, or the lesson's largest with a little room for the marks a frame
// may add at its edges (a wider ring, a stale balance factor's question mark).
const kMarkRoom = 8;
function fittedSize() {
    if (lessonSize === null)
        return pictureSize;
    return [0, 1].map((i) => Math.max(pictureSize[i], lessonSize[i] + kMarkRoom));
}

// The lesson the steps panel opened, whose frames' largest picture the core then sends.
export function forgetLessonExtent() {
    lessonSize = null;
}
export function lessonExtent(width, height) {
    lessonSize = width > 0 && height > 0 ? [width, height] : null;
}

// The scale that fits the picture into the area; none while either has no size (the area is
// hidden while the practice is shown).
function fitScale() {
    const [width, height] = fittedSize();
    const [roomWidth, roomHeight] = roomForPicture();
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0)
        return Infinity;
    return Math.max(0.01, Math.min(roomWidth / width, roomHeight / height) * 0.999);
}

function treeScale() {
    return zoomMode === 'fit' ? Math.min(fullSize(), fitScale()) : fullSize() * zoomMode;
}

const nodeLayer = $('treeNodes');

// What setExtent and showZoom last wrote (nothing else writes them): a frame compares with
// these, where reading a style back would serialise it anew every time.
const shown = { width: '', height: '', left: '0px', top: '0px', fits: false, zoom: null, fitted: null };

// The extent scrolled over, and the margins that put a picture smaller than its area in the
// middle of it (the nodes' layer moves with it); the lesson's largest frame is what is
// centred, so that the tree stays where it is from frame to frame.
function setExtent(scale) {
    const area = surfaceSeen();
    const width = Math.ceil(pictureSize[0] * scale);
    const height = Math.ceil(pictureSize[1] * scale);
    if (shown.width !== width + 'px')
        treeExtent.style.width = shown.width = width + 'px';
    if (shown.height !== height + 'px')
        treeExtent.style.height = shown.height = height + 'px';
    const centred = fittedSize();
    pictureOffset = [
        Math.max(0, Math.floor((area.width - Math.ceil(centred[0] * scale)) / 2)),
        Math.max(0, Math.floor((area.height - Math.ceil(centred[1] * scale)) / 2)),
    ];
    const left = pictureOffset[0] + 'px';
    const top = pictureOffset[1] + 'px';
    if (shown.left !== left)
        treeExtent.style.marginLeft = nodeLayer.style.marginLeft = shown.left = left;
    if (shown.top !== top)
        treeExtent.style.marginTop = nodeLayer.style.marginTop = shown.top = top;
    const fits = width <= area.width + 1 && height <= area.height + 1;
    if (shown.fits !== fits)
        surface.classList.toggle('fits', (shown.fits = fits));
}

// Where a picture of width x height at scale 1 goes: its scale, the canvas's size in CSS pixels,
// the area's scroll position it shows and the margins that centre it; the extent follows it.
function placeTree(width, height) {
    pictureSize = [width, height];
    const scale = treeScale();
    setExtent(scale);
    const whole = window.dendrixPaintEverything === true;
    const area = surfaceSeen();
    return {
        scale,
        cssWidth: whole ? Math.max(Math.ceil(width * scale), area.width) : area.width,
        cssHeight: whole ? Math.max(Math.ceil(height * scale), area.height) : area.height,
        origin: whole ? [0, 0] : area.origin,
        offset: pictureOffset,
        ratio: window.devicePixelRatio || 1,
    };
}

// The placement the canvas was last fitted for.
let placed = null;

// The tree's canvas for a picture of width x height at scale 1 (see picture.js's fitSurface).
export function fitTreeSurface(width, height) {
    const { scale, cssWidth, cssHeight, origin, offset: margins, ratio } = (placed = placeTree(width, height));
    const resized = sizeCanvas(canvas, cssWidth, cssHeight, ratio);
    // Whole device pixels, so that the painter's hard lines stay sharp.
    const shift = origin.map((at) => Math.round(at * ratio));
    const offset = margins.map((at) => Math.round(at * ratio));
    const context = canvas.getContext('2d');
    // The painter fills the background from the picture's corner on: the margins before it are
    // filled here, with the state the canvas's adapter keeps left as it was.
    if (offset[0] > 0 || offset[1] > 0) {
        context.save();
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.fillStyle = state.pictureFace;
        context.fillRect(0, 0, canvas.width, canvas.height);
        context.restore();
    }
    context.setTransform(ratio * scale, 0, 0, ratio * scale, offset[0] - shift[0], offset[1] - shift[1]);
    state.scale = scale;
    shownOrigin = shift.map((at, i) => (at - offset[i]) / ratio);
    showZoom(scale);
    // The background fills what can be seen even beyond the picture.
    return [
        Math.max(width, Math.ceil((shownOrigin[0] + cssWidth) / scale)),
        Math.max(height, Math.ceil((shownOrigin[1] + cssHeight) / scale)),
        resized,
    ];
}

// The size the painter found for the picture it has just painted on a canvas fitted for
// another (see TWebPage's PaintTree): the extent follows it, and true when the view itself
// would move with it (another scale, margin or canvas), which the painter then fits and paints
// again. Everything else it painted is where it would be: the background it filled beyond the
// picture lies outside the canvas.
export function treeExtentFound(width, height) {
    const now = placeTree(width, height);
    return placed === null || now.scale !== placed.scale || now.ratio !== placed.ratio ||
        now.cssWidth !== placed.cssWidth || now.cssHeight !== placed.cssHeight ||
        [0, 1].some((i) => now.origin[i] !== placed.origin[i] || now.offset[i] !== placed.offset[i]);
}

// What of the picture can be seen, in its own pixels: all of it is painted for the tools.
export function treeVisibleArea() {
    if (window.dendrixPaintEverything === true)
        return null;
    const [left, top] = shownOrigin;
    const area = surfaceSeen();
    return [
        Math.floor(left / state.scale) - 1,
        Math.floor(top / state.scale) - 1,
        Math.ceil((left + area.width) / state.scale) + 1,
        Math.ceil((top + area.height) / state.scale) + 1,
    ];
}

// The view painted again in the next frame, once however often it moves before then.
export function repaintView() {
    if (seen !== null)
        seen.origin = null;
    if (state.program === null || viewRepaint !== 0)
        return;
    viewRepaint = requestAnimationFrame(() => {
        viewRepaint = 0;
        repaint(false);
    });
}

// The zoom shown for the picture at `scale`.
function showZoom(scale) {
    const percent = Math.round((scale / fullSize()) * 100) + '%';
    // Only what changed is written: every write makes the browser look at the page again.
    if (shown.zoom !== percent)
        zoomShown.textContent = shown.zoom = percent;
    const fitted = String(zoomMode === 'fit');
    if (shown.fitted !== fitted)
        fitButton.setAttribute('aria-pressed', (shown.fitted = fitted));
}

// A new zoom (a share of the full size, or 'fit'), keeping the point of the picture under
// (x, y) of the area (its middle unless told) where it is.
function zoomTo(mode, at = null) {
    if (mode !== 'fit')
        mode = Math.min(kZoomMost, Math.max(kZoomLeast, mode));
    const area = surfaceSeen();
    const [x, y] = at ?? [area.width / 2, area.height / 2];
    const before = treeScale();
    const pointX = (surface.scrollLeft + x) / before;
    const pointY = (surface.scrollTop + y) / before;
    zoomMode = mode;
    const scale = treeScale();
    setExtent(scale);
    // Written before the scroll position, which lays the page out once for all of it.
    showZoom(scale);
    surface.scrollLeft = pointX * scale - x;
    surface.scrollTop = pointY * scale - y;
    repaintView();
    viewChanged();
}

// The zoom as it stands now, as a share of the full size.
const zoomNow = () => treeScale() / fullSize();

function zoomBy(factor, at = null) {
    zoomTo(zoomNow() * factor, at);
}

function setPresenting(on) {
    presenting = on;
    presentBox.checked = on;
    document.body.classList.toggle('presenting', on);
}

// The address keeps the view; a pinch or a wheel writes it once they rest, as typing does.
let viewAddressTimer = 0;
function viewChanged() {
    clearTimeout(viewAddressTimer);
    viewAddressTimer = setTimeout(() => {
        viewAddressTimer = 0;
        writeAddress(false);
    }, kTypingAddressDelay);
}

// The view's part of the address: zoom=150 (a percentage of the full size) unless fitted, and
// present=1 at the presentation size.
export function viewParams(params) {
    if (zoomMode !== 'fit')
        params.set('zoom', String(Math.round(zoomMode * 100)));
    if (presenting)
        params.set('present', '1');
}

// The view an address asks for, or why it cannot be had; a malformed zoom leaves Fit.
export function readViewParams(params) {
    const view = { zoom: 'fit', present: false, problem: '' };
    const zoom = params.get('zoom');
    if (zoom !== null && zoom !== 'fit') {
        const percent = /^\d{1,4}$/.test(zoom) ? Number(zoom) : NaN;
        if (percent >= kZoomLeast * 100 && percent <= kZoomMost * 100)
            view.zoom = percent / 100;
        else
            view.problem = 'The address asks for a zoom of "' + zoom.slice(0, 20) + '" (' + kZoomLeast * 100 +
                ' to ' + kZoomMost * 100 + ' percent, or fit)';
    }
    const presentation = params.get('present');
    if (presentation !== null && presentation !== '0' && presentation !== '1')
        view.problem = 'The address has a malformed presentation size "' + presentation.slice(0, 20) + '" (0 or 1)';
    view.present = presentation === '1';
    return view;
}

export function openView(view) {
    zoomMode = view.zoom;
    setPresenting(view.present);
}

// Where an event happened, in the area's own coordinates.
function inArea(clientX, clientY) {
    const box = surface.getBoundingClientRect();
    return [clientX - box.left - surface.clientLeft, clientY - box.top - surface.clientTop];
}

// Dragging with the mouse pans; a drag is no click on the node it started on.
let drag = null;
let dragged = false;
function endDrag() {
    if (drag !== null && drag.moving)
        dragged = true;
    drag = null;
    surface.classList.remove('dragging');
}

// Touch: one finger pans, two pinch (zooming about their middle, which pans along with them).
// The area takes every gesture for itself (touch-action: none), so a tap is still a click.
let touch = null;
function touchPoints(event) {
    return [...event.touches].map((t) => inArea(t.clientX, t.clientY));
}

function setupZoomControls() {
    $('btnZoomIn').addEventListener('click', () => zoomBy(kZoomStep));
    $('btnZoomOut').addEventListener('click', () => zoomBy(1 / kZoomStep));
    fitButton.addEventListener('click', () => zoomTo('fit'));
    presentBox.addEventListener('change', () => {
        setPresenting(presentBox.checked);
        zoomTo(zoomMode);
    });

    // Ctrl and the wheel (and a touchpad's pinch, which the browser sends so) zoom about the
    // pointer; the wheel alone scrolls.
    surface.addEventListener(
        'wheel',
        (event) => {
            if (!event.ctrlKey)
                return;
            event.preventDefault();
            const lines = event.deltaMode === 1 ? 16 : event.deltaMode === 2 ? 400 : 1;
            zoomBy(Math.exp((-event.deltaY * lines) / 300), inArea(event.clientX, event.clientY));
        },
        { passive: false }
    );

    // Keys on the picture and its nodes that the steps panel leaves free: I and O zoom, F fits,
    // Shift and an arrow key pan.
    surface.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing)
            return;
        const pans = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
        let done = true;
        if (event.shiftKey && pans[event.key]) {
            const [dx, dy] = pans[event.key];
            surface.scrollBy(dx * kPanStep, dy * kPanStep);
        } else if (event.shiftKey) {
            done = false;
        } else if (event.key === 'i' || event.key === 'I') {
            zoomBy(kZoomStep);
        } else if (event.key === 'o' || event.key === 'O') {
            zoomBy(1 / kZoomStep);
        } else if (event.key === 'f' || event.key === 'F') {
            zoomTo('fit');
        } else {
            done = false;
        }
        if (done) {
            event.preventDefault();
            event.stopImmediatePropagation();
        }
    });
}

function setupDragging() {
    surface.addEventListener('pointerdown', (event) => {
        dragged = false;
        if (event.pointerType !== 'mouse' || event.button !== 0)
            return;
        // No selection starts, which would scroll the area by itself once the pointer leaves it;
        // the focus goes where a click puts it all the same.
        event.preventDefault();
        (event.target.closest('button') ?? surface).focus({ preventScroll: true });
        drag = { x: event.clientX, y: event.clientY, left: surface.scrollLeft, top: surface.scrollTop, moving: false };
    });
    surface.addEventListener('pointermove', (event) => {
        if (drag === null || (event.buttons & 1) === 0)
            return;
        const dx = event.clientX - drag.x;
        const dy = event.clientY - drag.y;
        if (!drag.moving && Math.hypot(dx, dy) < 4)
            return;
        if (!drag.moving) {
            drag.moving = true;
            surface.setPointerCapture(event.pointerId);
            surface.classList.add('dragging');
        }
        surface.scrollLeft = drag.left - dx;
        surface.scrollTop = drag.top - dy;
    });
    surface.addEventListener('pointerup', endDrag);
    surface.addEventListener('pointercancel', endDrag);
    surface.addEventListener(
        'click',
        (event) => {
            if (!dragged)
                return;
            dragged = false;
            event.stopPropagation();
            event.preventDefault();
        },
        true
    );
}

function setupTouch() {
    surface.addEventListener(
        'touchstart',
        (event) => {
            const points = touchPoints(event);
            if (points.length === 1) {
                touch = { pan: points[0], left: surface.scrollLeft, top: surface.scrollTop, moved: false };
            } else if (points.length === 2) {
                const [a, b] = points;
                touch = {
                    pinch: Math.max(1, Math.hypot(a[0] - b[0], a[1] - b[1])),
                    zoom: zoomNow(),
                    middle: [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2],
                    moved: true,
                };
            } else {
                touch = null;
            }
        },
        { passive: true }
    );
    surface.addEventListener(
        'touchmove',
        (event) => {
            if (touch === null)
                return;
            const points = touchPoints(event);
            if (touch.pan && points.length === 1) {
                const dx = points[0][0] - touch.pan[0];
                const dy = points[0][1] - touch.pan[1];
                if (!touch.moved && Math.hypot(dx, dy) < 8)
                    return;
                // A tree that fits has nothing to pan to: the swipe is the page's (touch-action).
                if (surface.classList.contains('fits'))
                    return;
                touch.moved = true;
                event.preventDefault();
                surface.scrollLeft = touch.left - dx;
                surface.scrollTop = touch.top - dy;
            } else if (touch.pinch && points.length === 2) {
                event.preventDefault();
                const [a, b] = points;
                const middle = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2];
                const distance = Math.max(1, Math.hypot(a[0] - b[0], a[1] - b[1]));
                // The point under the fingers' first middle stays under their middle now.
                zoomTo(touch.zoom * (distance / touch.pinch), touch.middle);
                surface.scrollLeft -= middle[0] - touch.middle[0];
                surface.scrollTop -= middle[1] - touch.middle[1];
                touch.zoom = zoomNow();
                touch.pinch = distance;
                touch.middle = middle;
            }
        },
        { passive: false }
    );
    surface.addEventListener('touchend', (event) => {
        if (touch !== null && touch.moved)
            dragged = true;
        if (event.touches.length === 0)
            touch = null;
    });
}

export function setupZoom() {
    setupZoomControls();
    setupDragging();
    setupTouch();
}
