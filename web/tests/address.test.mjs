// The address holds the page's state (#kind=avl&text=...): a link opens what its sender saw,
// whatever the text holds; a malformed address opens the default tree and says why; every
// command writes the address, and the back button walks the states the commands left.
import {
    test,
    expect,
    openPage,
    control,
    letterButton,
    statusLine,
    errorLine,
    boxText,
    drawnShape,
    kSamples,
    kFirstSampleShape,
    repeated,
} from './support.mjs';

const stateIn = (hash) => {
    const params = new URLSearchParams(hash.replace(/^#/, ''));
    return { kind: params.get('kind'), text: params.get('text') };
};

async function addressState(page) {
    return stateIn(await page.evaluate(() => location.hash));
}

// Every byte value from 0x01 to 0xFF as the Windows-1252 character it stands for, as the
// browser's own decoder of that code page gives them.
async function everyByte(page) {
    return page.evaluate(() => new TextDecoder('windows-1252').decode(Uint8Array.from({ length: 255 }, (_, i) => i + 1)));
}

// name, text (null: every byte value), size of the tree, error
const hostile = [
    ['every byte value 0x01 to 0xFF', null, 255, ''],
    ['emoji: each one item the code page lacks', '\u{1F333}AB\u{1F332}', 3, repeated('?', 4)],
    ['a percent sign', '%', 1, ''],
    ['an ampersand', '&', 1, ''],
    ['a hash sign', '#', 1, ''],
    ['a plus sign', '+', 1, ''],
    ['an equals sign', '=', 1, ''],
    ['all of them and a space', '%&#+= ', 6, ''],
    ['what looks like an address', 'kind=bst&text=Q', 9, repeated('t', 10)],
    ['what looks like an encoding', '%25%zz', 3, repeated('%', 4)],
    ['line breaks and NUL', 'A\nB\rC\u0000', 6, ''],
    ['a space alone', ' ', 1, ''],
    ['nothing', '', 0, ''],
];

// At full size, where every label can be read: at Fit the 255 items' labels are too small to be
// drawn at all.
const encodings = {
    'as a form encodes it': (text) => new URLSearchParams({ kind: 'avl', text, zoom: '100' }).toString(),
    'percent-encoded throughout': (text) => 'kind=avl&zoom=100&text=' + encodeURIComponent(text),
};

for (const [name, given, size, error] of hostile) {
    test(`a link round trip: ${name}`, async ({ page, context }) => {
        await openPage(page);
        const text = given ?? (await everyByte(page));
        const results = [];
        for (const [way, encode] of Object.entries(encodings)) {
            await openPage(page, encode(text));
            expect(await boxText(page), way).toBe(text);
            await expect(control(page, 'radAVL'), way).toBeChecked();
            expect(await statusLine(page), way).toEqual([
                size === 0 ? ' Height: -1' : expect.stringMatching(/^ Height: \d+$/),
                ` Size: ${size}`,
                expect.any(String),
            ]);
            expect(await errorLine(page), way).toBe(error);
            expect(await addressState(page), way).toEqual({ kind: 'avl', text });
            results.push(await drawnShape(page, { labels: true }));

            // What the page's address opens elsewhere is what it shows here.
            const elsewhere = await context.newPage();
            await openPage(elsewhere, (await page.evaluate(() => location.hash)).slice(1));
            expect(await boxText(elsewhere), way).toBe(text);
            expect(await drawnShape(elsewhere, { labels: true }), way).toBe(results.at(-1));
            expect(await statusLine(elsewhere), way).toEqual(await statusLine(page));
            await elsewhere.close();
        }
        expect(results[1]).toBe(results[0]);
    });
}

// hash, what the error line says (null: nothing, the address is fine), the state it opens
const malformed = [
    ['kind=xyz&text=AB', /unknown tree kind "xyz"/],
    ['kind=AVL&text=AB', /unknown tree kind "AVL"/],
    ['kind=', /unknown tree kind ""/],
    ['text=%zz', /malformed percent-encoding in "text"/],
    ['kind=avl&text=%E0%A4', /malformed percent-encoding in "text"/],
    ['kind=avl&text=%FF', /malformed percent-encoding in "text"/],
    ['te%xt=AB', /malformed percent-encoding/],
    ['kind=avl&text=BAC&remove=Successor', /unknown way to remove "Successor"/],
    ['text=BAC&remove=', /unknown way to remove ""/],
    ['random=10', /a number of random items without their seed/],
    ['seed=7&text=AB', /a seed without the number of random items/],
    ['random=0&seed=7', /asks for "0" random items \(1 to 62\)/],
    ['random=63&seed=7', /asks for "63" random items/],
    ['random=1e1&seed=7', /asks for "1e1" random items/],
    ['random=10&seed=-1', /malformed seed "-1"/],
    ['random=10&seed=4294967296', /malformed seed "4294967296" \(0 to 4294967295\)/],
    ['random=10&seed=0x10', /malformed seed "0x10"/],
    ['', null],
    ['foo=bar', null],
];

for (const [hash, problem] of malformed) {
    test(`the address "#${hash}" opens the default tree${problem ? ' and says why' : ''}`, async ({ page }) => {
        await openPage(page, hash);
        expect(await boxText(page)).toBe(kSamples[0]);
        await expect(control(page, 'radBST')).toBeChecked();
        expect(await drawnShape(page)).toBe(kFirstSampleShape);
        if (problem === null) {
            expect(await errorLine(page)).toBe('');
        } else {
            expect(await errorLine(page)).toMatch(problem);
            expect(await errorLine(page)).toMatch(/showing the default tree/);
        }
        // The address now says what the page shows; the next command takes the message away.
        expect(await page.evaluate(() => location.hash)).toBe('#kind=bst&text=DIGPENSTUOCHLY');
        await control(page, 'btnBuildTree').click();
        expect(await errorLine(page)).toBe('');
    });
}

test('parameters the page does not know are left alone', async ({ page }) => {
    await openPage(page, 'colour=red&kind=avl&text=BAC&x');
    expect(await drawnShape(page)).toBe('B(A, C)');
    await expect(control(page, 'radAVL')).toBeChecked();
    expect(await errorLine(page)).toBe('');
});

test('every command writes the address, and the back button walks back through them', async ({ page }) => {
    await openPage(page);
    const entries = () => page.evaluate(() => history.length);
    const box = control(page, 'lstExpressions');
    // action, the state the address then holds, whether it made a new history entry
    const steps = [
        ['start', { kind: 'bst', text: kSamples[0] }, null],
        ['letter A', { kind: 'bst', text: kSamples[0] + 'A' }, true],
        ['AVL Tree', { kind: 'avl', text: kSamples[0] + 'A' }, true],
        ['third sample', { kind: 'avl', text: kSamples[2] }, true],
        ['typing 123', { kind: 'avl', text: kSamples[2] + '123' }, true],
        ['Build', { kind: 'avl', text: kSamples[2] + '123' }, false],
        ['rotation at M', { kind: 'avl', text: kSamples[2] + '123' }, false],
        ['Clear', { kind: 'avl', text: kSamples[2] + '123' }, false],
    ];
    const seen = [];
    for (const [action, state, newEntry] of steps) {
        const before = await entries();
        switch (action) {
        case 'letter A':
            await letterButton(page, 'A').click();
            break;
        case 'AVL Tree':
            await control(page, 'radAVL').check();
            break;
        case 'third sample':
            await control(page, 'lstSamples').selectOption({ index: 3 });
            break;
        case 'typing 123':
            await box.press('End');
            await page.keyboard.type('123');
            break;
        case 'Build':
            await control(page, 'btnBuildTree').click();
            break;
        case 'rotation at M':
            await control(page, 'chkRotate').check();
            await letterButton(page, 'M').click();
            await control(page, 'chkRotate').uncheck();
            break;
        case 'Clear':
            await control(page, 'btnSimplify').click();
            break;
        }
        // Typing writes the address a moment after the keys.
        await expect.poll(() => addressState(page), { message: action }).toEqual(state);
        if (newEntry !== null)
            expect((await entries()) - before, action).toBe(newEntry ? 1 : 0);
        if (newEntry !== false)
            seen.push([action, state, await statusLine(page), await drawnShape(page, { labels: true })]);
    }
    expect(await statusLine(page)).toEqual([' Height: -1', ' Size: 0', expect.any(String)]);

    // Each step back opens the state before it, built; forward again the same way.
    const walk = async (move, [action, state, status, shape]) => {
        await move();
        await expect.poll(() => addressState(page), { message: action }).toEqual(state);
        expect(await boxText(page), action).toBe(state.text);
        await expect(control(page, state.kind === 'avl' ? 'radAVL' : 'radBST'), action).toBeChecked();
        expect(await statusLine(page), action).toEqual(status);
        expect(await drawnShape(page, { labels: true }), action).toBe(shape);
        expect(await errorLine(page), action).toBe('');
    };
    for (const entry of seen.slice(0, -1).reverse())
        await walk(() => page.goBack(), entry);
    for (const entry of seen.slice(1))
        await walk(() => page.goForward(), entry);

    // And the address survives a reload as it is.
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    expect(await addressState(page)).toEqual(steps.at(-1)[1]);
    expect(await drawnShape(page, { labels: true })).toBe(seen.at(-1)[3]);
});

test.describe('the letters\' removals', () => {
    // BAC, B(A, C), and B removed: its predecessor A or its successor C takes its place.
    for (const [way, shape, title] of [
        ['predecessor', 'A(., C)', 'Remove B from the BST'],
        ['successor', 'C(A, .)', 'Remove B from the BST, by its successor'],
    ]) {
        test(`by the ${way}: the address keeps the choice through a reload, and B goes to ${shape}`, async ({ page }) => {
            await openPage(page, 'text=BAC&remove=successor');
            await expect(control(page, 'radSuccessor')).toBeChecked();
            await control(page, way === 'successor' ? 'radSuccessor' : 'radPredecessor').check();
            const hash = way === 'successor' ? '#kind=bst&text=BAC&remove=successor' : '#kind=bst&text=BAC';
            expect(await page.evaluate(() => location.hash)).toBe(hash);
            await page.reload();
            await page.waitForFunction(() => document.body.dataset.ready === 'true');
            await expect(control(page, way === 'successor' ? 'radSuccessor' : 'radPredecessor')).toBeChecked();
            await letterButton(page, 'B').click();
            expect(await drawnShape(page)).toBe(shape);
            await expect(control(page, 'lessonTitle')).toHaveText(title);
            // The letter's command writes the address with the choice in it still.
            expect(await page.evaluate(() => location.hash)).toBe(hash.replace('BAC', 'AC'));
        });
    }
});

test.describe('a random text', () => {
    const seedShown = (page) => control(page, 'txtSeed').inputValue();
    const hashOf = (page) => page.evaluate(() => location.hash);

    test('each click draws a fresh seed and shows it; the address alone gives everyone the same text and tree', async ({ page, context }) => {
        await openPage(page, 'kind=avl');
        const drawn = [];
        for (let i = 0; i < 2; ++i) {
            await control(page, 'btnRandom').click();
            const seed = await seedShown(page);
            expect(seed).toMatch(/^\d+$/);
            const text = await boxText(page);
            expect(text).toMatch(/^[A-Z]{10}$/);
            expect(new Set(text).size).toBe(10);
            expect(await hashOf(page)).toBe(`#kind=avl&random=10&seed=${seed}`);
            drawn.push({ seed, text, shape: await drawnShape(page, { labels: true }) });

            const elsewhere = await context.newPage();
            await openPage(elsewhere, `kind=avl&random=10&seed=${seed}`);
            expect(await boxText(elsewhere)).toBe(text);
            expect(await drawnShape(elsewhere, { labels: true })).toBe(drawn.at(-1).shape);
            expect(await seedShown(elsewhere)).toBe(seed);
            expect(await errorLine(elsewhere)).toBe('');
            await elsewhere.close();
        }
        expect(drawn[1].seed).not.toBe(drawn[0].seed);
        // Back to the first draw, by its address.
        await page.goBack();
        await expect.poll(() => boxText(page)).toBe(drawn[0].text);
    });

    test('a seed given by hand, Enter in its box: the same seed, the same text; an edit makes it a text again', async ({ page }) => {
        await openPage(page);
        const seedBox = control(page, 'txtSeed');
        // The largest seed there is, and more items than the letters: digits and both cases.
        await control(page, 'numRandom').fill('40');
        await seedBox.fill('4294967295');
        await seedBox.press('Enter');
        const text = await boxText(page);
        expect(text).toMatch(/^[0-9A-Za-z]{40}$/);
        expect(new Set(text).size).toBe(40);
        expect(await hashOf(page)).toBe('#kind=bst&random=40&seed=4294967295');
        expect(await statusLine(page)).toEqual([expect.any(String), ' Size: 40', expect.any(String)]);
        await seedBox.fill('0');
        await seedBox.press('Enter');
        expect(await boxText(page)).not.toBe(text);
        await seedBox.fill('4294967295');
        await seedBox.press('Enter');
        expect(await boxText(page)).toBe(text);

        // A letter's edit: the address holds the text from then on.
        const letter = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'].find((c) => !text.includes(c));
        await letterButton(page, letter).click();
        expect(await hashOf(page)).toBe('#' + new URLSearchParams({ kind: 'bst', text: text + letter }));
    });

    // The number of items, the seed box, the message; nothing is built.
    for (const [count, seed, message] of [
        ['0', '5', 'Random needs a number of items from 1 to 62.'],
        ['63', '5', 'Random needs a number of items from 1 to 62.'],
        ['', '5', 'Random needs a number of items from 1 to 62.'],
        ['10', 'abc', 'A seed is a whole number from 0 to 4294967295.'],
        ['10', '4294967296', 'A seed is a whole number from 0 to 4294967295.'],
    ]) {
        test(`${count} items from the seed "${seed}": ${message}`, async ({ page }) => {
            await openPage(page, 'text=BAC');
            await control(page, 'numRandom').fill(count);
            await control(page, 'txtSeed').fill(seed);
            await control(page, 'txtSeed').press('Enter');
            expect(await errorLine(page)).toBe(message);
            expect(await boxText(page)).toBe('BAC');
            expect(await hashOf(page)).toBe('#kind=bst&text=BAC');
        });
    }
});
