// The page on every screen: a small phone, a phone, a tablet (the three by touch) and a laptop;
// the picture's share of the first screen, no sideways scrolling of the page, every control a
// finger can be sure of, and a steps panel whose width the tree does not change. Then the
// tree's view: Fit (the default where a tree does not fit), zoom and pan by the buttons, the
// wheel, the keys, the mouse and touch, the presentation size, the address that keeps them;
// and the nodes themselves, whose actions a tap shows and a second tap runs, for any item.
import { test, expect, openPage, control, letterButton, boxText, drawnNodes, drawnShape, kSamples } from './support.mjs';

const kChain = kSamples[5];

// What of the first screen the picture's area takes, whether the page scrolls sideways, the
// steps panel's width, and the visible controls smaller than 24 x 24 pixels.
async function measure(page) {
    return page.evaluate(() => {
        const area = document.getElementById('sboxTree').getBoundingClientRect();
        const seen = (from, to, most) => Math.max(0, Math.min(to, most) - Math.max(from, 0));
        const share = (seen(area.top, area.bottom, innerHeight) * seen(area.left, area.right, innerWidth)) /
            (innerWidth * innerHeight);
        const controls = [...document.querySelectorAll('button, input, select, [tabindex="0"]')].filter((element) =>
            element.checkVisibility());
        const small = controls
            .filter((element) => {
                const box = element.getBoundingClientRect();
                return box.width < 24 || box.height < 24;
            })
            .map((element) => element.id || element.getAttribute('aria-label') || element.textContent);
        return {
            share,
            sideways: document.documentElement.scrollWidth > innerWidth,
            steps: document.getElementById('pnlSteps').getBoundingClientRect().width,
            small,
        };
    });
}

const sectionsOf = async (page) =>
    page.locator('#sections button').evaluateAll((buttons) =>
        buttons.filter((button) => button.checkVisibility()).map((button) => button.dataset.section));

// A phone's picture shares the screen with a lesson's step bar below it, and with a row of
// controls above it while one is shown (the lesson still fits, see below): the least share is
// that of the picture with the rows folded away, and with one shown, what it keeps then.
const screens = [
    // name, viewport, touch, the least share of the first screen the picture must have, and
    // with a row of controls shown
    ['a small phone', { width: 360, height: 640 }, true, 0.5, 0.15],
    ['a phone', { width: 390, height: 844 }, true, 0.5, 0.25],
    ['a tablet', { width: 820, height: 1180 }, true, 0.3, 0.3],
    ['a laptop', { width: 1366, height: 768 }, false, 0.4, 0.4],
];

for (const [name, viewport, touch, least, leastWithRow] of screens) {
    test.describe(name, () => {
        test.use({ viewport, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 3 : 1 });

        test('the picture takes its share of the first screen, and nothing scrolls sideways', async ({ page }) => {
            await openPage(page);
            const sections = await sectionsOf(page);
            expect(sections.length > 0, 'the rows of controls take turns').toBe(viewport.width < 760);
            // Each row of controls in turn, and none; a wide screen shows them all.
            for (const section of sections.length > 0 ? [...sections, 'none'] : ['all']) {
                if (section === 'none')
                    await page.locator('#sections button[aria-expanded="true"]').click();
                else if (section !== 'all' && (await page.locator(`#sections [data-section="${section}"]`).getAttribute('aria-expanded')) !== 'true')
                    await page.locator(`#sections [data-section="${section}"]`).click();
                const seen = await measure(page);
                expect(seen.share, `the picture's share with ${section} shown`).toBeGreaterThanOrEqual(
                    section === 'none' || section === 'all' ? least : leastWithRow);
                expect(seen.sideways, `sideways scrolling with ${section} shown`).toBe(false);
                if (touch)
                    expect(seen.small, `controls under 24 x 24 with ${section} shown`).toEqual([]);
            }
        });

        test("the steps panel keeps its width whatever the tree's, and the page its own", async ({ page }) => {
            await openPage(page, 'text=BAC');
            const small = await measure(page);
            // The chain of 62 at full size is many times wider and taller than the screen.
            await page.goto('about:blank');
            await openPage(page, `text=${kChain}&zoom=100`);
            const wide = await measure(page);
            expect(wide.steps).toBe(small.steps);
            expect(wide.steps).toBeGreaterThanOrEqual(Math.min(300, viewport.width - 20));
            expect(wide.sideways).toBe(false);
            // The practice's view too.
            await page.goto('about:blank');
            await openPage(page, 'practice=traversal&n=1');
            expect((await measure(page)).sideways).toBe(false);
        });
    });
}

// Points of the picture (the painter's own coordinates, as the probe logs them) where they stand
// on the screen, which the canvas's transform takes them to; each with a disc's radius there.
async function onScreen(page, points) {
    return page.evaluate((points) => {
        const canvas = document.getElementById('pboxTree');
        const box = canvas.getBoundingClientRect();
        const t = canvas.getContext('2d').getTransform();
        const ratio = window.devicePixelRatio || 1;
        return points.map(({ x, y }) => ({
            x: box.left + (t.a * x + t.e) / ratio,
            y: box.top + (t.d * y + t.f) / ratio,
            r: (12.5 * t.a) / ratio,
        }));
    }, points);
}

// Where each disc of the last picture stands on the screen.
async function discsOnScreen(page) {
    const log = await page.evaluate(() => window.__probe.log);
    return onScreen(page, log.filter((entry) => entry.kind === 'disc'));
}

async function areaBox(page) {
    return page.evaluate(() => {
        const area = document.getElementById('sboxTree');
        const box = area.getBoundingClientRect();
        const left = box.left + area.clientLeft;
        const top = box.top + area.clientTop;
        return { left, top, right: left + area.clientWidth, bottom: top + area.clientHeight };
    });
}

// Where the disc of an item stands on the screen, in the picture as drawn.
async function nodeOnScreen(page, item) {
    const node = (await drawnNodes(page)).find((drawn) => drawn.letter === item);
    if (node === undefined)
        throw new Error(`no node ${item} drawn`);
    return (await onScreen(page, [node]))[0];
}

async function clickNode(page, item) {
    const at = await nodeOnScreen(page, item);
    await page.mouse.click(at.x, at.y);
}

// A node clicked, which only selects it, then one of the actions shown beside it.
async function actAtNode(page, item, words) {
    await clickNode(page, item);
    await page.locator('#nodeActions button', { hasText: words }).click();
}

const zoomShown = (page) => control(page, 'zoomShown').textContent();
const percent = async (page) => Number((await zoomShown(page)).replace('%', ''));
const scroll = (page) => control(page, 'sboxTree').evaluate((area) => [area.scrollLeft, area.scrollTop]);
const hashOf = async (page) => new URLSearchParams(await page.evaluate(() => location.hash.slice(1)));

// Every byte value once: 256 items, as the page takes them (Windows-1252 characters).
async function everyByte(page) {
    return page.evaluate(() => {
        const bytes = Array.from({ length: 256 }, (_, i) => (i * 97 + 13) % 256);
        return new TextDecoder('windows-1252').decode(Uint8Array.from(bytes));
    });
}

test.describe('Fit', () => {
    for (const [name, text] of [
        ['the chain of 62', kChain],
        ['256 items', null],
    ]) {
        test(`is the default where the tree does not fit: every disc of ${name} in the area`, async ({ page }) => {
            await openPage(page, 'text=BAC');
            expect(await zoomShown(page)).toBe('100%');
            const items = text ?? (await everyByte(page));
            await page.evaluate((items) => {
                location.hash = new URLSearchParams({ text: items }).toString();
            }, items);
            await expect(control(page, 'barStatusPanel1')).toHaveText(` Size: ${text === null ? 256 : 62}`);
            expect(await percent(page)).toBeLessThan(100);
            expect(await control(page, 'btnFit').getAttribute('aria-pressed')).toBe('true');
            const box = await areaBox(page);
            const discs = await discsOnScreen(page);
            expect(discs.length).toBe(text === null ? 256 : 62);
            const outside = discs.filter((d) => d.x - d.r < box.left - 0.5 || d.x + d.r > box.right + 0.5 ||
                d.y - d.r < box.top - 0.5 || d.y + d.r > box.bottom + 0.5);
            expect(outside, 'discs beyond the area').toEqual([]);
            // Nothing to scroll to.
            const room = await control(page, 'sboxTree').evaluate((a) => [a.scrollWidth - a.clientWidth, a.scrollHeight - a.clientHeight]);
            expect(room.every((r) => r <= 1)).toBe(true);
        });
    }

    test('a tree that fits is drawn at full size, and Fit never enlarges it', async ({ page }) => {
        await openPage(page, 'text=DIGPENSTUOCHLY');
        expect(await zoomShown(page)).toBe('100%');
        await control(page, 'btnZoomIn').click();
        expect(await zoomShown(page)).toBe('125%');
        await control(page, 'btnFit').click();
        expect(await zoomShown(page)).toBe('100%');
    });
});

test.describe('zoom and pan', () => {
    test('the buttons and the keys zoom, Shift and the arrows pan, and the address keeps the zoom', async ({ page }) => {
        await openPage(page, `text=${kChain}&zoom=100`);
        expect(await zoomShown(page)).toBe('100%');
        expect(await control(page, 'btnFit').getAttribute('aria-pressed')).toBe('false');
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('i');
        expect(await zoomShown(page)).toBe('125%');
        await page.keyboard.press('o');
        await page.keyboard.press('o');
        expect(await zoomShown(page)).toBe('80%');
        await control(page, 'btnZoomIn').click();
        expect(await zoomShown(page)).toBe('100%');
        await expect.poll(async () => (await hashOf(page)).get('zoom')).toBe('100');

        await control(page, 'sboxTree').focus();
        const before = await scroll(page);
        await page.keyboard.press('Shift+ArrowRight');
        await page.keyboard.press('Shift+ArrowDown');
        const after = await scroll(page);
        expect(after[0]).toBeGreaterThan(before[0]);
        expect(after[1]).toBeGreaterThan(before[1]);
        // The steps panel's keys are still its own.
        await page.keyboard.press('Home');
        await expect(control(page, 'lessonProgress')).toHaveText('Before its first step');

        await page.keyboard.press('f');
        expect(await control(page, 'btnFit').getAttribute('aria-pressed')).toBe('true');
        await expect.poll(async () => (await hashOf(page)).has('zoom')).toBe(false);
    });

    test('Ctrl and the wheel zoom about the pointer; the wheel alone scrolls', async ({ page }) => {
        await openPage(page, `text=${kChain}&zoom=100`);
        const box = await areaBox(page);
        await page.mouse.move(box.left + 100, box.top + 100);
        // The point under the pointer stays there.
        const pointBefore = await control(page, 'sboxTree').evaluate((a) => [(a.scrollLeft + 100) / 1, (a.scrollTop + 100) / 1]);
        await page.keyboard.down('Control');
        await page.mouse.wheel(0, -200);
        await page.keyboard.up('Control');
        await expect.poll(() => percent(page)).toBeGreaterThan(100);
        const scale = (await percent(page)) / 100;
        const pointAfter = await control(page, 'sboxTree').evaluate((a, scale) => [(a.scrollLeft + 100) / scale, (a.scrollTop + 100) / scale], scale);
        expect(Math.abs(pointAfter[0] - pointBefore[0])).toBeLessThan(3);
        expect(Math.abs(pointAfter[1] - pointBefore[1])).toBeLessThan(3);
        const zoomed = await percent(page);
        await page.mouse.wheel(0, 200);
        await expect.poll(async () => (await scroll(page))[1]).toBeGreaterThan(0);
        expect(await percent(page)).toBe(zoomed);
    });

    test('dragging with the mouse pans, and is no click on the node it starts on', async ({ page }) => {
        await openPage(page, `text=${kChain}&zoom=100`);
        const at = await nodeOnScreen(page, '0');
        await page.mouse.move(at.x + 40, at.y + 40);
        await page.mouse.down();
        await page.mouse.move(at.x - 60, at.y - 60, { steps: 5 });
        await page.mouse.up();
        const [left, top] = await scroll(page);
        expect(left).toBeGreaterThan(50);
        expect(top).toBeGreaterThan(50);

        // A drag from a node moves the view and removes nothing.
        const from = await nodeOnScreen(page, '5');
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(from.x - 40, from.y - 40, { steps: 4 });
        await page.mouse.up();
        expect(await boxText(page)).toBe(kChain);
    });

    test('the presentation size is two and a half times the full size, and the address keeps it', async ({ page }) => {
        await openPage(page, 'text=BAC');
        const full = await discsOnScreen(page);
        await control(page, 'chkPresent').check();
        await expect.poll(async () => (await hashOf(page)).get('present')).toBe('1');
        await expect(page.locator('body')).toHaveClass(/presenting/);
        const big = await discsOnScreen(page);
        expect(big[0].r).toBeCloseTo(2.5 * full[0].r, 1);
        expect(await zoomShown(page)).toBe('100%');

        // A teacher's link opens as it was set.
        await page.goto('about:blank');
        await openPage(page, 'text=BAC&zoom=150&present=1');
        expect(await zoomShown(page)).toBe('150%');
        await expect(control(page, 'chkPresent')).toBeChecked();
        expect((await discsOnScreen(page))[0].r).toBeCloseTo(3.75 * full[0].r, 1);
        expect((await hashOf(page)).get('zoom')).toBe('150');
    });

    test('a malformed zoom in the address fits the tree it names, and says why', async ({ page }) => {
        await openPage(page, 'text=BAC&zoom=huge');
        await expect(control(page, 'mmoMessages')).toHaveText('The address asks for a zoom of "huge" (10 to 400 percent, or fit); fitting the tree.');
        expect(await boxText(page)).toBe('BAC');
        expect(await control(page, 'btnFit').getAttribute('aria-pressed')).toBe('true');
    });
});

test.describe('on a high-density screen', () => {
    test.use({ deviceScaleFactor: 2 });

    test('the canvas has a device pixel for every one, at any zoom', async ({ page }) => {
        await openPage(page, `text=${kChain}`);
        for (const zoom of [null, 'btnZoomIn', 'btnZoomIn']) {
            if (zoom !== null)
                await control(page, zoom).click();
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const sizes = await page.evaluate(() => {
                const canvas = document.getElementById('pboxTree');
                return [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height];
            });
            expect(sizes[0]).toBe(Math.round(sizes[2] * 2));
            expect(sizes[1]).toBe(Math.round(sizes[3] * 2));
        }
    });
});

// Touch, as the screen's driver sends it: fingers down, moved and lifted.
async function touches(page, steps) {
    const session = await page.context().newCDPSession(page);
    for (const [type, points] of steps)
        await session.send('Input.dispatchTouchEvent', {
            type,
            touchPoints: points.map(([x, y], id) => ({ x, y, id })),
        });
    await session.detach();
}

test.describe('by touch', () => {
    test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

    test('two fingers pinch to zoom, one swipes to pan', async ({ page }) => {
        await openPage(page, `text=${kChain}&zoom=100`);
        const box = await areaBox(page);
        const cx = (box.left + box.right) / 2;
        const cy = (box.top + box.bottom) / 2;
        await touches(page, [
            ['touchStart', [[cx - 20, cy], [cx + 20, cy]]],
            ['touchMove', [[cx - 40, cy], [cx + 40, cy]]],
            ['touchMove', [[cx - 60, cy], [cx + 60, cy]]],
            ['touchEnd', []],
        ]);
        await expect.poll(() => percent(page)).toBe(300);
        await expect.poll(async () => (await hashOf(page)).get('zoom')).toBe('300');

        const before = await scroll(page);
        await touches(page, [
            ['touchStart', [[cx, cy]]],
            ['touchMove', [[cx - 30, cy - 30]]],
            ['touchMove', [[cx - 80, cy - 90]]],
            ['touchEnd', []],
        ]);
        const after = await scroll(page);
        expect(after[0] - before[0]).toBeCloseTo(80, 0);
        expect(after[1] - before[1]).toBeCloseTo(90, 0);
        expect(await boxText(page)).toBe(kChain);
    });

    test('a tap on a node selects it; a second, on one of its actions, removes its item or rotates at it', async ({ page }) => {
        await openPage(page, 'text=DIGPENSTUOCHLY');
        const g = await nodeOnScreen(page, 'G');
        await page.touchscreen.tap(g.x, g.y);
        expect(await boxText(page)).toBe('DIGPENSTUOCHLY');
        await page.locator('#nodeActions button', { hasText: 'Remove' }).tap();
        expect(await boxText(page)).toBe('DIPENSTUOCHLY');
        // An item outside A to Z, rotated at: k(7(3, b), z) turns right at k.
        await page.goto('about:blank');
        await openPage(page, 'text=k7zb3');
        const k = await nodeOnScreen(page, 'k');
        await page.touchscreen.tap(k.x, k.y);
        await page.locator('#nodeActions button', { hasText: 'Rotate right' }).tap();
        expect(await drawnShape(page)).toBe('7(3, k(b, z))');
    });
});

test.describe('the nodes', () => {
    // The same tree changed by a letter button on one page and by its node on another.
    async function sameAsLetter(context, hash, letter, action, setUp) {
        const pages = [];
        for (const way of ['letter', 'node']) {
            const page = await context.newPage();
            await openPage(page, hash);
            await setUp(page);
            if (way === 'letter')
                await letterButton(page, letter).click();
            else
                await actAtNode(page, letter, action);
            pages.push(page);
        }
        const [byLetter, byNode] = pages;
        expect(await boxText(byNode)).toBe(await boxText(byLetter));
        expect(await drawnShape(byNode, { labels: true })).toBe(await drawnShape(byLetter, { labels: true }));
        expect(await control(byNode, 'lessonTitle').textContent()).toBe(await control(byLetter, 'lessonTitle').textContent());
        for (const page of pages)
            await page.close();
    }

    test('a node\'s Remove and rotations do what the letter button does', async ({ context }) => {
        await sameAsLetter(context, 'kind=avl&text=DIGPENSTUOCHLY', 'P', 'Remove', async () => {});
        await sameAsLetter(context, 'kind=bst&text=DIGPENSTUOCHLY', 'I', 'Rotate right', async (page) => {
            await control(page, 'chkRotate').check();
            await control(page, 'radRight').check();
        });
    });

    test('an item outside A to Z is removed and rotated at by its node', async ({ page }) => {
        await openPage(page, 'text=k7zb3');
        // A click beside the nodes does nothing.
        const k = await nodeOnScreen(page, 'k');
        await page.mouse.click(k.x + 40, k.y);
        expect(await boxText(page)).toBe('k7zb3');
        // k(7(3, b), z): 7's predecessor 3 takes its place.
        await actAtNode(page, '7', 'Remove');
        expect(await boxText(page)).toBe('kzb3');
        expect(await drawnShape(page)).toBe('k(3(., b), z)');
        await actAtNode(page, 'k', 'Rotate left');
        expect(await drawnShape(page)).toBe('z(k(3(., b), .), .)');
    });

    test('the keyboard reaches every node and acts on it', async ({ page }) => {
        await openPage(page, 'text=DIGPENSTUOCHLY');
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Tab');
        const focused = () => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
        expect(await focused()).toMatch(/^Remove node C, size 1/);
        await page.keyboard.press('ArrowRight');
        expect(await focused()).toMatch(/^Remove node D,/);
        await page.keyboard.press('End');
        expect(await focused()).toMatch(/^Remove node Y,/);
        await page.keyboard.press('ArrowUp');
        expect(await focused()).toMatch(/^Remove node U,/);
        await page.keyboard.press('ArrowDown');
        expect(await focused()).toMatch(/^Remove node Y,/);
        // The steps' keys are the nodes' here; Enter acts and the focus stays on the tree's nodes.
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('Enter');
        expect(await boxText(page)).toBe('DIGPENSTOCHLY');
        expect(await focused()).toMatch(/^Remove node /);
        // One stop for Tab: the next goes on past the nodes.
        await page.keyboard.press('Tab');
        expect(await page.evaluate(() => document.activeElement.closest('#treeNodes') !== null)).toBe(false);
    });
});

// A lesson on one screen, on every screen a class meets it on, in either colour scheme: an AVL
// insertion that rotates, stepped through with Forward from its first step to its last, with the
// whole tree, the step's sentence, its lit line (the listing's, or a phone's step bar's) and the
// step controls in view at every step, at one zoom, and the page never scrolled.
const kLessonScreens = [
    // name, viewport, touch, the presentation size
    ['a small phone', { width: 360, height: 640 }, true, false],
    ['a phone', { width: 390, height: 844 }, true, false],
    ['a phone held sideways', { width: 844, height: 390 }, true, false],
    ['a tablet', { width: 820, height: 1180 }, true, false],
    ['a laptop', { width: 1366, height: 768 }, false, false],
    ['a projector', { width: 1920, height: 1080 }, false, true],
];

// What of the lesson lies outside the screen, how far the page has scrolled, the zoom (the
// canvas's scale) and the progress.
async function lessonOnScreen(page) {
    const discs = await discsOnScreen(page);
    const seen = await page.evaluate(() => {
        const outside = (element, within = null) => {
            const box = element.getBoundingClientRect();
            const room = within?.getBoundingClientRect() ?? { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
            return box.width === 0 || box.left < room.left - 0.5 || box.top < room.top - 0.5 ||
                box.right > room.right + 0.5 || box.bottom > room.bottom + 0.5;
        };
        const listing = document.getElementById('lessonCode');
        const lit = listing.checkVisibility() ? listing.querySelector('li.lit') : document.getElementById('btnListing');
        const missing = [];
        if (outside(document.getElementById('lessonSentence')))
            missing.push('the sentence');
        if (lit === null || outside(lit) || (lit.tagName === 'LI' && outside(lit, listing)))
            missing.push('the lit line');
        for (const button of document.querySelectorAll('#stepControls button'))
            if (outside(button))
                missing.push(button.id);
        const t = document.getElementById('pboxTree').getContext('2d').getTransform();
        return {
            missing,
            scrolled: [scrollX, scrollY],
            sideways: document.documentElement.scrollWidth > innerWidth,
            scale: t.a,
            progress: document.getElementById('lessonProgress').textContent,
        };
    });
    // The tree's area, as far as it lies on the screen.
    const box = await areaBox(page);
    const viewport = page.viewportSize();
    const room = { left: Math.max(0, box.left), top: Math.max(0, box.top), right: Math.min(box.right, viewport.width),
        bottom: Math.min(box.bottom, viewport.height) };
    seen.discsOutside = discs.filter((d) => d.x - d.r < room.left - 0.5 || d.y - d.r < room.top - 0.5 ||
        d.x + d.r > room.right + 0.5 || d.y + d.r > room.bottom + 0.5).length;
    seen.discs = discs.length;
    return seen;
}

for (const [name, viewport, touch, present] of kLessonScreens)
    for (const colorScheme of ['light', 'dark'])
        test.describe(`${name}, ${colorScheme}`, () => {
            test.use({ viewport, hasTouch: touch, isMobile: touch, colorScheme });

            test('a lesson is stepped through on one screen, at one zoom', async ({ page }) => {
                await openPage(page, 'kind=avl&text=DIGPENSTUOCH' + (present ? '&present=1' : ''));
                await control(page, 'lstExpressions').press('End');
                await control(page, 'lstExpressions').pressSequentially('V');
                await expect(control(page, 'lessonTitle')).toHaveText('Insert V into the AVL tree');
                await control(page, 'btnStart').click();
                const first = await lessonOnScreen(page);
                expect(first.progress).toBe('Before its first step');
                let rotated = false;
                for (let step = 0; ; ++step) {
                    const seen = await lessonOnScreen(page);
                    const where = seen.progress;
                    expect(seen.missing, `${where}: out of view`).toEqual([]);
                    expect(seen.discs, where).toBeGreaterThanOrEqual(12);
                    expect(seen.discsOutside, `${where}: discs out of view`).toBe(0);
                    expect(seen.scrolled, `${where}: the page scrolled`).toEqual([0, 0]);
                    expect(seen.sideways, where).toBe(false);
                    expect(seen.scale, `${where}: the zoom`).toBe(first.scale);
                    rotated ||= /rotate/.test(await control(page, 'lessonSentence').textContent());
                    const [, at, of] = /^Step (\d+) of (\d+)$/.exec(seen.progress) ?? [null, 0, 1];
                    if (Number(at) === Number(of))
                        break;
                    expect(step, 'steps').toBeLessThan(60);
                    await control(page, 'btnForward').click();
                }
                expect(rotated, 'a rotation among the steps').toBe(true);
            });

            test('a tree that fits stands in the middle of its area', async ({ page }) => {
                await openPage(page, 'text=BAC' + (present ? '&present=1' : ''));
                const box = await areaBox(page);
                const discs = await discsOnScreen(page);
                const left = Math.min(...discs.map((d) => d.x - d.r));
                const right = Math.max(...discs.map((d) => d.x + d.r));
                const top = Math.min(...discs.map((d) => d.y - d.r));
                const bottom = Math.max(...discs.map((d) => d.y + d.r));
                expect(Math.abs(left - box.left - (box.right - right))).toBeLessThan(4);
                // The labels above and below the discs make the picture a little taller.
                expect(Math.abs(top - box.top - (box.bottom - bottom))).toBeLessThan(24);
            });
        });

// The projector: at the presentation size on 1920 x 1080 the words a class reads at least 28
// pixels, every control at least 20, and the tree's letters at Fit at least as large as the
// sentence; the practice too, its address asking for the presentation size.
test.describe('a projector at the presentation size', () => {
    test.use({ viewport: { width: 1920, height: 1080 } });

    const fontSize = (page, selector) =>
        page.locator(selector).first().evaluate((element) => parseFloat(getComputedStyle(element).fontSize));
    // The visible controls whose words are smaller than `least` pixels, or, for a check box or a
    // radio button, whose box is.
    const smallControls = (page, least) =>
        page.evaluate((least) => [...document.querySelectorAll('button, input, select, label, output')]
            .filter((element) => {
                if (!element.checkVisibility())
                    return false;
                if (element.type === 'checkbox' || element.type === 'radio') {
                    const box = element.getBoundingClientRect();
                    return box.width < least || box.height < least;
                }
                return parseFloat(getComputedStyle(element).fontSize) < least;
            })
            .map((element) => element.id || element.textContent.trim().slice(0, 20)), least);

    test("a lesson's words, a query's answer, a traversal's output and the tree's letters", async ({ page }) => {
        for (const kind of ['bst', 'avl']) {
            await openPage(page, `kind=${kind}&text=${kSamples[0]}&present=1`);
            const sentence = await fontSize(page, '#lessonSentence');
            expect(sentence).toBeGreaterThanOrEqual(28);
            const letters = await page.evaluate(() => {
                const t = document.getElementById('pboxTree').getContext('2d').getTransform();
                return window.__probe.log.filter((entry) => entry.kind === 'text' && entry.color === '#ffffff')
                    .map((entry) => (parseFloat(/(\d+(\.\d+)?)px/.exec(entry.font)[1]) * t.a) / devicePixelRatio);
            });
            expect(letters.length).toBe(kSamples[0].length);
            expect(Math.min(...letters), `the letters of the ${kind} tree at Fit`).toBeGreaterThanOrEqual(sentence);
        }
        expect(await fontSize(page, '#lessonCode li')).toBeGreaterThanOrEqual(28);
        expect(await smallControls(page, 20)).toEqual([]);
        await control(page, 'txtQuery').fill('P');
        await control(page, 'btnFind').click();
        await expect(control(page, 'lessonAnswer')).not.toBeEmpty();
        expect(await fontSize(page, '#lessonAnswer')).toBeGreaterThanOrEqual(28);
        await control(page, 'btnInOrder').click();
        await expect(control(page, 'lessonTraversal')).toBeVisible();
        expect(await fontSize(page, '#traversalOutput')).toBeGreaterThanOrEqual(28);
    });

    test("a practice question's prompt, feedback and pseudocode", async ({ page }) => {
        await openPage(page, 'practice=select&n=2&seed=3&present=1');
        await expect(page.locator('body')).toHaveClass(/presenting/);
        expect(await fontSize(page, '#practicePrompt')).toBeGreaterThanOrEqual(28);
        // The question's tree as large as a lesson's at the presentation size, sharp.
        const drawn = await page.evaluate(() => {
            const canvas = document.getElementById('pboxPractice');
            return [canvas.getBoundingClientRect().width / canvas.offsetWidth, canvas.width / canvas.offsetWidth];
        });
        expect(drawn[0]).toBeCloseTo(2.5);
        expect(drawn[1]).toBeGreaterThanOrEqual(drawn[0]);
        await page.locator('#practiceLayer button').first().click();
        await control(page, 'btnCheck').click();
        await expect(control(page, 'practiceFeedback')).not.toBeEmpty();
        expect(await fontSize(page, '#practiceFeedback')).toBeGreaterThanOrEqual(28);
        expect(await smallControls(page, 20)).toEqual([]);
    });

    test('side by side keeps the steps panel readable and every tree whole', async ({ page }) => {
        await openPage(page, `kind=avl&text=${kSamples[0]}&present=1`);
        await control(page, 'chkCompare').check();
        const steps = await control(page, 'pnlSteps').boundingBox();
        expect(steps.height).toBeGreaterThanOrEqual(400);
        await expect(control(page, 'lessonSentence')).toBeInViewport();
    });
});

// Side by side, each pane shows the whole of its tree, scaled down to its area, on a phone too:
// the chain of 62 is many times larger than any of them.
test.describe('side by side on a phone', () => {
    test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

    test('every tree whole in its pane', async ({ page }) => {
        await openPage(page, `kind=bst&text=${kChain}`);
        // The rest of the steps panel unfolds with the listing.
        await control(page, 'btnListing').click();
        await control(page, 'chkCompare').check();
        const panes = await page.evaluate(() => [...document.querySelectorAll('.pane:not([hidden]) .paneArea')].map((area) => {
            const canvas = area.querySelector('canvas');
            return {
                scroll: [area.scrollWidth - area.clientWidth, area.scrollHeight - area.clientHeight],
                scale: canvas.getContext('2d').getTransform().a / devicePixelRatio,
                right: canvas.getBoundingClientRect().right,
            };
        }));
        expect(panes.length).toBe(3);
        for (const pane of panes) {
            expect(pane.scroll.every((room) => room <= 1)).toBe(true);
            expect(pane.scale).toBeLessThan(1);
            expect(pane.right).toBeLessThanOrEqual(390);
        }
    });
});
