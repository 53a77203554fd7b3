// Messages where the student looks and touch that does not destroy: the page's own words for a
// Build a repeated character stopped, in view as they appear on a small phone and a laptop and
// dismissed by a tap; a tap on a node that only selects it and shows its actions beside it, in
// the window, a second tap running one of them as its operation's row does, and Undo in the
// actions' place after a change.
import { test, expect, openPage, control, boxText, drawnNodes, drawnShape } from './support.mjs';

async function nodeOnScreen(page, item) {
    const node = (await drawnNodes(page)).find((drawn) => drawn.letter === item);
    if (node === undefined)
        throw new Error(`no node ${item} drawn`);
    return page.evaluate(({ x, y }) => {
        const canvas = document.getElementById('pboxTree');
        const box = canvas.getBoundingClientRect();
        const t = canvas.getContext('2d').getTransform();
        const ratio = window.devicePixelRatio || 1;
        return { x: box.left + (t.a * x + t.e) / ratio, y: box.top + (t.d * y + t.f) / ratio };
    }, node);
}

// Whether the element lies wholly inside the viewport.
const inView = (locator) =>
    locator.evaluate((element) => {
        const box = element.getBoundingClientRect();
        const view = document.documentElement;
        return box.width > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= view.clientHeight && box.right <= view.clientWidth;
    });

const kHello = 'L is in the tree already: the 4th character repeats it, so the tree holds the 3 before it';

for (const [name, viewport, touch] of [
    ['a small phone', { width: 360, height: 640 }, true],
    ['a laptop', { width: 1366, height: 768 }, false],
]) {
    test.describe(`on ${name}`, () => {
        test.use({ viewport, hasTouch: touch, isMobile: touch });

        test('a repeated character is named in view, in the page\'s own words, until dismissed', async ({ page }) => {
            await openPage(page, 'text=HE');
            const box = control(page, 'lstExpressions');
            await box.click();
            await box.press('End');
            await box.pressSequentially('LLO');
            const messages = control(page, 'mmoMessages');
            await expect(messages).toHaveText(kHello);
            expect(await inView(messages)).toBe(true);
            expect(await drawnShape(page)).toBe('H(E, L)');
            // Laid over the picture's area, the buttons beside it in reach.
            const dismiss = control(page, 'btnDismiss');
            expect(await inView(dismiss)).toBe(true);
            expect(await inView(control(page, 'btnMessageUndo'))).toBe(true);
            // Its own sentence's height, or its buttons', and no more: the step bar stays in view.
            const [bar, sentence] = await page.evaluate(() =>
                ['messageBar', 'mmoMessages'].map((id) => document.getElementById(id).getBoundingClientRect().height));
            expect(bar).toBeLessThanOrEqual(Math.max(sentence, 44) + 16);
            expect(await inView(control(page, 'btnForward'))).toBe(true);
            await (touch ? dismiss.tap() : dismiss.click());
            await expect(messages).toHaveText('');
            await expect(dismiss).toBeHidden();
        });

        test('a tap selects a node, a second tap on an action runs it, and Undo takes it back', async ({ page }) => {
            await openPage(page, 'kind=avl&text=DIGPENSTUOCHLY');
            const shape = await drawnShape(page);
            const tap = async (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
            const p = await nodeOnScreen(page, 'P');
            await tap(p.x, p.y);
            const actions = control(page, 'nodeActions');
            await expect(actions).toBeVisible();
            expect(await drawnShape(page)).toBe(shape);
            expect(await boxText(page)).toBe('DIGPENSTUOCHLY');
            expect(await inView(actions)).toBe(true);
            const buttons = actions.locator('button');
            expect(await buttons.evaluateAll((all) => all.map((b) => b.getAttribute('aria-label')))).toEqual([
                'Remove P', 'Rotate left P', 'Rotate right P', 'Find P', 'Successor P', 'Predecessor P', 'Rank P',
            ]);
            expect(await buttons.evaluateAll((all) => all.map((b) => b.dataset.operation))).toEqual([
                'remove predecessor', 'rotate left', 'rotate right', 'find', 'successor', 'predecessor', 'rank',
            ]);
            for (const size of await buttons.evaluateAll((all) => all.map((b) => b.getBoundingClientRect())))
                expect(Math.min(size.width, size.height)).toBeGreaterThanOrEqual(44);

            // Escape and a tap beside the nodes close the actions, and change nothing.
            await page.keyboard.press('Escape');
            await expect(actions).toBeHidden();
            await tap(p.x, p.y);
            await expect(actions).toBeVisible();
            await tap(p.x + 200 > viewport.width ? p.x - 40 : p.x + 40, p.y + 2);
            await expect(actions).toBeHidden();
            expect(await drawnShape(page)).toBe(shape);

            // A query about the node, as its button asks it.
            await tap(p.x, p.y);
            await actions.getByRole('button', { name: 'Find P' }).click();
            await expect(control(page, 'lessonTitle')).toContainText('Find P');
            await expect(actions).toBeHidden();

            // A removal, then Undo where the actions were.
            await tap(p.x, p.y);
            await actions.getByRole('button', { name: 'Remove P' }).click();
            expect(await boxText(page)).toBe('DIGENSTUOCHLY');
            const undo = actions.getByRole('button', { name: 'Undo' });
            await expect(undo).toBeVisible();
            expect(await inView(undo)).toBe(true);
            await (touch ? undo.tap() : undo.click());
            await expect(actions).toBeHidden();
            expect(await boxText(page)).toBe('DIGPENSTUOCHLY');
            expect(await drawnShape(page)).toBe(shape);
        });
    });
}

test.describe('practice on a small phone', () => {
    test.use({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });

    test('the feedback on an answer is brought into view, with what comes next', async ({ page }) => {
        await openPage(page, 'practice=size&n=1&seed=9');
        const number = control(page, 'txtPracticeNumber');
        await number.fill('99');
        // The Check button at the foot of the screen, where the feedback under it would be out of
        // view.
        await control(page, 'btnCheck').evaluate((button) => button.scrollIntoView({ block: 'end' }));
        await control(page, 'btnCheck').tap();
        const feedback = control(page, 'practiceFeedback');
        await expect(feedback).toHaveClass('wrong');
        await expect.poll(() => inView(feedback)).toBe(true);
        expect(await inView(control(page, 'btnTryAgain'))).toBe(true);
    });
});
