// The web app's folder (build/web/app) on a static web server on this machine's loopback, in a
// folder of a course's site as a course would put it there: its manifest makes it installable,
// its service worker keeps it, once visited it opens and draws its tree offline, a new build
// replaces what was kept, and its policy is the single file's, widened only for the folder.
import { createServer } from 'node:http';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { test, expect, repository, pageFile } from './support.mjs';

const appFolder = path.join(repository, 'build/web/app');
const kFolderPath = '/course/dendrix/';
const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
};

// Serves the folder's files under kFolderPath by their names, and the folder's own address as
// its index.html; any other address is not found, so none leads out of the folder. `files` is
// the folder as read when the server started; a test may change it as a new build would.
// `headers` go with every file.
async function serveFolder(headers) {
    const files = new Map(readdirSync(appFolder).map((name) => [name, readFileSync(path.join(appFolder, name))]));
    const asked = [];
    const server = createServer((request, response) => {
        const { pathname } = new URL(request.url, 'http://127.0.0.1');
        asked.push(pathname);
        const name = pathname === kFolderPath ? 'index.html' : pathname.slice(kFolderPath.length);
        const body = pathname.startsWith(kFolderPath) ? files.get(name) : undefined;
        if (body === undefined) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { ...headers, 'Content-Type': kTypes[path.extname(name)] ?? 'application/octet-stream' });
        response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        files,
        asked,
        url: `http://127.0.0.1:${server.address().port}${kFolderPath}`,
        close: () => {
            server.closeAllConnections();
            return new Promise((resolve) => server.close(resolve));
        },
    };
}

// A browser of its own on the served folder, with a profile as a student's browser has one (in a
// fresh folder of its own, deleted afterwards): a test's usual context is an incognito one, where
// Chromium installs no app. Every console message, page error and policy violation of its page
// fails the test.
const appTest = test.extend({
    serverHeaders: [{}, { option: true }],
    app: async ({ playwright, launchOptions, serverHeaders }, use) => {
        const server = await serveFolder(serverHeaders);
        const context = await playwright.chromium.launchPersistentContext('', launchOptions);
        const messages = [];
        await context.addInitScript(() =>
            document.addEventListener('securitypolicyviolation', (event) =>
                console.error(`policy violation: ${event.effectiveDirective} ${event.blockedURI}`)
            )
        );
        const page = context.pages()[0] ?? (await context.newPage());
        page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
        page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
        try {
            await use({ server, context, page });
        } finally {
            await context.close();
            await server.close();
        }
        expect(messages, 'messages on the console').toEqual([]);
    },
});

async function waitForReady(page) {
    await page.waitForFunction(() => document.body.dataset.ready === 'true');
}

// Resolves once the page's registration has an activated worker, the worker's activate step
// (which deletes older caches) being done by then.
async function waitForActivatedWorker(page) {
    await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const worker = registration.active;
        if (worker.state !== 'activated')
            await new Promise((resolve) =>
                worker.addEventListener('statechange', () => worker.state === 'activated' && resolve())
            );
    });
}

// Each cache of the page's origin with the paths of the requests it holds, in order.
async function cachesOf(page) {
    return page.evaluate(async () => {
        const found = {};
        for (const name of await caches.keys()) {
            const requests = await (await caches.open(name)).keys();
            found[name] = requests.map((request) => new URL(request.url).pathname).sort();
        }
        return found;
    });
}

function policyOf(html) {
    const content = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
    return Object.fromEntries(
        content
            .split(';')
            .filter((directive) => directive.trim() !== '')
            .map((directive) => {
                const [name, ...values] = directive.trim().split(/\s+/);
                return [name, values.sort()];
            })
    );
}

test("the folder's page has the single file's policy, widened by its manifest, worker, icons and one script", () => {
    const single = policyOf(readFileSync(pageFile, 'utf-8'));
    const folder = policyOf(readFileSync(path.join(appFolder, 'index.html'), 'utf-8'));
    const added = folder['script-src'].filter((source) => !single['script-src'].includes(source));
    expect(added).toEqual([expect.stringMatching(/^'sha256-[A-Za-z0-9+/]{43}='$/)]);
    expect(folder).toEqual({
        ...single,
        'script-src': [...single['script-src'], ...added].sort(),
        'img-src': [...(single['img-src'] ?? []), "'self'"].sort(),
        'manifest-src': ["'self'"],
        'worker-src': ["'self'"],
    });
});

appTest('the manifest parses, its icons are there at their sizes, and Chromium finds the app installable', async ({ app }) => {
    const { page, server } = app;
    await page.goto(server.url);
    await waitForReady(page);
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    expect(url).toBe(server.url + 'manifest.webmanifest');
    expect(errors).toEqual([]);
    const manifest = JSON.parse(data);
    const description = readFileSync(path.join(repository, 'CMakeLists.txt'), 'utf-8').match(
        /^project\(Dendrix[^)]*DESCRIPTION "([^"]*)"/m
    )[1];
    expect(manifest).toMatchObject({
        name: 'Dendrix',
        short_name: expect.any(String),
        description,
        start_url: './',
        scope: './',
        display: 'standalone',
        id: expect.any(String),
    });
    // Every icon as the browser would fetch it: a PNG of the size the manifest says.
    for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, url));
        expect(response.status, icon.src).toBe(200);
        expect(response.headers.get('content-type'), icon.src).toBe('image/png');
        const png = Buffer.from(await response.arrayBuffer());
        expect(png.subarray(1, 4).toString('latin1'), icon.src).toBe('PNG');
        expect(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.src).toBe(icon.sizes);
    }
    const plain = manifest.icons.filter((icon) => (icon.purpose ?? 'any').split(' ').includes('any'));
    expect(plain.map((icon) => icon.sizes)).toEqual(expect.arrayContaining(['192x192', '512x512']));
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    expect(installabilityErrors).toEqual([]);
});

appTest('once visited, the folder is kept by its service worker and the page opens and draws offline', async ({ app }) => {
    const { page, context, server } = app;
    await page.goto(server.url + '#kind=avl&text=BAC');
    await waitForReady(page);
    await waitForActivatedWorker(page);

    await page.reload();
    await waitForReady(page);
    expect(await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL)).toBe(server.url + 'sw.js');
    // One cache, holding every file of the folder but the worker, which the browser keeps itself.
    const kept = [...server.files.keys()].filter((name) => name !== 'sw.js').map((name) => kFolderPath + name);
    expect(Object.values(await cachesOf(page))).toEqual([kept.sort()]);

    const asked = server.asked.length;
    await context.setOffline(true);
    await page.reload();
    await waitForReady(page);
    expect(await page.locator('#barStatus').textContent()).toContain(' Height: 1');
    await page.locator('#ItemButtonD').click();
    expect(await page.locator('#barStatusPanel1').textContent()).toBe(' Size: 4');
    expect(server.asked.slice(asked)).toEqual([]);
});

appTest.describe(() => {
    // Servers often let browsers keep static files for a while; what they kept must not make it
    // into a new build's cache.
    appTest.use({ serverHeaders: { 'Cache-Control': 'max-age=3600' } });

    appTest('a new build replaces what the worker kept, and the older cache is deleted', async ({ app }) => {
        const { page, server } = app;
        await page.goto(server.url);
        await waitForReady(page);
        await waitForActivatedWorker(page);
        await page.reload();
        await waitForReady(page);
        const [older] = Object.keys(await cachesOf(page));

        // What a new build changes: the page, and so the hash that names the worker's cache.
        const worker = server.files.get('sw.js').toString('utf-8');
        const hash = worker.match(/const kCache = kPrefix \+ '([0-9a-f]+)';/);
        expect(hash, 'the cache name in sw.js').not.toBeNull();
        server.files.set('sw.js', Buffer.from(worker.replace(hash[0], hash[0].replace(hash[1], 'rebuilt'))));
        const rebuilt = server.files.get('index.html').toString('utf-8').replace('<title>', '<title>Rebuilt ');
        server.files.set('index.html', Buffer.from(rebuilt));

        await page.evaluate(async () => {
            const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
            await (await navigator.serviceWorker.getRegistration()).update();
            await changed;
        });
        await waitForActivatedWorker(page);
        const names = Object.keys(await cachesOf(page));
        expect(names).toHaveLength(1);
        expect(names[0]).toMatch(/ rebuilt$/);
        expect(names[0]).not.toBe(older);

        await page.reload();
        await waitForReady(page);
        expect(await page.title()).toMatch(/^Rebuilt /);
    });
});
