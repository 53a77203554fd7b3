// The page around the program: its controls, the address that holds their state, and the
// commands they give. Every command is the core's own (Build, Clear, a letter button; see
// core/DendrixCore.h); this script knows no rule of a tree and only says which command the user
// gave and what the controls hold.
'use strict';

(function () {
    const kSamples = [
        'DIGPENSTUOCHLY',
        'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
        'ACEGIKMOQSUWYBDFHJLNPRTVXZ',
        'abcdefghijklmnopqrstuvwxyz',
        'acegikmoqsuwybdfhjlnprtvxz',
        '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz',
    ];
    const kKinds = ['bst', 'avl'];
    // Typing writes the address at most this often: browsers refuse (and complain about) a page
    // that changes its history entry hundreds of times in a few seconds, as a held-down key can.
    const kTypingAddressDelay = 250;

    const $ = (id) => document.getElementById(id);
    const box = $('lstExpressions');
    const samples = $('lstSamples');
    const autoBuild = $('chkAutoBuild');
    const plainKind = $('radBST');
    const avlKind = $('radAVL');
    const rotate = $('chkRotate');
    const left = $('radLeft');
    const right = $('radRight');
    const buildButton = $('btnBuildTree');
    const clearButton = $('btnSimplify');
    const surface = $('sboxTree');
    const canvas = $('pboxTree');
    const messages = $('mmoMessages');
    const panels = [$('barStatusPanel0'), $('barStatusPanel1'), $('barStatusPanel2')];
    const letters = $('letters');

    let program = null;

    // A one-line text box drops line breaks and shows the other control characters as nothing.
    // In the box each control character stands as its control picture (U+2400 to U+241F, U+2421
    // for DEL), so that every byte value can be an item and be seen, as in the window.
    const controls = /[\u0000-\u001f\u007f]/g;
    const pictures = /[\u2400-\u241f\u2421]/g;
    const shown = (text) =>
        text.replace(controls, (c) => String.fromCharCode(c === '\u007f' ? 0x2421 : 0x2400 + c.charCodeAt(0)));
    const meant = (text) =>
        text.replace(pictures, (c) => String.fromCharCode(c === '\u2421' ? 0x7f : c.charCodeAt(0) - 0x2400));

    function itemsText() {
        return meant(box.value);
    }

    // The list shows the sample the box holds, if it holds one, so that Up and Down and the
    // list's own keys step on from there.
    function showText(text) {
        box.value = shown(text);
        showSample();
    }

    function showSample() {
        const index = kSamples.indexOf(itemsText());
        samples.selectedIndex = index + 1;
    }

    // What the core reads and writes, asks for and reports (see library.js).
    let buttonFace = null;
    const face = {
        canvas: () => canvas,
        // The one system colour the program paints with is the button face (Graphics.h).
        systemColor: (index) => {
            if (index !== 1)
                return 'CanvasText';
            if (buttonFace === null)
                buttonFace = getComputedStyle($('buttonFace')).backgroundColor;
            return buttonFace;
        },
        readText: itemsText,
        writeText: showText,
        checked: (which) => [plainKind, rotate, left][which].checked,
        setStatus: (panel, text) => {
            panels[panel].textContent = text;
        },
        reportError: (text) => {
            messages.textContent = text;
        },
        clearMessages: () => {
            messages.textContent = '';
        },
        // At least the picture's size and at least the area's, so the whole tree can be
        // scrolled to and the background fills what the tree leaves.
        fitSurface: (handle, width, height) => {
            const cssWidth = Math.max(width, surface.clientWidth);
            const cssHeight = Math.max(height, surface.clientHeight);
            const ratio = window.devicePixelRatio || 1;
            const pixelWidth = Math.round(cssWidth * ratio);
            const pixelHeight = Math.round(cssHeight * ratio);
            if (canvas.width === pixelWidth && canvas.height === pixelHeight)
                return [cssWidth, cssHeight, false];
            canvas.width = pixelWidth;
            canvas.height = pixelHeight;
            canvas.style.width = cssWidth + 'px';
            canvas.style.height = cssHeight + 'px';
            canvas.getContext('2d').setTransform(ratio, 0, 0, ratio, 0, 0);
            return [cssWidth, cssHeight, true];
        },
    };

    // The address: #kind=avl&text=DIGPENSTUOCHLY, as a form would encode it.

    let typing = false; // a run of keystrokes makes one entry in the history
    let typingTimer = 0;
    let current = ''; // the address the page last wrote or opened

    function stateAddress() {
        const params = new URLSearchParams();
        params.set('kind', avlKind.checked ? 'avl' : 'bst');
        params.set('text', itemsText());
        return '#' + params.toString();
    }

    function writeAddress(push) {
        clearTimeout(typingTimer);
        typingTimer = 0;
        const address = stateAddress();
        if (address === location.hash) {
            current = address;
            return;
        }
        try {
            if (push)
                history.pushState(null, '', address);
            else
                history.replaceState(null, '', address);
            current = address;
        } catch (e) {
            // An address longer than the browser takes: the page goes on without it.
        }
    }

    // The state an address asks for, or the default state and why when it is malformed.
    // Parameters the page does not know are left alone.
    function readAddress(hash) {
        const query = hash.replace(/^#/, '');
        const wanted = { kind: 'bst', text: kSamples[0], problem: '' };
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
        const kind = params.get('kind');
        if (kind !== null && !kKinds.includes(kind)) {
            wanted.problem = 'The address names an unknown tree kind "' + kind.slice(0, 20) +
                '" (bst or avl)';
            return wanted;
        }
        if (kind !== null)
            wanted.kind = kind;
        if (params.has('text'))
            wanted.text = params.get('text');
        return wanted;
    }

    // Opening an address sets the controls it names and builds; a malformed one opens the
    // default tree and says why until the next command.
    function openAddress() {
        const wanted = readAddress(location.hash);
        showText(wanted.text);
        (wanted.kind === 'avl' ? avlKind : plainKind).checked = true;
        typing = false;
        command(() => program._dendrix_build());
        if (wanted.problem !== '')
            messages.textContent = wanted.problem + '; showing the default tree.';
        writeAddress(false);
    }

    // Every command runs the core's, then writes the address; the last error stays in view
    // until the next command.
    function command(run, push) {
        if (program === null)
            return;
        messages.textContent = '';
        run();
        if (push !== undefined) {
            typing = false;
            writeAddress(push);
        }
    }

    const build = () => command(() => program._dendrix_build(), true);

    function chooseSample(index) {
        if (index < 0 || index >= kSamples.length)
            return;
        showText(kSamples[index]);
        build();
    }

    buildButton.addEventListener('click', build);
    clearButton.addEventListener('click', () => command(() => program._dendrix_clear(), true));
    for (const kind of [plainKind, avlKind])
        kind.addEventListener('change', () => {
            if (kind.checked)
                build();
        });

    box.addEventListener('input', () => {
        showSample();
        if (autoBuild.checked)
            command(() => program._dendrix_build());
        if (!typing) {
            typing = true;
            writeAddress(true);
        } else if (typingTimer === 0) {
            typingTimer = setTimeout(() => writeAddress(false), kTypingAddressDelay);
        }
    });
    // A paste holding control characters would lose its line breaks to the box: it goes in with
    // their pictures instead, as one edit, like any paste.
    box.addEventListener('paste', (event) => {
        const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
        if (!/[\u0000-\u001f\u007f]/.test(text))
            return;
        event.preventDefault();
        document.execCommand('insertText', false, shown(text));
    });
    box.addEventListener('blur', () => {
        if (typing) {
            typing = false;
            writeAddress(false);
        }
    });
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
            if (event.key === 'F1' || event.key === 'F2') {
                event.preventDefault();
                (event.key === 'F1' ? buildButton : clearButton).click();
            }
        },
        true
    );

    // The letter buttons: a roving focus, so that the row is one stop for the Tab key, and a
    // click that leaves the focus where it was, as the window's buttons take none.
    const letterButtons = [];
    for (let code = 65; code <= 90; ++code) {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = 'ItemButton' + String.fromCharCode(code);
        button.textContent = String.fromCharCode(code);
        button.tabIndex = code === 65 ? 0 : -1;
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => command(() => program._dendrix_letter(code), true));
        letters.appendChild(button);
        letterButtons.push(button);
    }
    letters.addEventListener('keydown', (event) => {
        const at = letterButtons.indexOf(event.target);
        if (at < 0)
            return;
        const to = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: letterButtons.length - 1 }[event.key];
        if (to === undefined)
            return;
        event.preventDefault();
        const next = letterButtons[(to + letterButtons.length) % letterButtons.length];
        letterButtons[at].tabIndex = -1;
        next.tabIndex = 0;
        next.focus();
    });
    function nameLetters() {
        const verb = rotate.checked ? (left.checked ? 'Rotate left at ' : 'Rotate right at ') : 'Insert or remove ';
        for (const button of letterButtons)
            button.setAttribute('aria-label', verb + button.textContent);
    }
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

    window.addEventListener('popstate', () => {
        if (location.hash !== current)
            openAddress();
    });
    window.addEventListener('hashchange', () => {
        if (location.hash !== current)
            openAddress();
    });
    window.addEventListener('pagehide', () => {
        if (typingTimer !== 0)
            writeAddress(false);
    });

    // The picture is drawn again when its area changes size or the colour scheme changes.
    let area = '';
    new ResizeObserver(() => {
        const size = surface.clientWidth + 'x' + surface.clientHeight;
        if (program !== null && size !== area) {
            area = size;
            program._dendrix_refresh();
        }
    }).observe(surface);
    window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => {
        buttonFace = null;
        if (program !== null)
            program._dendrix_refresh();
    });

    // The program compiles as it is made (see scripts/web.sh) and is ready once it has run.
    new Promise((resolve) => resolve(createDendrix({ page: face }).ready)).then(
        (module) => {
            program = module;
            program._dendrix_start(0);
            // For measuring tools: the benchmark (web/bench) paints its floor through it.
            window.dendrixProgram = program;
            area = surface.clientWidth + 'x' + surface.clientHeight;
            openAddress();
            performance.mark('dendrix-first-tree');
            document.body.dataset.ready = 'true';
            box.focus();
        },
        (error) => {
            messages.textContent = 'This browser cannot run Dendrix: ' + error;
        }
    );
})();
