// The browser edition's tests, in Debian's Chromium: no browser of Playwright's own is ever
// fetched. The page under test is the built single file, opened from file://.
import { defineConfig } from '@playwright/test';

export const chromiumArgs = [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

export default defineConfig({
    testDir: 'tests',
    globalSetup: './tests/global-setup.mjs',
    // Two cores, shared with other work.
    workers: 2,
    fullyParallel: true,
    forbidOnly: !!process.env.CI,
    reporter: [['list']],
    timeout: 60_000,
    use: {
        browserName: 'chromium',
        viewport: { width: 1024, height: 768 },
        launchOptions: { executablePath: '/usr/bin/chromium', args: chromiumArgs },
    },
});
