// The controls that give the core its commands: the data items box (with its control pictures
// and its keys), the samples, a random text from a seed, the tree kind, Build and Clear with F1
// and F2, and the letter buttons with the way their removals go. Every command is the core's
// own (Build, Clear, a letter button; see core/DendrixCore.h); this knows no rule of a tree and
// only says which command the user gave and what the controls hold.

import { endTypedAddress, typedAddress, writeCommandAddress } from './address.js';
import { $, messages } from './dom.js';
import { practicing } from './practice.js';
import { state } from './state.js';
import { followHistory, pause } from './steps.js';

export const kSamples = [
    'DIGPENSTUOCHLY',
    'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
    'ACEGIKMOQSUWYBDFHJLNPRTVXZ',
    'abcdefghijklmnopqrstuvwxyz',
    'acegikmoqsuwybdfhjlnprtvxz',
    '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz',
];

export const box = $('lstExpressions');
const samples = $('lstSamples');
const autoBuild = $('chkAutoBuild');
// The tree kinds, one radio button each, whose value is the kind's name in the core (its
// table of kinds, core/TreeKinds.h) and in the address; the first is the default.
export const kindChoices = [...document.querySelectorAll('input[name="kind"]')];
export const rotate = $('chkRotate');
export const left = $('radLeft');
export const right = $('radRight');
const buildButton = $('btnBuildTree');
const clearButton = $('btnSimplify');
const letters = $('letters');
export const successor = $('radSuccessor');
export const predecessor = $('radPredecessor');
const randomButton = $('btnRandom');
const randomCount = $('numRandom');
const seedBox = $('txtSeed');

// A one-line text box drops line breaks and shows the other control characters as nothing.
// In the box each control character stands as its control picture (U+2400 to U+241F, U+2421
// for DEL), so that every byte value can be an item and be seen, as in the window.
const controls = /[\u0000-\u001f\u007f]/g;
const pictures = /[\u2400-\u241f\u2421]/g;
const shown = (text) =>
    text.replace(controls, (c) => String.fromCharCode(c === '\u007f' ? 0x2421 : 0x2400 + c.charCodeAt(0)));
export const meant = (text) =>
    text.replace(pictures, (c) => String.fromCharCode(c === '\u2421' ? 0x7f : c.charCodeAt(0) - 0x2400));

export function itemsText() {
    return meant(box.value);
}

// The name of the tree kind chosen, and the choice of a kind by its name (the first kind for
// one the page does not have).
export function chosenKind() {
    return (kindChoices.find((choice) => choice.checked) ?? kindChoices[0]).value;
}

export function chooseKind(name) {
    (kindChoices.find((choice) => choice.value === name) ?? kindChoices[0]).checked = true;
}

// The list shows the sample the box holds, if it holds one, so that Up and Down and the
// list's own keys step on from there.
export function showText(text) {
    box.value = shown(text);
    showSample();
}

// No sample holds a control character, so the box shows a sample exactly as it is; the list
// is written only when its choice changes, which a keystroke seldom makes it do.
function showSample() {
    const index = kSamples.indexOf(box.value) + 1;
    if (samples.selectedIndex !== index)
        samples.selectedIndex = index;
}

// What the core reads and writes of the controls (see library.js).
export const controlsFace = {
    readText: itemsText,
    writeText: showText,
    readKind: chosenKind,
    // The core names the check box or radio button it asks about by its id (see WebPage.cpp).
    checked: (id) => $(id).checked,
};

// Every command runs the core's, the steps panel follows it, and then the address is written
// (push: a new entry in the browser's history; false: the entry replaced; none: left); the
// last error stays in view until the next command.
export function command(run, push) {
    if (state.program === null)
        return;
    if (messages.textContent !== '')
        messages.textContent = '';
    pause();
    const applied = state.program._dendrix_applied();
    run();
    followHistory(applied);
    if (push !== undefined)
        writeCommandAddress(push);
}

const build = () => command(() => state.program._dendrix_build(), true);

function chooseSample(index) {
    if (index < 0 || index >= kSamples.length)
        return;
    showText(kSamples[index]);
    build();
}

// Build and Clear, the kinds, the box and its keys, the samples' list, F1 and F2.
function setupBuilding() {
    buildButton.addEventListener('click', build);
    clearButton.addEventListener('click', () => command(() => state.program._dendrix_clear(), true));
    for (const kind of kindChoices)
        kind.addEventListener('change', () => {
            if (kind.checked)
                build();
        });

    box.addEventListener('input', () => {
        showSample();
        if (autoBuild.checked)
            command(() => state.program._dendrix_build());
        typedAddress();
    });
    // A paste holding control characters would lose its line breaks to the box: it goes in
    // with their pictures instead, as one edit, like any paste.
    box.addEventListener('paste', (event) => {
        const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
        if (!/[\u0000-\u001f\u007f]/.test(text))
            return;
        event.preventDefault();
        document.execCommand('insertText', false, shown(text));
    });
    box.addEventListener('blur', endTypedAddress);
    // What the window's box does with these keys: Enter builds only when typing does not, and
    // Up and Down choose the sample before or after the one shown.
    box.addEventListener('keydown', (event) => {
        if (event.isComposing || event.ctrlKey || event.metaKey)
            return;
        if (event.key === 'Enter') {
            event.preventDefault();
            if (!autoBuild.checked)
                build();
        } else if ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && !event.altKey && !event.shiftKey) {
            event.preventDefault();
            const index = kSamples.indexOf(itemsText());
            chooseSample(event.key === 'ArrowDown' ? Math.min(index + 1, kSamples.length - 1) : Math.max(index - 1, 0));
        } else if (event.key === 'ArrowDown' && event.altKey) {
            event.preventDefault();
            samples.focus();
            try {
                samples.showPicker();
            } catch (e) {
                // A browser without it leaves the list closed, with the focus on it.
            }
        }
    });
    samples.addEventListener('change', () => chooseSample(samples.selectedIndex - 1));

    // The window sees every key before the control that has the focus, and lets it go on; F1
    // and F2 are its commands here too, not the browser's help. F3 stays the browser's.
    window.addEventListener(
        'keydown',
        (event) => {
            if ((event.key === 'F1' || event.key === 'F2') && !practicing()) {
                event.preventDefault();
                (event.key === 'F1' ? buildButton : clearButton).click();
            }
        },
        true
    );
}

// A row of buttons with a roving focus, so that the row is one stop for the Tab key: Left and
// Right move along it (round from either end), Home and End go to its ends.
export function rovingFocus(row, buttons) {
    buttons.forEach((button, i) => {
        button.tabIndex = i === 0 ? 0 : -1;
    });
    row.addEventListener('keydown', (event) => {
        const at = buttons.indexOf(event.target);
        if (at < 0 || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1 }[event.key];
        if (to === undefined)
            return;
        event.preventDefault();
        const next = buttons[(to + buttons.length) % buttons.length];
        buttons[at].tabIndex = -1;
        next.tabIndex = 0;
        next.focus();
    });
}

// What an item's letter button does, which a click on its node does too (nodes.js).
export const pressLetter = (code) => command(() => state.program._dendrix_letter(code), true);
// What the letter does when it removes, in rotation mode too.
export const removeLetter = (code) => command(() => state.program._dendrix_remove(code), true);

// What a letter button or a node does in rotation mode, or null when it is not on.
export function rotationVerb() {
    return rotate.checked ? (left.checked ? 'Rotate left at ' : 'Rotate right at ') : null;
}

const letterButtons = [];
function nameLetters() {
    const verb = rotationVerb() ?? 'Insert or remove ';
    for (const button of letterButtons)
        button.setAttribute('aria-label', verb + button.textContent);
}

// The letter buttons: a roving focus, and a click that leaves the focus where it was, as the
// window's buttons take none. Then the samples' list, and the letters' way of removing.
function setupLetters() {
    for (let code = 65; code <= 90; ++code) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = 'ItemButton' + String.fromCharCode(code);
        button.textContent = String.fromCharCode(code);
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => pressLetter(code));
        letters.appendChild(button);
        letterButtons.push(button);
    }
    rovingFocus(letters, letterButtons);
    for (const control of [rotate, left, right])
        control.addEventListener('change', nameLetters);
    nameLetters();

    const placeholder = document.createElement('option');
    placeholder.textContent = 'Samples';
    placeholder.value = '';
    samples.appendChild(placeholder);
    for (const sample of kSamples) {
        const option = document.createElement('option');
        option.textContent = sample;
        option.value = sample;
        samples.appendChild(option);
    }

    // A letter's removal of a node with two children takes its predecessor's item (the
    // window's way) or its successor's; the address keeps the choice.
    for (const way of [predecessor, successor])
        way.addEventListener('change', () => {
            if (way.checked)
                writeCommandAddress(false);
        });
}

// Random: the box filled with distinct items in random order, drawn by the core from a seed,
// and built. Each click draws a fresh seed and shows it; Enter in the seed's box (or in the
// number's) builds from the seed shown, so that a teacher can hand one out. The address keeps
// the number and the seed while the box holds what they drew.
export const kSeedLimit = 0xffffffff;

export function randomMost() {
    return state.program === null ? Number(randomCount.max) : state.program._dendrix_random_most();
}

// A number of random items written in digits, or null when it is none the core can draw; the
// same for a seed. The boxes and the address read them alike.
export function randomCountOf(text) {
    const count = /^\d{1,3}$/.test(text) ? Number(text) : NaN;
    return count >= 1 && count <= randomMost() ? count : null;
}
export function seedOf(text) {
    return /^\d{1,10}$/.test(text) && Number(text) <= kSeedLimit ? Number(text) : null;
}

// The number of items asked for, or null (and why, in the messages) when it is none.
function randomCountWanted() {
    const count = randomCountOf(randomCount.value.trim());
    if (count === null)
        messages.textContent = 'Random needs a number of items from 1 to ' + randomMost() + '.';
    return count;
}

// The seed shown, or null when it is none (and why, unless it is empty).
function seedShown() {
    const value = seedBox.value.trim();
    const seed = seedOf(value);
    if (seed !== null)
        return seed;
    if (value !== '')
        messages.textContent = 'A seed is a whole number from 0 to ' + kSeedLimit + '.';
    return null;
}

export function freshSeed() {
    const drawn = new Uint32Array(1);
    crypto.getRandomValues(drawn);
    return drawn[0];
}

// The text of `count` items from `seed` in the box, built; push as for a command.
export function buildRandom(count, seed, push) {
    randomCount.value = String(count);
    seedBox.value = String(seed);
    command(() => {
        state.program._dendrix_random(count, seed);
        state.randomSource = { count, seed, text: itemsText() };
    }, push);
}

// The counts go up to what the core can draw.
export function limitRandom() {
    randomCount.max = String(randomMost());
}

function setupRandom() {
    randomButton.addEventListener('click', () => {
        const count = randomCountWanted();
        if (count !== null)
            buildRandom(count, freshSeed(), true);
    });
    for (const field of [seedBox, randomCount])
        field.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing || event.ctrlKey || event.metaKey || event.altKey)
                return;
            event.preventDefault();
            const count = randomCountWanted();
            if (count === null)
                return;
            const seed = seedShown();
            if (seed !== null)
                buildRandom(count, seed, true);
            else if (seedBox.value.trim() === '')
                buildRandom(count, freshSeed(), true);
        });
}

// On a narrow screen the rows of controls above the picture take turns (see the page's style):
// each of these buttons shows its rows and hides the others', and shows none when pressed again,
// which leaves the most room to the picture. A wide screen shows them all and hides the buttons.
const sectionButtons = [...document.querySelectorAll('#sections button')];
function showSection(name) {
    document.body.dataset.section = name;
    for (const button of sectionButtons)
        button.setAttribute('aria-expanded', String(button.dataset.section === name));
}
function setupSections() {
    for (const button of sectionButtons)
        button.addEventListener('click', () =>
            showSection(button.getAttribute('aria-expanded') === 'true' ? '' : button.dataset.section));
    showSection('tree');
}

// The controls' listeners, and the letter buttons and the samples made.
export function setupControls() {
    setupBuilding();
    setupLetters();
    setupRandom();
    setupSections();
}
