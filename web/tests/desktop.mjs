// The desktop's own picture of a tree, for the page's to be held against: dendrix-render of the
// default build, built once before the tests when it is missing (see global-setup.mjs).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { repository } from './support.mjs';

export const renderProgram = path.join(repository, 'build/default/render/dendrix-render');

export function buildRenderProgram() {
    if (existsSync(renderProgram))
        return;
    const run = (args) => execFileSync('cmake', args, { cwd: repository, stdio: 'inherit' });
    run(['--preset', 'default']);
    run(['--build', '--preset', 'default', '--target', 'dendrix-render']);
}

// What dendrix-render prints for the text and the options given; a repeated item makes it exit
// 1 with its output written all the same.
function render(text, options) {
    try {
        return execFileSync(renderProgram, [...options, '--', text], {
            encoding: 'utf8',
            stdio: ['ignore', 'pipe', 'pipe'],
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
        });
    } catch (failure) {
        if (failure.status !== 1)
            throw failure;
        return failure.stdout;
    }
}

// The PNG dendrix-render draws (as base64) and the tree as text, for the text and the options
// given (--avl, --rotate-left B, ...).
export function desktopPicture(text, options = []) {
    const folder = mkdtempSync(path.join(tmpdir(), 'dendrix-web-'));
    const file = path.join(folder, 'tree.png');
    try {
        const shape = render(text, ['--png', file, '-t', ...options]);
        return { png: readFileSync(file).toString('base64'), shape: shape.trim() };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// The tree as the desktop holds it, with every count and stored balance factor:
// X[count,balance](L, R), as dendrix-render --details prints it.
export function desktopDetails(text, options = []) {
    return render(text, ['-d', ...options]).split('\n')[0].trim();
}
