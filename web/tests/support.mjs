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
// The page's words for a Build stopped by the item at `place` (from 1) of its text, which the
// tree already holds; without a place, for an insertion of that item alone.
export function repeated(item, place) {
    if (place === undefined)
        return `${item} is in the tree already, so it is not inserted a second time`;
    const last = place % 100;
    const suffix = last >= 11 && last <= 13 ? 'th' : ['th', 'st', 'nd', 'rd'][place % 10] ?? 'th';
    return `${item} is in the tree already: the ${place}${suffix} character repeats it, so the tree holds the ${place - 1} before it`;
}

// Runs in the page before its own scripts: every disc and text the page's canvas gets is
// logged, the log starting again with each clearing of the whole canvas; discs are also counted
// for good, so that a test can tell how many nodes a command drew. A disc is logged with the
// colour it is filled with; the wider ring drawn under a disc on the search path is logged as a
// ring, and counts as no node.
function canvasProbe() {
    const proto = CanvasRenderingContext2D.prototype;
    const probe = (window.__probe = { log: [], discs: 0 });
    // The discs and rings of the path to be filled next: one, or at a scale too small for
    // labels, a run of them that share their colour and one fill.
    let filling = [];
    const wrap = (name, record) => {
        const original = proto[name];
        proto[name] = function (...args) {
            if (this.canvas.id === 'pboxTree')
                record(this, args);
            return original.apply(this, args);
        };
    };
    // A fill that covers the whole canvas, wherever the view's transform puts the picture.
    wrap('fillRect', (ctx, [x, y, w, h]) => {
        const t = ctx.getTransform();
        if (x * t.a + t.e <= 0 && y * t.d + t.f <= 0 && (x + w) * t.a + t.e >= ctx.canvas.width &&
            (y + h) * t.d + t.f >= ctx.canvas.height)
            probe.log = [];
    });
    wrap('beginPath', () => {
        filling = [];
    });
    wrap('ellipse', (ctx, [x, y, rx]) => {
        // A node's disc is 25 pixels across; its ring 3 pixels wider on every side.
        const ring = rx > 13;
        const shape = { kind: ring ? 'ring' : 'disc', x, y, fill: null };
        filling.push(shape);
        probe.log.push(shape);
        if (!ring)
            ++probe.discs;
    });
    // The page sets the fill colour just before it fills.
    wrap('fill', (ctx) => {
        for (const shape of filling)
            shape.fill = ctx.fillStyle;
    });
    wrap('fillText', (ctx, [text, x, y]) => probe.log.push({ kind: 'text', text, x, y, color: ctx.fillStyle, font: ctx.font }));
}

export const test = base.extend({
    // The page paints only what can be seen of a picture soon; the probe's log and the tests
    // that read a canvas's pixels want the whole picture, so every page is asked to paint all
    // of it (window.dendrixPaintEverything) unless a test turns this off to see the page as it
    // paints for its users: test.use({ paintEverything: false }).
    paintEverything: [true, { option: true }],
    // Every page of every test: offline, every request but the page's own file refused and
    // remembered, every console message and page error remembered; any of them fails the test.
    context: async ({ context, paintEverything }, use) => {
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
        if (paintEverything)
            await context.addInitScript(() => {
                window.dendrixPaintEverything = true;
            });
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

export const kBalanceColor = '#c00000';
export const kStaleColor = '#8e24aa';
export const kHighlightColor = '#a84300';

// The nodes of the last drawing in in-order sequence, each with its letter, its count (the
// blue text above it) and its balance (the text below it: red, or purple with a "?" after it
// when the tree's balance factor is out of date, which `stale` tells; `balance` is the value
// alone), whether its disc is the highlighted one (`focus`) and whether a ring marks it as on
// the search path (`path`), read from the probe's log; only the discs whose centres lie within
// the rectangle `within` ({ left, top, right, bottom }) when one is given.
export async function drawnNodes(page, { within = null } = {}) {
    const log = await page.evaluate(() => window.__probe.log);
    const texts = log.filter((entry) => entry.kind === 'text');
    const rings = log.filter((entry) => entry.kind === 'ring');
    const nodes = log
        .filter((entry) => entry.kind === 'disc')
        .filter(
            ({ x, y }) => within === null || (x >= within.left && x <= within.right && y >= within.top && y <= within.bottom)
        )
        .map((disc) => {
            const near = (colors, from, to) => {
                const found = texts.filter(
                    (t) => colors.includes(t.color) && Math.abs(t.x - disc.x) <= 16 && t.y - disc.y >= from && t.y - disc.y <= to
                );
                if (found.length !== 1)
                    throw new Error(`${found.length} ${colors.join(' or ')} labels near the disc at (${disc.x}, ${disc.y})`);
                return found[0];
            };
            const balance = near([kBalanceColor, kStaleColor], 14, 36);
            const stale = balance.color === kStaleColor;
            if (balance.text.endsWith('?') !== stale)
                throw new Error(`the balance label "${balance.text}" in ${balance.color} at (${disc.x}, ${disc.y})`);
            if (disc.fill !== '#000000' && disc.fill !== kHighlightColor)
                throw new Error(`a disc filled with ${disc.fill} at (${disc.x}, ${disc.y})`);
            return {
                x: disc.x,
                y: disc.y,
                letter: near(['#ffffff'], -4, 12).text,
                count: near(['#0000ff'], -28, -6).text,
                balance: stale ? balance.text.slice(0, -1) : balance.text,
                stale,
                focus: disc.fill === kHighlightColor,
                path: rings.some((ring) => ring.x === disc.x && ring.y === disc.y),
            };
        });
    return nodes.sort((a, b) => a.x - b.x);
}

// The tree as drawn, in the notation of the desktop's tests: X(L, R), "." for an empty subtree,
// a leaf as its item alone; with labels, each item followed by [count,balance], a stale balance
// with its "?" after it: [count,balance?]. Read from the discs' places alone: the column is the
// in-order rank, the row the depth.
export function shapeOf(nodes, { labels = false } = {}) {
    const name = (node) => node.letter + (labels ? `[${node.count},${node.balance}${node.stale ? '?' : ''}]` : '');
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
