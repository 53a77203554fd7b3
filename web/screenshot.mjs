// The README's pictures of the page: build/web/dendrix.html in headless Debian Chromium, as a
// student sees it with the AVL tree of the first sample (docs/web-page.png), and the steps
// panel stopped at the imbalance an insertion makes, just before its rotation
// (docs/web-steps.png).
//
//   node screenshot.mjs        (from web/, after scripts/web.sh)
import { chromium } from '@playwright/test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from './playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageUrl = pathToFileURL(path.resolve(here, '../build/web/dendrix.html')).href;
const output = path.resolve(here, '../docs/web-page.png');
const stepsOutput = path.resolve(here, '../docs/web-steps.png');

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
const page = await browser.newPage({ viewport: { width: 900, height: 460 }, colorScheme: 'light' });
await page.goto(pageUrl + '#kind=avl&text=DIGPENSTUOCHLY');
await page.waitForFunction(() => document.body.dataset.ready === 'true');
await page.screenshot({ path: output });

await page.setViewportSize({ width: 1100, height: 560 });
await page.goto(pageUrl + '#kind=avl&text=DIGPENSTUOCH');
await page.waitForFunction(() => document.body.dataset.ready === 'true');
await page.click('#ItemButtonV');
await page.focus('#sboxTree');
await page.keyboard.press('Home');
for (let i = 0; i < 40 && !/out of balance/.test(await page.textContent('#lessonSentence')); ++i)
    await page.keyboard.press('ArrowRight');
await page.screenshot({ path: stepsOutput });
await browser.close();
console.log(`screenshots: ${output}, ${stepsOutput}`);
