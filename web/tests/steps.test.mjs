// The steps panel: every operation's steps shown one at a time with the pseudocode line each
// one is at lit, played and paused, stepped and jumped through, at six speeds; whole
// operations taken back and made again, with the box's text where a letter changed it; Build
// played insertion by insertion; out-of-date balance factors marked until they are recomputed;
// the plain and the AVL tree of the text side by side; and all of it from the keyboard.
import {
    test,
    expect,
    openPage,
    control,
    letterButton,
    statusLine,
    boxText,
    setBoxQuietly,
    drawnNodes,
    drawnShape,
    repeated,
} from './support.mjs';

// What the panel shows: the title, the progress, the sentence and the lit pseudocode line (its
// text, and how many lines are lit and how many marked as the current step).
async function panel(page) {
    return page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent;
        const lines = [...document.querySelectorAll('#lessonCode li')];
        return {
            title: text('lessonTitle'),
            progress: text('lessonProgress'),
            sentence: text('lessonSentence'),
            lit: lines.filter((li) => li.classList.contains('lit')).map((li) => li.textContent.trim()),
            current: lines.filter((li) => li.getAttribute('aria-current') === 'step').map((li) => li.textContent.trim()),
        };
    });
}

// The panel's progress line, remembered each time it changes, for what a play went through.
async function recordProgress(page, id = 'lessonProgress') {
    await page.evaluate((id) => {
        const seen = (window.__seen = []);
        const element = document.getElementById(id);
        new MutationObserver(() => {
            if (seen.at(-1) !== element.textContent)
                seen.push(element.textContent);
        }).observe(element, { childList: true, characterData: true, subtree: true });
    }, id);
}
const recorded = (page) => page.evaluate(() => window.__seen);

const playing = (page) => page.evaluate(() => document.getElementById('btnPlay').textContent === 'Pause');

// The fastest speed, so that a play goes by in a moment.
async function fastest(page) {
    for (let i = 0; i < 7 && (await control(page, 'btnFaster').isEnabled()); ++i)
        await control(page, 'btnFaster').click();
    await expect(control(page, 'speedShown')).toHaveText('Speed 8');
}

// AVL text "AB", then the C button: the insertion that makes the first rotation. Its steps, in
// part: [step, sentence, the pseudocode line lit], the tree drawn with the step's node (*) and
// the search path (o) marked.
const kInsertC = [
    [0, 'Insert C: search for its place from the root', 'insert x:', 'A B'],
    [2, 'C > A: go right', 'x < node: go left; x > node: go right', 'A*o B'],
    [5, "No node here: C becomes B's right child", 'a new node x goes here', 'Ao B*o C*'],
    [8, 'A is out of balance (+2): rotate left at A', 'balance ±2: rebalance the node; done', 'A*o Bo C'],
    [9, "For the rotation: A's balance factor +2 → 0", 'A is +2: rotate left at A', 'A*o Bo C'],
    [13, "B's size counted again: 2 → 3", "A's size, then B's, counted again", 'Ao B*o C'],
];
const kInsertCFrames = 13;

const marked = (nodes) => nodes.map((n) => n.letter + (n.focus ? '*' : '') + (n.path ? 'o' : '')).join(' ');

async function openInsertC(page) {
    await openPage(page, 'kind=avl&text=AB');
    await letterButton(page, 'C').click();
}

test.describe('stepping', () => {
    for (const way of ['keys', 'buttons']) {
        test(`through an insertion with the ${way}: each step's sentence, lit line and marks`, async ({ page }) => {
            await openInsertC(page);
            // After the command the panel stands at the operation's end, the tree drawn whole.
            expect(await panel(page)).toMatchObject({ title: 'Insert C into the AVL tree', progress: `Step ${kInsertCFrames} of ${kInsertCFrames}` });
            expect(await drawnShape(page)).toBe('B(A, C)');

            await control(page, 'sboxTree').focus();
            const press = async (key, button) => {
                if (way === 'keys')
                    await page.keyboard.press(key);
                else
                    await control(page, button).click();
            };
            await press('Home', 'btnStart');
            expect(await statusLine(page)).toEqual([' Height: 1', ' Size: 2', expect.any(String)]);
            let at = 0;
            for (const [step, sentence, line, nodes] of kInsertC) {
                for (; at < step; ++at)
                    await press('ArrowRight', 'btnForward');
                const shown = await panel(page);
                expect(shown, `step ${step}`).toEqual({
                    title: 'Insert C into the AVL tree',
                    progress: step === 0 ? 'Before its first step' : `Step ${step} of ${kInsertCFrames}`,
                    sentence,
                    lit: [line],
                    current: [line],
                });
                expect(marked(await drawnNodes(page)), `the marks at step ${step}`).toBe(nodes);
            }
            // Back one, to the start, to the end; the end stays the end.
            await press('ArrowLeft', 'btnBack');
            expect((await panel(page)).progress).toBe(`Step ${kInsertCFrames - 1} of ${kInsertCFrames}`);
            await press('Home', 'btnStart');
            await press('Home', 'btnStart');
            expect(await panel(page)).toMatchObject({ title: 'Insert C into the AVL tree', progress: 'Before its first step' });
            expect(await drawnShape(page)).toBe('A(., B)');
            await press('End', 'btnEnd');
            await press('ArrowRight', 'btnForward');
            expect(await panel(page)).toMatchObject({ title: 'Insert C into the AVL tree', progress: `Step ${kInsertCFrames} of ${kInsertCFrames}` });
            expect(await drawnShape(page)).toBe('B(A, C)');
            expect(await statusLine(page)).toEqual([' Height: 1', ' Size: 3', expect.any(String)]);
            expect(await boxText(page)).toBe('ABC');
        });
    }

    test('play and pause, with Space and with the button', async ({ page }) => {
        await openInsertC(page);
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Home');
        // At the speed it starts with, a step is shown long enough to pause on it.
        await page.keyboard.press('Space');
        await expect(control(page, 'btnPlay')).toHaveText('Pause');
        await expect(control(page, 'btnPlay')).toHaveAttribute('aria-pressed', 'true');
        await expect(control(page, 'lessonProgress')).not.toHaveText('Before its first step');
        await page.keyboard.press('Space');
        await expect(control(page, 'btnPlay')).toHaveText('Play');
        await expect(control(page, 'btnPlay')).toHaveAttribute('aria-pressed', 'false');
        // Paused, it stays where it is.
        const stopped = await panel(page);
        await fastest(page);
        await page.waitForTimeout(350);
        expect(await panel(page)).toEqual(stopped);

        // Played on with the button, every step in turn to the end, where it stops by itself.
        await recordProgress(page);
        await control(page, 'btnPlay').click();
        await expect(control(page, 'btnPlay')).toHaveText('Play');
        await expect(control(page, 'lessonProgress')).toHaveText(`Step ${kInsertCFrames} of ${kInsertCFrames}`);
        const from = Number(stopped.progress.match(/\d+/)[0]);
        const steps = [];
        for (let step = from + 1; step <= kInsertCFrames; ++step)
            steps.push(`Step ${step} of ${kInsertCFrames}`);
        expect(await recorded(page)).toEqual(steps);

        // From the very end a play starts the operation again from its first step.
        await recordProgress(page);
        await control(page, 'btnPlay').click();
        await expect(control(page, 'btnPlay')).toHaveText('Play');
        expect((await recorded(page)).slice(0, 2)).toEqual(['Before its first step', `Step 1 of ${kInsertCFrames}`]);
        expect((await recorded(page)).at(-1)).toBe(`Step ${kInsertCFrames} of ${kInsertCFrames}`);
        // Space on the focused Play button is the button's own click: one toggle, not two.
        await page.keyboard.press('Home');
        await control(page, 'btnPlay').focus();
        await page.keyboard.press('Space');
        await expect(control(page, 'btnPlay')).toHaveText('Pause');
        await page.keyboard.press('Space');
        await expect(control(page, 'btnPlay')).toHaveText('Play');
    });

    test('a command stops a play', async ({ page }) => {
        await openInsertC(page);
        await control(page, 'btnStart').click();
        await control(page, 'btnPlay').click();
        expect(await playing(page)).toBe(true);
        await letterButton(page, 'D').click();
        expect(await playing(page)).toBe(false);
        expect(await panel(page)).toMatchObject({ title: 'Insert D into the AVL tree', progress: expect.stringMatching(/^Step (\d+) of \1$/) });
    });

    test('the speed, slower and faster within its eight', async ({ page }) => {
        await openPage(page, 'text=AB');
        await control(page, 'sboxTree').focus();
        const speed = control(page, 'speedShown');
        await expect(speed).toHaveText('Speed 3');
        for (const [press, shown] of [
            ['-', 'Speed 2'],
            ['-', 'Speed 1'],
            ['-', 'Speed 1'],
            ['+', 'Speed 2'],
            ['=', 'Speed 3'],
            ['btnFaster', 'Speed 4'],
            ['btnFaster', 'Speed 5'],
            ['+', 'Speed 6'],
            ['+', 'Speed 7'],
            ['btnFaster', 'Speed 8'],
            ['+', 'Speed 8'],
            ['btnSlower', 'Speed 7'],
            ['-', 'Speed 6'],
            ['btnSlower', 'Speed 5'],
        ]) {
            if (press.startsWith('btn'))
                await control(page, press).click();
            else
                await page.keyboard.press(press);
            await expect(speed, press).toHaveText(shown);
            await expect(control(page, 'btnSlower')).toBeEnabled({ enabled: shown !== 'Speed 1' });
            await expect(control(page, 'btnFaster')).toBeEnabled({ enabled: shown !== 'Speed 8' });
        }
        // A change of speed while playing goes on playing.
        await control(page, 'btnStart').click();
        await control(page, 'btnPlay').click();
        await control(page, 'btnSlower').click();
        expect(await playing(page)).toBe(true);
    });
});

test.describe('taking operations back', () => {
    // "DIG", then A (appended, inserted) and I (deleted from the text, removed): the history's
    // last three operations, with the box's text and the tree after each.
    const kAfter = [
        ['Insert G into the BST', 'DIG', ' Size: 3', 'D(., I(G, .))'],
        ['Insert A into the BST', 'DIGA', ' Size: 4', 'D(A, I(G, .))'],
        ['Remove I from the BST', 'DGA', ' Size: 3', 'D(A, G)'],
    ];
    const expectAt = async (page, index) => {
        const [title, text, size, shape] = kAfter[index];
        expect((await panel(page)).title).toBe(title);
        expect(await boxText(page)).toBe(text);
        expect((await statusLine(page))[1]).toBe(size);
        expect(await drawnShape(page)).toBe(shape);
        // The address follows the text.
        expect(await page.evaluate(() => new URLSearchParams(location.hash.slice(1)).get('text'))).toBe(text);
    };

    for (const way of ['Ctrl+Z and Ctrl+Y', 'the buttons', 'stepping']) {
        test(`undo and redo with ${way}: the tree, the status and the text go back and forth`, async ({ page }) => {
            await openPage(page, 'text=DIG');
            await letterButton(page, 'A').click();
            await letterButton(page, 'I').click();
            await expectAt(page, 2);
            await control(page, 'sboxTree').focus();
            const undo = async () => {
                if (way === 'Ctrl+Z and Ctrl+Y')
                    await page.keyboard.press('Control+z');
                else if (way === 'the buttons')
                    await control(page, 'btnUndo').click();
                else
                    await page.keyboard.press('Home').then(() => page.keyboard.press('ArrowLeft'));
            };
            const redo = async () => {
                if (way === 'Ctrl+Z and Ctrl+Y')
                    await page.keyboard.press('Control+y');
                else if (way === 'the buttons')
                    await control(page, 'btnRedo').click();
                else
                    await page.keyboard.press('End').then(() => page.keyboard.press('ArrowRight'));
            };
            await expect(control(page, 'btnRedo')).toBeDisabled();
            await undo();
            await expectAt(page, 1);
            await expect(control(page, 'btnRedo')).toBeEnabled();
            await undo();
            await expectAt(page, 0);
            await redo();
            if (way === 'stepping') {
                // Stepped into, the operation made again stands at its start, its tree still the one before.
                expect(await panel(page)).toMatchObject({ title: kAfter[1][0], progress: 'Before its first step' });
                expect(await boxText(page)).toBe('DIGA');
                expect(await drawnShape(page)).toBe(kAfter[0][3]);
                await page.keyboard.press('End');
            }
            await expectAt(page, 1);
            await redo();
            if (way === 'stepping')
                await page.keyboard.press('End');
            await expectAt(page, 2);
            await expect(control(page, 'btnRedo')).toBeDisabled();
            // Nothing more to make again.
            if (way !== 'the buttons') {
                await redo();
                await expectAt(page, 2);
            }
        });
    }

    test('back to before the Build, the box untouched; a new command ends what could be made again', async ({ page }) => {
        await openPage(page, 'text=BA');
        await control(page, 'sboxTree').focus();
        for (const [title, size] of [
            ['Insert B into the BST', ' Size: 1'],
            ['Build a new BST', ' Size: 0'],
            ['No operation yet', ' Size: 0'],
        ]) {
            await page.keyboard.press('Control+z');
            expect((await panel(page)).title).toBe(title);
            expect((await statusLine(page))[1]).toBe(size);
            expect(await boxText(page)).toBe('BA');
        }
        await expect(control(page, 'btnUndo')).toBeDisabled();
        await page.keyboard.press('Control+z');
        expect((await panel(page)).title).toBe('No operation yet');
        // Ctrl+Shift+Z makes it again as Ctrl+Y does.
        await page.keyboard.press('Control+Shift+z');
        await page.keyboard.press('Control+Shift+z');
        expect((await panel(page)).title).toBe('Insert B into the BST');
        await letterButton(page, 'C').click();
        expect((await panel(page)).title).toBe('Insert C into the BST');
        await expect(control(page, 'btnRedo')).toBeDisabled();
        expect(await drawnShape(page)).toBe('B(., C)');
        expect(await boxText(page)).toBe('BAC');
    });
});

test.describe('Play each operation', () => {
    for (const play of [false, true]) {
        test(`${play ? 'checked, a Build plays its insertions in turn' : 'unchecked, a Build shows the finished tree at once'}`, async ({ page }) => {
            await openPage(page, 'kind=avl&text=DIG');
            await fastest(page);
            await control(page, 'chkPlaySteps').setChecked(play);
            await setBoxQuietly(page, 'BAC');
            await recordProgress(page, 'lessonTitle');
            await control(page, 'btnBuildTree').click();
            if (play) {
                expect(await playing(page)).toBe(true);
                // Every frame of three insertions: give a loaded machine time.
                await expect(control(page, 'btnPlay')).toHaveText('Play', { timeout: 20_000 });
                expect(await recorded(page)).toEqual([
                    'Build a new AVL tree',
                    'Insert B into the AVL tree',
                    'Insert A into the AVL tree',
                    'Insert C into the AVL tree',
                ]);
            } else {
                expect(await playing(page)).toBe(false);
                expect(await recorded(page)).toEqual(['Insert C into the AVL tree']);
            }
            expect(await panel(page)).toMatchObject({ title: 'Insert C into the AVL tree', progress: expect.stringMatching(/^Step (\d+) of \1$/) });
            expect(await drawnShape(page)).toBe('B(A, C)');
            expect(await statusLine(page)).toEqual([' Height: 1', ' Size: 3', expect.any(String)]);
        });
    }

    test('checked, a Build starts with the Build itself, at its first step, the old tree gone after it', async ({ page }) => {
        await openPage(page, 'text=DIG');
        // The slowest speed, so that the play is paused on the frame it starts with.
        await control(page, 'btnSlower').click();
        await control(page, 'btnSlower').click();
        await control(page, 'chkPlaySteps').check();
        await setBoxQuietly(page, 'XY');
        await control(page, 'btnBuildTree').click();
        await control(page, 'btnPlay').click();
        expect(await panel(page)).toMatchObject({ title: 'Build a new BST', progress: 'Before its first step' });
        expect(await drawnShape(page)).toBe('D(., I(G, .))');
        await control(page, 'btnForward').click();
        expect((await statusLine(page))[1]).toBe(' Size: 0');
        await control(page, 'btnForward').click();
        await control(page, 'btnForward').click();
        expect(await panel(page)).toMatchObject({ title: 'Insert X into the BST', progress: 'Step 1 of 1' });
        expect(await drawnShape(page)).toBe('X');
    });
});

test.describe('out-of-date balance factors', () => {
    test('a free rotation leaves them marked; Recompute, one operation, sets them right', async ({ page }) => {
        await openPage(page, 'kind=avl&text=BACD');
        await control(page, 'chkRotate').check();
        await letterButton(page, 'B').click();
        const rotated = 'C[4,+1?](B[2,+1?](A[1,0], .), D[1,0])';
        const recomputed = 'C[4,-1](B[2,-1](A[1,0], .), D[1,0])';
        expect(await drawnShape(page, { labels: true })).toBe(rotated);
        expect((await panel(page)).title).toBe('Rotate left at B');
        // The rotation's first frame is the tree before it, every balance factor right.
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Home');
        expect(await drawnShape(page, { labels: true })).toBe('B[4,+1](A[1,0], C[2,+1](., D[1,0]))');
        await page.keyboard.press('End');
        expect(await drawnShape(page, { labels: true })).toBe(rotated);

        await control(page, 'btnRecompute').click();
        expect((await panel(page)).title).toBe('Recompute the balance factors');
        expect(await drawnShape(page, { labels: true })).toBe(recomputed);
        // Its first frame is the tree it started from, marks and all.
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Home');
        expect(await drawnShape(page, { labels: true })).toBe(rotated);
        await page.keyboard.press('End');
        expect(await drawnShape(page, { labels: true })).toBe(recomputed);

        await page.keyboard.press('Control+z');
        expect((await panel(page)).title).toBe('Rotate left at B');
        expect(await drawnShape(page, { labels: true })).toBe(rotated);
        await page.keyboard.press('Control+y');
        expect(await drawnShape(page, { labels: true })).toBe(recomputed);
        expect(await boxText(page)).toBe('BACD');
    });

    test('a plain tree marks none and has nothing to recompute', async ({ page }) => {
        await openPage(page, 'text=BACD');
        await expect(control(page, 'btnRecompute')).toBeDisabled();
        await control(page, 'chkRotate').check();
        await letterButton(page, 'B').click();
        expect((await drawnNodes(page)).some((node) => node.stale)).toBe(false);
        await control(page, 'radAVL').check();
        await expect(control(page, 'btnRecompute')).toBeEnabled();
    });
});

test.describe('side by side', () => {
    const titles = (page) => page.evaluate(() => [0, 1].map((i) => document.getElementById('compareTitle' + i).textContent));

    test('the text as both kinds, following every command, undo and redo', async ({ page }) => {
        await openPage(page, 'text=ABCDEFG');
        await expect(control(page, 'pnlCompare')).toBeHidden();
        await control(page, 'chkCompare').check();
        await expect(control(page, 'pnlCompare')).toBeVisible();
        expect(await titles(page)).toEqual(['BST: Height 6, Size 7', 'AVL Tree: Height 2, Size 7']);
        await letterButton(page, 'H').click();
        expect(await titles(page)).toEqual(['BST: Height 7, Size 8', 'AVL Tree: Height 3, Size 8']);
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Control+z');
        expect(await titles(page)).toEqual(['BST: Height 6, Size 7', 'AVL Tree: Height 2, Size 7']);
        await page.keyboard.press('Control+y');
        expect(await titles(page)).toEqual(['BST: Height 7, Size 8', 'AVL Tree: Height 3, Size 8']);
        // Made again by stepping on past the end, as well.
        await page.keyboard.press('Control+z');
        await page.keyboard.press('ArrowRight');
        expect(await boxText(page)).toBe('ABCDEFGH');
        expect(await titles(page)).toEqual(['BST: Height 7, Size 8', 'AVL Tree: Height 3, Size 8']);
        // A repeat stops each Build, and each says so.
        await setBoxQuietly(page, 'ABA');
        await control(page, 'btnBuildTree').click();
        expect(await titles(page)).toEqual([
            'BST: Height 1, Size 2 \u2014 ' + repeated('A', 3),
            'AVL Tree: Height 1, Size 2 \u2014 ' + repeated('A', 3),
        ]);
        await control(page, 'chkCompare').uncheck();
        await expect(control(page, 'pnlCompare')).toBeHidden();
    });
});

test.describe('the keyboard alone', () => {
    test('Tab reaches the picture and the panel, and the keys work in both', async ({ page }) => {
        await openInsertC(page);
        // From the box (the focus at start-up) on to the picture.
        await control(page, 'lstExpressions').focus();
        for (let i = 0; i < 20 && !(await control(page, 'sboxTree').evaluate((e) => e === document.activeElement)); ++i)
            await page.keyboard.press('Tab');
        await expect(control(page, 'sboxTree')).toBeFocused();
        await page.keyboard.press('Home');
        expect((await panel(page)).progress).toBe('Before its first step');
        // Past the picture's nodes, one stop.
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        await expect(control(page, 'btnStart')).toBeFocused();
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowRight');
        expect((await panel(page)).sentence).toBe('C > A: go right');
        // Enter on a focused button is its click.
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
        expect((await panel(page)).progress).toBe(`Step 1 of ${kInsertCFrames}`);
        // Space on a check box checks it and plays nothing.
        for (let i = 0; i < 20 && !(await control(page, 'chkPlaySteps').evaluate((e) => e === document.activeElement)); ++i)
            await page.keyboard.press('Tab');
        await expect(control(page, 'chkPlaySteps')).toBeFocused();
        await page.keyboard.press('Space');
        await expect(control(page, 'chkPlaySteps')).toBeChecked();
        expect(await playing(page)).toBe(false);
        await page.keyboard.press('End');
        await page.keyboard.press('Control+z');
        expect(await boxText(page)).toBe('AB');
        expect(await drawnShape(page)).toBe('A(., B)');
        await page.keyboard.press('Control+y');
        expect(await boxText(page)).toBe('ABC');
    });

    test('in the box the keys are the box\'s own', async ({ page }) => {
        await openInsertC(page);
        const box = control(page, 'lstExpressions');
        await box.focus();
        const before = await panel(page);
        for (const key of ['Home', 'ArrowRight', 'End', 'ArrowLeft'])
            await box.press(key);
        expect(await panel(page)).toEqual(before);
        expect(await drawnShape(page)).toBe('B(A, C)');
        // Typed, + and - are items, and the speed stays.
        await box.press('End');
        await page.keyboard.type('+-');
        expect(await boxText(page)).toBe('ABC+-');
        await expect(control(page, 'speedShown')).toHaveText('Speed 3');
    });
});
