// Practice: a set from a teacher's link, answered with the keyboard alone or with the mouse,
// graded by the core; a wrong answer names its step and lights its line; the score and the
// review at the end; progress kept across a reload; a malformed link opens the default set and
// says why. Every answer here is read from the set's own JSON (window.dendrixPractice), as the
// core wrote it, never written into the test.
import { readFileSync } from 'node:fs';

import { test, expect, openPage, control } from './support.mjs';

const kSmallSet = 'practice=search,rotation,traversal&kind=avl&size=9&n=3&seed=42';

async function openPractice(page, hash) {
    await openPage(page, hash);
    await expect(control(page, 'pnlPractice')).toBeVisible();
}

const practiceSet = (page) => page.evaluate(() => window.dendrixPractice.set);
const progress = (page) => control(page, 'practiceProgress');
const feedback = (page) => control(page, 'practiceFeedback');
const nodeButton = (page, item) => page.locator(`#practiceLayer button[aria-label^="node ${item},"]`);
const choiceButton = (page, name) => page.locator(`#practiceChoices button[data-choice="${name}"]`);
const placeButton = (page, parent, side) => page.locator(`#practiceLayer button[aria-label="empty place ${side} of ${parent}"]`);

// An answer as the core writes it ("rotation left-right G") split into its form and its words.
function parsed(answer) {
    const [form, ...rest] = answer.split(' ');
    return { form, words: rest };
}

async function focusedLabel(page) {
    return page.evaluate(() => {
        const active = document.activeElement;
        return active.getAttribute('aria-label') || active.id || active.textContent;
    });
}

// Tab until the focus is where `reached` says, as a keyboard user would.
async function tabUntil(page, reached, what) {
    for (let i = 0; i < 40; ++i) {
        if (await page.evaluate(reached))
            return;
        await page.keyboard.press('Tab');
    }
    throw new Error('the Tab key never reached ' + what);
}

const tabToLayer = (page) => tabUntil(page, () => document.activeElement.closest('#practiceLayer') !== null, 'the tree');
const tabToButton = (page, id) => tabUntil(page, new Function(`return document.activeElement.id === '${id}'`), id);

// The keys to a node of the picture: Home, then Right along the order of the buttons.
async function keyToNode(page, item) {
    await tabToLayer(page);
    await page.keyboard.press('Home');
    const labels = await page.locator('#practiceLayer button').evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));
    const at = labels.findIndex((label) => label.startsWith(`node ${item},`));
    expect(at, `a button for node ${item}`).toBeGreaterThanOrEqual(0);
    for (let i = 0; i < at; ++i)
        await page.keyboard.press('ArrowRight');
    expect(await focusedLabel(page)).toMatch(new RegExp(`^node ${item},`));
    await page.keyboard.press('Enter');
}

async function answerByKeyboard(page, question) {
    const { form, words } = parsed(question.answer);
    if (form === 'nodes') {
        for (const item of words)
            await keyToNode(page, item);
    } else if (form === 'rotation') {
        await tabUntil(page, () => document.activeElement.closest('#practiceRotations') !== null, 'the rotations');
        const kinds = ['left', 'right', 'left-right', 'right-left'];
        for (let i = 0; i < kinds.indexOf(words[0]); ++i)
            await page.keyboard.press('ArrowRight');
        await page.keyboard.press('Enter');
        await expect(page.locator(`#practiceRotations [data-rotation="${words[0]}"]`)).toHaveAttribute('aria-pressed', 'true');
        await keyToNode(page, words[1]);
    } else if (form === 'choice') {
        await tabUntil(page, () => document.activeElement.closest('#practiceChoices') !== null, 'the choices');
        const names = question.options.map((option) => option.name);
        for (let i = 0; i < names.indexOf(words[0]); ++i)
            await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        await expect(choiceButton(page, words[0])).toHaveAttribute('aria-pressed', 'true');
        if (words.length > 1)
            await keyToNode(page, words[1]);
    } else {
        throw new Error('no keyboard answer for the form ' + form);
    }
    await tabToButton(page, 'btnCheck');
    await page.keyboard.press('Enter');
}

async function answerByMouse(page, question) {
    const { form, words } = parsed(question.answer);
    const check = () => control(page, 'btnCheck').click();
    switch (form) {
    case 'place':
        await placeButton(page, words[0], words[1]).click();
        return check();
    case 'node':
        await nodeButton(page, words[0]).click();
        return check();
    case 'nodes':
        for (const item of words)
            await nodeButton(page, item).click();
        await expect(control(page, 'practiceChosen')).toHaveText(words.join(' '));
        return check();
    case 'number':
        await control(page, 'txtPracticeNumber').fill(words[0]);
        return check();
    case 'rotation':
        await page.locator(`#practiceRotations [data-rotation="${words[0]}"]`).click();
        await nodeButton(page, words[1]).click();
        return check();
    case 'step': {
        // A lesson that stops too soon is stopped at its end, after its last step.
        const last = question.shown.steps.length;
        const at = Math.min(Number(words[0]), last);
        for (let i = 0; i < at; ++i)
            await control(page, 'btnPracticeForward').click();
        await expect(control(page, 'practiceStepShown')).toHaveText(new RegExp(`^Step ${at} of`));
        return control(page, Number(words[0]) > last ? 'btnStepEnds' : 'btnStepWrong').click();
    }
    case 'choice':
        await choiceButton(page, words[0]).click();
        if (words.length > 1)
            await nodeButton(page, words[1]).click();
        return check();
    case 'moves':
        // Each move is graded as it is made, and the tree it leaves is the one clicked next.
        for (const move of words.join(' ').split(', ')) {
            const [verb, a, b] = move.split(' ');
            if (verb === 'place') {
                await placeButton(page, a, b).click();
            } else if (verb === 'rotate') {
                await nodeButton(page, b).click();
                await control(page, a === 'left' ? 'btnMoveLeft' : 'btnMoveRight').click();
            } else if (verb === 'recolour') {
                await nodeButton(page, a).click();
                await control(page, 'btnMoveRecolour').click();
            } else {
                await control(page, 'btnMoveDone').click();
            }
            await expect(feedback(page)).toHaveClass('right');
        }
        return;
    }
    throw new Error('no answer by mouse for the form ' + form);
}

test('a small set answered with the keyboard alone, then the score and the review', async ({ page }) => {
    await openPractice(page, kSmallSet);
    const set = await practiceSet(page);
    expect(set.questions.map((q) => q.kind)).toEqual(['search', 'rotation', 'traversal']);
    for (const [i, question] of set.questions.entries()) {
        await expect(progress(page)).toHaveText(`Question ${i + 1} of 3`);
        await expect(control(page, 'practicePrompt')).toHaveText(question.prompt);
        await answerByKeyboard(page, question);
        await expect(feedback(page)).toHaveClass('right');
        await expect(feedback(page)).toHaveAttribute('aria-live', 'polite');
        // The focus goes to Next, so Enter moves on.
        expect(await page.evaluate(() => document.activeElement.id)).toBe('btnNext');
        await page.keyboard.press('Enter');
    }
    await expect(control(page, 'practiceScore')).toHaveText('Score: 3 of 3 right at the first answer.');
    const rows = control(page, 'practiceReview').locator('tbody tr');
    await expect(rows).toHaveCount(3);
    for (const [i, question] of set.questions.entries()) {
        await expect(rows.nth(i).locator('td').nth(1)).toHaveText('\u2713 ' + question.answer_text);
        await expect(rows.nth(i).locator('td').nth(2)).toHaveText(question.answer_text);
    }
});

// The set of one link, as the native core makes it (tests/core keeps it and checks the core
// against it): the page's core, compiled for the browser, makes the very same questions.
test('a link gives the same set in the browser as the core makes natively', async ({ page }) => {
    const kept = readFileSync(new URL('../../tests/core/practice-seed-42.txt', import.meta.url), 'utf8')
        .split('\n').filter((line) => line !== '' && !line.startsWith('#'));
    await openPractice(page, 'practice=all&kind=avl&size=9&n=12&seed=42');
    const made = (await practiceSet(page)).questions.map((q) => [q.kind, q.text, q.answer].join('|'));
    expect(made).toEqual(kept);
});

test('the keys walk the tree: Up to the parent, Down to the left child, Left and Right in order', async ({ page }) => {
    await openPractice(page, kSmallSet);
    const { tree } = (await practiceSet(page)).questions[0];
    const byY = [...tree.nodes].sort((a, b) => a.y - b.y || a.x - b.x);
    const root = byY[0];
    await tabToLayer(page);
    await page.keyboard.press('End');
    const last = tree.nodes[tree.nodes.length - 1];
    expect(await focusedLabel(page)).toBe(last.name);
    expect(last.name).toMatch(new RegExp(`^node ${last.item}, size ${last.size}, balance factor [+\u2212]?\\d+$`));
    for (let i = 0; i < 10; ++i)
        await page.keyboard.press('ArrowUp');
    expect(await focusedLabel(page)).toMatch(new RegExp(`^node ${root.item},`));
    await page.keyboard.press('ArrowDown');
    const below = tree.nodes.filter((node) => node.y === root.y + 40 && node.x < root.x);
    expect(await focusedLabel(page)).toMatch(new RegExp(`^node ${below[0].item},`));
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    expect(await focusedLabel(page)).toMatch(new RegExp(`^node ${tree.nodes[1].item},`));
    // One stop for the Tab key, and targets no smaller than 24 x 24.
    await expect(page.locator('#practiceLayer button[tabindex="0"]')).toHaveCount(1);
    for (const box of await page.locator('#practiceLayer button').evaluateAll((buttons) =>
        buttons.map((b) => b.getBoundingClientRect().toJSON())))
        expect(Math.min(box.width, box.height)).toBeGreaterThanOrEqual(24);
});

test('every kind of question answered with the mouse, empty places drawn only where asked for', async ({ page }) => {
    test.setTimeout(180_000);
    await openPractice(page, 'practice=all&kind=bst&size=7&n=20&seed=7');
    const set = await practiceSet(page);
    expect(new Set(set.questions.map((q) => q.form))).toEqual(
        new Set(['place', 'node', 'nodes', 'number', 'rotation', 'moves', 'step', 'choice']));
    for (const question of set.questions) {
        await expect(control(page, 'practicePrompt')).toHaveText(question.prompt);
        const places = ['place', 'moves'].includes(question.form) ? question.tree.places.length : 0;
        await expect(page.locator('#practiceLayer button.place')).toHaveCount(places);
        await expect(page.locator('#practiceLayer button.node')).toHaveCount(question.tree.nodes.length);
        await answerByMouse(page, question);
        await expect(feedback(page), question.kind).toHaveClass('right');
        await control(page, 'btnNext').click();
    }
    await expect(control(page, 'practiceScore')).toHaveText('Score: 20 of 20 right at the first answer.');
});

test('a wrong answer names the step it departs at and lights its line; Try again, the real steps', async ({ page }) => {
    await openPractice(page, kSmallSet);
    const question = (await practiceSet(page)).questions[0];
    const compared = parsed(question.answer).words;
    const wrong = question.tree.nodes.find((node) => node.item !== compared[0]).item;
    await nodeButton(page, wrong).click();
    await control(page, 'btnCheck').click();
    await expect(feedback(page)).toHaveClass('wrong');
    const said = await feedback(page).textContent();
    const where = /Step (\d+) of (\d+) of the real steps/.exec(said);
    expect(where, said).not.toBeNull();
    expect(Number(where[2])).toBe(question.operation.steps.length);
    const step = question.operation.steps[Number(where[1]) - 1];
    expect(said).toContain(step.sentence);
    await expect(page.locator('#practiceCode li.lit')).toHaveText(question.operation.listing[step.line - 1]);
    await expect(page.locator('#practiceCode li[aria-current="step"]')).toHaveCount(1);
    await expect(control(page, 'btnTryAgain')).toBeFocused();
    // Until Try again the tree's buttons choose nothing, and none stays pressed.
    await expect(page.locator('#practiceLayer button:not([aria-disabled="true"])')).toHaveCount(0);
    await expect(page.locator('#practiceLayer button[aria-pressed]')).toHaveCount(0);

    // The real lesson, played here step by step, each with its sentence and its line.
    await control(page, 'btnRealSteps').click();
    await control(page, 'btnPracticeBack').click();
    while (await control(page, 'btnPracticeBack').isEnabled())
        await control(page, 'btnPracticeBack').click();
    await expect(control(page, 'practiceStepShown')).toHaveText('Before its first step');
    await control(page, 'btnPracticeForward').click();
    await expect(control(page, 'practiceStepSentence')).toHaveText(question.operation.steps[0].sentence);
    await expect(page.locator('#practiceCode li.lit')).toHaveText(question.operation.listing[question.operation.steps[0].line - 1]);
    await control(page, 'btnEndReview').click();

    await control(page, 'btnTryAgain').click();
    await expect(feedback(page)).toBeEmpty();
    await expect(nodeButton(page, wrong)).toHaveAttribute('aria-pressed', 'false');
    await answerByMouse(page, question);
    await expect(feedback(page)).toHaveClass('right');
    await control(page, 'btnNext').click();
    for (const next of (await practiceSet(page)).questions.slice(1)) {
        await answerByMouse(page, next);
        await control(page, 'btnNext').click();
    }
    // The first answer is the one scored.
    await expect(control(page, 'practiceScore')).toHaveText('Score: 2 of 3 right at the first answer.');
    await expect(control(page, 'practiceReview').locator('tbody tr').first().locator('td').nth(1))
        .toHaveText('\u2717 ' + wrong);
});

test('a reload in the middle of a set keeps its answers; a new seed starts another', async ({ page }) => {
    await openPractice(page, kSmallSet);
    const set = await practiceSet(page);
    await answerByMouse(page, set.questions[0]);
    await control(page, 'btnNext').click();
    await expect(progress(page)).toHaveText('Question 2 of 3');
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    await expect(progress(page)).toHaveText('Question 2 of 3');
    expect(await practiceSet(page)).toEqual(set);
    for (const question of set.questions.slice(1)) {
        await answerByMouse(page, question);
        await control(page, 'btnNext').click();
    }
    await expect(control(page, 'practiceScore')).toHaveText('Score: 3 of 3 right at the first answer.');

    await control(page, 'btnPracticeAgain').click();
    await expect(progress(page)).toHaveText('Question 1 of 3');
    const again = await practiceSet(page);
    expect(again.settings.seed).not.toBe(set.settings.seed);
    expect(again.settings.kinds).toEqual(set.settings.kinds);
    const hash = await page.evaluate(() => location.hash);
    expect(new URLSearchParams(hash.slice(1)).get('seed')).toBe(String(again.settings.seed));
});

test('a malformed link opens the default set and says why; Back to the tree leaves it', async ({ page }) => {
    await openPractice(page, 'practice=nonsense&size=x');
    const set = await practiceSet(page);
    expect(set.problems.length).toBe(2);
    await expect(control(page, 'practiceProblems')).toHaveText(set.problems.join(' '));
    await expect(control(page, 'practiceProblems')).toContainText('nonsense');
    await expect(progress(page)).toHaveText(`Question 1 of ${set.settings.count}`);
    await expect(control(page, 'practicePrompt')).toHaveText(set.questions[0].prompt);

    await control(page, 'btnLeavePractice').click();
    await expect(control(page, 'pnlPractice')).toBeHidden();
    await expect(control(page, 'pboxTree')).toBeVisible();
    expect(await page.evaluate(() => location.hash)).toMatch(/^#kind=/);
    // Back in the browser's history is the set again.
    await page.goBack();
    await expect(control(page, 'pnlPractice')).toBeVisible();
    await expect(progress(page)).toHaveText(`Question 1 of ${set.settings.count}`);
});

test('the Practice button opens a set of every kind on a fresh seed', async ({ page }) => {
    await openPage(page, 'kind=avl&text=DIGPENSTUOCHLY');
    await control(page, 'btnPractice').click();
    await expect(control(page, 'pnlPractice')).toBeVisible();
    const set = await practiceSet(page);
    expect(set.problems).toEqual([]);
    expect(set.settings.tree_kind).toBe('avl');
    expect(set.settings.kinds.length).toBe(20);
});

test('at a phone\'s width the practice view fits the screen, its targets still 24 x 24', async ({ page }) => {
    await page.setViewportSize({ width: 390, height: 844 });
    await openPractice(page, 'practice=insert&n=1&seed=5');
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth)).toBe(true);
    for (const id of ['btnMoveLeft', 'btnMoveRight', 'btnMoveDone', 'btnLeavePractice']) {
        const box = await control(page, id).boundingBox();
        expect(box.x + box.width, id).toBeLessThanOrEqual(390);
        expect(Math.min(box.width, box.height), id).toBeGreaterThanOrEqual(24);
    }
    await expect(page.locator('#practiceLayer button.place').first()).toBeVisible();
});

test('an answer the core cannot read is said so, in its words, and counts for nothing', async ({ page }) => {
    await openPractice(page, 'practice=size&n=1&seed=9');
    const question = (await practiceSet(page)).questions[0];
    await control(page, 'txtPracticeNumber').fill('a\u00e9');
    await control(page, 'txtPracticeNumber').press('Enter');
    await expect(feedback(page)).toHaveText(/\u201cnumber a\u00e9\u201d/);
    await expect(control(page, 'btnCheck')).toBeVisible();
    await answerByMouse(page, question);
    await expect(feedback(page)).toHaveClass('right');
    await control(page, 'btnNext').click();
    await expect(control(page, 'practiceScore')).toHaveText('Score: 1 of 1 right at the first answer.');
});

// The red-black tree's questions from their own link (a lesson with a mistake in it one of its
// fix-up's): each kind answered on the page, a choice
// by the keyboard alone, the lesson of a fix-up's case stopped where it is asked, the trees in
// their colours, every choice a named target of 24 x 24 at least.
test('a red-black question of each kind answered on the page', async ({ page }) => {
    const kinds = ['fix_case', 'colour', 'black_height', 'valid', 'rb_insert', 'mistake'];
    await openPractice(page, `practice=${kinds.join(',')}&kind=rb&size=9&n=6&seed=11`);
    const set = await practiceSet(page);
    expect(set.settings.tree_kind).toBe('rb');
    expect(set.questions.map((q) => q.kind)).toEqual(kinds);
    for (const question of set.questions) {
        await expect(control(page, 'practicePrompt')).toHaveText(question.prompt);
        expect(question.tree.nodes[0].name).toMatch(/^node ., (red|black), size \d+, black height \d+$/);
        if (question.form === 'choice') {
            const buttons = page.locator('#practiceChoices button');
            await expect(buttons).toHaveText(question.options.map((option) => option.label));
            for (const box of await buttons.evaluateAll((all) => all.map((b) => b.getBoundingClientRect().toJSON())))
                expect(Math.min(box.width, box.height)).toBeGreaterThanOrEqual(24);
        }
        if (question.kind === 'fix_case') {
            // The real lesson up to the case, and no further.
            await expect(control(page, 'practiceStepShown')).toHaveText(`Step ${question.frame} of ${question.operation.steps.length}`);
            await expect(control(page, 'btnPracticeForward')).toBeDisabled();
            await control(page, 'btnPracticeBack').click();
            await expect(control(page, 'practiceStepSentence')).toHaveText(question.operation.steps[question.frame - 2].sentence);
            await control(page, 'btnPracticeForward').click();
            await answerByKeyboard(page, question);
        } else {
            await answerByMouse(page, question);
        }
        await expect(feedback(page), question.kind).toHaveClass('right');
        await control(page, 'btnNext').click();
    }
    await expect(control(page, 'practiceScore')).toHaveText('Score: 6 of 6 right at the first answer.');
});

test('a wrong choice on a red-black tree names its step and lights its line', async ({ page }) => {
    await openPractice(page, 'practice=valid&kind=rb&n=3&seed=2');
    const question = (await practiceSet(page)).questions.find((q) => q.answer !== 'choice holds') ||
        (await practiceSet(page)).questions[0];
    const index = (await practiceSet(page)).questions.indexOf(question);
    for (let i = 0; i < index; ++i) {
        await answerByMouse(page, (await practiceSet(page)).questions[i]);
        await control(page, 'btnNext').click();
    }
    const wrong = question.answer === 'choice holds' ? 'red_root' : 'holds';
    await choiceButton(page, wrong).click();
    if (wrong !== 'holds')
        await nodeButton(page, question.tree.nodes[0].item).click();
    await control(page, 'btnCheck').click();
    await expect(feedback(page)).toHaveClass('wrong');
    const said = await feedback(page).textContent();
    const where = /Step (\d+) of (\d+) of the real steps/.exec(said);
    expect(where, said).not.toBeNull();
    const step = question.operation.steps[Number(where[1]) - 1];
    expect(said).toContain(step.sentence);
    await expect(page.locator('#practiceCode li.lit')).toHaveText(question.operation.listing[step.line - 1]);
});
