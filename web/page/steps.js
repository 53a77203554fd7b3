// The steps panel: the pseudocode, the sentence and the progress of the step shown, a query's
// answer, a traversal's output and the nodes waiting (the core sends them all), its buttons and
// keys, and the timer that plays it at eight speeds, down to 20 ms a step, which paints every
// step it shows with its sentence and its line. Where the panel stands and how it moves
// through the history is the core's lesson player (lessons/LessonPlayer.h): each move is one call,
// which shows where it lands.
//
// What is read out: the sentence of a step taken by hand (or of the first frame a command
// shows), and a query's answer once its lesson stands at its end; while a play runs, only the
// answer, so that a screen reader is not handed a sentence every tenth of a second.

import { writeAddress } from './address.js';
import { command } from './controls.js';
import { $ } from './dom.js';
import { refreshCompare, surface } from './picture.js';
import { ask, canAsk } from './queries.js';
import { state } from './state.js';
import { forgetLessonExtent, lessonExtent } from './zoom.js';

const steps = $('pnlSteps');
const playSteps = $('chkPlaySteps');
const playButton = $('btnPlay');
// The operations of one kind of tree, each asked for by its row's name (data-operation) and
// open only on a tree of that kind: an AVL tree's recount of its balance factors, a red-black
// tree's check of its colouring.
const kindButtons = [$('btnRecompute'), $('btnCheckColouring')];

const kSpeeds = [1600, 1000, 600, 350, 200, 100, 50, 20]; // milliseconds a step is shown
let speed = 2;
let timer = 0;

const lessonPanel = {
    title: $('lessonTitle'),
    progress: $('lessonProgress'),
    listing: $('lessonCode'),
    // The lit line's own text, where the listing is folded away (a phone's step bar); a tap on
    // it unfolds the listing.
    lineShown: $('lessonLine'),
    sentence: $('lessonSentence'),
    answer: $('lessonAnswer'),
    traversalBox: $('lessonTraversal'),
    outputName: $('outputName'),
    output: $('traversalOutput'),
    waitingName: $('waitingName'),
    waiting: $('traversalWaiting'),
    shownCode: null,
    shownLines: [],
    query: false,
    answered: '',
    code(title, code, query) {
        write(this.title, title === '' ? 'No operation yet' : title);
        write(this.sentence, '');
        write(this.progress, '');
        this.query = query;
        this.showAnswer('');
        if (!this.traversalBox.hidden)
            this.traversalBox.hidden = true;
        // Operations of one kind share their pseudocode: it is written again only when it
        // changes.
        if (code === this.shownCode)
            return;
        this.shownCode = code;
        this.shownLines = code === '' ? [] : code.split('\n');
        this.listing.replaceChildren(
            ...this.shownLines.map((line) => {
                const item = document.createElement('li');
                item.textContent = line;
                return item;
            })
        );
    },
    frame(sentence, line, frame, frames) {
        // A query's last frame tells its answer: the answer's line reads it out instead.
        const answer = this.query && frame === frames ? sentence : '';
        const live = timer === 0 && answer === '' ? 'polite' : 'off';
        if (this.sentence.getAttribute('aria-live') !== live)
            this.sentence.setAttribute('aria-live', live);
        write(this.sentence, sentence);
        this.showAnswer(answer);
        write(this.progress, frame === 0 ? 'Before its first step' : 'Step ' + frame + ' of ' + frames);
        lightLine(this.listing, line);
        write(this.lineShown, line >= 0 && line < this.shownLines.length ? this.shownLines[line] : '');
    },
    // Written only when it changes, so that it is read out once.
    showAnswer(answer) {
        if (answer === this.answered)
            return;
        this.answered = answer;
        if (answer === '') {
            this.answer.replaceChildren();
            return;
        }
        const name = document.createElement('span');
        name.className = 'name';
        name.textContent = 'Answer:';
        this.answer.replaceChildren(name, ' ' + answer);
    },
    traversal(outputName, output, waitingName, waiting) {
        const hidden = outputName === '';
        if (this.traversalBox.hidden !== hidden)
            this.traversalBox.hidden = hidden;
        if (hidden)
            return;
        write(this.outputName, outputName + ':');
        write(this.output, output);
        write(this.waitingName, waitingName + ':');
        write(this.waiting, waiting);
    },
};

// An element's words, written only when they change: every frame sends the panel all of them,
// and most stay as they were.
const written = new WeakMap();

function write(element, text) {
    if (written.get(element) === text)
        return;
    written.set(element, text);
    element.textContent = text;
}

// A listing's line lit (from 0; -1 for none), and named the current step for screen readers:
// the steps panel's and the practice's. A listing taller than its room scrolls by itself to
// keep the lit line in view, never the page. A frame only writes: reading where a line stands
// right after the panel's words changed would lay the page out again in every frame, so only the
// line that was lit and the one to light are touched, and the listing's geometry is measured once
// for each code written and again whenever the listing changes size (see measuredListing).
const litLines = new WeakMap();

export function lightLine(listing, line) {
    const lit = listing.children[line];
    const was = litLines.get(listing);
    if (was !== lit) {
        if (was !== undefined) {
            was.classList.remove('lit');
            was.removeAttribute('aria-current');
        }
        if (lit !== undefined) {
            lit.classList.add('lit');
            lit.setAttribute('aria-current', 'step');
        }
        litLines.set(listing, lit);
    }
    if (lit === undefined)
        return;
    const geometry = measuredListing(listing);
    if (!geometry.overflows)
        return;
    const top = geometry.tops[line];
    const bottom = geometry.bottoms[line];
    let scroll = geometry.scroll;
    if (top < scroll)
        scroll = top;
    else if (bottom > scroll + geometry.room)
        scroll = bottom - geometry.room;
    if (scroll !== geometry.scroll) {
        geometry.scroll = scroll;
        listing.scrollTop = scroll;
    }
}

// Where each of a listing's lines stands, how tall its room is and how far it has scrolled. The
// browser tells of a change of size and of a scroll after it has laid the page out, when reading
// them costs nothing; new code (other lines) is measured at its first lit line.
const listingGeometries = new WeakMap();

function measuredListing(listing) {
    let geometry = listingGeometries.get(listing);
    if (geometry === undefined) {
        geometry = { first: null, count: 0, room: 0, overflows: false, tops: [], bottoms: [], scroll: 0 };
        listingGeometries.set(listing, geometry);
        new ResizeObserver(() => measureListing(listing, geometry)).observe(listing);
        listing.addEventListener('scroll', () => {
            geometry.scroll = listing.scrollTop;
        }, { passive: true });
        measureListing(listing, geometry);
    } else if (geometry.first !== listing.firstElementChild || geometry.count !== listing.children.length) {
        measureListing(listing, geometry);
    }
    return geometry;
}

function measureListing(listing, geometry) {
    const lines = [...listing.children];
    geometry.first = listing.firstElementChild;
    geometry.count = lines.length;
    geometry.room = listing.clientHeight;
    geometry.overflows = listing.scrollHeight > geometry.room;
    geometry.tops = lines.map((item) => item.offsetTop - listing.clientTop);
    geometry.bottoms = lines.map((item, i) => geometry.tops[i] + item.offsetHeight);
    geometry.scroll = listing.scrollTop;
}

// What the core sends to the panel (see library.js).
export const stepsFace = {
    lessonCode: (title, code, query) => {
        forgetLessonExtent();
        lessonPanel.code(title, code, query);
    },
    lessonFrame: (sentence, line, frame, frames) => lessonPanel.frame(sentence, line, frame, frames),
    lessonExtent,
    lessonTraversal: (outputName, output, waitingName, waiting) =>
        lessonPanel.traversal(outputName, output, waitingName, waiting),
};

// The player's moves (see main.cpp): each answers 0 when there was nowhere to go, 1 for
// another frame, 2 when the tree became that of another point in the history.
const moves = {
    forward: () => state.program._dendrix_player_forward(),
    back: () => state.program._dendrix_player_back(),
    start: () => state.program._dendrix_player_start(),
    end: () => state.program._dendrix_player_end(),
    undo: () => state.program._dendrix_player_undo(),
    redo: () => state.program._dendrix_player_redo(),
    rewind: () => state.program._dendrix_player_rewind(),
};

// One move, true when it went somewhere. The address and the side-by-side view follow the
// tree, so they change only when it does.
function move(which) {
    const moved = which();
    if (moved === 2) {
        writeAddress(false);
        refreshCompare();
    }
    // Within one operation's frames neither the tree nor the history's place changes: the
    // buttons that ask the core about them stay as they were.
    updateControls(moved !== 1);
    return moved !== 0;
}

// After a command: playing, the panel starts at the first of its operations; otherwise it
// shows the end of the last, which the command has drawn.
export function followHistory(appliedBefore) {
    const played = state.program._dendrix_player_follow(appliedBefore, playSteps.checked ? 1 : 0) !== 0;
    updateControls();
    if (played)
        play();
    refreshCompare();
}

function play() {
    if (timer !== 0)
        return;
    timer = setInterval(() => {
        if (!move(moves.forward))
            pause();
    }, kSpeeds[speed]);
    updateControls();
}

export function pause() {
    if (timer === 0)
        return;
    clearInterval(timer);
    timer = 0;
    updateControls();
}

// From the very end there is nothing to play: the player starts the operation again.
function togglePlay() {
    if (timer !== 0) {
        pause();
        return;
    }
    move(moves.rewind);
    play();
}

function changeSpeed(by) {
    const to = Math.min(kSpeeds.length - 1, Math.max(0, speed + by));
    if (to === speed)
        return;
    speed = to;
    $('speedShown').textContent = 'Speed ' + (speed + 1);
    if (timer !== 0) {
        pause();
        play();
    }
    updateControls();
}

export function updateControls(asking = true) {
    const playing = timer !== 0;
    if (playButton.textContent !== (playing ? 'Pause' : 'Play'))
        playButton.textContent = playing ? 'Pause' : 'Play';
    playButton.setAttribute('aria-pressed', playing ? 'true' : 'false');
    if (!asking)
        return;
    $('btnUndo').disabled = state.program === null || state.program._dendrix_player_can_undo() === 0;
    $('btnRedo').disabled = state.program === null || state.program._dendrix_player_can_redo() === 0;
    for (const button of kindButtons)
        button.disabled = state.program === null || !canAsk(button.dataset.operation);
    $('btnSlower').disabled = speed === 0;
    $('btnFaster').disabled = speed === kSpeeds.length - 1;
}

const controlsFor = {
    btnStart: () => move(moves.start),
    btnBack: () => (pause(), move(moves.back)),
    btnPlay: togglePlay,
    btnForward: () => (pause(), move(moves.forward)),
    btnEnd: () => move(moves.end),
    btnSlower: () => changeSpeed(-1),
    btnFaster: () => changeSpeed(1),
    btnUndo: () => (pause(), move(moves.undo)),
    btnRedo: () => (pause(), move(moves.redo)),
    // The recount changes the tree, so the address is written; the check only asks.
    btnRecompute: () => command(() => ask(kindButtons[0].dataset.operation), false),
    btnCheckColouring: () => command(() => ask(kindButtons[1].dataset.operation)),
};

// The steps' keys, where no control needs them for itself: on the picture and in the panel.
function lessonKey(event) {
    if (state.program === null || event.altKey || event.metaKey || event.isComposing)
        return;
    const target = event.target;
    if (target.tagName === 'INPUT' && target.type === 'text')
        return;
    let action = null;
    if (event.ctrlKey) {
        const key = event.key.toLowerCase();
        if (key === 'z' && !event.shiftKey)
            action = controlsFor.btnUndo;
        else if (key === 'y' || (key === 'z' && event.shiftKey))
            action = controlsFor.btnRedo;
    } else if (event.key !== ' ' || (target.tagName !== 'BUTTON' && target.tagName !== 'INPUT')) {
        action = {
            ' ': togglePlay,
            ArrowLeft: controlsFor.btnBack,
            ArrowRight: controlsFor.btnForward,
            Home: controlsFor.btnStart,
            End: controlsFor.btnEnd,
            '-': controlsFor.btnSlower,
            '+': controlsFor.btnFaster,
            '=': controlsFor.btnFaster,
        }[event.key];
    }
    if (!action)
        return;
    event.preventDefault();
    action();
}

export function setupSteps() {
    for (const [id, action] of Object.entries(controlsFor))
        $(id).addEventListener('click', () => {
            if (state.program !== null)
                action();
        });
    surface.addEventListener('keydown', lessonKey);
    steps.addEventListener('keydown', lessonKey);
    const lineButton = $('btnListing');
    lineButton.addEventListener('click', () => {
        const open = lineButton.getAttribute('aria-expanded') !== 'true';
        lineButton.setAttribute('aria-expanded', String(open));
        steps.classList.toggle('listed', open);
    });
}
