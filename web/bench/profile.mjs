// Where the page's time goes, from Chromium's sampling profiler (the DevTools protocol's
// Profiler domain): one of the benchmark's runs profiled, printed as the functions that took
// the most time themselves, with the share of the whole. A tool for finding what to mend; it
// measures nothing the README reports.
//
//   node bench/profile.mjs open|lesson|fit|traversal|zoom|typing|keystroke [--phone]   (from web/, after scripts/web.sh)
//
// Build the page with DENDRIX_WEB_READABLE=1 scripts/web.sh first to read the functions by their
// own names.
import { chromium } from '@playwright/test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from '../playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageUrl = pathToFileURL(path.resolve(here, '../../build/web/dendrix.html')).href;
const what = process.argv[2] ?? 'open';
const phone = process.argv.includes('--phone');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
// Every byte value once (as Windows-1252 characters, as the page takes them), stepping by 37,
// which is prime to 256, so that the tree is no chain. Decoded by the browser, as the benchmark
// decodes its text: Node's decoder takes windows-1252 for Latin-1, which gives 27 C1 controls
// the code page lacks, every one of them read as the same "?", and so a Build that stops at the
// second of them.
const text = await (async () => {
    const page = await browser.newPage();
    const decoded = await page.evaluate(() =>
        new TextDecoder('windows-1252').decode(Uint8Array.from({ length: 256 }, (_, i) => (i * 37) % 256)));
    await page.close();
    return decoded;
})();
const context = await browser.newContext({ viewport: phone ? { width: 390, height: 844 } : { width: 1024, height: 768 } });
const page = await context.newPage();
const session = await context.newCDPSession(page);
if (phone)
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
await session.send('Profiler.enable');
await session.send('Profiler.setSamplingInterval', { interval: 100 });

const ready = () => page.waitForFunction(() => document.body.dataset.ready === 'true');
const runs = {
    open: async () => {
        await session.send('Profiler.start');
        await page.goto(pageUrl);
        await ready();
    },
    lesson: async (zoom = { zoom: '100' }) => {
        await page.goto(pageUrl + '#' + new URLSearchParams({ kind: 'avl', text, ...zoom }));
        await ready();
        await session.send('Profiler.start');
        await page.evaluate(() => {
            const surface = document.getElementById('sboxTree');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const key = (init) => surface.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
            for (let round = 0; round < 3; ++round) {
                for (let i = 0; i < 8; ++i)
                    key({ key: 'z', ctrlKey: true });
                for (let i = 0; i < 200; ++i) {
                    key({ key: 'ArrowRight' });
                    ctx.getImageData(0, 0, 1, 1);
                }
            }
        });
    },
    fit: async () => runs.lesson({}),
    traversal: async () => {
        await page.goto(pageUrl + '#' + new URLSearchParams({ kind: 'avl', text, zoom: '100' }));
        await ready();
        await session.send('Profiler.start');
        await page.evaluate(() => {
            const program = window.dendrixProgram;
            for (let i = 0; i < 5; ++i) {
                document.getElementById('btnInOrder').click();
                program._dendrix_player_follow(program._dendrix_applied() - 1, 0);
            }
        });
    },
    // As the benchmark's view frames: a step of a zoom, in and out by turns, and a pan, each
    // with its scroll event and paint, at full size.
    zoom: async () => {
        await page.goto(pageUrl + '#' + new URLSearchParams({ kind: 'avl', text, zoom: '100' }));
        await ready();
        await session.send('Profiler.start');
        await page.evaluate(() => {
            const program = window.dendrixProgram;
            const surface = document.getElementById('sboxTree');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const zoomIn = document.getElementById('btnZoomIn');
            const zoomOut = document.getElementById('btnZoomOut');
            for (let i = 0; i < 400; ++i) {
                (i % 2 ? zoomOut : zoomIn).click();
                surface.dispatchEvent(new Event('scroll'));
                program._dendrix_player_show();
                ctx.getImageData(0, 0, 1, 1);
            }
        });
    },
    typing: async () => {
        await page.goto(pageUrl + '#kind=avl');
        await ready();
        await session.send('Profiler.start');
        await page.evaluate((text) => {
            const box = document.getElementById('lstExpressions');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            for (let i = 0; i <= text.length; ++i) {
                box.value = text.slice(0, i);
                box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: 'x' }));
                ctx.getImageData(0, 0, 1, 1);
            }
        }, text);
    },
    // As the benchmark's keystrokes: the whole text's last character taken away and typed again
    // by turns, at full size.
    keystroke: async () => {
        await page.goto(pageUrl + '#' + new URLSearchParams({ kind: 'avl', text, zoom: '100' }));
        await ready();
        await session.send('Profiler.start');
        await page.evaluate(() => {
            const box = document.getElementById('lstExpressions');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const whole = box.value;
            for (let i = 0; i < 400; ++i) {
                box.value = i % 2 ? whole : whole.slice(0, -1);
                box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: i % 2 ? 'insertText' : 'deleteContentBackward' }));
                ctx.getImageData(0, 0, 1, 1);
            }
        });
    },
};
await runs[what]();
const { profile } = await session.send('Profiler.stop');
await browser.close();

const byId = new Map(profile.nodes.map((node) => [node.id, node]));
const self = new Map();
const deltas = profile.timeDeltas;
let total = 0;
for (const [i, id] of profile.samples.entries()) {
    const node = byId.get(id);
    const frame = node.callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${frame.url ? path.basename(frame.url).slice(0, 30) + ':' + frame.lineNumber : ''}`;
    const time = (deltas[i + 1] ?? 0) / 1000;
    total += time;
    self.set(name, (self.get(name) ?? 0) + time);
}
console.log(`${what}${phone ? ', slowed 4 x' : ''}: ${total.toFixed(1)} ms sampled`);
for (const [name, time] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 30))
    console.log(`${time.toFixed(1).padStart(8)} ms ${((100 * time) / total).toFixed(1).padStart(5)} %  ${name}`);
