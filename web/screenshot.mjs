// The README's picture of the page: build/web/dendrix.html in headless Debian Chromium, as a
// student sees it with the AVL tree of the first sample, written to docs/web-page.png.
//
//   node screenshot.mjs        (from web/, after scripts/web.sh)
import { chromium } from '@playwright/test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

import { chromiumArgs } from './playwright.config.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageUrl = pathToFileURL(path.resolve(here, '../build/web/dendrix.html')).href;
const output = path.resolve(here, '../docs/web-page.png');

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
const page = await browser.newPage({ viewport: { width: 900, height: 460 }, colorScheme: 'light' });
await page.goto(pageUrl + '#kind=avl&text=DIGPENSTUOCHLY');
await page.waitForFunction(() => document.body.dataset.ready === 'true');
await page.screenshot({ path: output });
await browser.close();
console.log(`screenshot: ${output}`);
