// The queries: each asked from the keyboard, its answer in words in the steps panel and in the
// line that reads it out; what is wrong with the box for x or k told in the messages; a
// traversal's output and the nodes waiting, frame by frame and as it plays; and the chart of
// the heights in the side-by-side view, with the cost of finding the box's item.
import { test, expect, openPage, control, letterButton, statusLine, errorLine, drawnNodes } from './support.mjs';

const kSentence = 'lessonSentence';

async function panel(page) {
    return page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent;
        return {
            title: text('lessonTitle'),
            progress: text('lessonProgress'),
            sentence: text('lessonSentence'),
            answer: text('lessonAnswer'),
        };
    });
}

// What the traversal's lines show, or null while they are hidden.
async function traversal(page) {
    return page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent;
        return document.getElementById('lessonTraversal').hidden
            ? null
            : [text('outputName') + ' ' + text('traversalOutput'), text('waitingName') + ' ' + text('traversalWaiting')];
    });
}

// The box given the argument from the keyboard, then the query run: Find by Enter in the box,
// the others by Tab to the row of buttons, Home, Right as often as the button is far, Enter.
const kQueryOrder = [
    'Find',
    'Minimum',
    'Maximum',
    'Successor',
    'Predecessor',
    'Rank',
    'Select',
    'Floor',
    'Ceiling',
    'Range',
    'PreOrder',
    'InOrder',
    'PostOrder',
    'LevelOrder',
];
async function ask(page, query, argument) {
    const box = control(page, 'txtQuery');
    await box.focus();
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Delete');
    if (argument !== '')
        await page.keyboard.type(argument);
    if (query === 'Find') {
        await page.keyboard.press('Enter');
        return;
    }
    await page.keyboard.press('Tab');
    await page.keyboard.press('Home');
    for (let i = 0; i < kQueryOrder.indexOf(query); ++i)
        await page.keyboard.press('ArrowRight');
    await expect(control(page, 'btn' + query)).toBeFocused();
    await page.keyboard.press('Enter');
}

// On the first sample's BST, D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y)))))): the query, the
// box, the lesson's title and its answer.
const kAnswers = [
    ['Find', 'E', 'Find E in the BST', 'Found: E is in the tree'],
    ['Find', 'Z', 'Find Z in the BST', "No node here: Z is not in the tree; the search ends at Y's empty right link"],
    ['Minimum', '', 'Minimum of the BST', 'C has no left child: the minimum is C'],
    ['Maximum', 'whatever', 'Maximum of the BST', 'Y has no right child: the maximum is Y'],
    ['Successor', 'H', 'Successor of H in the BST', 'H has no right child: its successor is I, the last node where the search went left'],
    ['Successor', 'Y', 'Successor of Y in the BST', 'Y has no right child and the search never went left: Y is the largest item and has no successor'],
    ['Predecessor', 'I', 'Predecessor of I in the BST', "H has no right child: the predecessor of I is H, the rightmost node of I's left subtree"],
    ['Rank', 'L', 'Rank of L in the BST', 'The rank of L is 7: it is the 7th smallest item'],
    ['Rank', 'Q', 'Rank of Q in the BST', "No node here: Q is not in the tree, so it has no rank; the search ends at S's empty left link"],
    ['Select', '5', 'Select the 5th smallest item of the BST', 'The 5th smallest item is H'],
    ['Select', '15', 'Select the 15th smallest item of the BST', 'k = 15 is out of range: the tree holds 14 items, so k goes from 1 to 14'],
    ['Floor', 'F', 'Floor of F in the BST', 'No node here: the floor of F is E, the last node where the search went right'],
    ['Ceiling', 'Z', 'Ceiling of Z in the BST', "No node here and no ceiling so far: every item is smaller than Z, so it has no ceiling; the search ends at Y's empty right link"],
    ['Range', 'E-P', 'Items from E to P in the BST', "The items from E to P are E G H I L N O P; the walk touched 9 of the tree's 14 nodes"],
    ['PreOrder', '', 'Pre-order traversal of the BST', 'The pre-order is D C I G E H P N L O S T U Y'],
    ['InOrder', '', 'In-order traversal of the BST', 'The in-order is C D E G H I L N O P S T U Y'],
    ['PostOrder', '', 'Post-order traversal of the BST', 'The post-order is C E H G L O N Y U T S P I D'],
    ['LevelOrder', '', 'Level-order traversal of the BST', 'The level order is D C I G P E H N S L O T U Y'],
];

test.describe('asking the tree', () => {
    test('every query from the keyboard, its answer in words, the tree unchanged', async ({ page }) => {
        await openPage(page);
        const address = await page.evaluate(() => location.hash);
        for (const [query, argument, title, answer] of kAnswers) {
            await ask(page, query, argument);
            const shown = await panel(page);
            expect(shown, `${query} ${argument}`).toEqual({
                title,
                progress: expect.stringMatching(/^Step (\d+) of \1$/),
                sentence: answer,
                answer: 'Answer: ' + answer,
            });
            expect(await errorLine(page)).toBe('');
        }
        // A query changes nothing: not the tree, not the address, and Undo passes over them all
        // to take back the Build's last insertion.
        expect(await page.evaluate(() => location.hash)).toBe(address);
        expect(await statusLine(page)).toEqual([' Height: 6', ' Size: 14', expect.any(String)]);
        await control(page, 'btnUndo').click();
        expect(await statusLine(page)).toEqual([' Height: 5', ' Size: 13', expect.any(String)]);
    });

    // Every button names its operation's row, which the core knows by that name.
    test('every query button asks for an operation the core has', async ({ page }) => {
        await openPage(page);
        const buttons = await page.locator('#queries button').evaluateAll((all) => all.map((b) => [b.id, b.dataset.operation]));
        expect(buttons.length).toBe(kQueryOrder.length);
        for (const [id, operation] of buttons) {
            expect(operation, id).toBeTruthy();
            await control(page, 'txtQuery').fill('E-P');
            await control(page, id).click();
            expect(await errorLine(page), `${id} (${operation})`).not.toMatch(/^No operation/);
        }
    });

    // M( , Z) with the space's right child A and its left child the tab.
    test('an item stands in the box as in the data items box: a control picture is its character', async ({ page }) => {
        await openPage(page, 'text=' + encodeURIComponent('M A\tZ'));
        await ask(page, 'Rank', '\u2409');
        expect((await panel(page)).answer).toBe('Answer: The rank of \u2409 is 1: it is the smallest item');
        await ask(page, 'Successor', ' ');
        expect((await panel(page)).answer).toBe(
            "Answer: A has no left child: the successor of \u2420 is A, the leftmost node of \u2420's right subtree"
        );
    });

    // setup (text, or null: no tree), query, box, the message
    const kRefused = [
        ['DIG', 'Find', '', 'Find needs one item, one character'],
        ['DIG', 'Rank', 'AB', 'Rank needs one item, one character, not 2'],
        ['DIG', 'Select', 'x', 'Select needs k, a whole number such as 3: the k-th smallest item is asked for'],
        ['DIG', 'Select', '99999999999', 'Select needs a smaller k: no tree holds that many items'],
        ['DIG', 'Range', 'D', 'Range needs its two ends with a hyphen between them, such as C-K'],
        [null, 'Minimum', '', 'There is no tree to ask: build one first'],
        [null, 'InOrder', '', 'There is no tree to ask: build one first'],
    ];
    for (const [text, query, argument, message] of kRefused) {
        test(`${query} "${argument}"${text === null ? ' with no tree' : ''}: ${message}`, async ({ page }) => {
            await openPage(page, 'text=' + (text ?? 'DIG'));
            if (text === null)
                await control(page, 'btnSimplify').click();
            const before = await panel(page);
            await ask(page, query, argument);
            expect(await errorLine(page)).toBe(message);
            // Nothing was asked: the panel shows what it showed.
            expect(await panel(page)).toEqual(before);
            // The next command takes the message away.
            await ask(page, 'Find', 'D');
            expect(await errorLine(page)).toBe(text === null ? 'There is no tree to ask: build one first' : '');
        });
    }

    test('a click leaves the focus in the box, for the next x', async ({ page }) => {
        await openPage(page);
        await control(page, 'txtQuery').fill('G');
        await control(page, 'txtQuery').focus();
        await control(page, 'btnSuccessor').click();
        await expect(control(page, 'txtQuery')).toBeFocused();
        expect((await panel(page)).answer).toBe("Answer: H has no left child: the successor of G is H, the leftmost node of G's right subtree");
    });
});

test.describe('traversals', () => {
    // BAC as a BST, B(A, C): the order, then at some frames the lines shown beside the panel.
    const kFrames = [
        ['InOrder', [
            [0, 'Output: ', 'Waiting (calls): '],
            [2, 'Output: ', 'Waiting (calls): B A'],
            [3, 'Output: A', 'Waiting (calls): B A'],
            [6, 'Output: A B', 'Waiting (calls): B C'],
            [10, 'Output: A B C', 'Waiting (calls): '],
        ]],
        ['PostOrder', [
            [5, 'Output: A', 'Waiting (calls): B C'],
            [8, 'Output: A C B', 'Waiting (calls): B'],
        ]],
        ['LevelOrder', [
            [1, 'Output: ', 'Queue: B'],
            [4, 'Output: B', 'Queue: A C'],
            [5, 'Output: B A', 'Queue: C'],
            [7, 'Output: B A C', 'Queue: '],
        ]],
    ];
    for (const [order, frames] of kFrames) {
        test(`${order}: the output so far and what waits, frame by frame, back and forth`, async ({ page }) => {
            await openPage(page, 'text=BAC');
            expect(await traversal(page)).toBeNull();
            await control(page, 'btn' + order).click();
            await control(page, 'sboxTree').focus();
            await page.keyboard.press('Home');
            let at = 0;
            for (const [frame, output, waiting] of frames) {
                for (; at < frame; ++at)
                    await page.keyboard.press('ArrowRight');
                expect(await traversal(page), `frame ${frame}`).toEqual([output, waiting]);
            }
            // Back one frame the output is that frame's again.
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('ArrowRight');
            expect(await traversal(page)).toEqual(frames.at(-1).slice(1));
            // Another kind of lesson shows neither.
            await control(page, 'btnMinimum').click();
            expect(await traversal(page)).toBeNull();
        });
    }

    test('played, the output grows one item at a time, and the answer is read out once, at the end', async ({ page }) => {
        await openPage(page);
        while (await control(page, 'btnFaster').isEnabled())
            await control(page, 'btnFaster').click();
        await control(page, 'chkPlaySteps').check();
        // Each frame's output, and every text the answer's line and the sentence (while it
        // would be read out) were given.
        await page.evaluate((sentenceId) => {
            const seen = (window.__seen = { outputs: [], answers: [], spoken: [] });
            const output = document.getElementById('traversalOutput');
            const answer = document.getElementById('lessonAnswer');
            const sentence = document.getElementById(sentenceId);
            new MutationObserver(() => {
                if (seen.outputs.at(-1) !== output.textContent)
                    seen.outputs.push(output.textContent);
            }).observe(document.getElementById('lessonProgress'), { childList: true, characterData: true, subtree: true });
            new MutationObserver(() => seen.answers.push(answer.textContent)).observe(answer, { childList: true, subtree: true });
            new MutationObserver(() => {
                if (sentence.getAttribute('aria-live') === 'polite')
                    seen.spoken.push(sentence.textContent);
            }).observe(sentence, { childList: true, characterData: true, subtree: true });
        }, kSentence);
        await control(page, 'btnInOrder').click();
        // Some forty frames at the fastest speed: longer than the usual wait on a loaded machine.
        await expect(control(page, 'lessonAnswer')).toHaveText('Answer: The in-order is C D E G H I L N O P S T U Y', { timeout: 30_000 });
        await expect(control(page, 'btnPlay')).toHaveText('Play');
        const seen = await page.evaluate(() => window.__seen);
        const items = 'C D E G H I L N O P S T U Y'.split(' ');
        expect(seen.outputs).toEqual(['', ...items.map((_, i) => items.slice(0, i + 1).join(' '))]);
        expect(seen.answers).toEqual(['Answer: The in-order is C D E G H I L N O P S T U Y']);
        // Of the sentences only the first frame's went to the screen reader.
        expect(seen.spoken).toEqual(['In-order: every node is written out between its left and its right subtree, so the items come out sorted']);
        // A step by hand is read out again, and the answer goes until the end is reached again.
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('ArrowLeft');
        await expect(control(page, kSentence)).toHaveAttribute('aria-live', 'polite');
        await expect(control(page, 'lessonAnswer')).toHaveText('');
        await page.keyboard.press('ArrowRight');
        await expect(control(page, 'lessonAnswer')).toHaveText('Answer: The in-order is C D E G H I L N O P S T U Y');
        await expect(control(page, kSentence)).toHaveAttribute('aria-live', 'off');
    });

    test('a traversal of the 62 items marks each node as it is written out', async ({ page }) => {
        await openPage(page, 'kind=avl&text=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz');
        await control(page, 'btnPreOrder').click();
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Home');
        // The first write is the root's, the one the first call is at.
        for (let i = 0; i < 2; ++i)
            await page.keyboard.press('ArrowRight');
        const focused = (await drawnNodes(page)).filter((node) => node.focus).map((node) => node.letter);
        expect(await traversal(page)).toEqual(['Output: ' + focused.join(' '), 'Waiting (calls): ' + focused.join(' ')]);
        await page.keyboard.press('End');
        const [output] = await traversal(page);
        expect(output.split(' ').length - 1).toBe(62);
    });
});

test.describe('the height chart', () => {
    const chartLines = (page) => page.locator('#heightChart svg text').allTextContents();

    test('beside the trees: their heights as the text goes in, and what finding the box\'s item costs', async ({ page }) => {
        await openPage(page);
        await expect(control(page, 'heightChart')).toBeHidden();
        await control(page, 'chkCompare').check();
        const chart = page.locator('#heightChart svg');
        await expect(chart).toBeVisible();
        await expect(chart.locator('title')).toHaveText('Height after each insertion');
        await expect(chart.locator('desc')).toContainText('After 14 insertions the BST is 6 high');
        expect((await chartLines(page)).filter((line) => line.startsWith('Find'))).toEqual([]);
        // The box's item, typed: its search in every kind's tree; two characters are no item.
        for (const [typed, line] of [
            ['E', ['Find E: 4 comparisons in the BST, 4 in the AVL tree, 4 in the red-black tree']],
            ['Z', ['Find Z: 7 comparisons in the BST, 4 in the AVL tree, 4 in the red-black tree (Z is not there)']],
            ['ZZ', []],
        ]) {
            await control(page, 'txtQuery').fill(typed);
            expect((await chartLines(page)).filter((text) => text.startsWith('Find')), typed).toEqual(line);
        }
        // It follows the text as every command leaves it.
        await letterButton(page, 'A').click();
        await expect(chart.locator('desc')).toContainText('After 15 insertions');
        await control(page, 'chkCompare').uncheck();
        await expect(control(page, 'heightChart')).toBeHidden();
    });

    for (const scheme of ['light', 'dark'])
        test(`in the ${scheme} scheme its words and axes take the page's colour, and a phone's width holds it`, async ({ page }) => {
            await page.emulateMedia({ colorScheme: scheme });
            await page.setViewportSize({ width: 390, height: 844 });
            await openPage(page);
            // On a phone the steps panel's check boxes unfold with its listing.
            await control(page, 'btnListing').click();
            await control(page, 'chkCompare').check();
            const [text, body, right, width] = await page.evaluate(() => {
                const svg = document.querySelector('#heightChart svg');
                return [
                    getComputedStyle(svg.querySelector('text')).fill,
                    getComputedStyle(document.body).color,
                    svg.getBoundingClientRect().right,
                    document.documentElement.clientWidth,
                ];
            });
            expect(text).toBe(body);
            expect(right).toBeLessThanOrEqual(width);
            expect(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth)).toBe(true);
        });
});
