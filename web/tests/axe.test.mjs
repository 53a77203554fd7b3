// The WCAG 2.1 A and AA rules, as axe-core checks them (pinned in web/package-lock.json), in the
// light and the dark scheme: the page with a lesson shown, the side-by-side view, a red-black
// tree's lesson beside its 2-3-4 tree with a node in the cursor, a phone's layout, the
// practice with an answer graded, on a red-black tree too, and a lesson on every screen size.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test, expect, openPage, control, letterButton } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The page's policy lets no script but its own run: the checker comes in past it.
test.use({ bypassCSP: true });

async function violations(page) {
    await page.addScriptTag({ content: axeSource });
    return page.evaluate(async () => {
        const results = await window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        });
        return results.violations.map((v) => ({
            rule: v.id,
            nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary.replace(/\s+/g, ' ')}`),
        }));
    });
}

const views = [
    ['the tree with a lesson shown', { width: 1024, height: 768 }, async (page) => {
        await openPage(page, 'kind=avl&text=DIGPENSTUOCHLY');
        await letterButton(page, 'P').click();
        await control(page, 'btnBack').click();
    }],
    ['the side-by-side view', { width: 1024, height: 768 }, async (page) => {
        await openPage(page, 'text=DIGPENSTUOCHLY');
        await control(page, 'chkCompare').check();
    }],
    ['a red-black lesson beside its 2-3-4 tree', { width: 1024, height: 768 }, async (page) => {
        await openPage(page, 'kind=rb&text=DIGPENSTUOCHLY');
        await control(page, 'chkCompare').check();
        await letterButton(page, 'A').click();
        await control(page, 'btnBack').click();
        await control(page, 'sboxTree').focus();
        await page.keyboard.press('Tab');
    }],
    ["a phone's layout", { width: 390, height: 844 }, async (page) => {
        await openPage(page, 'text=DIGPENSTUOCHLY');
        await page.locator('#sections [data-section="letters"]').click();
    }],
    ['the practice, an answer graded', { width: 1024, height: 768 }, async (page) => {
        await openPage(page, 'practice=select&n=2&seed=3');
        await control(page, 'txtPracticeNumber').isVisible();
        await page.locator('#practiceLayer button').first().click();
        await control(page, 'btnCheck').click();
        await expect(control(page, 'practiceFeedback')).not.toBeEmpty();
    }],
    ['the practice on a red-black tree, a choice graded', { width: 1024, height: 768 }, async (page) => {
        await openPage(page, 'practice=valid&kind=rb&n=1&seed=3');
        await page.locator('#practiceChoices button').first().click();
        await control(page, 'btnCheck').click();
        await expect(control(page, 'practiceFeedback')).not.toBeEmpty();
    }],
];

// A lesson stepped into on every screen it must fit on, the listing folded away where the step
// bar stands for it and unfolded too.
const kLessonScreens = [
    ['a small phone', { width: 360, height: 640 }, ''],
    ['a phone', { width: 390, height: 844 }, ''],
    ['a phone held sideways', { width: 844, height: 390 }, ''],
    ['a tablet', { width: 820, height: 1180 }, ''],
    ['a laptop', { width: 1366, height: 768 }, ''],
    ['a projector at the presentation size', { width: 1920, height: 1080 }, '&present=1'],
];
for (const [name, viewport, present] of kLessonScreens)
    views.push([`a lesson stepped into on ${name}`, viewport, async (page) => {
        await openPage(page, 'kind=avl&text=DIGPENSTUOCH' + present);
        await control(page, 'lstExpressions').press('End');
        await control(page, 'lstExpressions').pressSequentially('V');
        await control(page, 'btnStart').click();
        for (let i = 0; i < 5; ++i)
            await control(page, 'btnForward').click();
        if (await control(page, 'btnListing').isVisible())
            await control(page, 'btnListing').click();
    }]);

for (const scheme of ['light', 'dark'])
    for (const [name, viewport, open] of views)
        test(`${name}, ${scheme}: no violation of WCAG 2.1 A and AA`, async ({ page }) => {
            await page.setViewportSize(viewport);
            await page.emulateMedia({ colorScheme: scheme });
            await open(page);
            expect(await violations(page)).toEqual([]);
        });
