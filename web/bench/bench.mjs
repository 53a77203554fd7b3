// The browser edition's benchmarks, in headless Debian Chromium, all in one run and twice: as
// these machines run it (1024 x 768), and as a phone would (390 x 844, the processor slowed
// four times through the DevTools protocol's CPU throttling). Keystroke to painted picture
// against the bare painting floor of the same page, for 62 and 256 nodes of either kind, the
// text changing at every keystroke; a 256-item text typed one character at a time; a playing
// lesson's frames, at full size and at Fit; a traversal of 256 nodes, its lesson made and its
// frames; a frame of a pan and of a zoom of 256 nodes, and Fit; every frame beside its floor;
// a practice set of 20 questions made, and a wrong answer graded with its feedback shown;
// opening the file to the first tree drawn; the single file's size. Prints the figures as the
// rows of the README's table of the page's figures. No test looks at any of these.
//
//   node bench/bench.mjs [--quick] [--phone] [--only=GROUP,...]
//
// from web/, after scripts/web.sh.
//
// --phone runs the phone's column alone; --only the groups named: keystroke, typing, lesson,
// traversal, view, practice, opening.
import { chromium } from '@playwright/test';
import { readFileSync, statSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from '../playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFile = path.resolve(here, '../../build/web/dendrix.html');
const pageUrl = pathToFileURL(pageFile).href;
// A page opened from a file reads a clock of 0.1 ms steps, as coarse as the floors measured:
// every figure but the opening comes from the same file served to a cross-origin isolated page
// of a local address, whose clock reads to 5 microseconds. Nothing reaches the network.
const isolatedUrl = 'http://localhost:8531/dendrix.html';
const isolation = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const quick = process.argv.includes('--quick');
const only = process.argv.find((arg) => arg.startsWith('--only='))?.slice(7).split(',') ?? null;
const runs = (group) => only === null || only.includes(group);

const kFrame = 1000 / 60;
const kStartGoal = 150;
const kPhoneStartGoal = 1000;
const kSizeGoal = 300 * 1024;
const kKeystrokeRatioGoal = 1.3;
const kFrameGoal = 4;
const kFrameRatioGoal = 1.2;
const kLessonMadeGoal = 2;
const kPhoneSlowdown = 4;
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
// the text changed as typing changes it: its last character taken away and typed again by
// turns, so every keystroke builds another tree. Its picture is painted once the canvas has
// rasterised what it was given, which reading one of its pixels waits for. The floor is the
// tree the keystroke built, mirrored anew and painted on the same canvas by the program's
// painter with no rule and nothing else done (TWebPage::PaintFloor). The two alternate, after
// a warm-up.
async function measureKeystrokes(page, rounds) {
    return page.evaluate(
        ({ rounds }) => {
            const program = window.dendrixProgram;
            const box = document.getElementById('lstExpressions');
            const canvas = document.getElementById('pboxTree');
            const ctx = canvas.getContext('2d');
            const painted = () => ctx.getImageData(0, 0, 1, 1);
            const whole = box.value;
            const typed = [whole.slice(0, -1), whole];
            const keystroke = (i) => {
                const start = performance.now();
                box.value = typed[i % 2];
                box.dispatchEvent(new InputEvent('input', {
                    bubbles: true,
                    inputType: i % 2 ? 'insertText' : 'deleteContentBackward',
                    data: i % 2 ? whole.slice(-1) : null,
                }));
                painted();
                return performance.now() - start;
            };
            const floor = () => {
                const start = performance.now();
                program._dendrix_floor_paint(100000, 100000);
                painted();
                return performance.now() - start;
            };
            const keystrokes = [];
            const floors = [];
            for (let i = 0; i < rounds + 20; ++i) {
                const k = keystroke(i);
                const f = floor();
                if (i >= 20) {
                    keystrokes.push(k);
                    floors.push(f);
                }
            }
            // Leave the page's own picture on the canvas, of the whole text.
            keystroke(1);
            return { keystrokes, floors, nodes: Number(document.getElementById('barStatusPanel1').textContent.match(/\d+/)[0]) };
        },
        { rounds }
    );
}

// A text typed into the empty box one character at a time, Auto build on (as the page opens),
// at Fit (as a student meets it): every keystroke's picture, from the input event to the
// canvas rasterised.
async function measureTyping(page, text) {
    return page.evaluate(
        ({ text }) => {
            const box = document.getElementById('lstExpressions');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            const type = (value, inputType, data) => {
                const start = performance.now();
                box.value = value;
                box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType, data }));
                ctx.getImageData(0, 0, 1, 1);
                return performance.now() - start;
            };
            type('', 'deleteContentBackward', null);
            const times = [];
            const characters = [...text];
            for (let i = 1; i <= characters.length; ++i)
                times.push(type(characters.slice(0, i).join(''), 'insertText', characters[i - 1]));
            return times;
        },
        { text }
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
            const floors = [];
            while (program._dendrix_applied() < program._dendrix_history_size() || !/Step (\d+) of \1$/.test(document.getElementById('lessonProgress').textContent)) {
                let start = performance.now();
                key({ key: 'ArrowRight' });
                ctx.getImageData(0, 0, 1, 1);
                times.push(performance.now() - start);
                // The floor of the same view (see measureKeystrokes); the next frame paints
                // the whole view again.
                start = performance.now();
                program._dendrix_floor_paint(100000, 100000);
                ctx.getImageData(0, 0, 1, 1);
                floors.push(performance.now() - start);
                if (times.length > 10000)
                    throw new Error('the lesson never ends');
            }
            return { times, floors };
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
        const floors = [];
        while (!/^Step (\d+) of \1$/.test(progress.textContent)) {
            start = performance.now();
            key({ key: 'ArrowRight' });
            ctx.getImageData(0, 0, 1, 1);
            frames.push(performance.now() - start);
            start = performance.now();
            program._dendrix_floor_paint(100000, 100000);
            ctx.getImageData(0, 0, 1, 1);
            floors.push(performance.now() - start);
            if (frames.length > 10000)
                throw new Error('the lesson never ends');
        }
        return { command, made, first, frames, floors };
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

// The view moved, from full size on: a frame of a pan (the area scrolled by a swipe's step) and
// of a zoom (a step of a pinch, in and out by turns), each painted as the page paints it in the
// frame after the move (its scroll event, then the paint), rasterised; and Fit from a zoom far
// in, the whole tree drawn in one frame.
async function measureView(page, rounds) {
    return page.evaluate(
        ({ rounds }) => {
            const program = window.dendrixProgram;
            const surface = document.getElementById('sboxTree');
            const ctx = document.getElementById('pboxTree').getContext('2d');
            // The area's scroll event, which the browser raises in the frame after a move, and
            // then the page's paint of that frame.
            const frame = (move) => {
                const start = performance.now();
                move();
                surface.dispatchEvent(new Event('scroll'));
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

const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.floor(share * (values.length - 1))];
const ms = (value) => value.toFixed(2) + ' ms';

// Every frame of a kind of motion beside the floor of the same view measured in the same run:
// within 4 ms each and 1.2 x that floor as these machines run it (the ratio is the figure that
// holds, as their speed moves by a factor of three from hour to hour), within one frame each on
// the phone's processor.
function frameFigures(frames, floors, phone) {
    const slowest = Math.max(...frames);
    const ratio = median(frames) / median(floors);
    const limit = phone ? kFrame : kFrameGoal;
    const over = frames.filter((t) => t > limit).length;
    return {
        measured: `${ms(median(frames))} median, ${ms(percentile(frames, 0.95))} at the 95th percentile, ${ms(slowest)} slowest; ` +
            `${over} of ${frames.length} over ${limit.toFixed(phone ? 1 : 0)} ms; floor ${ms(median(floors))}, ${ratio.toFixed(2)} x floor`,
        goal: phone ? `<= ${kFrame.toFixed(1)} ms each` : `<= ${kFrameGoal} ms each, <= ${kFrameRatioGoal} x floor`,
        met: phone ? slowest <= kFrame : slowest <= kFrameGoal && ratio <= kFrameRatioGoal,
    };
}

// One column of the table: every run, in a browser context of its own, as these machines run
// it or as a phone does.
async function measureColumn(browser, phone, byteText) {
    const context = await browser.newContext({ viewport: phone ? { width: 390, height: 844 } : { width: 1024, height: 768 } });
    await context.setOffline(true);
    const served = readFileSync(pageFile);
    await context.route(isolatedUrl, (route) =>
        route.fulfill({ body: served, contentType: 'text/html; charset=utf-8', headers: isolation })
    );
    // Opening: from the start of the navigation to the page's mark after its first tree is
    // drawn, and to the end of the frame after that mark, when the picture is on the screen.
    await context.addInitScript(() => {
        const mark = performance.mark.bind(performance);
        performance.mark = (name, options) => {
            const entry = mark(name, options);
            if (name === 'dendrix-first-tree')
                requestAnimationFrame(() => setTimeout(() => (window.__shownAt = performance.now())));
            return entry;
        };
    });
    // The processor slowed before the page starts, so that its opening is slowed too.
    const newPage = async () => {
        const page = await context.newPage();
        if (phone) {
            const session = await context.newCDPSession(page);
            await session.send('Emulation.setCPUThrottlingRate', { rate: kPhoneSlowdown });
        }
        return page;
    };
    const open = async (hash) => {
        const page = await newPage();
        await page.goto(isolatedUrl + hash);
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        if (!(await page.evaluate(() => crossOriginIsolated)))
            throw new Error('the page is not isolated: its clock would be coarse');
        return page;
    };
    const rows = [];
    const row = (figure, measured, goal, met) => rows.push({ figure, measured, goal, met });
    const reported = '(reported)';

    // Every tree but the typed one is opened at its full size (zoom=100), the picture its
    // figures were first taken of: Fit, the default, shows a tree of 256 nodes whole.
    const texts = [
        [62, kSixthSample],
        [256, byteText],
    ];
    for (const kind of runs('keystroke') ? ['bst', 'avl'] : []) {
        for (const [nodes, text] of texts) {
            const page = await open('#' + new URLSearchParams({ kind, text, zoom: '100' }));
            const result = await measureKeystrokes(page, quick ? 40 : nodes > 100 ? 150 : 300);
            await page.close();
            if (result.nodes !== nodes)
                throw new Error(`expected ${nodes} nodes, the page drew ${result.nodes}`);
            const keystroke = median(result.keystrokes);
            const floor = median(result.floors);
            const ratio = keystroke / floor;
            row(
                `keystroke to picture, ${kind.toUpperCase()}, ${nodes} nodes`,
                `${ms(keystroke)}; floor ${ms(floor)}; ${ratio.toFixed(2)} x floor`,
                phone ? reported : `<= ${kKeystrokeRatioGoal} x floor, inside ${kFrame.toFixed(1)} ms`,
                phone ? null : ratio <= kKeystrokeRatioGoal && keystroke <= kFrame
            );
        }
    }

    for (const kind of runs('typing') ? ['bst', 'avl'] : []) {
        const page = await open('#' + new URLSearchParams({ kind }));
        // Once to warm up, as a student's first lesson has warmed the page up.
        await measureTyping(page, byteText);
        const times = await measureTyping(page, byteText);
        await page.close();
        const slowest = Math.max(...times);
        row(
            `a 256-item text typed one character at a time, Auto build, ${kind.toUpperCase()}, at Fit`,
            `${ms(median(times))} median, ${ms(percentile(times, 0.95))} at the 95th percentile, ${ms(slowest)} slowest; ` +
                `${times.filter((t) => t > kFrame).length} of ${times.length} over ${kFrame.toFixed(1)} ms; ` +
                `${(times.reduce((a, b) => a + b, 0) / 1000).toFixed(2)} s in all`,
            phone ? reported : `every one <= ${kFrame.toFixed(1)} ms`,
            phone ? null : slowest <= kFrame
        );
    }

    // A playing lesson's frames, at full size for every kind; and the AVL tree's at Fit too,
    // as the page opens, where the whole tree is painted.
    const lessons = {};
    const lessonRuns = [['bst', '100'], ['avl', '100'], ['rb', '100'], ['avl', 'fit']];
    for (const [kind, zoom] of runs('lesson') ? lessonRuns : []) {
        const page = await open('#' + new URLSearchParams({ kind, text: byteText, ...(zoom === 'fit' ? {} : { zoom }) }));
        const frames = [];
        const floors = [];
        // The first round warms up (the browser compiles the program's lesson code when it
        // first runs) and is not counted, as the keystrokes' first twenty are not.
        await measureLessonFrames(page, 8);
        for (let round = 0; round < (quick ? 1 : 5); ++round) {
            const result = await measureLessonFrames(page, 8);
            frames.push(...result.times);
            floors.push(...result.floors);
        }
        await page.close();
        lessons[kind + zoom] = frames;
        const figures = frameFigures(frames, floors, phone);
        row(
            `a playing lesson's frame, ${kind.toUpperCase()}, 256 nodes, ${zoom === 'fit' ? 'at Fit' : 'full size'}`,
            figures.measured,
            figures.goal,
            figures.met
        );
    }
    if (runs('lesson')) {
        const fit = median(lessons.avlfit);
        const full = median(lessons.avl100);
        row(
            "a lesson's frame at Fit against one at full size, AVL, 256 nodes",
            `${ms(fit)} against ${ms(full)} median; ${(fit / full).toFixed(2)} x`,
            '<= 1.0 x',
            fit <= full
        );
    }

    for (const kind of runs('traversal') ? ['bst', 'avl'] : []) {
        const page = await open('#' + new URLSearchParams({ kind, text: byteText, zoom: '100' }));
        // The first round warms up, as for the lesson frames above.
        await measureTraversal(page);
        const commands = [];
        const made = [];
        const first = [];
        const frames = [];
        const floors = [];
        for (let round = 0; round < (quick ? 2 : 7); ++round) {
            const result = await measureTraversal(page);
            commands.push(result.command);
            made.push(result.made);
            first.push(result.first);
            frames.push(...result.frames);
            floors.push(...result.floors);
        }
        await page.close();
        row(
            `an in-order traversal's lesson made, ${kind.toUpperCase()}, 256 nodes`,
            `${ms(median(made))} median, its words shown; the whole command ${ms(median(commands))}; ` +
                `the first frame given its tree and painted ${ms(median(first))}`,
            phone ? reported : `<= ${kLessonMadeGoal} ms`,
            phone ? null : median(made) <= kLessonMadeGoal
        );
        const figures = frameFigures(frames, floors, phone);
        row(`that traversal's frame, ${kind.toUpperCase()}, 256 nodes`, figures.measured, figures.goal, figures.met);
    }

    for (const kind of runs('view') ? ['bst', 'avl'] : []) {
        const page = await open('#' + new URLSearchParams({ kind, text: byteText, zoom: '100' }));
        await measureView(page, 10);
        const result = await measureView(page, quick ? 30 : 120);
        await page.close();
        for (const [name, frames] of [['pan', result.pans], ['zoom', result.zooms]]) {
            const figures = frameFigures(frames, result.floors, phone);
            row(`a frame of a ${name}, ${kind.toUpperCase()}, 256 nodes`, figures.measured, figures.goal, figures.met);
        }
        row(
            `Fit from a zoom far in, ${kind.toUpperCase()}, 256 nodes`,
            `${ms(median(result.fits))} median`,
            `one frame, <= ${kFrame.toFixed(1)} ms`,
            median(result.fits) <= kFrame
        );
    }

    if (runs('practice')) {
        const page = await open('#practice=select&kind=avl&size=9&n=20&seed=' + kSeed);
        await measurePractice(page, 3);
        const result = await measurePractice(page, quick ? 10 : 40);
        await page.close();
        row(
            'a practice set of 20 questions made',
            `${ms(median(result.made))} median, ${ms(Math.max(...result.made))} the slowest`,
            phone ? reported : '<= 20 ms',
            phone ? null : median(result.made) <= 20
        );
        row(
            'a wrong answer graded and its feedback shown',
            `${ms(median(result.graded))} median, ${ms(Math.max(...result.graded))} the slowest`,
            `<= ${kFrame.toFixed(1)} ms`,
            median(result.graded) <= kFrame
        );
    }

    if (runs('opening')) {
        const starts = [];
        const shown = [];
        for (let run = 0; run < (quick ? 3 : 9); ++run) {
            const page = await newPage();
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
        const startGoal = phone ? kPhoneStartGoal : kStartGoal;
        row(
            'opening the file to the first tree drawn (median of runs)',
            `${start.toFixed(0)} ms (runs ${Math.min(...starts).toFixed(0)} to ${Math.max(...starts).toFixed(0)} ms; ` +
                `on the screen by ${median(shown).toFixed(0)} ms)`,
            startGoal < 1000 ? `<= ${startGoal} ms` : `<= ${startGoal / 1000} s`,
            start <= startGoal
        );
    }
    await context.close();
    return rows;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });

// The byte values stand for Windows-1252 characters; the page takes its text in Unicode.
const byteText = await (async () => {
    const page = await browser.newPage();
    const text = await page.evaluate(
        (bytes) => new TextDecoder('windows-1252').decode(Uint8Array.from(bytes)),
        everyByteShuffled(kSeed)
    );
    await page.close();
    return text;
})();

const onlyPhone = process.argv.includes('--phone');
const desk = onlyPhone ? null : await measureColumn(browser, false, byteText);
const phone = await measureColumn(browser, true, byteText);
const version = browser.version();
await browser.close();

const verdict = (met) => (met === null ? '' : met ? 'met' : '**missed**');
console.log(`Chromium ${version}, headless, software rendering; seed ${kSeed} for the 256-node text`);
console.log(`| figure | measured | goal | | slowed ${kPhoneSlowdown} x, 390 x 844 | goal | |`);
console.log('|---|---|---|---|---|---|---|');
for (const [i, slow] of phone.entries()) {
    const fast = desk === null ? { measured: '', goal: '', met: null } : desk[i];
    console.log(`| ${slow.figure} | ${fast.measured} | ${fast.goal} | ${verdict(fast.met)} | ${slow.measured} | ${slow.goal} | ${verdict(slow.met)} |`);
}
const size = statSync(pageFile).size;
console.log(
    `| the single file build/web/dendrix.html | ${size.toLocaleString('en')} bytes (${(size / 1024).toFixed(0)} KB) | ` +
        `<= 300 KB | ${verdict(size <= kSizeGoal)} | | | |`
);
