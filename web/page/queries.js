// The queries: the box for x or k and the row of buttons that ask the tree (find, the minimum
// and maximum, successor, predecessor, rank, select and the four traversals). Each button names
// its operation's row (data-operation) and is the core's Ask with the box's text as it stands
// (see core/DendrixCore.h): the core reads the item or the number from it and says what is wrong
// with it, so this knows neither which query needs which. A query changes nothing, so it leaves the address as it is; the steps panel follows it
// as it follows any command.

import { command, meant, rovingFocus } from './controls.js';
import { $ } from './dom.js';
import { refreshCompare } from './picture.js';
import { state } from './state.js';

const queryBox = $('txtQuery');
const queryRow = $('queries');
const queryButtons = [...queryRow.querySelectorAll('button')];
const findButton = $('btnFind');

// What the core reads of the queries (see library.js): the box's text, each control picture
// meaning its control character, as in the data items box.
// The operation of the button pressed, as its data-operation names its row: "find", "traverse in".
let askedOperation = '';
// The item a node's action is about, in place of the box's text while it is asked.
let askedAbout = null;
export const queriesFace = {
    readArgument: () => askedAbout ?? meant(queryBox.value),
    readOperation: () => askedOperation,
};

// The core's Ask of the operation of that name (a button's data-operation), and whether the
// tree is one it can run on; any button that asks for an operation by name asks through these.
export function ask(operation) {
    askedOperation = operation;
    state.program._dendrix_ask();
}

// The same about the item given, whatever the box holds.
export function askAbout(operation, item) {
    askedAbout = item;
    try {
        ask(operation);
    } finally {
        askedAbout = null;
    }
}

// Whether an operation can run depends on the tree's kind alone (or on there being none), which
// most commands leave as it was: each answer is kept for the kind it was given for. Asking the
// core hands it the operation's name as a text to read back, and the steps panel asks for two
// buttons after every keystroke.
const canAskAnswers = new Map();
let canAskKind = null;
export function canAsk(operation) {
    const kind = state.program._dendrix_tree_kind();
    if (kind !== canAskKind) {
        canAskKind = kind;
        canAskAnswers.clear();
    }
    let can = canAskAnswers.get(operation);
    if (can === undefined) {
        askedOperation = operation;
        can = state.program._dendrix_can_ask() !== 0;
        canAskAnswers.set(operation, can);
    }
    return can;
}

export function setupQueries() {
    // A click leaves the focus where it was, as a letter button's does: the next x can be
    // typed straight away.
    for (const button of queryButtons) {
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => command(() => ask(button.dataset.operation)));
    }
    rovingFocus(queryRow, queryButtons);

    // Enter in the box runs Find.
    queryBox.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.metaKey || event.altKey)
            return;
        event.preventDefault();
        findButton.click();
    });
    // The height chart of the side-by-side view tells what finding the box's item costs.
    queryBox.addEventListener('input', () => refreshCompare());
}
