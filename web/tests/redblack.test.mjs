// The red-black tree on the page: chosen by the address, drawn in its colours, its nodes named
// with their colour and black height; an insertion's lesson naming each fix-up case on its own
// line of the listing; a colouring broken by a free rotation and checked; and, side by side,
// the 2-3-4 tree it stands for, following the lesson step by step.
import { test, expect, openPage, control, letterButton } from './support.mjs';

const kRedDisc = '#c62828';

// A canvas's pixels, read from a copy of it, in every page: reading the page's own canvas again
// and again would slow its painting down (and the browser says so on the console).
test.beforeEach(async ({ context }) => {
    await context.addInitScript(() => {
        window.__pixels = (canvas) => {
            const copy = document.createElement('canvas');
            copy.width = canvas.width;
            copy.height = canvas.height;
            const ctx = copy.getContext('2d', { willReadFrequently: true });
            ctx.drawImage(canvas, 0, 0);
            return ctx.getImageData(0, 0, copy.width, copy.height);
        };
    });
});
const kBlackDisc = '#000000';

// The discs of the last drawing in order, each with its letter, the colour the page filled it
// with and the colour its pixels show left of the letter, and its depth (from its row).
async function paintedDiscs(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('pboxTree');
        const t = canvas.getContext('2d').getTransform();
        const { data, width } = window.__pixels(canvas);
        const log = window.__probe.log;
        const letters = log.filter((entry) => entry.kind === 'text' && entry.color === '#ffffff');
        return log
            .filter((entry) => entry.kind === 'disc')
            .map((disc) => {
                const x = Math.round((disc.x - 8) * t.a + t.e);
                const y = Math.round(disc.y * t.d + t.f);
                const i = 4 * (y * width + x);
                const hex = (v) => v.toString(16).padStart(2, '0');
                const letter = letters.find((l) => Math.abs(l.x - disc.x) <= 8 && Math.abs(l.y - disc.y) <= 12);
                return {
                    letter: letter?.text,
                    x: disc.x,
                    depth: (disc.y - 40) / 40,
                    fill: disc.fill,
                    pixel: '#' + hex(data[i]) + hex(data[i + 1]) + hex(data[i + 2]),
                };
            })
            .sort((a, b) => a.x - b.x);
    });
}

// The rules of the colouring, held to the discs as drawn: the root black, no red disc with a
// red child, as many black discs on every way down. Nodes in order with their depths make the
// shape: a node's parent is the nearer of the closest shallower nodes on either side.
function colouringBroken(discs) {
    const parent = discs.map((node, i) => {
        const up = (step) => {
            for (let j = i + step; j >= 0 && j < discs.length; j += step)
                if (discs[j].depth === node.depth - 1)
                    return j;
                else if (discs[j].depth < node.depth - 1)
                    return -1;
            return -1;
        };
        return Math.max(up(-1), up(1));
    });
    const red = (i) => discs[i].fill === kRedDisc;
    const broken = [];
    if (red(discs.findIndex((d) => d.depth === 0)))
        broken.push('red root');
    discs.forEach((_, i) => {
        if (parent[i] >= 0 && red(i) && red(parent[i]))
            broken.push('red under red at ' + discs[i].letter);
    });
    // Every node with an empty link ends a way down: its black count from the root.
    const blacks = discs.map((_, i) => {
        let n = 0;
        for (let j = i; j >= 0; j = parent[j])
            n += red(j) ? 0 : 1;
        return n;
    });
    const children = discs.map((_, i) => parent.filter((p) => p === i).length);
    const ends = new Set(blacks.filter((_, i) => children[i] < 2));
    if (ends.size > 1)
        broken.push('black heights ' + [...ends].join(', '));
    return broken;
}

async function fastest(page) {
    for (let i = 0; i < 5 && (await control(page, 'btnFaster').isEnabled()); ++i)
        await control(page, 'btnFaster').click();
}

// The frames of the lesson shown, from its first to its last, each with its sentence and the
// line lit.
async function framesOfLesson(page) {
    await control(page, 'btnStart').click();
    const frames = [];
    for (let i = 0; i < 200; ++i) {
        frames.push(await page.evaluate(() => ({
            progress: document.getElementById('lessonProgress').textContent,
            sentence: document.getElementById('lessonSentence').textContent,
            lit: [...document.querySelectorAll('#lessonCode li.lit')].map((li) => li.textContent.trim()),
        })));
        if (/^Step (\d+) of \1$/.test(frames.at(-1).progress))
            break;
        await control(page, 'btnForward').click();
    }
    return frames;
}

test('kind=rb in the address builds a red-black tree, drawn in red and black discs, its nodes named so', async ({ page }) => {
    await openPage(page, 'kind=rb&text=DIGPENSTUOCHLY&zoom=100');
    await expect(control(page, 'radRB')).toBeChecked();
    expect(await page.evaluate(() => location.hash)).toBe('#kind=rb&text=DIGPENSTUOCHLY&zoom=100');
    const discs = await paintedDiscs(page);
    expect(discs.map((d) => d.letter).join('')).toBe('CDEGHILNOPSTUY');
    for (const disc of discs)
        expect(disc.pixel, `${disc.letter}'s disc as painted`).toBe(disc.fill);
    expect(new Set(discs.map((d) => d.fill))).toEqual(new Set([kRedDisc, kBlackDisc]));
    expect(colouringBroken(discs)).toEqual([]);
    await expect(control(page, 'pboxTree')).toHaveAttribute('aria-label', /red-black tree.*black height below/);

    // The nodes' cursor names the first node in order with its colour and black height.
    await control(page, 'sboxTree').focus();
    await page.keyboard.press('Tab');
    const colour = discs[0].fill === kRedDisc ? 'red' : 'black';
    await expect(page.locator('#treeNodes button:not([hidden])')).toHaveAttribute(
        'aria-label', `Remove node C, ${colour}, size 1, black height 1`);

    // Kept by Build and by a random text, and the other kinds stay as they were.
    await control(page, 'radAVL').check();
    await expect(control(page, 'btnCheckColouring')).toBeDisabled();
    await control(page, 'radRB').check();
    await expect(control(page, 'btnCheckColouring')).toBeEnabled();
    await expect(control(page, 'btnRecompute')).toBeDisabled();
    const other = await page.context().newPage();
    await openPage(other, 'kind=rb&random=10&seed=2013');
    await expect(control(other, 'radRB')).toBeChecked();
    expect(await other.evaluate(() => location.hash)).toBe('#kind=rb&random=10&seed=2013');
    const random = await paintedDiscs(other);
    expect(random.length).toBe(10);
    expect(colouringBroken(random)).toEqual([]);
});

test('an insertion plays its fix-up, each case named in a frame with its own line lit', async ({ page }) => {
    await openPage(page, 'kind=rb&text=DIGPENSTUOCHLY');
    await letterButton(page, 'A').click();
    await expect(control(page, 'lessonTitle')).toHaveText('Insert A into the red-black tree');
    const cases = (await framesOfLesson(page)).filter((frame) => /^Case \d/.test(frame.sentence));
    expect(cases.length).toBeGreaterThan(0);
    for (const frame of cases) {
        const number = frame.sentence.match(/^Case (\d)/)[1];
        expect(frame.lit, frame.sentence).toEqual([expect.stringContaining(`(case ${number})`)]);
    }
    // The tree it ends with keeps every rule.
    expect(colouringBroken(await paintedDiscs(page))).toEqual([]);
});

test('a free rotation breaks the colouring, and the check names what broke', async ({ page }) => {
    await openPage(page, 'kind=rb&text=DIGPENSTUOCHLY');
    await control(page, 'chkRotate').check();
    await control(page, 'radRight').check();
    await letterButton(page, 'N').click();
    await control(page, 'btnCheckColouring').click();
    await expect(control(page, 'lessonTitle')).toHaveText('Check the colouring of the red-black tree');
    await expect(control(page, 'lessonAnswer')).toHaveText(/^Answer: \d+ rules? (is|are) broken/);
    const named = (await framesOfLesson(page)).filter((frame) => /must/.test(frame.sentence));
    expect(named.length).toBeGreaterThan(0);
    expect(colouringBroken(await paintedDiscs(page)).length).toBeGreaterThan(0);
});

// The 2-3-4 tree's canvas as an image, and whether it holds the highlight of a step's node.
async function groupsPicture(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('pboxGroups');
        const { data } = window.__pixels(canvas);
        let focus = false;
        for (let i = 0; i < data.length && !focus; i += 4)
            focus = data[i] === 0xa8 && data[i + 1] === 0x43 && data[i + 2] === 0x00;
        return { image: canvas.toDataURL(), focus, title: document.getElementById('compareTitleGroups').textContent };
    });
}

test('side by side, a red-black tree stands beside its 2-3-4 tree, which follows the lesson step by step', async ({ page }) => {
    await openPage(page, 'kind=bst&text=DIGPENSTUOCHLY');
    await control(page, 'chkCompare').check();
    for (const title of ['compareTitle0', 'compareTitle1', 'compareTitle2'])
        await expect(control(page, title)).toBeVisible();
    await expect(control(page, 'compareTitle2')).toHaveText(/^Red-black: Height 3, Size 14$/);
    await expect(control(page, 'paneGroups')).toBeHidden();

    await control(page, 'radRB').check();
    await expect(control(page, 'paneGroups')).toBeVisible();
    await expect(control(page, 'compareTitle0')).toBeHidden();
    await expect(control(page, 'compareTitleGroups')).toHaveText(/^The 2-3-4 tree it stands for: Height \d, Nodes \d+$/);
    // The height chart draws the red-black tree's greatest height beside the others.
    await expect(page.locator('#heightChart svg')).toContainText('red-black greatest');

    await letterButton(page, 'A').click();
    const end = await groupsPicture(page);
    await control(page, 'btnStart').click();
    const start = await groupsPicture(page);
    expect(start.image).not.toBe(end.image);
    // Every step paints it anew: a fix-up case shows its nodes in focus and, once its colours
    // are changed, other groups than before.
    const seen = new Set([start.image]);
    let cased = false;
    for (let i = 0; i < 60 && !/^Step (\d+) of \1$/.test(await control(page, 'lessonProgress').textContent()); ++i) {
        await control(page, 'btnForward').click();
        const shown = await groupsPicture(page);
        seen.add(shown.image);
        if (/^Case \d/.test(await control(page, 'lessonSentence').textContent()))
            cased ||= shown.focus;
    }
    expect(cased).toBe(true);
    expect(seen.size).toBeGreaterThan(2);
    expect((await groupsPicture(page)).image).toBe(end.image);

    // Playing, too, the picture follows.
    await fastest(page);
    await control(page, 'btnPlay').click();
    await expect(control(page, 'btnPlay')).toHaveText('Play', { timeout: 20_000 });
    expect((await groupsPicture(page)).image).toBe(end.image);
});
