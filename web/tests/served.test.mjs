// The single file on a static web server (here one on this machine's loopback): it works there
// as from file://, and asks the server for nothing but itself. From file:// every test of the
// page already runs offline, with every other request refused and counted (support.mjs).
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';

import { test, expect, pageFile, kVersion } from './support.mjs';

test('served over HTTP, the page asks for itself alone and draws its tree', async ({ browser }) => {
    const body = readFileSync(pageFile);
    const asked = [];
    const server = createServer((request, response) => {
        asked.push(request.url);
        if (request.url === '/dendrix.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            response.end(body);
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const context = await browser.newContext();
    try {
        const page = await context.newPage();
        const messages = [];
        page.on('console', (message) => messages.push(message.text()));
        page.on('pageerror', (error) => messages.push(error.message));
        const url = `http://127.0.0.1:${server.address().port}/dendrix.html`;
        await page.goto(url + '#kind=avl&text=BAC');
        await page.waitForFunction(() => document.body.dataset.ready === 'true');
        expect(await page.locator('#barStatus').textContent()).toContain(' Height: 1');
        expect(await page.locator('#barStatusPanel2').textContent()).toBe(kVersion);
        await page.locator('#ItemButtonD').click();
        expect(await page.locator('#barStatusPanel1').textContent()).toBe(' Size: 4');
        expect(messages).toEqual([]);
        expect(asked).toEqual(['/dendrix.html']);
    } finally {
        await context.close();
        await new Promise((resolve) => server.close(resolve));
    }
});
