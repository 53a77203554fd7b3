// The picture in the canvas's pixels: every disc where the grid puts it (x = 30 column + 20,
// y = 40 depth + 40), its letter in white, its count above in blue and its balance below in
// red (purple when out of date), nothing beyond the rightmost column, the same discs as the
// desktop's own picture of the same tree; the whole of a tall tree within scrolling reach; a
// wide picture painted, as for the page's users, where it can be seen: the nodes in view, those
// scrolled to, nothing of an older tree; both colour schemes.
import {
    test,
    expect,
    openPage,
    control,
    letterButton,
    boxText,
    pasteIntoBox,
    drawnNodes,
    drawnShape,
    kSamples,
} from './support.mjs';
import { desktopPicture, desktopDetails } from './desktop.mjs';

// Where each node's disc belongs, from the tree in the desktop's notation: its in-order rank
// is its column, its depth its row. Each centre also names its node as the shape does: its item,
// and its [count,balance] where the shape gives them.
function gridCentres(shape) {
    const centres = [];
    let at = 0;
    const subtree = (depth) => {
        if (shape[at] === '.') {
            ++at;
            return;
        }
        let item = shape[at++];
        if (shape[at] === '[') {
            const close = shape.indexOf(']', at) + 1;
            item += shape.slice(at, close);
            at = close;
        }
        if (shape[at] !== '(') {
            centres.push({ item, depth });
            return;
        }
        ++at;
        subtree(depth + 1);
        at += 2; // ", "
        centres.push({ item, depth });
        subtree(depth + 1);
        ++at; // ")"
    };
    subtree(0);
    return centres.map((c, column) => ({ x: 30 * column + 20, y: 40 * c.depth + 40, name: c.item }));
}

// The desktop's tree with its labels (X[count,balance](L, R)) as the page should label it: each
// balance factor of an AVL tree that is not its node's true height difference (right less
// left, worked out from the shape) marked with a "?", which the desktop's picture does not
// show. Also whether each node is so marked, in in-order sequence.
function staleMarked(details, avl) {
    let at = 0;
    const stale = [];
    // Returns the subtree's height and its text.
    const subtree = () => {
        if (details[at] === '.') {
            ++at;
            return { height: -1, text: '.' };
        }
        const item = details[at++];
        const close = details.indexOf(']', at);
        const [count, balance] = details.slice(at + 1, close).split(',');
        at = close + 1;
        const empty = { height: -1, text: '.' };
        let left = empty;
        let right = empty;
        let mark;
        if (details[at] === '(') {
            ++at;
            left = subtree();
            at += 2; // ", "
            mark = stale.push(false) - 1;
            right = subtree();
            ++at; // ")"
        } else {
            mark = stale.push(false) - 1;
        }
        stale[mark] = avl && Number(balance) !== right.height - left.height;
        const name = `${item}[${count},${balance}${stale[mark] ? '?' : ''}]`;
        return {
            height: 1 + Math.max(left.height, right.height),
            text: left.text === '.' && right.text === '.' ? name : `${name}(${left.text}, ${right.text})`,
        };
    };
    return { shape: subtree().text, stale };
}

// Runs in the page, on one of the page's canvases (the tree's unless told) or on a PNG given as
// base64: the discs found (black
// rings about 24 pixels across, found as the desktop's tests find them, each reported once at
// its centre), what
// stands around each expected centre, and whether right of the rightmost column there is
// nothing but the background. The labels' colours are the scheme's (view/Palette.h).
const kLabelColours = {
    light: { blue: [0, 0, 255], red: [0xc0, 0, 0], purple: [0x8e, 0x24, 0xaa], black: 60 },
    // Discs darker than the dark face.
    dark: { blue: [0x7a, 0xb8, 0xff], red: [0xff, 0x70, 0x70], purple: [0xd5, 0x9c, 0xff], black: 20 },
};
async function inspect(page, { png = null, canvas = 'pboxTree', centres = [], screenshot = false, scheme = 'light' }) {
    return page.evaluate(
        async ({ png, canvas, centres, screenshot, colours }) => {
            let image;
            // The tree's canvas shows the part of the picture its area is scrolled to (at full
            // size here): its pixels stand that far from the picture's.
            let [offsetX, offsetY] = [0, 0];
            if (png === null && canvas === 'pboxTree') {
                const t = document.getElementById(canvas).getContext('2d').getTransform();
                [offsetX, offsetY] = [-t.e, -t.f];
                centres = centres.map(({ x, y, ...rest }) => ({ x: x - offsetX, y: y - offsetY, ...rest }));
            }
            if (png !== null) {
                const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
                image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
            } else {
                image = document.getElementById(canvas);
            }
            const copy = document.createElement('canvas');
            copy.width = image.width;
            copy.height = image.height;
            const ctx = copy.getContext('2d', { willReadFrequently: true });
            ctx.drawImage(image, 0, 0);
            const { width, height, data } = ctx.getImageData(0, 0, copy.width, copy.height);
            const pixel = (x, y) => {
                const i = 4 * (y * width + x);
                return [data[i], data[i + 1], data[i + 2]];
            };
            const isBlack = (x, y) => pixel(x, y).every((v) => v < colours.black);
            const near = (p, colour, tolerance) => p.every((v, i) => Math.abs(v - colour[i]) <= tolerance);
            const countNear = (left, top, w, h, colour, tolerance = 60) => {
                let found = 0;
                for (let y = Math.max(0, top); y < Math.min(height, top + h); ++y)
                    for (let x = Math.max(0, left); x < Math.min(width, left + w); ++x)
                        found += near(pixel(x, y), colour, tolerance) ? 1 : 0;
                return found;
            };

            const ring = [[-9, 0], [9, 0], [0, -9], [0, 9], [-7, -7], [7, -7], [-7, 7], [7, 7]];
            const outside = [[-15, 0], [15, 0], [0, -15], [0, 15]];
            // How far the black goes on from (x, y), pixel by pixel, in one direction.
            const reach = (x, y, dx, dy) => {
                let n = 0;
                while (n < 20 && isBlack(x + (n + 1) * dx, y + (n + 1) * dy))
                    ++n;
                return n;
            };
            const discs = [];
            for (let y = 15; y < height - 15; ++y)
                for (let x = 15; x < width - 15; ++x) {
                    if (!ring.every(([dx, dy]) => isBlack(x + dx, y + dy)))
                        continue;
                    if (outside.filter(([dx, dy]) => isBlack(x + dx, y + dy)).length > 1)
                        continue;
                    if (discs.some(([cx, cy]) => Math.abs(cx - x) + Math.abs(cy - y) <= 10))
                        continue;
                    // The first point found lies above the centre. The centre is the middle of
                    // the disc's rim to rim chords through it, across and down, taken on the
                    // black left and right of the letter and above and below it (as the edge
                    // between pixels: a disc on x - 12 to x + 11 has its middle at x).
                    let cx = x;
                    let cy = y;
                    for (let round = 0; round < 3; ++round) {
                        const gx = Math.round(cx);
                        const gy = Math.round(cy);
                        cx = (gx - 9 - reach(gx - 9, gy, -1, 0) + gx + 9 + reach(gx + 9, gy, 1, 0) + 1) / 2;
                        cy = (gy - 9 - reach(gx, gy - 9, 0, -1) + gy + 9 + reach(gx, gy + 9, 0, 1) + 1) / 2;
                    }
                    discs.push([cx, cy]);
                }
            for (const disc of discs) {
                disc[0] += offsetX;
                disc[1] += offsetY;
            }
            if (screenshot)
                return { width, height, discs };

            const background = pixel(width - 1, 0);
            const white = [255, 255, 255];
            const { blue, red, purple } = colours;
            const around = centres.map(({ x, y }) => ({
                at: [x + offsetX, y + offsetY],
                disc: isBlack(x - 8, y),
                letter: countNear(x - 5, y - 7, 11, 15, white) > 0,
                countAbove: countNear(x - 8, y - 30, 17, 17, blue) > 0,
                redAbove: countNear(x - 8, y - 30, 17, 17, red) > 0,
                balanceBelow: countNear(x - 8, y + 13, 17, 17, red) > 0,
                staleBelow: countNear(x - 8, y + 13, 17, 17, purple) > 0,
                blueBelow: countNear(x - 8, y + 13, 17, 17, blue) > 0,
            }));
            const rightmost = Math.max(20, ...centres.map(({ x }) => x));
            const beyond = width - rightmost - 30;
            const clean = beyond <= 0 || countNear(rightmost + 30, 0, beyond, height, background, 0) === beyond * height;
            return { width, height, discs, background, around, clean };
        },
        { png, canvas, centres, screenshot, colours: kLabelColours[scheme] }
    );
}

// Empty when every expected centre has one disc within the tolerance (a Manhattan distance in
// pixels) and no disc is left over.
function discMismatch(found, expected, tolerance) {
    const used = found.map(() => false);
    for (const { x, y } of expected) {
        const i = found.findIndex(([fx, fy], k) => !used[k] && Math.abs(fx - x) + Math.abs(fy - y) <= tolerance);
        if (i < 0)
            return `no disc found at (${x}, ${y})`;
        used[i] = true;
    }
    const extra = found.find((_, k) => !used[k]);
    return extra === undefined ? '' : `a disc that no node explains near (${extra[0]}, ${extra[1]})`;
}

const kinds = { bst: [], avl: ['--avl'] };
const pictures = [
    // name, kind, text, desktop operations, the page's steps after opening
    ['BAC', 'bst', 'BAC', [], []],
    ['BAC', 'avl', 'BAC', [], []],
    ['first sample', 'bst', kSamples[0], [], []],
    ['first sample', 'avl', kSamples[0], [], []],
    ['sixth sample, a chain of 62', 'bst', kSamples[5], [], []],
    ['sixth sample', 'avl', kSamples[5], [], []],
    ['a Build stopped by a repeat', 'avl', 'MAZEM', [], []],
    ['a rotation at B, balances stale', 'avl', 'BACD', ['--rotate-left', 'B'], ['rotate', 'B']],
];

for (const [name, kind, text, operations, steps] of pictures) {
    test(`the picture of ${name} (${kind}) is the desktop's, disc for disc`, async ({ page }) => {
        const desktop = desktopPicture(text, [...kinds[kind], ...operations]);
        const labels = staleMarked(desktopDetails(text, [...kinds[kind], ...operations]), kind === 'avl');
        await openPage(page, `kind=${kind}&text=${encodeURIComponent(text)}&zoom=100`);
        for (const step of steps) {
            if (step === 'rotate')
                await control(page, 'chkRotate').check();
            else
                await letterButton(page, step).click();
        }
        const centres = gridCentres(desktop.shape);
        const drawn = await inspect(page, { centres });

        expect(discMismatch(drawn.discs, centres, 1)).toBe('');
        // The labels the desktop's, and exactly the balance factors that are out of date marked.
        expect(await drawnShape(page, { labels: true })).toBe(labels.shape);
        for (const [i, spot] of drawn.around.entries())
            expect(spot, `what stands at (${spot.at})`).toEqual({
                at: spot.at,
                disc: true,
                letter: true,
                countAbove: true,
                redAbove: false,
                balanceBelow: !labels.stale[i],
                staleBelow: labels.stale[i],
                blueBelow: false,
            });
        expect(drawn.clean, 'nothing right of the rightmost column').toBe(true);

        const reference = await inspect(page, { png: desktop.png });
        const desktopCentres = reference.discs.map(([x, y]) => ({ x, y }));
        expect(discMismatch(reference.discs, centres, 1), "the desktop's picture").toBe('');
        expect(discMismatch(drawn.discs, desktopCentres, 1), 'against the desktop').toBe('');
        // The canvas covers the desktop's whole picture.
        expect(drawn.width).toBeGreaterThanOrEqual(reference.width);
        expect(drawn.height).toBeGreaterThanOrEqual(reference.height);
    });
}

// At Fit on a phone the 62 items' red-black tree is drawn at under a fifth of its size, its
// labels two or three pixels high: they are left out, and the discs are painted in shared
// paths. The discs stay where and as they are at full size, each in its own colour, and at
// full size every label is there.
test('a tree too small for its labels at Fit keeps every disc in its colour and leaves the labels out', async ({ page }) => {
    await page.setViewportSize({ width: 390, height: 844 });
    const painted = async (zoom) => {
        await openPage(page, `kind=rb&text=${kSamples[5]}${zoom}`);
        return page.evaluate(() => {
            const log = window.__probe.log;
            // In the order of their places: shared paths change the order in which they come.
            const discs = log
                .filter((entry) => entry.kind !== 'text')
                .map(({ kind, x, y, fill }) => ({ kind, x, y, fill }))
                .sort((a, b) => a.x - b.x || a.y - b.y || a.kind.localeCompare(b.kind));
            return { discs, texts: log.filter((entry) => entry.kind === 'text').length, zoom: document.getElementById('zoomShown').textContent };
        });
    };
    const fit = await painted('');
    const full = await painted('&zoom=100');
    expect(parseInt(fit.zoom, 10)).toBeLessThan(30);
    expect(fit.texts).toBe(0);
    expect(full.texts).toBe(3 * 62);
    expect(fit.discs.filter((disc) => disc.kind === 'disc')).toHaveLength(62);
    expect(new Set(fit.discs.map((disc) => disc.fill)).size, 'red and black discs').toBeGreaterThan(1);
    expect(fit.discs).toEqual(full.discs);
});

// What can be seen of a canvas through its scrolling area now, in the picture's coordinates: the
// tree's canvas stays in view and shows the part scrolled to, where its extent starts the
// picture.
async function viewOf(page, canvas) {
    return page.evaluate((id) => {
        const element = document.getElementById(id);
        const area = element.parentElement;
        const at = (id === 'pboxTree' ? document.getElementById('treeExtent') : element).getBoundingClientRect();
        const box = area.getBoundingClientRect();
        const left = box.left + area.clientLeft - at.left;
        const top = box.top + area.clientTop - at.top;
        return { left, top, right: left + area.clientWidth, bottom: top + area.clientHeight };
    }, canvas);
}

// Scrolls a canvas's area a fraction of the way across and down, and lets a couple of frames
// go by, in which the page paints what came into view.
async function scrollArea(page, canvas, [across, down]) {
    await page.evaluate(
        async ({ canvas, across, down }) => {
            const area = document.getElementById(canvas).parentElement;
            area.scrollLeft = across * (area.scrollWidth - area.clientWidth);
            area.scrollTop = down * (area.scrollHeight - area.clientHeight);
            for (let i = 0; i < 2; ++i)
                await new Promise((resolve) => requestAnimationFrame(resolve));
        },
        { canvas, across, down }
    );
}

// Empties the probe's log, so that what it holds next is what the page drew since.
async function forgetDrawing(page) {
    await page.evaluate(() => {
        window.__probe.log = [];
    });
}

// What a canvas shows in view, held against its tree's nodes (gridCentres of the desktop's
// details): every node wholly in view has its disc there with its letter, count and balance
// about it, and every disc in view stands where a node does. On the tree's own canvas, unless
// told not to, the labels the page drew since forgetDrawing about the discs in view are those
// nodes' own, one of each. The nodes wholly in view, in in-order sequence.
async function expectView(page, canvas, nodes, where, { labels = canvas === 'pboxTree' } = {}) {
    const view = await viewOf(page, canvas);
    const inside = ({ x, y }, margin) =>
        x - margin >= view.left && x + margin <= view.right && y - margin >= view.top && y + margin <= view.bottom;
    const shown = nodes.filter((node) => inside(node, 13));
    const drawn = await inspect(page, { canvas, centres: shown });
    const at = ([x, y], node) => Math.abs(x - node.x) + Math.abs(y - node.y) <= 1;
    const missing = shown.filter((node) => !drawn.discs.some((disc) => at(disc, node)));
    expect(
        missing.map((node) => `${node.name} at (${node.x}, ${node.y})`),
        `${where}: nodes in view without their disc`
    ).toEqual([]);
    const strays = drawn.discs.filter((disc) => inside({ x: disc[0], y: disc[1] }, 0) && !nodes.some((node) => at(disc, node)));
    expect(strays, `${where}: discs in view where no node stands`).toEqual([]);
    for (const spot of drawn.around)
        expect(spot, `${where}: what stands at (${spot.at})`).toMatchObject({
            letter: true,
            countAbove: true,
            balanceBelow: true,
            redAbove: false,
            blueBelow: false,
        });
    if (labels) {
        const within = { left: view.left + 13, top: view.top + 13, right: view.right - 13, bottom: view.bottom - 13 };
        const labelled = await drawnNodes(page, { within });
        const names = labelled.map((node) => `${node.letter}[${node.count},${node.balance}]`);
        expect(names, `${where}: the labels in view`).toEqual(shown.map((node) => node.name));
    }
    return shown;
}

// Without the tests' switch the page paints a picture only where it can be seen soon, as for
// its users: the part in view and half an area about it, and more as the area is scrolled.
test.describe('painting what can be seen', () => {
    test.use({ paintEverything: false });

    // name, the canvas, the kind of tree it shows, how far across and down to scroll it
    const wide = [
        ['the chain of 62 (bst)', 'pboxTree', 'bst', [1, 1]],
        ['the sixth sample (avl), wide but not tall', 'pboxTree', 'avl', [1, 0]],
    ];
    for (const [name, canvas, kind, scroll] of wide) {
        test(`${name}: the nodes in view are painted, and those scrolled to far off`, async ({ page }) => {
            const nodes = gridCentres(desktopDetails(kSamples[5], kinds[kind]));
            const far = nodes.at(-1);
            await openPage(page, `kind=${kind}&text=${kSamples[5]}&zoom=100`);
            if (canvas !== 'pboxTree')
                await control(page, 'chkCompare').check();
            // The probe's log holds every painting since the page opened: pixels alone here.
            const start = await expectView(page, canvas, nodes, 'at the start', { labels: false });
            expect(start.length).toBeGreaterThan(0);
            // The last node is far off, not painted until scrolled to.
            const before = await inspect(page, { canvas });
            const farPainted = before.discs.some(([x, y]) => Math.abs(x - far.x) + Math.abs(y - far.y) <= 1);
            expect(farPainted, 'the last node painted before the scroll').toBe(false);

            await forgetDrawing(page);
            await scrollArea(page, canvas, scroll);
            expect(await expectView(page, canvas, nodes, 'scrolled')).toContainEqual(far);
        });
    }

    test('a tree built while scrolled away leaves nothing of the old one in view, wherever scrolled', async ({ page }) => {
        // The chain the other way round: a picture of the same size (the canvas is kept, with
        // what it held), its nodes from the bottom left to the top right.
        const reversed = [...kSamples[5]].reverse().join('');
        const nodes = gridCentres(desktopDetails(reversed));
        await openPage(page, `kind=bst&text=${kSamples[5]}&zoom=100`);
        const size = () =>
            page.evaluate(() => {
                const canvas = document.getElementById('pboxTree');
                return [canvas.width, canvas.height];
            });
        const sizeBefore = await size();
        await scrollArea(page, 'pboxTree', [1, 1]);
        await forgetDrawing(page);
        await pasteIntoBox(page, reversed);
        expect(await boxText(page)).toBe(reversed);
        expect(await size()).toEqual(sizeBefore);
        // The old chain stood at the start and at the far end, the new one at the other two.
        for (const [where, scroll, inView] of [
            ['the far end', [1, 1], false],
            ['the start', [0, 0], false],
            ['the bottom left', [0, 1], true],
            ['the top right', [1, 0], true],
        ]) {
            await scrollArea(page, 'pboxTree', scroll);
            const shown = await expectView(page, 'pboxTree', nodes, where);
            expect(shown.length > 0, `${where}: nodes in view`).toBe(inView);
            await forgetDrawing(page);
        }
    });

    test('the chain of 62 can be scrolled to, its first and its last node', async ({ page }) => {
        await openPage(page, `text=${kSamples[5]}&zoom=100`);
        const surface = control(page, 'sboxTree');
        const last = { x: 30 * 61 + 20, y: 40 * 61 + 40 };
        for (const [where, scroll, node] of [
            ['the end', 'end', last],
            ['the start', 'start', { x: 20, y: 40 }],
        ]) {
            // Where the node stands on the screen once the surface is scrolled that far.
            const onScreen = await surface.evaluate(
                (element, { scroll, node }) => {
                    element.scrollLeft = scroll === 'end' ? element.scrollWidth : 0;
                    element.scrollTop = scroll === 'end' ? element.scrollHeight : 0;
                    // The picture's origin is where the extent it scrolls over starts.
                    const canvas = document.getElementById('treeExtent').getBoundingClientRect();
                    const box = element.getBoundingClientRect();
                    const x = canvas.left + node.x;
                    const y = canvas.top + node.y;
                    const inside = x - 15 >= box.left && x + 15 <= box.left + element.clientWidth &&
                        y - 15 >= box.top && y + 15 <= box.top + element.clientHeight;
                    return { x: Math.round(x), y: Math.round(y), inside };
                },
                { scroll, node }
            );
            expect(onScreen.inside, `the node at ${where} inside the visible area`).toBe(true);
            const shot = await page.screenshot();
            const seen = await inspect(page, { png: shot.toString('base64'), screenshot: true });
            expect(
                seen.discs.some(([x, y]) => Math.abs(x - onScreen.x) + Math.abs(y - onScreen.y) <= 6),
                `a disc on the screen at (${onScreen.x}, ${onScreen.y})`
            ).toBe(true);
        }
    });
});

test.describe('colour schemes', () => {
    for (const scheme of ['light', 'dark']) {
        test(`in the ${scheme} scheme the background is the picture's own face, the tree as ever`, async ({ page }) => {
            await page.emulateMedia({ colorScheme: scheme });
            await openPage(page, 'text=BAC');
            // The area round the picture takes the same face.
            const face = async () =>
                page.evaluate(() =>
                    getComputedStyle(document.getElementById('sboxTree'))
                        .backgroundColor.match(/\d+/g)
                        .slice(0, 3)
                        .map(Number)
                );
            const centres = gridCentres('B(A, C)');
            const drawn = await inspect(page, { centres, scheme });
            expect(drawn.background).toEqual(await face());
            expect(drawn.around.every((spot) => spot.disc && spot.letter && spot.countAbove && spot.balanceBelow)).toBe(true);
            expect(drawn.around.some((spot) => spot.redAbove || spot.blueBelow)).toBe(false);
            expect(discMismatch(drawn.discs, centres, 1)).toBe('');

            // A change of scheme while the page is open redraws it in the other.
            const other = scheme === 'light' ? 'dark' : 'light';
            await page.emulateMedia({ colorScheme: other });
            // The face is read in every round too: the page sets it when it follows the scheme.
            const followed = async () => {
                const background = (await inspect(page, { centres, scheme: other })).background;
                return String(background) === String(await face()) && String(background) !== String(drawn.background);
            };
            await expect.poll(followed).toBe(true);
            const redrawn = await inspect(page, { centres, scheme: other });
            expect(redrawn.background).not.toEqual(drawn.background);
            expect(redrawn.around.every((spot) => spot.disc && spot.letter && spot.countAbove && spot.balanceBelow)).toBe(true);
            expect(discMismatch(redrawn.discs, centres, 1)).toBe('');
        });
    }
});
