// The pictures' colours in both schemes, read from the pixels drawn: every label on the tree,
// the side-by-side panes, the 2-3-4 tree and the practice's picture, and the page's own marks
// over them (the empty places, the keyboard's ring), at a contrast of at least 4.5 to 1 against
// what it stands on, each in the colour that keeps its meaning.
import { test, expect, openPage, control, letterButton } from './support.mjs';

// The painter's rows for the page (view/Palette.h): how each label is found among the pixels.
const kRows = {
    light: {
        face: '#f0f0f0', line: '#000000', disc: '#000000', item: '#ffffff', size: '#0000ff', balance: '#c00000',
        stale: '#8e24aa', highlight: '#a84300', highlightItem: '#ffffff', redNode: '#c62828', blackHeight: '#37474f',
        box: '#ffffff', boxInk: '#000000', cursor: '#005fcc',
    },
    dark: {
        face: '#1e1e1e', line: '#c8c8c8', disc: '#000000', item: '#ffffff', size: '#7ab8ff', balance: '#ff7070',
        stale: '#d59cff', highlight: '#ff8c1a', highlightItem: '#000000', redNode: '#c62828', blackHeight: '#b0bec5',
        box: '#ffffff', boxInk: '#000000', cursor: '#8ab4f8',
    },
};

// Each check: pixels of the colour `ink` whose surroundings are mostly of the colour `on`. For
// each such pixel, the contrast between it and the commonest pixel around it that is not of
// its own colour (both as drawn, antialiasing and all); reported are how many were found and the
// lowest contrast. `source` is a canvas's id or a PNG (base64) of a part of the screen.
async function measure(page, source, checks) {
    return page.evaluate(
        async ({ source, checks }) => {
            let image;
            if (source.png !== undefined) {
                const bytes = Uint8Array.from(atob(source.png), (c) => c.charCodeAt(0));
                image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
            } else {
                image = document.getElementById(source.canvas);
            }
            const copy = document.createElement('canvas');
            copy.width = image.width;
            copy.height = image.height;
            const ctx = copy.getContext('2d', { willReadFrequently: true });
            ctx.drawImage(image, 0, 0);
            const { width, height, data } = ctx.getImageData(0, 0, copy.width, copy.height);
            const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
            const apart = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
            const luminance = (p) => {
                const [r, g, b] = p.map((v) => {
                    const c = v / 255;
                    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
                });
                return 0.2126 * r + 0.7152 * g + 0.0722 * b;
            };
            const contrast = (a, b) => {
                const [la, lb] = [luminance(a), luminance(b)];
                return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
            };
            const pixel = (x, y) => {
                const i = 4 * (y * width + x);
                return [data[i], data[i + 1], data[i + 2]];
            };
            return checks.map(({ name, ink, on }) => {
                const [inkColour, onColour] = [rgb(ink), rgb(on)];
                let found = 0;
                let worst = { ratio: Infinity };
                for (let y = 3; y < height - 3; ++y)
                    for (let x = 3; x < width - 3; ++x) {
                        const drawn = pixel(x, y);
                        if (apart(drawn, inkColour) > 16)
                            continue;
                        const counts = new Map();
                        for (let dy = -3; dy <= 3; ++dy)
                            for (let dx = -3; dx <= 3; ++dx) {
                                const around = pixel(x + dx, y + dy);
                                if (apart(around, drawn) > 64) {
                                    const key = around.join();
                                    counts.set(key, (counts.get(key) ?? 0) + 1);
                                }
                            }
                        if (counts.size === 0)
                            continue;
                        const ground = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0].split(',').map(Number);
                        if (apart(ground, onColour) > 16)
                            continue;
                        ++found;
                        const ratio = contrast(drawn, ground);
                        if (ratio < worst.ratio)
                            worst = { ratio, at: [x, y], drawn, ground };
                    }
                return { name, found, worst };
            });
        },
        { source, checks }
    );
}

// Every check found its label somewhere, and nowhere below 4.5 to 1.
async function expectReadable(page, source, checks) {
    for (const { name, found, worst } of await measure(page, source, checks)) {
        expect(found, `${name}: pixels found`).toBeGreaterThan(0);
        expect(worst.ratio, `${name}: ${JSON.stringify(worst)}`).toBeGreaterThanOrEqual(4.5);
    }
}

// Part of the screen, for what the page draws over a picture: the element's box and `margin`
// pixels round it.
async function screenPart(page, locator, margin) {
    const box = await locator.boundingBox();
    const clip = { x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin };
    return { png: (await page.screenshot({ clip })).toString('base64') };
}

// Steps the lesson shown from its start until `wanted` holds of the tree's canvas.
async function stepUntil(page, wanted) {
    await control(page, 'btnStart').click();
    for (let i = 0; i < 80; ++i) {
        if (await wanted())
            return true;
        if (/^Step (\d+) of \1$/.test(await control(page, 'lessonProgress').textContent()))
            return false;
        await control(page, 'btnForward').click();
    }
    return false;
}

for (const scheme of ['light', 'dark']) {
    const row = kRows[scheme];
    const check = (name, ink, on) => ({ name, ink: row[ink], on: row[on] });

    test.describe(`in the ${scheme} scheme`, () => {
        test.beforeEach(async ({ page }) => {
            await page.emulateMedia({ colorScheme: scheme });
        });

        test('an AVL tree: sizes, balances, a stale mark, the step\'s node and its path, side by side too', async ({ page }) => {
            await openPage(page, 'kind=avl&text=BACD&zoom=100');
            await control(page, 'chkRotate').check();
            await control(page, 'radLeft').check();
            await letterButton(page, 'B').click();
            const tree = { canvas: 'pboxTree' };
            await expectReadable(page, tree, [
                check('letter on its disc', 'item', 'disc'),
                check('subtree size', 'size', 'face'),
                check('balance factor', 'balance', 'face'),
                check('stale balance factor', 'stale', 'face'),
                check('edge', 'line', 'face'),
            ]);

            // An insertion's lesson: a frame with the search's path ringed and the step's node lit.
            await control(page, 'chkRotate').uncheck();
            await letterButton(page, 'E').click();
            const marked = async () => {
                const [path, focus] = await measure(page, tree, [
                    check('path', 'highlight', 'face'),
                    check('step', 'highlightItem', 'highlight'),
                ]);
                return path.found > 0 && focus.found > 0;
            };
            expect(await stepUntil(page, marked), 'a frame with the path and the step\'s node').toBe(true);
            await expectReadable(page, tree, [
                check('search path\'s ring', 'highlight', 'face'),
                check('letter on the step\'s disc', 'highlightItem', 'highlight'),
                check('subtree size', 'size', 'face'),
            ]);

            await control(page, 'chkCompare').check();
            await expect(control(page, 'compareTitle2')).toBeVisible();
            for (const canvas of ['pboxPlain', 'pboxAvl'])
                await expectReadable(page, { canvas }, [
                    check(`${canvas}: letter`, 'item', 'disc'),
                    check(`${canvas}: size`, 'size', 'face'),
                    check(`${canvas}: balance`, 'balance', 'face'),
                ]);
            await expectReadable(page, { canvas: 'pboxRedBlack' }, [
                check('red-black pane: letter on a red disc', 'item', 'redNode'),
                check('red-black pane: black height', 'blackHeight', 'face'),
            ]);
        });

        test('a red-black tree with a broken rule, and its 2-3-4 tree following a lesson', async ({ page }) => {
            await openPage(page, 'kind=rb&text=DIGPENSTUOCHLY&zoom=100');
            await control(page, 'chkRotate').check();
            await control(page, 'radRight').check();
            await letterButton(page, 'N').click();
            await expectReadable(page, { canvas: 'pboxTree' }, [
                check('letter on a black disc', 'item', 'disc'),
                check('letter on a red disc', 'item', 'redNode'),
                check('subtree size', 'size', 'face'),
                check('black height', 'blackHeight', 'face'),
                check('a broken rule\'s mark', 'stale', 'face'),
            ]);

            await control(page, 'chkRotate').uncheck();
            await control(page, 'chkCompare').check();
            await expect(control(page, 'paneGroups')).toBeVisible();
            await letterButton(page, 'A').click();
            const groups = { canvas: 'pboxGroups' };
            const lit = async () => (await measure(page, groups, [check('step', 'highlightItem', 'highlight')]))[0].found > 0;
            expect(await stepUntil(page, lit), 'a frame with a 2-3-4 box lit').toBe(true);
            await expectReadable(page, groups, [
                check('a black node\'s item in its box', 'boxInk', 'box'),
                check('a red node\'s item in its box', 'redNode', 'box'),
                check('the step\'s item in its box', 'highlightItem', 'highlight'),
            ]);
        });

        test('practice: its picture, its empty places and the keyboard\'s ring on a node', async ({ page }) => {
            await openPage(page, 'practice=insert&n=1&seed=5');
            await expect(control(page, 'pnlPractice')).toBeVisible();
            await expectReadable(page, { canvas: 'pboxPractice' }, [
                check('letter on its disc', 'item', 'disc'),
                check('subtree size', 'size', 'face'),
                check('balance factor', 'balance', 'face'),
            ]);
            const place = page.locator('#practiceLayer button.place').first();
            await expect(place).toBeVisible();
            await expectReadable(page, await screenPart(page, place, 2), [check('an empty place', 'line', 'face')]);

            const node = page.locator('#practiceLayer button:not(.place)').first();
            await node.focus();
            expect(await node.evaluate((button) => button.matches(':focus-visible'))).toBe(true);
            await expectReadable(page, await screenPart(page, node, 6), [check('the keyboard\'s ring', 'cursor', 'face')]);
        });
    });
}

// The colours follow a change of scheme while the page is open, the picture painted again.
test('a change of scheme paints the picture in the other row', async ({ page }) => {
    await page.emulateMedia({ colorScheme: 'light' });
    await openPage(page, 'kind=avl&text=BAC&zoom=100');
    const corner = () =>
        page.evaluate(() => {
            const canvas = document.getElementById('pboxTree');
            const copy = document.createElement('canvas');
            copy.width = copy.height = 1;
            const ctx = copy.getContext('2d', { willReadFrequently: true });
            ctx.drawImage(canvas, canvas.width - 1, 0, 1, 1, 0, 0, 1, 1);
            const [r, g, b] = ctx.getImageData(0, 0, 1, 1).data;
            return '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
        });
    expect(await corner()).toBe(kRows.light.face);
    await page.emulateMedia({ colorScheme: 'dark' });
    await expect.poll(corner).toBe(kRows.dark.face);
    await expectReadable(page, { canvas: 'pboxTree' }, [
        { name: 'subtree size', ink: kRows.dark.size, on: kRows.dark.face },
        { name: 'balance factor', ink: kRows.dark.balance, on: kRows.dark.face },
    ]);
});
