// The README's pictures of the page: build/web/dendrix.html in headless Debian Chromium, as a
// student sees it with the AVL tree of the first sample (docs/web-page.png); the steps panel
// stopped at the imbalance an insertion makes, just before its rotation (docs/web-steps.png);
// an in-order traversal playing, its output and its open calls beside the pseudocode
// (docs/web-traversal.png); and a select of the 5th smallest item at its answer, the way down
// ringed (docs/web-select.png); and practice, a wrong rotation named and its step's line lit
// (docs/web-practice.png); and a small phone held upright, a letter typed and the lesson of its
// insertion stepped into, on one screen (docs/web-phone.png); and a red-black insertion stopped
// at its first fix-up case, the 2-3-4 tree it stands for beside it, the 4-node about to split
// (docs/red-black-lesson.png); and a projector at the presentation size, an AVL insertion
// stopped at its imbalance (docs/web-projector.png).
//
//   node screenshot.mjs        (from web/, after scripts/web.sh)
import { chromium } from '@playwright/test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from './playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageUrl = pathToFileURL(path.resolve(here, '../build/web/dendrix.html')).href;
const docs = (name) => path.resolve(here, '../docs', name);
const outputs = ['web-page.png', 'web-steps.png', 'web-traversal.png', 'web-select.png', 'web-practice.png',
    'web-phone.png', 'red-black-lesson.png', 'web-projector.png'].map(docs);

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
const page = await browser.newPage({ viewport: { width: 900, height: 460 }, colorScheme: 'light' });
const open = async (hash) => {
    await page.goto(pageUrl + hash);
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
};
await open('#kind=avl&text=DIGPENSTUOCHLY');
await page.screenshot({ path: outputs[0] });

await page.setViewportSize({ width: 1100, height: 560 });
await open('#kind=avl&text=DIGPENSTUOCH');
await page.click('#ItemButtonV');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
for (let i = 0; i < 40 && !/out of balance/.test(await page.textContent('#lessonSentence')); ++i)
    await page.keyboard.press('ArrowRight');
await page.screenshot({ path: outputs[1] });

// Stepped to the middle of the traversal, then played at the slowest speed: the picture is
// taken while that step is still shown.
await page.setViewportSize({ width: 1100, height: 600 });
await open('#kind=avl&text=DIGPENSTUOCHLY');
await page.click('#btnInOrder');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
for (let i = 0; i < 19; ++i)
    await page.keyboard.press('ArrowRight');
for (let i = 0; i < 2; ++i)
    await page.click('#btnSlower');
await page.focus('#sboxTree');
await page.keyboard.press('Space');
await page.mouse.move(0, 0);
await page.screenshot({ path: outputs[2] });
await page.keyboard.press('Space');
for (let i = 0; i < 2; ++i)
    await page.click('#btnFaster');

await open('#kind=bst&text=DIGPENSTUOCHLY');
await page.fill('#txtQuery', '5');
await page.click('#btnSelect');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
await page.keyboard.press('End');
await page.mouse.move(0, 0);
await page.screenshot({ path: outputs[3] });

// The first question answered as its JSON says, then the rotation asked for next turned the
// other way.
await page.setViewportSize({ width: 1100, height: 600 });
await open('#practice=search,rotation,traversal&kind=avl&size=9&n=3&seed=42');
const questions = await page.evaluate(() => window.dendrixPractice.set.questions);
for (const item of questions[0].answer.split(' ').slice(1))
    await page.click(`#practiceLayer button[aria-label^="node ${item},"]`);
await page.click('#btnCheck');
await page.click('#btnNext');
const [turn, at] = questions[1].answer.split(' ').slice(1);
await page.click(`#practiceRotations [data-rotation="${turn === 'left' ? 'right' : 'left'}"]`);
await page.click(`#practiceLayer button[aria-label^="node ${at},"]`);
await page.click('#btnCheck');
await page.mouse.move(0, 0);
await page.screenshot({ path: outputs[4] });
await page.evaluate(() => localStorage.clear());

// V typed after the text, its lesson stepped to the imbalance it makes, the rows of controls
// folded away.
const phone = await browser.newPage({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, colorScheme: 'light' });
await phone.goto(pageUrl + '#kind=avl&text=DIGPENSTUOCH');
await phone.waitForFunction(() => document.body.dataset.ready === 'true');
await phone.focus('#lstExpressions');
await phone.keyboard.press('End');
await phone.keyboard.type('V');
await phone.tap('#sections [data-section="tree"]');
await phone.tap('#btnStart');
for (let i = 0; i < 40 && !/out of balance/.test(await phone.textContent('#lessonSentence')); ++i)
    await phone.tap('#btnForward');
await phone.screenshot({ path: outputs[5] });

await page.setViewportSize({ width: 1200, height: 900 });
await open('#kind=rb&text=DIGPENSTUOCHLY');
await page.fill('#txtQuery', '');
await page.check('#chkCompare');
await page.click('#ItemButtonA');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
for (let i = 0; i < 40 && !/^Case 1/.test(await page.textContent('#lessonSentence')); ++i)
    await page.keyboard.press('ArrowRight');
await page.mouse.move(0, 0);
await page.screenshot({ path: outputs[6] });

await page.setViewportSize({ width: 1920, height: 1080 });
await open('#kind=avl&text=DIGPENSTUOCH&present=1');
await page.uncheck('#chkCompare');
await page.click('#ItemButtonV');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
for (let i = 0; i < 40 && !/out of balance/.test(await page.textContent('#lessonSentence')); ++i)
    await page.keyboard.press('ArrowRight');
await page.mouse.move(0, 0);
await page.screenshot({ path: outputs[7] });
await browser.close();
console.log(`screenshots: ${outputs.join(', ')}`);
