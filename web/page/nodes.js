// The nodes of the tree's picture. A click or a tap on a node selects it and shows beside it
// what can be done at it, each action a button of its operation's row (data-operation, run as
// the page's other buttons run theirs); a second tap runs one, and after a change Undo stands in
// their place. A tap elsewhere or Escape closes them. Nothing is changed by the first tap.
//
// From the keyboard the nodes are one stop for the Tab key, a cursor over the picture: Left and
// Right go to the node before or after in order, Up to the parent, Down to a child, Home and End
// to the first and the last; Enter or Space does what the node's letter button does, Escape
// goes back to the picture. The cursor is
// a button laid over the node it stands on; each move puts the next node's button in the place
// of the last, so that a screen reader reads each node out as it comes.
//
// Where the nodes stand is the core's to say (its layout of the picture as it stands), asked for
// only when a click or the cursor needs it: a picture of hundreds of nodes is painted in less
// time than that is written down.

import { command, left, pressLetter, removeLetter, rotate, rotationVerb, right, successor } from './controls.js';
import { $ } from './dom.js';
import { describeTree, surface } from './picture.js';
import { askAbout } from './queries.js';
import { state } from './state.js';
import { treeExtent } from './zoom.js';

const nodeLayer = $('treeNodes');
// A node can be hit within its disc (the painter's discs are 25 pixels across at full size), and
// never within less than a finger can be sure of.
const kDiscRadius = 12.5;
const kTargetLeast = 24;

let layoutNodes = null; // the nodes of the picture as it stands, in order, once asked for
let cursorCode = null; // the item the keyboard's cursor stands on
let lastCursorIndex = 0; // and its place in order, where the cursor stays when its item goes
// The cursor's two buttons (see setupNodes), and the one that stands on the cursor's node.
const cursorButtons = [];
let cursorButton = null;

function currentLayout() {
    if (layoutNodes === null && state.program !== null)
        state.program._dendrix_tree_layout();
    return layoutNodes ?? [];
}

// The cursor on the node at `index` of the layout (the first when there is none such), its
// button named and laid over it; with `move`, on the other button, which takes the focus.
function showCursor(index, move = false) {
    const nodes = currentLayout();
    lastCursorIndex = Math.max(0, Math.min(index, nodes.length - 1));
    const node = nodes[lastCursorIndex];
    cursorCode = node === undefined ? null : node.code;
    const button = move ? cursorButtons[1 - cursorButtons.indexOf(cursorButton)] : cursorButton;
    button.setAttribute('aria-label', node === undefined ? 'The tree has no nodes' : (rotationVerb() ?? 'Remove ') + node.name);
    const size = Math.max(kTargetLeast, Math.round(2 * kDiscRadius * state.scale));
    const [x, y] = node === undefined ? [size / 2, size / 2] : [node.x * state.scale, node.y * state.scale];
    Object.assign(button.style, { left: x - size / 2 + 'px', top: y - size / 2 + 'px', width: size + 'px', height: size + 'px' });
    if (button !== cursorButton) {
        button.hidden = false;
        button.focus();
        cursorButton.hidden = true;
        cursorButton = button;
    }
}

const cursorIndex = () => Math.max(0, currentLayout().findIndex((node) => node.code === cursorCode));
const cursorFocused = () => cursorButtons.includes(document.activeElement);

// Every new picture makes the layout stale; while the cursor has the focus it follows its item,
// or the node now in its item's place in order, once the core has finished painting.
let followPending = false;
function treePainted(noun, below, coloured) {
    layoutNodes = null;
    // Undo stays offered while the picture is only painted again (the area resized, the tree
    // centred anew); anything the history takes up or back closes it, as it closes the actions.
    if (undoAt !== null && state.program._dendrix_applied() === undoAt)
        queueMicrotask(placeActions);
    else if (selected !== null)
        closeActions();
    describeTree(noun, below, coloured);
    if (!cursorFocused() || followPending)
        return;
    followPending = true;
    queueMicrotask(() => {
        followPending = false;
        const nodes = currentLayout();
        const at = nodes.findIndex((node) => node.code === cursorCode);
        showCursor(at >= 0 ? at : Math.min(lastCursorIndex, nodes.length - 1));
    });
}

// Each node named as the picture shows it: with its colour on a red-black tree.
function treeLayout(text, names) {
    layoutNodes = JSON.parse(text).nodes;
    JSON.parse(names).forEach((name, i) => {
        layoutNodes[i].name = name;
    });
}

function nameCursor() {
    if (cursorFocused())
        showCursor(cursorIndex());
}

// ---- A node's actions ----

const actions = $('nodeActions');
// Each action's words and its operation's row; those that change the tree write the address and
// offer Undo after. The removal's row is the one the letters' way of removing names.
const kActions = [
    ['Remove', null, true],
    ['Rotate left', 'rotate left', true],
    ['Rotate right', 'rotate right', true],
    ['Find', 'find', false],
    ['Successor', 'successor', false],
    ['Predecessor', 'predecessor', false],
    ['Rank', 'rank', false],
];
let selected = null; // the node whose actions are shown, or null
let undoAt = null; // the history's count of operations when Undo took the actions' place, or null
const ring = document.createElement('span');
ring.className = 'selected';
ring.hidden = true;

// The item as the box for x would hold it: a byte above 127 as the code page's character.
const argumentOf = (node) => (node.code < 0x80 ? String.fromCharCode(node.code) : node.item);

function placeActions() {
    if (selected === null)
        return;
    const size = Math.max(kTargetLeast, Math.round(2 * kDiscRadius * state.scale)) + 6;
    Object.assign(ring.style, { left: selected.x * state.scale - size / 2 + 'px', top: selected.y * state.scale - size / 2 + 'px',
        width: size + 'px', height: size + 'px' });
    const origin = treeExtent.getBoundingClientRect();
    const x = origin.left + selected.x * state.scale;
    const y = origin.top + selected.y * state.scale;
    const view = document.documentElement;
    const margin = 4;
    const width = actions.offsetWidth;
    const height = actions.offsetHeight;
    const below = y + size / 2 + margin;
    const top = below + height <= view.clientHeight - margin ? below : y - size / 2 - margin - height;
    actions.style.left = Math.max(margin, Math.min(x - width / 2, view.clientWidth - width - margin)) + 'px';
    actions.style.top = Math.max(margin, Math.min(top, view.clientHeight - height - margin)) + 'px';
}

function actionButton(words, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = words;
    button.setAttribute('aria-label', name);
    return button;
}

function selectNode(node) {
    selected = node;
    const item = node.name.replace(/,.*/, '').replace(/^node /, '');
    actions.setAttribute('aria-label', 'What to do at ' + node.name);
    actions.replaceChildren(
        ...kActions.map(([words, operation, changes]) => {
            const button = actionButton(words, words + ' ' + item);
            button.dataset.operation = operation ?? 'remove ' + (successor.checked ? 'successor' : 'predecessor');
            button.addEventListener('click', () => runAction(node, button.dataset.operation, changes));
            return button;
        })
    );
    ring.hidden = false;
    actions.hidden = false;
    placeActions();
}

function runAction(node, operation, changes) {
    const applied = state.program._dendrix_applied();
    if (operation.startsWith('remove'))
        removeLetter(node.code);
    else
        command(() => askAbout(operation, argumentOf(node)), changes ? true : undefined);
    const undo = $('btnUndo');
    if (!changes || state.program._dendrix_applied() === applied || undo.disabled) {
        closeActions();
        return;
    }
    // Undo where the action was, the ring gone with the node it marked.
    selected = node;
    ring.hidden = true;
    const button = actionButton('Undo', 'Undo: take the last change back');
    button.addEventListener('click', () => {
        undo.click();
        closeActions();
    });
    actions.setAttribute('aria-label', 'Undo');
    undoAt = state.program._dendrix_applied();
    actions.replaceChildren(button);
    actions.hidden = false;
    placeActions();
}

function closeActions() {
    selected = null;
    undoAt = null;
    ring.hidden = true;
    actions.hidden = true;
}

export const nodesFace = {
    treePainted,
    treeLayout,
};

// The cursor's buttons, and the listeners of the picture's clicks and the cursor's keys.
export function setupNodes() {
    for (let i = 0; i < 2; ++i) {
        const button = document.createElement('button');
        button.type = 'button';
        button.hidden = true;
        button.tabIndex = 0;
        // Until the cursor comes to a node, the button stands at the picture's corner for them all.
        button.setAttribute('aria-label', 'The nodes of the tree');
        const size = kTargetLeast + 'px';
        Object.assign(button.style, { left: '0px', top: '0px', width: size, height: size });
        nodeLayer.appendChild(button);
        cursorButtons.push(button);
    }
    cursorButton = cursorButtons[0];
    cursorButton.hidden = false;

    // A click on the picture acts on the node under it; the cursor's own click (Enter or Space,
    // which give no pointer's place) on the cursor's node.
    surface.addEventListener('click', (event) => {
        if (state.program === null || event.detail === 0 || event.button !== 0)
            return;
        const origin = treeExtent.getBoundingClientRect();
        const x = (event.clientX - origin.left) / state.scale;
        const y = (event.clientY - origin.top) / state.scale;
        const reach = Math.max(kDiscRadius, kTargetLeast / 2 / state.scale);
        let nearest = null;
        let best = Infinity;
        for (const node of currentLayout()) {
            const distance = Math.hypot(node.x - x, node.y - y);
            if (distance <= reach && distance < best) {
                nearest = node;
                best = distance;
            }
        }
        if (nearest !== null)
            selectNode(nearest);
        else
            closeActions();
    });
    nodeLayer.appendChild(ring);
    document.addEventListener('pointerdown', (event) => {
        if (selected !== null && !actions.contains(event.target) && !surface.contains(event.target))
            closeActions();
    }, true);
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && selected !== null) {
            closeActions();
            event.stopPropagation();
        }
    }, true);
    addEventListener('scroll', placeActions, { capture: true, passive: true });
    addEventListener('resize', placeActions);
    for (const button of cursorButtons) {
        button.addEventListener('click', (event) => {
            if (event.detail !== 0)
                return;
            const node = currentLayout().find((other) => other.code === cursorCode);
            if (node !== undefined)
                pressLetter(node.code);
        });
        // Come to from elsewhere, the cursor stands where it stood, on the picture as it is now.
        button.addEventListener('focus', (event) => {
            if (!cursorButtons.includes(event.relatedTarget))
                showCursor(cursorIndex());
        });
    }

    nodeLayer.addEventListener('keydown', (event) => {
        if (!cursorButtons.includes(event.target) || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
            return;
        const nodes = currentLayout();
        const at = cursorIndex();
        const node = nodes[at];
        const find = (item) => nodes.findIndex((other) => other.item === item);
        let to;
        switch (event.key) {
        case 'ArrowLeft':
            to = at - 1;
            break;
        case 'ArrowRight':
            to = at + 1;
            break;
        case 'ArrowUp':
            to = node === undefined || node.parent === null ? at : find(node.parent);
            break;
        case 'ArrowDown': {
            // In order, a left child comes before its parent and a right child after it.
            const children = nodes
                .map((other, i) => (node !== undefined && other.parent === node.item ? i : -1))
                .filter((i) => i >= 0);
            to = children.length === 0 ? at : children[0];
            break;
        }
        case 'Home':
            to = 0;
            break;
        case 'End':
            to = nodes.length - 1;
            break;
        case 'Escape':
            event.preventDefault();
            event.stopPropagation();
            surface.focus();
            return;
        case 'Enter':
        case ' ':
            // The button's own: a click.
            event.stopPropagation();
            return;
        default:
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        to = Math.max(0, Math.min(to, nodes.length - 1));
        if (to !== at)
            showCursor(to, true);
    });

    for (const control of [rotate, left, right])
        control.addEventListener('change', nameCursor);
}
