// The browser edition's benchmarks, in headless Debian Chromium, all in one run: keystroke to
// painted picture against the bare painting floor of the same page, for 62 and 256 nodes of
// either kind; a playing lesson's frames; a traversal of 256 nodes, its lesson made and its
// frames; a frame of a pan and of a zoom of 256 nodes, and Fit; a practice set of 20 questions
// made, and a wrong answer graded with its feedback shown; opening the file to the first tree
// drawn; the single file's size. Prints the figures
// as rows of the README's Performance table. No test looks at any of these.
//
//   node bench/bench.mjs [--quick]      (from web/, after scripts/web.sh)
import { chromium } from '@playwright/test';
import { statSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from '../playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFile = path.resolve(here, '../../build/web/dendrix.html');
const pageUrl = pathToFileURL(pageFile).href;
const quick = process.argv.includes('--quick');

const kFrame = 1000 / 60;
const kStartGoal = 200;
const kSizeGoal = 300 * 1024;
const kRatioGoal = 1.5;
const kSixthSample = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
const kSeed = 20131026;

// Every byte value once, in an order shuffled by a fixed seed: 256 distinct items, and a tree
// of the depth random insertion gives, as the desktop's benchmark has it.
function everyByteShuffled(seed) {
    let state = seed >>> 0;
    const random = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const bytes = Array.from({ length: 256 }, (_, i) => i);
    for (let i = bytes.length - 1; i > 0; --i) {
        const j = Math.floor(random() * (i + 1));
        [bytes[i], bytes[j]] = [bytes[j], bytes[i]];
    }
    return bytes;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// In the page: a keystroke is the box's input event as the browser raises it for a typed key,
// with the text as it stands (so every one builds the same tree); its picture is painted once
// the canvas has rasterised what it was given, which reading one of its pixels waits for. The
// floor is the tree the keystroke built, mirrored anew and painted on the same canvas by the
// program's painter with no rule and nothing else done (TWebPage::PaintFloor). The two
// alternate, after a warm-up.
async function measureKeystrokes(page, rounds) {
    return page.evaluate(
        ({ rounds }) => {
            const program = window.dendrixProgram;
            const box = document.getElementById('lstExpressions');
            const canvas = document.getElementById('pboxTree');
            const ctx = canvas.getContext('2d');
            const width = parseInt(canvas.style.width, 10);
            const height = parseInt(canvas.style.height, 10);
            const painted = () => ctx.getImageData(0, 0, 1, 1);
            const keystroke = () => {
                const start = performance.now();
                box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: 'x' }));
                painted();
                return performance.now() - start;
            };
            const floor = () => {
                const start = performance.now();
                program._dendrix_floor_paint(width, height);
                painted();
                return performance.now() - start;
            };
            const keystrokes = [];
            const floors = [];
            for (let i = 0; i < rounds + 20; ++i) {
                const k = keystroke();
                const f = floor();
                if (i >= 20) {
                    keystrokes.push(k);
                    floors.push(f);
                }
            }
            // Leave the page's own picture on the canvas.
            keystroke();
            return { keystrokes, floors, nodes: Number(document.getElementById('barStatusPanel1').textContent.match(/\d+/)[0]) };
        },
        { rounds }
    );
}

// A playing lesson, frame by frame: the last few insertions of the 256-item Build taken back,
// then played again one step at a time, each step as the Right key gives it on the picture,
// painted and rasterised. Crossing into the next operation (the tree made again for it) is a
// frame like any other.
async function measureLessonFrames(page, operations) {
    return page.evaluate(
        ({ operations }) => {
            const surface = document.getElementById('sboxTree');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const key = (init) => surface.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
            surface.focus();
            for (let i = 0; i < operations; ++i)
                key({ key: 'z', ctrlKey: true });
            const program = window.dendrixProgram;
            const times = [];
            while (program._dendrix_applied() < program._dendrix_history_size() || !/Step (\d+) of \1$/.test(document.getElementById('lessonProgress').textContent)) {
                const start = performance.now();
                key({ key: 'ArrowRight' });
                ctx.getImageData(0, 0, 1, 1);
                times.push(performance.now() - start);
                if (times.length > 10000)
                    throw new Error('the lesson never ends');
            }
            return times;
        },
        { operations }
    );
}

// A traversal of the whole tree as the page asks for it, in-order, by its button: the command
// (the query run, the tree drawn again, its lesson made and its words shown, the steps panel at
// its end as after any command); its lesson made again alone, as the player opens it after the
// command; then Home on the picture, which gives the first frame its tree and paints it; then
// every frame after it, one Right key each, painted and rasterised.
async function measureTraversal(page) {
    return page.evaluate(() => {
        const program = window.dendrixProgram;
        const surface = document.getElementById('sboxTree');
        const ctx = document.getElementById('pboxTree').getContext('2d');
        const progress = document.getElementById('lessonProgress');
        const key = (init) => surface.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
        let start = performance.now();
        document.getElementById('btnInOrder').click();
        ctx.getImageData(0, 0, 1, 1);
        const command = performance.now() - start;
        if (!/^In-order/.test(document.getElementById('lessonTitle').textContent))
            throw new Error('no in-order traversal');
        start = performance.now();
        program._dendrix_player_follow(program._dendrix_applied() - 1, 0);
        const made = performance.now() - start;
        start = performance.now();
        key({ key: 'Home' });
        ctx.getImageData(0, 0, 1, 1);
        const first = performance.now() - start;
        const frames = [];
        while (!/^Step (\d+) of \1$/.test(progress.textContent)) {
            start = performance.now();
            key({ key: 'ArrowRight' });
            ctx.getImageData(0, 0, 1, 1);
            frames.push(performance.now() - start);
            if (frames.length > 10000)
                throw new Error('the lesson never ends');
        }
        return { command, made, first, frames };
    });
}

// In the page, on a practice set of select questions: the set made again from the address's
// words, as opening it makes it (the core's questions and the page's reading of their JSON);
// and a wrong node chosen and checked, timed from the click on Check to its feedback in the
// view, then Try again.
async function measurePractice(page, rounds) {
    return page.evaluate(
        ({ rounds }) => {
            const program = window.dendrixProgram;
            const made = [];
            for (let i = 0; i < rounds; ++i) {
                const start = performance.now();
                program._dendrix_practice_make();
                made.push(performance.now() - start);
            }
            const question = window.dendrixPractice.set.questions[0];
            const wrong = question.tree.nodes.find((node) => node.item !== question.answer.split(' ')[1]);
            const feedback = document.getElementById('practiceFeedback');
            const graded = [];
            for (let i = 0; i < rounds; ++i) {
                document.querySelector(`#practiceLayer button[aria-label="${wrong.name}"]`).click();
                const start = performance.now();
                document.getElementById('btnCheck').click();
                if (!feedback.textContent)
                    throw new Error('no feedback');
                graded.push(performance.now() - start);
                document.getElementById('btnTryAgain').click();
            }
            return { made, graded };
        },
        { rounds }
    );
}

async function open(context, hash) {
    const page = await context.newPage();
    await page.goto(pageUrl + hash);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
    return page;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
await context.setOffline(true);

// The byte values stand for Windows-1252 characters; the page takes its text in Unicode.
const byteText = await (async () => {
    const page = await open(context, '');
    const text = await page.evaluate(
        (bytes) => new TextDecoder('windows-1252').decode(Uint8Array.from(bytes)),
        everyByteShuffled(kSeed)
    );
    await page.close();
    return text;
})();
// Every tree is opened at its full size (zoom=100), the picture its figures were first taken
// of: Fit, the default, would show a tree of 256 nodes whole, and so paint every node.
const texts = [
    [62, kSixthSample],
    [256, byteText],
];

const rows = [];
for (const kind of ['bst', 'avl']) {
    for (const [nodes, text] of texts) {
        const page = await open(context, '#' + new URLSearchParams({ kind, text, zoom: '100' }));
        const result = await measureKeystrokes(page, quick ? 40 : nodes > 100 ? 150 : 300);
        await page.close();
        if (result.nodes !== nodes)
            throw new Error(`expected ${nodes} nodes, the page drew ${result.nodes}`);
        const keystroke = median(result.keystrokes);
        const floor = median(result.floors);
        const ratio = keystroke / floor;
        const met = ratio <= kRatioGoal && keystroke <= kFrame;
        rows.push([
            `keystroke to picture, ${kind.toUpperCase()}, ${nodes} nodes (browser)`,
            `${keystroke.toFixed(2)} ms; floor ${floor.toFixed(2)} ms; ${ratio.toFixed(2)} x floor`,
            '<= 1.5 x floor, inside 16.7 ms',
            met ? 'met' : '**missed**',
        ]);
    }
}

for (const kind of ['bst', 'avl', 'rb']) {
    const page = await open(context, '#' + new URLSearchParams({ kind, text: byteText, zoom: '100' }));
    const frames = [];
    // The first round warms up (the browser compiles the program's lesson code when it first
    // runs) and is not counted, as the keystrokes' first twenty are not.
    await measureLessonFrames(page, 8);
    for (let round = 0; round < (quick ? 1 : 5); ++round)
        frames.push(...(await measureLessonFrames(page, 8)));
    await page.close();
    const slowest = Math.max(...frames);
    const sorted = [...frames].sort((a, b) => a - b);
    const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
    const over = frames.filter((t) => t > 4).length;
    rows.push([
        `a playing lesson's frame, ${kind.toUpperCase()}, 256 nodes (browser)`,
        `${median(frames).toFixed(2)} ms median, ${p95.toFixed(2)} ms at the 95th percentile, ` +
            `${slowest.toFixed(2)} ms slowest; ${over} of ${frames.length} over 4 ms`,
        '<= 4 ms each',
        slowest <= 4 ? 'met' : '**missed**',
    ]);
}

for (const kind of ['bst', 'avl']) {
    const page = await open(context, '#' + new URLSearchParams({ kind, text: byteText, zoom: '100' }));
    // The first round warms up, as for the lesson frames above.
    await measureTraversal(page);
    const commands = [];
    const made = [];
    const first = [];
    const frames = [];
    for (let round = 0; round < (quick ? 2 : 7); ++round) {
        const result = await measureTraversal(page);
        commands.push(result.command);
        made.push(result.made);
        first.push(result.first);
        frames.push(...result.frames);
    }
    await page.close();
    const sorted = [...frames].sort((a, b) => a - b);
    const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
    const slowest = Math.max(...frames);
    rows.push([
        `an in-order traversal's lesson made, ${kind.toUpperCase()}, 256 nodes (browser)`,
        `${median(made).toFixed(2)} ms median, its words shown; the whole command ${median(commands).toFixed(2)} ms; ` +
            `the first frame given its tree and painted ${median(first).toFixed(2)} ms`,
        '<= 2 ms',
        median(made) <= 2 ? 'met' : '**missed**',
    ]);
    rows.push([
        `that traversal's frame, ${kind.toUpperCase()}, 256 nodes (browser)`,
        `${median(frames).toFixed(2)} ms median, ${p95.toFixed(2)} ms at the 95th percentile, ` +
            `${slowest.toFixed(2)} ms slowest; ${frames.filter((t) => t > 4).length} of ${frames.length} over 4 ms`,
        '<= 4 ms each',
        slowest <= 4 ? 'met' : '**missed**',
    ]);
}

// The view moved, from full size on: a frame of a pan (the area scrolled by a swipe's step) and
// of a zoom (a step of a pinch, in and out by turns), each painted as the page paints it in the
// frame after the move, rasterised; and Fit from a zoom far in, the whole tree drawn in one
// frame.
async function measureView(page, rounds) {
    return page.evaluate(
        ({ rounds }) => {
            const program = window.dendrixProgram;
            const surface = document.getElementById('sboxTree');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const frame = (move) => {
                const start = performance.now();
                move();
                program._dendrix_player_show();
                ctx.getImageData(0, 0, 1, 1);
                return performance.now() - start;
            };
            // The floor: the same view's tree painted bare (see measureKeystrokes).
            const floor = () => {
                const start = performance.now();
                program._dendrix_floor_paint(100000, 100000);
                ctx.getImageData(0, 0, 1, 1);
                return performance.now() - start;
            };
            const floors = [];
            const zoomIn = document.getElementById('btnZoomIn');
            const zoomOut = document.getElementById('btnZoomOut');
            const fit = document.getElementById('btnFit');
            const pans = [];
            const zooms = [];
            const fits = [];
            for (let i = 0; i < rounds; ++i) {
                pans.push(frame(() => surface.scrollBy(23, 17)));
                floors.push(floor());
                zooms.push(frame(() => (i % 2 ? zoomOut : zoomIn).click()));
                floors.push(floor());
            }
            for (let i = 0; i < Math.max(3, rounds / 10); ++i) {
                zoomIn.click();
                zoomIn.click();
                zoomIn.click();
                program._dendrix_player_show();
                fits.push(frame(() => fit.click()));
            }
            // Leave the page's own picture on the canvas.
            program._dendrix_player_show();
            return { pans, zooms, fits, floors };
        },
        { rounds }
    );
}
for (const kind of ['bst', 'avl']) {
    const page = await open(context, '#' + new URLSearchParams({ kind, text: byteText, zoom: '100' }));
    await measureView(page, 10);
    const result = await measureView(page, quick ? 30 : 120);
    await page.close();
    const frame = [...result.pans, ...result.zooms];
    const slowest = Math.max(...frame);
    rows.push([
        `a frame of a pan or a zoom, ${kind.toUpperCase()}, 256 nodes (browser)`,
        `pan ${median(result.pans).toFixed(2)} ms, zoom ${median(result.zooms).toFixed(2)} ms median; ` +
            `${slowest.toFixed(2)} ms the slowest; floor ${median(result.floors).toFixed(2)} ms`,
        '<= 4 ms',
        median(frame) <= 4 ? 'met' : '**missed**',
    ]);
    rows.push([
        `Fit from a zoom far in, ${kind.toUpperCase()}, 256 nodes (browser)`,
        `${median(result.fits).toFixed(2)} ms median`,
        `one frame, <= ${kFrame.toFixed(1)} ms`,
        median(result.fits) <= kFrame ? 'met' : '**missed**',
    ]);
}

// Opening: from the start of the navigation to the page's mark after its first tree is drawn,
// and to the end of the frame after that mark, when the picture is on the screen.
await context.addInitScript(() => {
    const mark = performance.mark.bind(performance);
    performance.mark = (name, options) => {
        const entry = mark(name, options);
        if (name === 'dendrix-first-tree')
            requestAnimationFrame(() => setTimeout(() => (window.__shownAt = performance.now())));
        return entry;
    };
});
{
    const page = await open(context, '#practice=select&kind=avl&size=9&n=20&seed=' + kSeed);
    await measurePractice(page, 3);
    const result = await measurePractice(page, quick ? 10 : 40);
    await page.close();
    rows.push([
        'a practice set of 20 questions made (browser)',
        `${median(result.made).toFixed(2)} ms median, ${Math.max(...result.made).toFixed(2)} ms the slowest`,
        '<= 20 ms',
        median(result.made) <= 20 ? 'met' : '**missed**',
    ]);
    rows.push([
        'a wrong answer graded and its feedback shown (browser)',
        `${median(result.graded).toFixed(2)} ms median, ${Math.max(...result.graded).toFixed(2)} ms the slowest`,
        `<= ${kFrame.toFixed(1)} ms`,
        median(result.graded) <= kFrame ? 'met' : '**missed**',
    ]);
}

const starts = [];
const shown = [];
for (let run = 0; run < (quick ? 3 : 9); ++run) {
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.__shownAt !== undefined);
    const [drawn, onScreen] = await page.evaluate(() => [
        performance.getEntriesByName('dendrix-first-tree')[0].startTime,
        window.__shownAt,
    ]);
    starts.push(drawn);
    shown.push(onScreen);
    await page.close();
}
const start = median(starts);
rows.push([
    'opening the file to the first tree drawn (browser, median of runs)',
    `${start.toFixed(0)} ms (runs ${Math.min(...starts).toFixed(0)} to ${Math.max(...starts).toFixed(0)} ms; ` +
        `on the screen by ${median(shown).toFixed(0)} ms)`,
    '<= 200 ms',
    start <= kStartGoal ? 'met' : '**missed**',
]);

const size = statSync(pageFile).size;
rows.push([
    'the single file build/web/dendrix.html',
    `${size.toLocaleString('en')} bytes (${(size / 1024).toFixed(0)} KB)`,
    '<= 300 KB',
    size <= kSizeGoal ? 'met' : '**missed**',
]);

console.log(`Chromium ${browser.version()}, headless, software rendering; seed ${kSeed} for the 256-node text`);
await browser.close();

console.log('| figure | measured | goal | |');
console.log('|---|---|---|---|');
for (const row of rows)
    console.log(`| ${row.join(' | ')} |`);
