// What every test of the page shares: the page opened offline from its file, with nothing
// allowed on the console and no request allowed to leave; a probe on the canvas that records
// what the page draws; and readers for the controls, the status line and the tree as drawn.
import { test as base, expect } from '@playwright/test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

export { expect };

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, '../..');
export const pageFile = path.join(repository, 'build/web/dendrix.html');
export const pageUrl = pathToFileURL(pageFile).href;

export const kSamples = [
    'DIGPENSTUOCHLY',
    'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
    'ACEGIKMOQSUWYBDFHJLNPRTVXZ',
    'abcdefghijklmnopqrstuvwxyz',
    'acegikmoqsuwybdfhjlnprtvxz',
    '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz',
];
export const kVersion = ' Version 0.7    10-26-2013      ';
export const kFirstSampleShape = 'D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))';
export const kPlainDuplicate = 'insert_item: Duplicate value';
export const kAvlDuplicate = 'insert_item2: Duplicate value';

// Runs in the page before its own scripts: every disc and text the page's canvas gets is
// logged, the log starting again with each clearing of the whole canvas; discs are also counted
// for good, so that a test can tell how many nodes a command drew.
function canvasProbe() {
    const proto = CanvasRenderingContext2D.prototype;
    const probe = (window.__probe = { log: [], discs: 0 });
    const wrap = (name, record) => {
        const original = proto[name];
        proto[name] = function (...args) {
            if (this.canvas.id === 'pboxTree')
                record(this, args);
            return original.apply(this, args);
        };
    };
    wrap('fillRect', (ctx, [x, y, w, h]) => {
        const ratio = window.devicePixelRatio || 1;
        if (x === 0 && y === 0 && w * ratio >= ctx.canvas.width && h * ratio >= ctx.canvas.height)
            probe.log = [];
    });
    wrap('ellipse', (ctx, [x, y]) => {
        probe.log.push({ kind: 'disc', x, y });
        ++probe.discs;
    });
    wrap('fillText', (ctx, [text, x, y]) => probe.log.push({ kind: 'text', text, x, y, color: ctx.fillStyle }));
}

export const test = base.extend({
    // Every page of every test: offline, every request but the page's own file refused and
    // remembered, every console message and page error remembered; any of them fails the test.
    context: async ({ context }, use) => {
        const messages = [];
        const requests = [];
        const watch = (page) => {
            page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
            page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
            page.on('request', (request) => {
                if (request.url() !== pageUrl)
                    requests.push(request.url());
            });
        };
        context.pages().forEach(watch);
        context.on('page', watch);
        await context.setOffline(true);
        await context.route('**/*', (route) => (route.request().url() === pageUrl ? route.continue() : route.abort()));
        await context.addInitScript(canvasProbe);
        await use(context);
        expect(messages, 'messages on the console').toEqual([]);
        expect(requests, 'requests the page attempted').toEqual([]);
    },
});

// Opens the page at an address (the part after #, as written) and waits for its first tree.
export async function openPage(page, hash = '') {
    await page.goto(pageUrl + (hash === '' ? '' : '#' + hash));
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
}

export const control = (page, id) => page.locator('#' + id);
export const letterButton = (page, letter) => page.locator('#ItemButton' + letter);

export async function statusLine(page) {
    return page.evaluate(() => [0, 1, 2].map((i) => document.getElementById('barStatusPanel' + i).textContent));
}

export async function errorLine(page) {
    return page.locator('#mmoMessages').textContent();
}

// What the box holds, as items: control characters stand there as their pictures.
export async function boxText(page) {
    return page.evaluate(() =>
        document.getElementById('lstExpressions').value.replace(/[\u2400-\u241f\u2421]/g, (c) =>
            String.fromCharCode(c === '\u2421' ? 0x7f : c.charCodeAt(0) - 0x2400)
        )
    );
}

// Writes the box as the program would, raising nothing.
export async function setBoxQuietly(page, text) {
    await page.evaluate((value) => {
        document.getElementById('lstExpressions').value = value;
    }, text);
}

// Replaces the box's text as a user's paste does: one edit, one input event.
export async function pasteIntoBox(page, text) {
    const box = control(page, 'lstExpressions');
    await box.focus();
    await box.selectText().catch(() => {});
    await page.keyboard.press('Control+A');
    if (text === '')
        await page.keyboard.press('Delete');
    else
        await page.keyboard.insertText(text);
}

// Alt and a letter as a desktop's keyboard delivers it: the browser finds access keys in the
// character the key types, which the test driver's own key presses leave out with Alt held.
export async function pressAccessKey(page, letter) {
    const session = await page.context().newCDPSession(page);
    const code = letter.toUpperCase().charCodeAt(0);
    for (const type of ['rawKeyDown', 'char', 'keyUp'])
        await session.send('Input.dispatchKeyEvent', {
            type,
            modifiers: 1,
            key: letter,
            code: 'Key' + letter.toUpperCase(),
            windowsVirtualKeyCode: code,
            ...(type === 'char' ? { text: letter, unmodifiedText: letter } : {}),
        });
    await session.detach();
}

export async function discsDrawn(page) {
    return page.evaluate(() => window.__probe.discs);
}

// The nodes of the last drawing in in-order sequence, each with its letter, its count (the
// blue text above it) and its balance (the red text below it), read from the probe's log.
export async function drawnNodes(page) {
    const log = await page.evaluate(() => window.__probe.log);
    const texts = log.filter((entry) => entry.kind === 'text');
    const nodes = log
        .filter((entry) => entry.kind === 'disc')
        .map((disc) => {
            const near = (color, from, to) => {
                const found = texts.filter(
                    (t) => t.color === color && Math.abs(t.x - disc.x) <= 16 && t.y - disc.y >= from && t.y - disc.y <= to
                );
                if (found.length !== 1)
                    throw new Error(`${found.length} ${color} labels near the disc at (${disc.x}, ${disc.y})`);
                return found[0].text;
            };
            return {
                x: disc.x,
                y: disc.y,
                letter: near('#ffffff', -4, 12),
                count: near('#0000ff', -28, -6),
                balance: near('#ff0000', 14, 36),
            };
        });
    return nodes.sort((a, b) => a.x - b.x);
}

// The tree as drawn, in the notation of the desktop's tests: X(L, R), "." for an empty subtree,
// a leaf as its item alone; with labels, each item followed by [count,balance]. Read from the
// discs' places alone: the column is the in-order rank, the row the depth.
export function shapeOf(nodes, { labels = false } = {}) {
    const name = (node) => node.letter + (labels ? `[${node.count},${node.balance}]` : '');
    const subtree = (from, to) => {
        if (from >= to)
            return '.';
        let top = from;
        for (let i = from; i < to; ++i)
            if (nodes[i].y < nodes[top].y)
                top = i;
        const left = subtree(from, top);
        const right = subtree(top + 1, to);
        return left === '.' && right === '.' ? name(nodes[top]) : `${name(nodes[top])}(${left}, ${right})`;
    };
    return subtree(0, nodes.length);
}

export async function drawnShape(page, options) {
    return shapeOf(await drawnNodes(page), options);
}

// Every disc of a drawing stands on the grid: x = 30 column + 20, y = 40 depth + 40.
export function gridOf(nodes) {
    return nodes.map((node) => [(node.x - 20) / 30, (node.y - 40) / 40]);
}
