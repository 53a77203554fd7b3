// The letter buttons through the page: one insertion or removal decided by the box's text, or
// one plain rotation in rotation mode, with the picture following the tree.
import {
    test,
    expect,
    openPage,
    control,
    letterButton,
    statusLine,
    errorLine,
    boxText,
    setBoxQuietly,
    discsDrawn,
    drawnShape,
    repeated,
} from './support.mjs';

// Steps: a capital letter clicks its button; the rest set the rotation controls.
async function run(page, steps) {
    for (const step of steps) {
        if (/^[A-Z]$/.test(step))
            await letterButton(page, step).click();
        else if (step === 'rotate on' || step === 'rotate off')
            await control(page, 'chkRotate').setChecked(step === 'rotate on');
        else if (step === 'left')
            await control(page, 'radLeft').check();
        else if (step === 'right')
            await control(page, 'radRight').check();
        else
            throw new Error('unknown step ' + step);
    }
}

// The page is built from `text` in the chosen kind; then the box may be given `later` (written
// as the program would, so nothing builds) and the tree may be cleared away, before the steps
// run. `drawn` counts the nodes drawn during the steps: a click that changes nothing still
// redraws, a failed insertion draws nothing. The error is the one in view after the steps.
// "-" is no tree at all. Shapes with labels show each count and the balance stored, with a "?"
// where the picture marks it out of date.
const rows = [
    ['DIG: A is appended and inserted, I deleted and removed', { text: 'DIG', auto: false }, ['A', 'I'], 'DGA', 'D(A, G)', '', 4 + 3],
    ['ABA: only the first A goes; the second click changes the text alone', { text: 'ABA' }, ['A', 'A'], 'B', 'B', '', 1 + 1],
    ['abc: lower case never matches the button', { text: 'abc' }, ['A'], 'abcA', 'a(A, b(., c))', '', 4],
    ['no tree, empty text: Q makes a tree although AVL is checked', { text: '', avl: true, clear: true }, ['Q'], 'Q', 'Q', '', 1],
    ['no tree, letter in the text: only the text changes', { text: 'DIG', clear: true }, ['G'], 'DI', '-', '', 0],
    ['auto build: one insertion, no Build reporting the repeat again', { text: 'ABA' }, ['C'], 'ABAC', 'A(., B(., C))', '', 3],
    ['auto build: a rotation survives the next insertion', { text: 'BAC' }, ['rotate on', 'right', 'B', 'rotate off', 'D'], 'BACD', 'A(., B(., C(., D)))', '', 3 + 4],
    ['plain: letter in the tree but not the text', { text: 'DIG', later: 'DG' }, ['I'], 'DGI', 'D(., I(G, .))', repeated('I'), 0],
    ['AVL: letter in the tree but not the text', { text: 'DIG', later: 'DG', avl: true }, ['I'], 'DGI', 'G(D, I)', repeated('I'), 0],
    ['rotation at a letter the tree does not hold', { text: 'BAC' }, ['rotate on', 'Z'], 'BAC', 'B(A, C)', '', 3],
    ['left rotation at a node without a right child', { text: 'BAC' }, ['rotate on', 'left', 'A'], 'BAC', 'B(A, C)', '', 3],
    ['right rotation at a node without a left child', { text: 'BAC' }, ['rotate on', 'right', 'C'], 'BAC', 'B(A, C)', '', 3],
    ['rotation with no tree does nothing', { text: 'BAC', clear: true }, ['rotate on', 'B'], 'BAC', '-', '', 0],
    ['right rotation at B: A on top, counts 3, 2, 1', { text: 'BAC' }, ['rotate on', 'right', 'B'], 'BAC', 'A[3,0](., B[2,0](., C[1,0]))', '', 3],
    ['then a left rotation at A restores the shape', { text: 'BAC' }, ['rotate on', 'right', 'B', 'left', 'A'], 'BAC', 'B[3,0](A[1,0], C[1,0])', '', 3 + 3],
    // B +1 and C +1 before; after the (left) rotation at B they are stale: C's true balance is
    // -1 and B's -1, but the labels show what was stored, each marked out of date.
    ['AVL: a rotation keeps the balance factors stored before it', { text: 'BACD', avl: true }, ['rotate on', 'B'], 'BACD', 'C[4,+1?](B[2,+1?](A[1,0], .), D[1,0])', '', 4],
    ['AVL: removing letters rebalances', { text: 'ABCDEFG', avl: true }, ['A', 'B', 'C'], 'DEFG', 'F[4,-1](D[2,+1](., E[1,0]), G[1,0])', '', 6 + 5 + 4],
];

for (const [name, given, steps, textAfter, shapeAfter, error, drawn] of rows) {
    test(name, async ({ page }) => {
        const { text, auto = true, avl = false, later = null, clear = false } = given;
        await openPage(page, `kind=${avl ? 'avl' : 'bst'}&text=${encodeURIComponent(text)}`);
        await control(page, 'chkAutoBuild').setChecked(auto);
        if (later !== null)
            await setBoxQuietly(page, later);
        if (clear)
            await control(page, 'btnSimplify').click();
        const before = await discsDrawn(page);

        await run(page, steps);

        expect(await boxText(page)).toBe(textAfter);
        const labels = shapeAfter.includes('[');
        if (shapeAfter === '-')
            expect(await statusLine(page)).toEqual([' Height: -1', ' Size: 0', expect.any(String)]);
        else
            expect(await drawnShape(page, { labels })).toBe(shapeAfter);
        expect(await errorLine(page)).toBe(error);
        expect((await discsDrawn(page)) - before).toBe(drawn);
    });
}

test('a click leaves the focus where it was, as the window\'s buttons take none', async ({ page }) => {
    await openPage(page);
    for (const focused of ['lstExpressions', 'chkAutoBuild', 'radAVL']) {
        await control(page, focused).focus();
        await letterButton(page, 'A').click();
        await expect(control(page, focused)).toBeFocused();
    }
    // Typing goes on where it was: the box still has the caret after a click.
    await control(page, 'lstExpressions').focus();
    await control(page, 'lstExpressions').press('End');
    await letterButton(page, 'B').click();
    await page.keyboard.type('Q');
    expect(await boxText(page)).toBe('DIGPENSTUOCHLYABQ');
});

test('the buttons say what a click will do', async ({ page }) => {
    await openPage(page);
    const named = (name) => page.getByRole('button', { name, exact: true });
    await expect(named('Insert or remove K')).toHaveCount(1);
    await control(page, 'chkRotate').check();
    await expect(named('Rotate left at K')).toHaveCount(1);
    await control(page, 'radRight').check();
    await expect(named('Rotate right at K')).toHaveCount(1);
    await control(page, 'chkRotate').uncheck();
    await expect(named('Insert or remove K')).toHaveCount(1);
});
