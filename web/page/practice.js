// Practice: a set of questions made by the core from the address's words
// (#practice=search,rotation&kind=avl&size=9&n=10&seed=42&remove=successor, every word optional,
// practice= empty or "all" for every kind), one question at a time, each answered on its tree
// and graded by the core against what the real algorithm did. Every prompt, answer, sentence,
// lit line and position on the picture comes from the core's JSON (see practice/Exercise.h); this
// only shows it, gathers the student's choices into a response as the core reads them ("place D
// left", "nodes D G K", ...) and keeps the answers of the set, keyed by its address, in this
// browser's storage (nothing leaves the machine).
//
// The picture is the same painter's, on a canvas of its own, with a real button over every node
// (and over every empty place, drawn as a dashed ring, where the question asks for a place): one
// stop for the Tab key, Left and Right through the tree in order, Up to the parent, Down to a
// child. "Show the real steps" plays the operation's real lesson here, step by step, as the
// mistake question plays its shown one. A question asked where a lesson stops (a red-black
// fix-up's case) plays the real lesson up to there; a question of named choices offers them as a
// row of buttons, the node they name, if any, chosen on the picture.

import { writeCommandAddress } from './address.js';
import { box, chosenKind, command, freshSeed, kSamples, rovingFocus, showText } from './controls.js';
import { $ } from './dom.js';
import { repaint } from './picture.js';
import { state } from './state.js';
import { lightLine, pause } from './steps.js';

const practicePanel = $('pnlPractice');
const practiceCanvas = $('pboxPractice');
const practiceArea = $('practiceArea');
const practiceLayer = $('practiceLayer');
const practiceCode = $('practiceCode');
const practiceFeedback = $('practiceFeedback');
const numberBox = $('txtPracticeNumber');
const rotationButtons = [...$('practiceRotations').querySelectorAll('button')];
const choiceRow = $('practiceChoices');

const kProgressKey = 'dendrix.practice ';
const kStoredVersion = 1;
// The address's words, in the order the core takes them (TExerciseWords).
const kPracticeWords = ['practice', 'kind', 'size', 'n', 'seed', 'remove'];

// What the core hands back during a call (see library.js).
const received = { set: null, feedback: null, error: '', layout: null, frame: null };
// What the core asks for during a call.
const asked = { words: [], response: '', marks: '' };

export const practiceFace = {
    practiceWord: (which) => asked.words[which] || '',
    practiceResponse: () => asked.response,
    practiceMarks: () => asked.marks,
    practiceSet: (json) => {
        received.set = JSON.parse(json);
    },
    practiceFeedback: (json, error) => {
        received.feedback = json === '' ? null : JSON.parse(json);
        received.error = error;
    },
    practiceLayout: (layout) => {
        received.layout = JSON.parse(layout);
    },
    practiceFrame: (sentence, line, frame, frames) => {
        received.frame = { sentence, line, frame, frames };
    },
};

// The set and where the student stands in it.
const practice = {
    set: null,
    address: '',
    index: 0,
    // Per question: the first answer checked (its response and whether it was right), whether
    // the question is finished, the last feedback, and an insertion's right moves so far.
    answers: [],
    // The question in hand: the chosen nodes, the chosen place, the chosen rotation, the chosen
    // one of its named choices.
    chosen: [],
    place: null,
    rotation: null,
    choice: null,
    // The steps shown: null, or { shown: the mistake's lesson (true) or the real one, frame, and
    // the last frame that may be shown (null for the lesson's end) }.
    stepping: null,
    reviewing: false,
    layout: null,
    focusKey: '',
};

export function practicing() {
    return !practicePanel.hidden;
}

export function isPracticeAddress(hash) {
    return new URLSearchParams(hash.replace(/^#/, '')).has('practice');
}

// The set's own address: every setting spelled out, the same for every way of asking for it.
function practiceAddress(settings) {
    return '#practice=' + settings.kinds.map(encodeURIComponent).join(',') + '&kind=' + settings.tree_kind +
        '&size=' + settings.size + '&n=' + settings.count + '&seed=' + settings.seed + '&remove=' + settings.removal;
}

function question() {
    return practice.set.questions[practice.index];
}

function answerOf(index = practice.index) {
    if (!practice.answers[index])
        practice.answers[index] = { first: null, right: false, done: false, feedback: null, moves: [], frame: 0 };
    return practice.answers[index];
}

function saveProgress() {
    try {
        localStorage.setItem(kProgressKey + practice.address,
            JSON.stringify({ version: kStoredVersion, index: practice.index, answers: practice.answers }));
    } catch (e) {
        // A browser that keeps nothing: the set goes on, only not across a reload.
    }
}

function loadProgress() {
    try {
        const stored = JSON.parse(localStorage.getItem(kProgressKey + practice.address));
        const count = practice.set.questions.length;
        if (stored && stored.version === kStoredVersion && Array.isArray(stored.answers) &&
            Number.isInteger(stored.index) && stored.index >= 0 && stored.index <= count) {
            practice.answers = stored.answers.slice(0, count);
            practice.index = stored.index;
        }
    } catch (e) {
        // Nothing kept, or nothing readable: the set starts afresh.
    }
}

// Opens the set the address asks for; a malformed word opens the default for it, and the
// core's sentences say why.
export function openPractice(hash) {
    const params = new URLSearchParams(hash.replace(/^#/, ''));
    asked.words = kPracticeWords.map((name) => params.get(name) || '');
    received.set = null;
    state.program._dendrix_practice_make();
    if (received.set === null)
        return;
    pause();
    // The tree behind the practice view is the default one when the page opened on a set.
    if (state.program._dendrix_history_size() === 0) {
        showText(kSamples[0]);
        command(() => state.program._dendrix_build());
    }
    practice.set = received.set;
    // For the tests, which answer from the set as the core wrote it.
    window.dendrixPractice = { set: practice.set };
    practice.address = practiceAddress(practice.set.settings);
    practice.index = 0;
    practice.answers = [];
    loadProgress();
    $('practiceProblems').textContent = practice.set.problems.join(' ');
    if (location.hash !== practice.address) {
        try {
            history.replaceState(null, '', practice.address);
        } catch (e) {
            // An address the browser refuses: the set goes on without it.
        }
    }
    state.address = practice.address;
    document.body.classList.add('practicing');
    practicePanel.hidden = false;
    showQuestion();
    $('practiceProgress').focus();
}

export function leavePractice() {
    if (!practicing())
        return;
    practicePanel.hidden = true;
    document.body.classList.remove('practicing');
    practice.set = null;
    window.dendrixPractice = null;
    state.program._dendrix_practice_end();
    repaint();
}

// ---- The question ----

const formControls = {
    practiceNumber: ['number'],
    practiceRotations: ['rotation'],
    practiceSequence: ['nodes'],
    practiceMoves: ['moves'],
    practiceChoices: ['choice'],
};

// The steps a question starts with: a mistake's lesson from its start, the real lesson up to the
// frame the question is asked at, or none.
function questionSteps(q) {
    if (q.form === 'step')
        return { shown: true, frame: 0, limit: null };
    return q.frame > 0 ? { shown: false, frame: q.frame, limit: q.frame } : null;
}

// A choice names a node when the question's option chosen does.
function chosenOption(q) {
    return (q.options || []).find((option) => option.name === practice.choice) || null;
}

// The question's named choices, one button each; Left and Right go along them.
function buildChoices(q) {
    const buttons = (q.options || []).map((option, i) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.choice = option.name;
        button.textContent = option.label;
        button.tabIndex = i === 0 ? 0 : -1;
        button.setAttribute('aria-pressed', 'false');
        button.addEventListener('click', () => {
            practice.choice = option.name;
            if (!option.node)
                practice.chosen = [];
            paintPractice();
            updatePracticeControls();
        });
        return button;
    });
    choiceRow.replaceChildren(...buttons);
}

function showQuestion() {
    const count = practice.set.questions.length;
    const ended = practice.index >= count;
    $('practiceQuestion').hidden = ended;
    $('practiceWork').hidden = ended;
    $('practiceEnd').hidden = !ended;
    if (ended) {
        $('practiceProgress').textContent = 'The score';
        showEnd();
        return;
    }
    const q = question();
    const answer = answerOf();
    $('practiceProgress').textContent = 'Question ' + (practice.index + 1) + ' of ' + count;
    $('practiceKind').textContent = q.title;
    $('practicePrompt').textContent = q.prompt;
    practice.chosen = [];
    practice.place = null;
    practice.rotation = null;
    practice.choice = null;
    practice.reviewing = false;
    practice.stepping = questionSteps(q);
    practice.focusKey = '';
    numberBox.value = '';
    buildChoices(q);
    $('pboxPractice').setAttribute('aria-label',
        'The question\'s tree, each node with its subtree size above it and its ' + q.below + ' below it');
    practiceCode.replaceChildren(
        ...q.operation.listing.map((line) => {
            const item = document.createElement('li');
            item.textContent = line;
            return item;
        })
    );
    showFeedback(answer.done || answer.feedback !== null && !answer.feedback.right ? answer.feedback : null);
    paintPractice();
}

// The lit line of the operation's listing, from 0 (-1 for none).
const lightPracticeLine = (line) => lightLine(practiceCode, line);
// The feedback's line is counted from 1, as the lessons' JSON counts them, or null.
const lightFeedbackLine = (feedback) => lightPracticeLine(feedback.line === null ? -1 : feedback.line - 1);

// The picture as the question stands: an insertion at the frame its right moves reached, a
// played lesson at the frame shown, otherwise the tree before the operation with the choices
// marked.
export function paintPractice() {
    if (!practicing() || practice.index >= practice.set.questions.length)
        return;
    const q = question();
    const answer = answerOf();
    let frame = 0;
    let shown = false;
    let own = false;
    if (practice.stepping !== null) {
        frame = practice.stepping.frame;
        shown = practice.stepping.shown;
        own = true;
    } else if (q.form === 'moves') {
        frame = answer.frame;
    }
    asked.marks = own ? '' : practice.chosen.join('');
    received.layout = null;
    received.frame = null;
    state.program._dendrix_practice_show(practice.index, frame, shown ? 1 : 0, own ? 1 : 0);
    if (received.layout === null)
        return;
    practice.layout = received.layout;
    if (practice.stepping !== null && received.frame !== null)
        practice.stepping.frame = received.frame.frame;
    buildLayer();
    updatePracticeControls();
}

// ---- The buttons over the picture ----

const kPlaceForms = ['place', 'moves'];
const kNodeForms = ['node', 'nodes', 'rotation', 'moves'];

// Whether the question is answered with a node chosen on the picture.
function takesNodes(q) {
    return kNodeForms.includes(q.form) || (q.options || []).some((option) => option.node);
}

function placeKey(place) {
    return 'place ' + place.parent + ' ' + place.side;
}

// Whether the targets can be chosen: not while steps are shown, nor once the answer is checked.
function layerLive() {
    return practice.stepping === null && !answerOf().done && practiceFeedback.dataset.waiting !== 'true';
}

// A target's button as the answer stands: pressed or not while it can be chosen, else disabled.
function markTarget(button, target, q, live) {
    const open = live && (target.place !== undefined || takesNodes(q));
    const chosen = target.node ? practice.chosen.includes(target.node.item)
        : practice.place !== null && placeKey(practice.place) === target.key;
    if (open) {
        button.removeAttribute('aria-disabled');
        button.setAttribute('aria-pressed', chosen ? 'true' : 'false');
    } else {
        button.removeAttribute('aria-pressed');
        button.setAttribute('aria-disabled', 'true');
    }
}

// Each target's key, its neighbours in order, its parent and its children.
function buildLayer() {
    const q = question();
    const live = layerLive();
    const withPlaces = kPlaceForms.includes(q.form) && practice.stepping === null;
    const targets = [];
    for (const node of practice.layout.nodes)
        targets.push({ key: 'node ' + node.item, node, x: node.x, y: node.y });
    if (withPlaces)
        for (const place of practice.layout.places)
            targets.push({ key: placeKey(place), place, x: place.x, y: place.y });
    // In order, left to right: the painter places them so.
    targets.sort((a, b) => a.x - b.x);
    const byKey = new Map(targets.map((target) => [target.key, target]));
    for (const node of practice.layout.nodes) {
        const target = byKey.get('node ' + node.item);
        target.parent = node.parent === null ? null : 'node ' + node.parent;
        if (node.parent !== null)
            byKey.get(target.parent)[node.side] = target.key;
    }
    for (const target of targets)
        if (target.place) {
            target.parent = 'node ' + target.place.parent;
            byKey.get(target.parent)[target.place.side] = target.key;
        }
    if (!byKey.has(practice.focusKey))
        practice.focusKey = targets.length > 0 ? targets[0].key : '';
    const buttons = targets.map((target, i) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = target.key;
        target.index = i;
        if (target.node) {
            const node = target.node;
            button.className = 'node';
            button.setAttribute('aria-label', node.name);
            button.style.left = node.x - 13 + 'px';
            button.style.top = node.y - 13 + 'px';
        } else {
            const place = target.place;
            button.className = 'place';
            button.setAttribute('aria-label', place.name);
            button.style.left = place.x - 12 + 'px';
            button.style.top = place.y - 12 + 'px';
        }
        markTarget(button, target, q, live);
        button.tabIndex = target.key === practice.focusKey ? 0 : -1;
        button.addEventListener('click', () => choose(target));
        return button;
    });
    const focused = practiceLayer.contains(document.activeElement);
    practiceLayer.replaceChildren(...buttons);
    practice.targets = { list: targets, byKey, buttons };
    if (focused)
        focusTarget(practice.focusKey);
}

// A checked answer changes nothing the picture shows (its frame, the chosen nodes), only what
// can be done next: the buttons over it and the controls follow it where they stand. Painting
// it again and making its buttons anew, with the focus among them, took about half the time
// from Check to its feedback.
function answered() {
    if (received.layout === null)
        return;
    const q = question();
    const live = layerLive();
    for (const target of practice.targets.list)
        markTarget(practice.targets.buttons[target.index], target, q, live);
    updatePracticeControls();
}

function focusTarget(key) {
    const { byKey, buttons } = practice.targets;
    const target = byKey.get(key);
    if (!target)
        return;
    for (const button of buttons)
        button.tabIndex = button.dataset.key === key ? 0 : -1;
    practice.focusKey = key;
    buttons[target.index].focus();
}

// The targets are one stop for the Tab key: the arrows, Home and End move among them.
function setupTargetKeys() {
    practiceLayer.addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey || !practice.targets)
            return;
        const { list, byKey } = practice.targets;
        const at = byKey.get(event.target.dataset.key);
        if (!at)
            return;
        let to;
        switch (event.key) {
        case 'ArrowLeft':
            to = list[Math.max(0, at.index - 1)].key;
            break;
        case 'ArrowRight':
            to = list[Math.min(list.length - 1, at.index + 1)].key;
            break;
        case 'Home':
            to = list[0].key;
            break;
        case 'End':
            to = list[list.length - 1].key;
            break;
        case 'ArrowUp':
            to = at.parent;
            break;
        case 'ArrowDown':
            to = at.left || at.right;
            break;
        default:
            return;
        }
        event.preventDefault();
        if (to)
            focusTarget(to);
    });
}

// A choice on the picture, as the question's form takes it.
function choose(target) {
    const q = question();
    practice.focusKey = target.key;
    if (practice.stepping !== null || answerOf().done || practiceFeedback.dataset.waiting === 'true')
        return;
    if (target.place) {
        if (q.form === 'moves') {
            makeMove('place ' + target.place.parent + ' ' + target.place.side);
            return;
        }
        practice.place = target.place;
        buildLayer();
        updatePracticeControls();
        return;
    }
    if (!takesNodes(q))
        return;
    const item = target.node.item;
    if (q.form === 'nodes')
        practice.chosen.push(item);
    else
        practice.chosen = practice.chosen[0] === item ? [] : [item];
    paintPractice();
}

// ---- The controls of each form ----

function updatePracticeControls() {
    const q = question();
    const answer = answerOf();
    const waiting = practiceFeedback.dataset.waiting === 'true';
    const open = !answer.done && !waiting && !practice.reviewing;
    for (const [id, forms] of Object.entries(formControls))
        $(id).hidden = !forms.includes(q.form) || !open;
    $('practiceStepper').hidden = practice.stepping === null;
    $('btnStepWrong').hidden = !(q.form === 'step' && open);
    $('btnStepEnds').hidden = !(q.form === 'step' && open);
    $('btnMoveRecolour').hidden = !q.recolours;
    $('btnEndReview').hidden = !practice.reviewing;
    $('btnCheck').parentElement.hidden = !open || q.form === 'moves' || q.form === 'step';
    $('practiceChosen').textContent = practice.chosen.join(' ');
    $('btnUndoChoice').disabled = practice.chosen.length === 0;
    $('btnClearChoice').disabled = practice.chosen.length === 0;
    for (const button of rotationButtons)
        button.setAttribute('aria-pressed', button.dataset.rotation === practice.rotation ? 'true' : 'false');
    for (const button of choiceRow.querySelectorAll('button'))
        button.setAttribute('aria-pressed', button.dataset.choice === practice.choice ? 'true' : 'false');
    // What is chosen stays in view beside the feedback on it.
    let shownChoice = '';
    if (q.form === 'place' && practice.place !== null)
        shownChoice = 'Chosen: the ' + practice.place.name;
    else if (q.form === 'nodes' && !open && practice.chosen.length > 0)
        shownChoice = 'Chosen: ' + practice.chosen.join(' ');
    else if (q.form === 'rotation' && (practice.rotation !== null || practice.chosen.length > 0))
        shownChoice = 'Chosen: ' + (practice.rotation === null ? 'a rotation' : practice.rotation + ' rotation') +
            ' at ' + (practice.chosen.length > 0 ? 'node ' + practice.chosen[0] : 'a node');
    else if ((q.form === 'node' || q.form === 'moves') && practice.chosen.length > 0)
        shownChoice = 'Chosen: node ' + practice.chosen[0];
    else if (q.form === 'choice' && chosenOption(q) !== null)
        shownChoice = 'Chosen: ' + chosenOption(q).label +
            (chosenOption(q).node ? ', at ' + (practice.chosen.length > 0 ? 'node ' + practice.chosen[0] : 'a node') : '');
    else if (q.form === 'number' && !open && numberBox.value.trim() !== '')
        shownChoice = 'Your answer: ' + numberBox.value.trim();
    $('practiceChoice').textContent = practice.reviewing ? '' : shownChoice;
    if (practice.stepping !== null) {
        const frame = received.frame;
        if (frame !== null) {
            $('practiceStepShown').textContent = frame.frame === 0 ? 'Before its first step'
                : 'Step ' + frame.frame + ' of ' + frame.frames;
            $('practiceStepSentence').textContent = frame.sentence;
            const limit = practice.stepping.limit === null || practice.reviewing ? frame.frames : practice.stepping.limit;
            $('btnPracticeBack').disabled = frame.frame === 0;
            $('btnPracticeForward').disabled = frame.frame >= limit;
            $('btnStepWrong').disabled = frame.frame === 0;
            // A lesson that stops too soon is stopped at its end.
            $('btnStepEnds').disabled = frame.frame !== frame.frames;
            if (!waiting || practice.reviewing)
                lightPracticeLine(frame.line);
        }
    }
    const feedback = answer.done || waiting ? answer.feedback : null;
    $('practiceAfter').hidden = feedback === null || practice.reviewing;
    $('btnTryAgain').hidden = feedback === null || feedback.right;
    $('btnNext').textContent = practice.index + 1 === practice.set.questions.length ? 'See the score' : 'Next';
}

// The feedback brought into view under the Check button once the controls around it have
// settled, if it is not in view already.
function revealFeedback() {
    requestAnimationFrame(() => {
        const shown = practiceFeedback.getBoundingClientRect();
        if (practiceFeedback.textContent !== '' && (shown.top < 0 || shown.bottom > document.documentElement.clientHeight))
            practiceFeedback.scrollIntoView({ block: 'nearest' });
    });
}

// The core's feedback in view, its line lit; null clears it.
function showFeedback(feedback) {
    if (feedback === null) {
        practiceFeedback.textContent = '';
        practiceFeedback.className = '';
        delete practiceFeedback.dataset.waiting;
        lightPracticeLine(-1);
        return;
    }
    practiceFeedback.textContent = feedback.sentence;
    // Where in the real lesson the answer departs, which "Show the real steps" opens at.
    if (!feedback.right && feedback.frame !== null && question().form !== 'step') {
        const where = document.createElement('span');
        where.className = 'where';
        where.textContent = 'Step ' + feedback.frame + ' of ' + question().operation.steps.length + ' of the real steps.';
        practiceFeedback.append(' ', where);
    }
    practiceFeedback.className = feedback.right ? 'right' : 'wrong';
    practiceFeedback.dataset.waiting = 'true';
    lightFeedbackLine(feedback);
    revealFeedback();
}

// A line of the feedback's own, for a response the core could not read or a choice missing.
function showNote(text) {
    practiceFeedback.textContent = text;
    practiceFeedback.className = 'wrong';
    delete practiceFeedback.dataset.waiting;
    revealFeedback();
}

// The response graded by the core: its feedback, or null (and why) when it could not be read.
function grade(response) {
    asked.response = response;
    received.feedback = null;
    received.error = '';
    state.program._dendrix_practice_grade(practice.index);
    if (received.feedback === null)
        showNote(received.error || 'That answer could not be read.');
    return received.feedback;
}

// The first answer checked, in the core's words, for the review at the end.
function recordFirst(answer, feedback) {
    if (answer.first === null) {
        answer.first = feedback.given;
        answer.right = feedback.right;
    }
}

function check(response) {
    const feedback = grade(response);
    if (feedback === null)
        return;
    const answer = answerOf();
    recordFirst(answer, feedback);
    answer.feedback = feedback;
    answer.done = feedback.right;
    saveProgress();
    showFeedback(feedback);
    answered();
    $(feedback.right ? 'btnNext' : 'btnTryAgain').focus();
}

// An insertion by hand: each move graded as it is made, the tree shown as the right moves
// leave it; a wrong move is told and not kept.
function makeMove(move) {
    const answer = answerOf();
    const response = 'moves ' + [...answer.moves, move].join(', ');
    const feedback = grade(response);
    if (feedback === null)
        return;
    answer.feedback = feedback;
    if (feedback.right) {
        answer.moves.push(move);
        answer.frame = feedback.shown === null ? answer.frame : feedback.shown;
        practice.chosen = [];
        if (feedback.complete) {
            recordFirst(answer, feedback);
            answer.done = true;
            showFeedback(feedback);
        } else {
            practiceFeedback.textContent = feedback.sentence;
            practiceFeedback.className = 'right';
            delete practiceFeedback.dataset.waiting;
            lightFeedbackLine(feedback);
        }
    } else {
        recordFirst(answer, feedback);
        showFeedback(feedback);
    }
    saveProgress();
    paintPractice();
    if (answer.done)
        $('btnNext').focus();
    else if (!feedback.right)
        $('btnTryAgain').focus();
}

function checkClicked() {
    const q = question();
    switch (q.form) {
    case 'place':
        if (practice.place === null)
            return showNote('Choose an empty place first.');
        return check('place ' + practice.place.parent + ' ' + practice.place.side);
    case 'node':
        if (practice.chosen.length === 0)
            return showNote('Choose a node first.');
        return check('node ' + practice.chosen[0]);
    case 'nodes':
        if (practice.chosen.length === 0)
            return showNote('Choose the nodes first, in order.');
        return check('nodes ' + practice.chosen.join(' '));
    case 'number':
        if (numberBox.value.trim() === '')
            return showNote('Write a number first.');
        return check('number ' + numberBox.value.trim().replace(/\u2212/g, '-'));
    case 'rotation':
        if (practice.rotation === null || practice.chosen.length === 0)
            return showNote('Choose a rotation and the node it is made at.');
        return check('rotation ' + practice.rotation + ' ' + practice.chosen[0]);
    case 'choice': {
        const option = chosenOption(q);
        if (option === null)
            return showNote('Choose one of the answers first.');
        if (option.node && practice.chosen.length === 0)
            return showNote('Choose the node on the tree too.');
        return check('choice ' + option.name + (option.node ? ' ' + practice.chosen[0] : ''));
    }
    }
}

// Each form's controls: Check (and Enter in the number's box), the rotations, the choices taken
// back, an insertion's moves.
function setupAnswering() {
    $('btnCheck').addEventListener('click', checkClicked);
    numberBox.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
            event.preventDefault();
            checkClicked();
        }
    });
    for (const button of rotationButtons)
        button.addEventListener('click', () => {
            practice.rotation = button.dataset.rotation;
            updatePracticeControls();
        });
    rovingFocus($('practiceRotations'), rotationButtons);
    // The choices change with the question: the keys go along those there are.
    choiceRow.addEventListener('keydown', (event) => {
        const buttons = [...choiceRow.querySelectorAll('button')];
        const at = buttons.indexOf(event.target);
        const to = { ArrowDown: at + 1, ArrowRight: at + 1, ArrowUp: at - 1, ArrowLeft: at - 1, Home: 0,
            End: buttons.length - 1 }[event.key];
        if (at < 0 || to === undefined || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        const next = buttons[(to + buttons.length) % buttons.length];
        buttons[at].tabIndex = -1;
        next.tabIndex = 0;
        next.focus();
    });

    $('btnUndoChoice').addEventListener('click', () => {
        practice.chosen.pop();
        paintPractice();
    });
    $('btnClearChoice').addEventListener('click', () => {
        practice.chosen = [];
        paintPractice();
    });

    for (const [id, direction] of [['btnMoveLeft', 'left'], ['btnMoveRight', 'right']])
        $(id).addEventListener('click', () => {
            if (practice.chosen.length === 0)
                return showNote('Choose the node to rotate at first.');
            makeMove('rotate ' + direction + ' ' + practice.chosen[0]);
        });
    $('btnMoveRecolour').addEventListener('click', () => {
        if (practice.chosen.length === 0)
            return showNote('Choose the node to recolour first.');
        makeMove('recolour ' + practice.chosen[0]);
    });
    $('btnMoveDone').addEventListener('click', () => makeMove('done'));
}

// The steps: back and forward through the lesson shown.
function step(by) {
    if (practice.stepping === null)
        return;
    const limit = practice.stepping.limit === null || practice.reviewing ? Infinity : practice.stepping.limit;
    practice.stepping.frame = Math.min(limit, Math.max(0, practice.stepping.frame + by));
    paintPractice();
}

function setupStepper() {
    $('btnPracticeBack').addEventListener('click', () => step(-1));
    $('btnPracticeForward').addEventListener('click', () => step(1));
    $('practiceStepper').addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey || (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight'))
            return;
        event.preventDefault();
        step(event.key === 'ArrowLeft' ? -1 : 1);
    });
    $('btnStepWrong').addEventListener('click', () => {
        if (practice.stepping !== null)
            check('step ' + practice.stepping.frame);
    });
    // The lesson's end, one past its last step.
    $('btnStepEnds').addEventListener('click', () => {
        if (practice.stepping !== null)
            check('step ' + (practice.stepping.frame + 1));
    });
}

// What follows an answer: another try, the real steps, the next question.
function setupAfterAnswer() {
    $('btnTryAgain').addEventListener('click', () => {
        // The answer starts again from nothing chosen, the insertion from its right moves.
        const answer = answerOf();
        answer.feedback = null;
        practice.chosen = [];
        practice.place = null;
        practice.rotation = null;
        practice.choice = null;
        saveProgress();
        showFeedback(null);
        paintPractice();
        const form = question().form;
        if (form === 'number') {
            numberBox.focus();
            numberBox.select();
        } else if (form === 'step') {
            $('btnPracticeForward').focus();
        } else if (form === 'choice') {
            choiceRow.querySelector('button[tabindex="0"]').focus();
        } else {
            practiceLayer.querySelector('button[tabindex="0"]').focus();
        }
    });

    // The real lesson of the operation, played here from the step the answer departs at.
    $('btnRealSteps').addEventListener('click', () => {
        const feedback = answerOf().feedback;
        practice.reviewing = true;
        const departs = feedback && feedback.frame !== null && !feedback.right;
        practice.stepping = { shown: false, frame: departs ? feedback.frame : 0, limit: null };
        practice.place = null;
        paintPractice();
        $('btnPracticeForward').focus();
    });
    $('btnEndReview').addEventListener('click', () => {
        practice.reviewing = false;
        practice.stepping = questionSteps(question());
        const answer = answerOf();
        showFeedback(answer.feedback);
        paintPractice();
        $('btnRealSteps').focus();
    });

    $('btnNext').addEventListener('click', () => {
        practice.index += 1;
        saveProgress();
        showQuestion();
        $('practiceProgress').focus();
    });
}

// ---- The end ----

function showEnd() {
    const questions = practice.set.questions;
    const right = questions.filter((q, i) => answerOf(i).right).length;
    $('practiceScore').textContent = 'Score: ' + right + ' of ' + questions.length + ' right at the first answer.';
    const rows = questions.map((q, i) => {
        const answer = answerOf(i);
        const row = document.createElement('tr');
        const cells = [
            q.number + '. ' + q.prompt,
            answer.first === null ? 'not answered' : (answer.right ? '\u2713 ' : '\u2717 ') + answer.first,
            q.answer_text,
        ];
        for (const text of cells) {
            const cell = document.createElement('td');
            cell.textContent = text;
            row.appendChild(cell);
        }
        row.cells[1].setAttribute('aria-label', answer.first === null ? 'not answered'
            : (answer.right ? 'right: ' : 'wrong: ') + answer.first);
        return row;
    });
    $('practiceReview').tBodies[0].replaceChildren(...rows);
}

function openNewPractice(settingsAddress) {
    try {
        history.pushState(null, '', settingsAddress);
    } catch (e) {
        // Without the address the set is still made.
    }
    openPractice(settingsAddress);
}

// Into a set and out of it.
function setupEntering() {
    $('btnPracticeAgain').addEventListener('click', () => {
        const settings = { ...practice.set.settings, seed: freshSeed() };
        openNewPractice(practiceAddress(settings));
    });

    $('btnPractice').addEventListener('click', () => {
        if (state.program !== null)
            openNewPractice('#practice=&kind=' + chosenKind() + '&seed=' + freshSeed());
    });

    $('btnLeavePractice').addEventListener('click', () => {
        leavePractice();
        writeCommandAddress(true);
        box.focus();
    });
}

let practiceAreaSize = '';

export function setupPractice() {
    setupTargetKeys();
    setupAnswering();
    setupStepper();
    setupAfterAnswer();
    setupEntering();
    // The picture fits its area again when the area changes size.
    new ResizeObserver(() => {
        const size = practiceArea.clientWidth + 'x' + practiceArea.clientHeight;
        if (state.program !== null && practicing() && size !== practiceAreaSize) {
            practiceAreaSize = size;
            paintPractice();
        }
    }).observe(practiceArea);
}
