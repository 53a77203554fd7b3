// A control on every node of the tree's picture, where the painter put it (the core sends the
// layout with every picture): a click or a tap does what that item's letter button does, for
// any item, not only A to Z. The nodes are one stop for the Tab key: Left and Right go to the
// node before or after in order, Up to the parent, Down to a child, Home and End to the first
// and the last; Enter or Space acts, Escape goes back to the picture.

const nodeLayer = $('treeNodes');
// A node's control is the disc's size at the picture's scale, and never smaller than a finger
// can be sure of.
const kNodeTarget = 26;
const kNodeTargetLeast = 24;

let layoutText = '';
let layoutNodes = [];
const nodeButtons = [];
let nodeFocus = 0; // the node that is the layer's Tab stop, by its place in order

function nodeVerb() {
    return rotate.checked ? (left.checked ? 'Rotate left at ' : 'Rotate right at ') : 'Remove ';
}

function nameNodes() {
    const verb = nodeVerb();
    layoutNodes.forEach((node, i) => nodeButtons[i].setAttribute('aria-label', verb + node.name));
}

function placeNodes() {
    const size = Math.max(kNodeTargetLeast, Math.round(kNodeTarget * shownScale));
    const half = size / 2;
    layoutNodes.forEach((node, i) => {
        const style = nodeButtons[i].style;
        style.left = node.x * shownScale - half + 'px';
        style.top = node.y * shownScale - half + 'px';
        style.width = style.height = size + 'px';
    });
}

function rovingNode(index) {
    if (nodeButtons[nodeFocus] !== undefined)
        nodeButtons[nodeFocus].tabIndex = -1;
    nodeFocus = index;
    if (nodeButtons[index] !== undefined)
        nodeButtons[index].tabIndex = 0;
}

// The layout of the picture just painted; the controls are kept and only changed where it is
// another one.
function treeLayout(text) {
    if (text === layoutText)
        return;
    layoutText = text;
    const focused = nodeButtons.indexOf(document.activeElement);
    const focusedItem = focused >= 0 ? layoutNodes[focused].code : null;
    const stopItem = layoutNodes[nodeFocus]?.code;
    layoutNodes = JSON.parse(text).nodes;
    while (nodeButtons.length < layoutNodes.length) {
        const button = document.createElement('button');
        button.type = 'button';
        button.tabIndex = -1;
        button.addEventListener('click', () => {
            const node = layoutNodes[nodeButtons.indexOf(button)];
            if (node !== undefined)
                command(() => program._dendrix_letter(node.code), true);
        });
        nodeButtons.push(button);
    }
    for (const extra of nodeButtons.splice(layoutNodes.length))
        extra.remove();
    layoutNodes.forEach((node, i) => {
        if (nodeButtons[i].parentElement !== nodeLayer)
            nodeLayer.appendChild(nodeButtons[i]);
    });
    nameNodes();
    placeNodes();
    // The Tab stop and the focus stay with their item where it is still drawn, or go to its
    // neighbour in order.
    const at = (code) => layoutNodes.findIndex((node) => node.code === code);
    const stop = at(stopItem);
    nodeFocus = Math.min(nodeFocus, Math.max(0, layoutNodes.length - 1));
    nodeButtons.forEach((button) => {
        button.tabIndex = -1;
    });
    rovingNode(stop >= 0 ? stop : nodeFocus);
    if (focusedItem !== null) {
        const still = at(focusedItem);
        if (still >= 0)
            nodeButtons[still].focus({ preventScroll: true });
        else if (layoutNodes.length > 0)
            nodeButtons[nodeFocus].focus({ preventScroll: true });
        else
            surface.focus({ preventScroll: true });
    }
}

nodeLayer.addEventListener('keydown', (event) => {
    const at = nodeButtons.indexOf(event.target);
    if (at < 0 || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
        return;
    const node = layoutNodes[at];
    const find = (code) => layoutNodes.findIndex((other) => other.item === code);
    let to;
    switch (event.key) {
    case 'ArrowLeft':
        to = Math.max(0, at - 1);
        break;
    case 'ArrowRight':
        to = Math.min(layoutNodes.length - 1, at + 1);
        break;
    case 'ArrowUp':
        to = node.parent === null ? at : find(node.parent);
        break;
    case 'ArrowDown': {
        const children = layoutNodes.map((other, i) => (other.parent === node.item ? i : -1)).filter((i) => i >= 0);
        to = children.length === 0 ? at : children[0];
        break;
    }
    case 'Home':
        to = 0;
        break;
    case 'End':
        to = layoutNodes.length - 1;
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
    rovingNode(to);
    nodeButtons[to].focus();
});
nodeLayer.addEventListener('focusin', (event) => {
    const at = nodeButtons.indexOf(event.target);
    if (at >= 0 && at !== nodeFocus)
        rovingNode(at);
});

for (const control of [rotate, left, right])
    control.addEventListener('change', nameNodes);

const nodesFace = {
    treeLayout,
};
