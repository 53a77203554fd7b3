// The page driven as the window is: its controls as start-up leaves them, the samples, Build,
// typing with and without Auto build, Enter, the tree kinds, Clear, the function keys and the
// access keys, a repeated item stopping a Build; and the page used from the keyboard alone.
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
    drawnNodes,
    drawnShape,
    pressAccessKey,
    kSamples,
    kVersion,
    kFirstSampleShape,
    repeated,
} from './support.mjs';

// Ascending text makes a chain of right children.
const rightChain = (items) => [...items].reduceRight((shape, item) => (shape === '' ? item : `${item}(., ${shape})`), '');

// Every pixel of the canvas in the background colour: what Clear leaves.
async function canvasIsBlank(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('pboxTree');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const ctx = copy.getContext('2d', { willReadFrequently: true });
        ctx.drawImage(canvas, 0, 0);
        const data = ctx.getImageData(0, 0, copy.width, copy.height).data;
        for (let i = 4; i < data.length; i += 4)
            for (let c = 0; c < 4; ++c)
                if (data[i + c] !== data[c])
                    return false;
        return true;
    });
}

test.describe('start-up', () => {
    test('shows the controls of the window, named as a screen reader reads them', async ({ page }) => {
        await openPage(page);
        const rows = [
            // role, accessible name, checked (null: not a check box or radio button), access key
            ['button', 'Build (F1)', null, 'b'],
            ['button', 'Clear (F2)', null, 'c'],
            ['checkbox', 'Auto build', true, null],
            ['radio', 'BST', true, null],
            ['radio', 'AVL Tree', false, null],
            ['textbox', 'Data items:', null, 'd'],
            ['combobox', 'Samples', null, null],
            ['checkbox', 'Rotate', false, null],
            ['radio', 'Left', true, null],
            ['radio', 'Right', false, null],
            ['radio', 'predecessor', true, null],
            ['radio', 'successor', false, null],
            ['button', 'Random', null, null],
            ['spinbutton', 'How many random items', null, null],
            ['textbox', 'Seed of the random text', null, null],
            ['textbox', 'x or k:', null, null],
            ['button', 'Find x', null, null],
            ['button', 'Min (smallest item)', null, null],
            ['button', 'Max (largest item)', null, null],
            ['button', 'Successor of x', null, null],
            ['button', 'Predecessor of x', null, null],
            ['button', 'Rank of x', null, null],
            ['button', 'Select the k-th smallest', null, null],
            ['button', 'Pre-order traversal', null, null],
            ['button', 'In-order traversal', null, null],
            ['button', 'Post-order traversal', null, null],
            ['button', 'Level-order traversal', null, null],
        ];
        for (const [role, name, checked, key] of rows) {
            const found = page.getByRole(role, { name, exact: true });
            await expect(found, name).toHaveCount(1);
            if (checked !== null)
                await expect(found, name).toBeChecked({ checked });
            if (key !== null)
                await expect(found, name).toHaveAttribute('accesskey', key);
        }
        for (let code = 65; code <= 90; ++code) {
            const letter = String.fromCharCode(code);
            await expect(page.getByRole('button', { name: `Insert or remove ${letter}`, exact: true })).toHaveText(letter);
        }

        const listed = await control(page, 'lstSamples').locator('option').allTextContents();
        expect(listed.slice(1)).toEqual(kSamples);
        expect(await boxText(page)).toBe(kSamples[0]);
        expect(await statusLine(page)).toEqual([' Height: 6', ' Size: 14', kVersion]);
        expect(await drawnShape(page)).toBe(kFirstSampleShape);
        expect(await errorLine(page)).toBe('');
        await expect(control(page, 'lstExpressions')).toBeFocused();
        await expect(page).toHaveTitle('Dendrix Tree Demo');
    });
});

// The page's modules are bundled into one function of their own: of the names the page puts
// among the window's globals, only the program's factory and what tools are handed on purpose.
test("the page's script keeps its names out of the window's globals", async ({ page }) => {
    await openPage(page);
    const added = await page.evaluate(() => {
        const blank = document.createElement('iframe');
        document.body.appendChild(blank);
        const own = new Set(Object.getOwnPropertyNames(blank.contentWindow));
        blank.remove();
        return Object.getOwnPropertyNames(window).filter((name) => !own.has(name));
    });
    expect(added.sort()).toEqual(['createDendrix', 'dendrixProgram']);
});

test('opens in a browser without a base64 decoder of its own, the program decoded by the page', async ({ page }) => {
    await page.addInitScript(() => {
        delete Uint8Array.fromBase64;
    });
    await openPage(page, 'kind=avl&text=BAC');
    expect(await page.evaluate(() => typeof Uint8Array.fromBase64)).toBe('undefined');
    expect(await drawnShape(page)).toBe('B(A, C)');
    expect(await statusLine(page)).toEqual([' Height: 1', ' Size: 3', kVersion]);
});

test.describe('samples and kinds', () => {
    // Each sample with its height as a plain tree and as an AVL tree; ascending text is a chain.
    const samples = [
        [kSamples[0], 6, 3, kFirstSampleShape],
        [kSamples[1], 25, 4, rightChain(kSamples[1])],
        [kSamples[2], 13, 4, null],
        [kSamples[3], 25, 4, rightChain(kSamples[3])],
        [kSamples[4], 13, 4, null],
        [kSamples[5], 61, 5, rightChain(kSamples[5])],
    ];

    test('choosing each sample in turn builds it, in either kind', async ({ page }) => {
        // At full size, where the chain of 62 has labels to read its items from.
        await openPage(page, 'zoom=100');
        for (const avl of [false, true]) {
            if (avl)
                await control(page, 'radAVL').check();
            for (const [index, [text, plainHeight, avlHeight, chain]] of samples.entries()) {
                await setBoxQuietly(page, 'X');
                await control(page, 'lstSamples').selectOption({ index: index + 1 });
                expect(await boxText(page)).toBe(text);
                expect(await statusLine(page)).toEqual([
                    ` Height: ${avl ? avlHeight : plainHeight}`,
                    ` Size: ${text.length}`,
                    kVersion,
                ]);
                if (chain !== null && !avl)
                    expect(await drawnShape(page)).toBe(chain);
            }
        }
        expect(await errorLine(page)).toBe('');
    });

    test('Down and Up in the box choose the next and the previous sample', async ({ page }) => {
        await openPage(page);
        const box = control(page, 'lstExpressions');
        for (const [key, sample] of [['ArrowDown', 1], ['ArrowDown', 2], ['ArrowUp', 1], ['ArrowUp', 0], ['ArrowUp', 0]]) {
            await box.press(key);
            expect(await boxText(page), key).toBe(kSamples[sample]);
            expect((await statusLine(page))[1]).toBe(` Size: ${kSamples[sample].length}`);
            await expect(control(page, 'lstSamples')).toHaveValue(kSamples[sample]);
        }
    });

    test('checking a kind builds at once in that kind; checking it again builds nothing', async ({ page }) => {
        await openPage(page);
        for (const [text, avlShape, avlHeight, plainHeight] of [
            [kSamples[0], 'N(G(D(C, E), I(H, L)), S(P(O, .), U(T, Y)))', 3, 6],
            [kSamples[1], null, 4, 25],
        ]) {
            await setBoxQuietly(page, text);
            await control(page, 'radAVL').click();
            expect(await statusLine(page)).toEqual([` Height: ${avlHeight}`, ` Size: ${text.length}`, kVersion]);
            if (avlShape !== null)
                expect(await drawnShape(page)).toBe(avlShape);
            const drawn = await discsDrawn(page);
            await control(page, 'radAVL').click();
            expect(await discsDrawn(page)).toBe(drawn);
            await control(page, 'radBST').click();
            expect(await statusLine(page)).toEqual([` Height: ${plainHeight}`, ` Size: ${text.length}`, kVersion]);
        }
    });
});

test.describe('building', () => {
    // The text "BADA" repeats A, so every Build draws the three nodes of B(A, D) and no more:
    // the discs drawn tell how many Builds each step made.
    const steps = [
        ['auto: typing one character builds once, Enter then nothing', true, ['type', 'enter'], [1, 1], 'BADAX'],
        ['auto: deleting a character builds once', true, ['backspace'], [1], 'ADA'],
        ['manual: typing builds nothing, Enter once each time', false, ['type', 'enter', 'enter'], [0, 1, 2], 'BADAX'],
        ['toggling Auto build builds nothing', true, ['toggle auto', 'toggle auto'], [0, 0], 'BADA'],
        ['the checked BST button builds nothing', true, ['BST'], [0], 'BADA'],
        ['AVL builds once, clicked again nothing, BST once', true, ['AVL', 'AVL', 'BST'], [1, 1, 2], 'BADA'],
        ['F1 and Shift+F1 build once each', false, ['F1', 'shift F1'], [1, 2], 'BADA'],
        ['the Build button and Alt+B build once each', false, ['build', 'alt B'], [1, 2], 'BADA'],
    ];
    for (const [name, autoBuild, actions, buildsAfter, finalText] of steps) {
        test(name, async ({ page }) => {
            await openPage(page);
            await control(page, 'chkAutoBuild').setChecked(autoBuild);
            await setBoxQuietly(page, 'BADA');
            const box = control(page, 'lstExpressions');
            await box.focus();
            const before = await discsDrawn(page);
            for (const [i, action] of actions.entries()) {
                switch (action) {
                case 'type':
                    await box.press('End');
                    await page.keyboard.type('X');
                    break;
                case 'backspace':
                    await box.press('Home');
                    await box.press('ArrowRight');
                    await page.keyboard.press('Backspace');
                    break;
                case 'enter':
                    await box.press('Enter');
                    break;
                case 'toggle auto':
                    await control(page, 'chkAutoBuild').click();
                    break;
                case 'BST':
                    await control(page, 'radBST').click();
                    break;
                case 'AVL':
                    await control(page, 'radAVL').click();
                    break;
                case 'F1':
                    await page.keyboard.press('F1');
                    break;
                case 'shift F1':
                    await page.keyboard.press('Shift+F1');
                    break;
                case 'build':
                    await control(page, 'btnBuildTree').click();
                    break;
                case 'alt B':
                    await pressAccessKey(page, 'b');
                    break;
                }
                // Every Build of a row draws the same tree but for a deletion, one step alone.
                const drawn = (await discsDrawn(page)) - before;
                const builds = drawn === 0 ? 0 : drawn / (await drawnNodes(page)).length;
                expect(builds, `Builds after step ${i + 1} (${action})`).toBe(buildsAfter[i]);
            }
            expect(await boxText(page)).toBe(finalText);
            if (buildsAfter.at(-1) > 0) {
                expect(await drawnShape(page)).toBe(finalText === 'ADA' ? 'A(., D)' : 'B(A, D)');
                expect(await errorLine(page)).toMatch(/^[A-Z] is in the tree already: the \d+(st|nd|rd|th) character repeats it, so the tree holds the \d+ before it$/);
            }
        });
    }

    // The box would drop them: a pasted line break would be lost as an item.
    test('a paste keeps its line breaks, shown as their pictures, and builds once', async ({ page }) => {
        await openPage(page);
        await control(page, 'lstExpressions').selectText();
        const before = await discsDrawn(page);
        await control(page, 'lstExpressions').evaluate((box) => {
            const data = new DataTransfer();
            data.setData('text/plain', 'A\nB\rC\u0007');
            box.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
        });
        await expect(control(page, 'lstExpressions')).toHaveValue('A\u240aB\u240dC\u2407');
        expect(await boxText(page)).toBe('A\nB\rC\u0007');
        expect(await statusLine(page)).toEqual([expect.any(String), ' Size: 6', kVersion]);
        expect((await discsDrawn(page)) - before).toBe(6);
    });

    const repeats = [
        // text, AVL, shape drawn, error
        ['ABA', false, 'A(., B)', repeated('A', 3)],
        // Had Build skipped the repeat and gone on, Z and Y would be in the tree.
        ['ABAZY', false, 'A(., B)', repeated('A', 3)],
        ['ABAZY', true, 'A(., B)', repeated('A', 3)],
        ['DIGD', false, 'D(., I(G, .))', repeated('D', 4)],
        ['XYZ', true, 'Y(X, Z)', ''],
    ];
    for (const [text, avl, shape, error] of repeats) {
        test(`a repeat stops the Build: ${text}${avl ? ' (AVL)' : ''}, the tree so far drawn`, async ({ page }) => {
            await openPage(page, `kind=${avl ? 'avl' : 'bst'}&text=${text}`);
            expect(await drawnShape(page)).toBe(shape);
            expect(await errorLine(page)).toBe(error);
            await expect(page.getByRole('alert')).toHaveText(error);
            // In view until the next command, whichever it is.
            await control(page, 'chkRotate').click();
            expect(await errorLine(page)).toBe(error);
            await letterButton(page, 'Q').click();
            expect(await errorLine(page)).toBe('');
        });
    }
});

test.describe('Clear and the function keys', () => {
    for (const byKey of [false, true]) {
        test(`${byKey ? 'F2' : 'the Clear button'} empties tree, picture, numbers and error, and nothing else`, async ({
            page,
        }) => {
            await openPage(page, 'text=DIGD');
            expect(await errorLine(page)).toBe(repeated('D', 4));
            for (let twice = 0; twice < 2; ++twice) {
                if (byKey)
                    await page.keyboard.press('F2');
                else
                    await control(page, 'btnSimplify').click();
                expect(await statusLine(page)).toEqual([' Height: -1', ' Size: 0', kVersion]);
                expect(await errorLine(page)).toBe('');
                expect(await boxText(page)).toBe('DIGD');
                expect(await canvasIsBlank(page)).toBe(true);
                await expect(control(page, 'radBST')).toBeChecked();
                await expect(control(page, 'chkAutoBuild')).toBeChecked();
            }
            await page.keyboard.press('F1');
            expect(await drawnShape(page)).toBe('D(., I(G, .))');
            expect(await statusLine(page)).toEqual([' Height: 2', ' Size: 3', kVersion]);
            expect(await errorLine(page)).toBe(repeated('D', 4));
            expect(await canvasIsBlank(page)).toBe(false);
        });
    }

    // The page sees each key once, before whichever control has the focus: F1 is one Build and
    // F2 one Clear, and neither reaches the browser; F3 is left to the browser.
    for (const focused of ['lstExpressions', 'chkAutoBuild', 'radBST', 'btnBuildTree', 'lstSamples', 'ItemButtonA', 'sboxTree']) {
        test(`F1, F2 and F3 with the focus on ${focused}`, async ({ page }) => {
            await openPage(page);
            await page.evaluate(() => {
                window.__keys = [];
                window.addEventListener('keydown', (event) => window.__keys.push([event.key, event.defaultPrevented]));
            });
            await setBoxQuietly(page, 'BADA');
            await control(page, focused).focus();
            const before = await discsDrawn(page);
            await page.keyboard.press('F1');
            expect((await discsDrawn(page)) - before).toBe(3);
            expect(await drawnShape(page)).toBe('B(A, D)');
            await page.keyboard.press('F2');
            expect((await statusLine(page))[1]).toBe(' Size: 0');
            await page.keyboard.press('F3');
            expect(await page.evaluate(() => window.__keys)).toEqual([
                ['F1', true],
                ['F2', true],
                ['F3', false],
            ]);
            expect(await boxText(page)).toBe('BADA');
            await expect(control(page, focused)).toBeFocused();
        });
    }

    test('the access keys: Alt+D to the box, Alt+B builds, Alt+C clears', async ({ page }) => {
        await openPage(page);
        await control(page, 'chkRotate').focus();
        await pressAccessKey(page, 'd');
        await expect(control(page, 'lstExpressions')).toBeFocused();
        await setBoxQuietly(page, 'MAZE');
        await pressAccessKey(page, 'b');
        expect(await drawnShape(page)).toBe('M(A(., E), Z)');
        await pressAccessKey(page, 'c');
        expect((await statusLine(page))[1]).toBe(' Size: 0');
    });
});

test.describe('the keyboard alone', () => {
    test('every Tab stop in order, each showing where the focus is', async ({ page }) => {
        await openPage(page);
        const focusedId = () => page.evaluate(() => document.activeElement.id);
        for (let i = 0; i < 30 && (await focusedId()) !== 'btnBuildTree'; ++i)
            await page.keyboard.press('Tab');
        // The zoom's controls come before the picture, its nodes (one stop) after it, and then the
        // steps panel's controls; at start-up there is nothing to make
        // again and a plain tree has no balance factors to recompute, so Redo and Recompute are
        // no stops yet.
        const expected = [
            'btnBuildTree',
            'btnSimplify',
            'chkAutoBuild',
            'btnPractice',
            'radBST',
            'lstExpressions',
            'lstSamples',
            'btnRandom',
            'numRandom',
            'txtSeed',
            'ItemButtonA',
            'chkRotate',
            'radLeft',
            'radPredecessor',
            'txtQuery',
            'btnFind',
            'btnZoomOut',
            'btnZoomIn',
            'btnFit',
            'chkPresent',
            'sboxTree',
            'a node',
            'btnStart',
            'btnBack',
            'btnPlay',
            'btnForward',
            'btnEnd',
            'btnSlower',
            'btnFaster',
            'btnUndo',
            'chkPlaySteps',
            'chkCompare',
        ];
        const stops = [];
        for (let i = 0; i < expected.length; ++i) {
            stops.push(
                await page.evaluate(() => {
                    const focused = document.activeElement;
                    const style = getComputedStyle(focused);
                    const visible = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 1;
                    const name = focused.id || (focused.closest('#treeNodes') !== null ? 'a node' : '');
                    return name + (visible ? '' : ' (focus not shown)');
                })
            );
            await page.keyboard.press('Tab');
        }
        expect(stops).toEqual(expected);
        // In an AVL tree Recompute is a stop too, and after an Undo so is Redo.
        await control(page, 'radAVL').check();
        await control(page, 'btnUndo').click();
        await control(page, 'btnUndo').focus();
        const after = [];
        for (let i = 0; i < 4; ++i) {
            await page.keyboard.press('Tab');
            after.push(await focusedId());
        }
        expect(after).toEqual(['btnRedo', 'btnRecompute', 'chkPlaySteps', 'chkCompare']);
    });

    test('a whole lesson from the keyboard: text, kind, letters, rotation', async ({ page }) => {
        await openPage(page);
        const keys = async (...presses) => {
            for (const press of presses)
                await page.keyboard.press(press);
        };
        // The box has the focus at start-up: a new text, built as it is typed.
        await keys('Control+a', 'Delete');
        await page.keyboard.type('BACD');
        expect(await drawnShape(page)).toBe('B(A, C(., D))');
        // Shift+Tab twice to the kind buttons; the arrow key checks AVL Tree, which builds.
        await keys('Shift+Tab', 'ArrowRight');
        await expect(control(page, 'radAVL')).toBeChecked();
        expect(await drawnShape(page, { labels: true })).toBe('B[4,+1](A[1,0], C[2,+1](., D[1,0]))');
        // On past the samples and Random to the letters: End is Z, Left is Y; Enter and Space
        // click.
        await keys('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'End', 'ArrowLeft');
        await expect(letterButton(page, 'Y')).toBeFocused();
        await keys('Enter');
        expect(await boxText(page)).toBe('BACDY');
        await keys('Home', 'Space');
        expect(await boxText(page)).toBe('BCDY');
        expect(await drawnShape(page, { labels: true })).toBe('D[4,-1](B[2,+1](., C[1,0]), Y[1,0])');
        // Tab on to Rotate, Space checks it; back to the letters, on to D, and rotate there.
        await keys('Tab', 'Space');
        await expect(control(page, 'chkRotate')).toBeChecked();
        await expect(page.getByRole('button', { name: 'Rotate left at D', exact: true })).toHaveCount(1);
        await keys('Shift+Tab', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter');
        expect(await boxText(page)).toBe('BCDY');
        // The rotation keeps the balance factors it found: Y's and D's are out of date now.
        expect(await drawnShape(page, { labels: true })).toBe('Y[4,0?](D[3,-1?](B[2,+1](., C[1,0]), .), .)');
        expect(await errorLine(page)).toBe('');
    });
});
