// The picture in the canvas's pixels: every disc where the grid puts it (x = 30 column + 20,
// y = 40 depth + 40), its letter in white, its count above in blue and its balance below in
// red, nothing beyond the rightmost column, the same discs as the desktop's own picture of the
// same tree; the whole of a tall tree within scrolling reach; both colour schemes.
import { test, expect, openPage, control, letterButton, kSamples } from './support.mjs';
import { desktopPicture } from './desktop.mjs';

// Where each node's disc belongs, from the tree in the desktop's notation: its in-order rank
// is its column, its depth its row.
function gridCentres(shape) {
    const centres = [];
    let at = 0;
    const subtree = (depth) => {
        if (shape[at] === '.') {
            ++at;
            return;
        }
        const item = shape[at++];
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
    return centres.map((c, column) => ({ x: 30 * column + 20, y: 40 * c.depth + 40 }));
}

// Runs in the page, on the page's canvas or on a PNG given as base64: the discs found (black
// rings about 24 pixels across, found as the desktop's tests find them, each reported once at
// its centre), what
// stands around each expected centre, and whether right of the rightmost column there is
// nothing but the background.
async function inspect(page, { png = null, centres = [], screenshot = false }) {
    return page.evaluate(
        async ({ png, centres, screenshot }) => {
            let image;
            if (png !== null) {
                const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
                image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
            } else {
                image = document.getElementById('pboxTree');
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
            const isBlack = (x, y) => pixel(x, y).every((v) => v < 60);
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
            if (screenshot)
                return { width, height, discs };

            const background = pixel(width - 1, 0);
            const white = [255, 255, 255];
            const blue = [0, 0, 255];
            const red = [255, 0, 0];
            const around = centres.map(({ x, y }) => ({
                at: [x, y],
                disc: isBlack(x - 8, y),
                letter: countNear(x - 5, y - 7, 11, 15, white) > 0,
                countAbove: countNear(x - 8, y - 30, 17, 17, blue) > 0,
                redAbove: countNear(x - 8, y - 30, 17, 17, red) > 0,
                balanceBelow: countNear(x - 8, y + 13, 17, 17, red) > 0,
                blueBelow: countNear(x - 8, y + 13, 17, 17, blue) > 0,
            }));
            const rightmost = Math.max(20, ...centres.map(({ x }) => x));
            const beyond = width - rightmost - 30;
            const clean = beyond <= 0 || countNear(rightmost + 30, 0, beyond, height, background, 0) === beyond * height;
            return { width, height, discs, background, around, clean };
        },
        { png, centres, screenshot }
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
        await openPage(page, `kind=${kind}&text=${encodeURIComponent(text)}`);
        for (const step of steps) {
            if (step === 'rotate')
                await control(page, 'chkRotate').check();
            else
                await letterButton(page, step).click();
        }
        const centres = gridCentres(desktop.shape);
        const drawn = await inspect(page, { centres });

        expect(discMismatch(drawn.discs, centres, 1)).toBe('');
        for (const spot of drawn.around)
            expect(spot, `what stands at (${spot.at})`).toEqual({
                at: spot.at,
                disc: true,
                letter: true,
                countAbove: true,
                redAbove: false,
                balanceBelow: true,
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

test('the chain of 62 can be scrolled to, its first and its last node', async ({ page }) => {
    await openPage(page, `text=${kSamples[5]}`);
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
                const canvas = document.getElementById('pboxTree').getBoundingClientRect();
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

test.describe('colour schemes', () => {
    for (const scheme of ['light', 'dark']) {
        test(`in the ${scheme} scheme the background is the page's button face, the tree as ever`, async ({ page }) => {
            await page.emulateMedia({ colorScheme: scheme });
            await openPage(page, 'text=BAC');
            const face = async () =>
                page.evaluate(() =>
                    getComputedStyle(document.getElementById('buttonFace'))
                        .backgroundColor.match(/\d+/g)
                        .slice(0, 3)
                        .map(Number)
                );
            const centres = gridCentres('B(A, C)');
            const drawn = await inspect(page, { centres });
            expect(drawn.background).toEqual(await face());
            expect(drawn.around.every((spot) => spot.disc && spot.letter && spot.countAbove && spot.balanceBelow)).toBe(true);
            expect(drawn.around.some((spot) => spot.redAbove || spot.blueBelow)).toBe(false);
            expect(discMismatch(drawn.discs, centres, 1)).toBe('');

            // A change of scheme while the page is open redraws it in the other.
            const other = scheme === 'light' ? 'dark' : 'light';
            await page.emulateMedia({ colorScheme: other });
            const otherFace = await face();
            await expect.poll(async () => (await inspect(page, { centres })).background).toEqual(otherFace);
            const redrawn = await inspect(page, { centres });
            expect(redrawn.background).not.toEqual(drawn.background);
            expect(discMismatch(redrawn.discs, centres, 1)).toBe('');
        });
    }
});
