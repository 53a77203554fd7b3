// The messages' line where the student is looking: laid over the foot of the part of the
// picture's area that is in view (over the foot of the window when none is), as soon as a
// command writes it, with a button that dismisses it and, while there is a change to take back,
// Undo beside it. The line itself stays the live region every module writes its text into.

import { $, messages } from './dom.js';

const bar = $('messageBar');
const area = $('sboxTree');
// The least width the line is given over the picture before it takes the window's.
const kLeastWidth = 200;

function placeMessages() {
    if (messages.textContent === '')
        return;
    const view = document.documentElement;
    const width = view.clientWidth;
    const height = view.clientHeight;
    const picture = area.getBoundingClientRect();
    const top = Math.max(picture.top, 0);
    const bottom = Math.min(picture.bottom, height);
    const left = Math.max(picture.left, 0);
    const right = Math.min(picture.right, width);
    const over = right - left >= kLeastWidth && bottom - top > 0;
    bar.style.left = (over ? left : 0) + 'px';
    bar.style.width = (over ? right - left : width) + 'px';
    const own = bar.offsetHeight;
    bar.style.top = Math.max(0, (over && bottom - top >= own ? bottom : height) - own) + 'px';
}

export function setupMessages() {
    new MutationObserver(placeMessages).observe(messages, { childList: true, characterData: true, subtree: true });
    addEventListener('resize', placeMessages);
    addEventListener('scroll', placeMessages, { capture: true, passive: true });
    new ResizeObserver(placeMessages).observe(area);
    $('btnDismiss').addEventListener('click', () => {
        messages.textContent = '';
    });
    const undo = $('btnUndo');
    const ownUndo = $('btnMessageUndo');
    const followUndo = () => {
        ownUndo.disabled = undo.disabled;
    };
    new MutationObserver(followUndo).observe(undo, { attributes: true, attributeFilter: ['disabled'] });
    followUndo();
    ownUndo.addEventListener('click', () => {
        $('btnUndo').click();
        messages.textContent = '';
    });
}
