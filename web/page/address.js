// The address, which holds the page's state so that a link shares it:
// #kind=avl&text=DIGPENSTUOCHLY, as a form would encode it; a random text as the number of its
// items and its seed instead of the text (#kind=bst&random=10&seed=2013), and remove=successor
// when the letters' removals take the successor; and the view, zoom=150 and present=1 (see
// zoom.js). Read when the page opens and when the browser goes back or forward; written after
// every command, every move of the steps panel that changes the text, and every change of the
// view.

import {
    buildRandom, chooseKind, chosenKind, command, itemsText, kindChoices, kSamples, kSeedLimit, predecessor,
    randomCountOf, randomMost, seedOf, showText, successor,
} from './controls.js';
import { messages } from './dom.js';
import { isPracticeAddress, leavePractice, openPractice } from './practice.js';
import { state } from './state.js';
import { openView, readViewParams, viewParams } from './zoom.js';

const kKinds = kindChoices.map((choice) => choice.value);
const kRemovals = ['predecessor', 'successor'];
// Typing writes the address at most this often: browsers refuse (and complain about) a page
// that changes its history entry hundreds of times in a few seconds, as a held-down key can.
export const kTypingAddressDelay = 250;

let typing = false; // a run of keystrokes makes one entry in the history
let typingTimer = 0;

function stateAddress() {
    const params = new URLSearchParams();
    params.set('kind', chosenKind());
    if (state.randomSource !== null) {
        params.set('random', String(state.randomSource.count));
        params.set('seed', String(state.randomSource.seed));
    } else {
        params.set('text', itemsText());
    }
    if (successor.checked)
        params.set('remove', 'successor');
    viewParams(params);
    return '#' + params.toString();
}

export function writeAddress(push) {
    clearTimeout(typingTimer);
    typingTimer = 0;
    // A text edited since it was drawn is the text, not the seed's any more.
    if (state.randomSource !== null && state.randomSource.text !== itemsText())
        state.randomSource = null;
    const address = stateAddress();
    if (address === location.hash) {
        state.address = address;
        return;
    }
    try {
        if (push)
            history.pushState(null, '', address);
        else
            history.replaceState(null, '', address);
        state.address = address;
    } catch (e) {
        // An address longer than the browser takes: the page goes on without it.
    }
}

// A command ends a run of typing.
export function writeCommandAddress(push) {
    typing = false;
    writeAddress(push);
}

// A keystroke in the box: the first of a run makes an entry, the rest replace it.
export function typedAddress() {
    if (!typing) {
        typing = true;
        writeAddress(true);
    } else if (typingTimer === 0) {
        typingTimer = setTimeout(() => writeAddress(false), kTypingAddressDelay);
    }
}

export function endTypedAddress() {
    if (typing) {
        typing = false;
        writeAddress(false);
    }
}

// The state an address asks for, or the default state and why when it is malformed.
// Parameters the page does not know are left alone.
function readAddress(hash) {
    const query = hash.replace(/^#/, '');
    const wanted = { kind: kKinds[0], text: kSamples[0], removal: 'predecessor', random: null, problem: '',
        view: { zoom: 'fit', present: false, problem: '' } };
    for (const pair of query.split('&')) {
        const name = pair.split('=', 1)[0];
        try {
            decodeURIComponent(pair.replace(/\+/g, ' '));
        } catch (e) {
            wanted.problem = 'The address has a malformed percent-encoding' +
                (name === '' ? '' : ' in "' + name.slice(0, 20) + '"');
            return wanted;
        }
    }
    const params = new URLSearchParams(query);
    // The view is read apart: a malformed zoom leaves the tree the address asks for.
    wanted.view = readViewParams(params);
    const kind = params.get('kind');
    if (kind !== null && !kKinds.includes(kind)) {
        wanted.problem = 'The address names an unknown tree kind "' + kind.slice(0, 20) + '" (' +
            kKinds.slice(0, -1).join(', ') + ' or ' + kKinds[kKinds.length - 1] + ')';
        return wanted;
    }
    const removal = params.get('remove');
    if (removal !== null && !kRemovals.includes(removal)) {
        wanted.problem = 'The address names an unknown way to remove "' + removal.slice(0, 20) +
            '" (predecessor or successor)';
        return wanted;
    }
    const count = params.get('random');
    const seed = params.get('seed');
    if (count !== null || seed !== null) {
        const most = randomMost();
        if (count === null || seed === null) {
            wanted.problem = 'The address gives ' + (count === null ? 'a seed without the number of random items'
                : 'a number of random items without their seed');
            return wanted;
        }
        const random = { count: randomCountOf(count), seed: seedOf(seed) };
        if (random.count === null) {
            wanted.problem = 'The address asks for "' + count.slice(0, 20) + '" random items (1 to ' + most + ')';
            return wanted;
        }
        if (random.seed === null) {
            wanted.problem = 'The address has a malformed seed "' + seed.slice(0, 20) + '" (0 to ' + kSeedLimit + ')';
            return wanted;
        }
        wanted.random = random;
    }
    if (kind !== null)
        wanted.kind = kind;
    if (removal !== null)
        wanted.removal = removal;
    if (params.has('text'))
        wanted.text = params.get('text');
    return wanted;
}

// A practice address (#practice=...) opens its set instead (see practice.js).
// Opening an address sets the controls it names and builds (a random text from its number
// and seed, which stand instead of the text); a malformed one opens the default tree and says
// why until the next command.
export function openAddress() {
    if (isPracticeAddress(location.hash)) {
        // A teacher's practice link may ask for the presentation size too.
        openView(readViewParams(new URLSearchParams(location.hash.replace(/^#/, ''))));
        openPractice(location.hash);
        return;
    }
    leavePractice();
    const wanted = readAddress(location.hash);
    openView(wanted.view);
    chooseKind(wanted.kind);
    (wanted.removal === 'successor' ? successor : predecessor).checked = true;
    typing = false;
    if (wanted.random !== null) {
        buildRandom(wanted.random.count, wanted.random.seed);
    } else {
        state.randomSource = null;
        showText(wanted.text);
        command(() => state.program._dendrix_build());
    }
    if (wanted.problem !== '')
        messages.textContent = wanted.problem + '; showing the default tree.';
    else if (wanted.view.problem !== '')
        messages.textContent = wanted.view.problem + '; fitting the tree.';
    writeAddress(false);
}

// Back, forward and an address changed by hand open the state they name; typing not written
// into the address yet is written as the page goes.
export function setupAddress() {
    window.addEventListener('popstate', () => {
        if (location.hash !== state.address)
            openAddress();
    });
    window.addEventListener('hashchange', () => {
        if (location.hash !== state.address)
            openAddress();
    });
    window.addEventListener('pagehide', () => {
        if (typingTimer !== 0)
            writeAddress(false);
    });
}
