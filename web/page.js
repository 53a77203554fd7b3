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
    const letters = $('letters');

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

    // What the core reads and writes of the controls (see library.js).
    const controlsFace = {
        readText: itemsText,
        writeText: showText,
        checked: (which) => [plainKind, rotate, left][which].checked,
    };

    // Every command runs the core's, the steps panel follows it, and then the address is written
    // (push: a new entry in the browser's history; false: the entry replaced; none: left); the
    // last error stays in view until the next command.
    function command(run, push) {
        if (program === null)
            return;
        messages.textContent = '';
        pause();
        const applied = program._dendrix_applied();
        run();
        followHistory(applied);
        if (push !== undefined)
            writeCommandAddress(push);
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
        typedAddress();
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

    const surface = $('sboxTree');
    const canvas = $('pboxTree');
    const compareBox = $('chkCompare');
    const comparePanel = $('pnlCompare');
    const paneCanvases = [$('pboxPlain'), $('pboxAvl')];
    const canvases = [canvas, ...paneCanvases];
    const areas = [surface, ...paneCanvases.map((pane) => pane.parentElement)];

    const paintedAreas = [null, null, null];
    let buttonFace = null;
    // True only while a move of the steps panel's is painted (see whileStepping).
    let stepping = false;

    // Runs a move of the steps panel's: meanwhile the tree's canvas only grows (see fitSurface).
    function whileStepping(move) {
        stepping = true;
        try {
            return move();
        } finally {
            stepping = false;
        }
    }

    // What the core asks of the pictures and reports about them (see library.js).
    const pictureFace = {
        canvas: (handle) => canvases[handle],
        // The one system colour the program paints with is the button face (Graphics.h).
        systemColor: (index) => {
            if (index !== 1)
                return 'CanvasText';
            if (buttonFace === null)
                buttonFace = getComputedStyle($('buttonFace')).backgroundColor;
            return buttonFace;
        },
        // At least the picture's size and at least the area's, so the whole tree can be
        // scrolled to and the background fills what the tree leaves.
        fitSurface: (handle, width, height) => {
            const canvas = canvases[handle];
            let cssWidth = Math.max(width, areas[handle].clientWidth);
            let cssHeight = Math.max(height, areas[handle].clientHeight);
            // A canvas given a new size is made anew, which for a tree of hundreds of nodes
            // costs more than painting it: while the panel steps, the canvas only grows, and
            // by a quarter more than asked. A command fits it to its tree again.
            if (handle === 0 && stepping) {
                const [shownWidth, shownHeight] = [parseFloat(canvas.style.width), parseFloat(canvas.style.height)];
                if (shownWidth >= cssWidth && shownHeight >= cssHeight) {
                    cssWidth = shownWidth;
                    cssHeight = shownHeight;
                } else {
                    cssWidth = Math.max(cssWidth, shownWidth || 0, Math.ceil(width * 1.25));
                    cssHeight = Math.max(cssHeight, shownHeight || 0, Math.ceil(height * 1.25));
                }
            }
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
        // What can be seen of the canvas and half an area more on every side, so that scrolling
        // a little shows what was painted; scrolling further paints again (see the areas'
        // scroll handler).
        visibleArea: (handle) => {
            // Tools that read the whole canvas (the tests' probes) ask for all of it.
            if (window.dendrixPaintEverything === true)
                return null;
            const area = areas[handle];
            const marginX = Math.ceil(area.clientWidth / 2);
            const marginY = Math.ceil(area.clientHeight / 2);
            const painted = [
                area.scrollLeft - marginX,
                area.scrollTop - marginY,
                area.scrollLeft + area.clientWidth + marginX,
                area.scrollTop + area.clientHeight + marginY,
            ];
            paintedAreas[handle] = painted;
            return painted;
        },
        compared: (pane, height, size, error) => {
            const kinds = ['BST', 'AVL Tree'];
            $('compareTitle' + pane).textContent =
                kinds[pane] + ': Height ' + height + ', Size ' + size + (error === '' ? '' : ' \u2014 ' + error);
        },
    };

    // The picture drawn again as it stands: the frame the steps panel shows, or the tree between
    // operations (the core knows which).
    function repaint(withPanes = true) {
        program._dendrix_player_show();
        if (withPanes)
            refreshCompare();
    }

    // Side by side: the text as both kinds, rebuilt after every command while it is shown.
    function refreshCompare() {
        comparePanel.hidden = !compareBox.checked;
        if (compareBox.checked && program !== null)
            program._dendrix_compare(1, 2);
    }
    compareBox.addEventListener('change', refreshCompare);

    // Scrolled beyond what was painted, an area is painted again, once per frame at most.
    const scrollRepaints = [0, 0, 0];
    for (const [handle, area] of areas.entries())
        area.addEventListener('scroll', () => {
            const painted = paintedAreas[handle];
            const seen = painted !== null && area.scrollLeft >= painted[0] && area.scrollTop >= painted[1] &&
                area.scrollLeft + area.clientWidth <= painted[2] && area.scrollTop + area.clientHeight <= painted[3];
            if (program === null || seen || scrollRepaints[handle] !== 0)
                return;
            scrollRepaints[handle] = requestAnimationFrame(() => {
                scrollRepaints[handle] = 0;
                if (handle === 0)
                    whileStepping(() => repaint(false));
                else
                    refreshCompare();
            });
        });

    // The picture is drawn again when its area changes size or the colour scheme changes.
    let areaSize = '';
    const measureArea = () => surface.clientWidth + 'x' + surface.clientHeight;
    // The size the program's first picture was drawn for.
    function rememberArea() {
        areaSize = measureArea();
    }
    new ResizeObserver(() => {
        const size = measureArea();
        if (program !== null && size !== areaSize) {
            areaSize = size;
            repaint();
        }
    }).observe(surface);
    window.matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => {
        buttonFace = null;
        if (program !== null)
            repaint();
    });

    const steps = $('pnlSteps');
    const playSteps = $('chkPlaySteps');
    const playButton = $('btnPlay');

    const kSpeeds = [1600, 1000, 600, 350, 200, 100]; // milliseconds a step is shown
    let speed = 2;
    let timer = 0;

    const lessonPanel = {
        title: $('lessonTitle'),
        progress: $('lessonProgress'),
        listing: $('lessonCode'),
        sentence: $('lessonSentence'),
        shownCode: null,
        code(title, code) {
            this.title.textContent = title === '' ? 'No operation yet' : title;
            this.sentence.textContent = '';
            this.progress.textContent = '';
            // Operations of one kind share their pseudocode: it is written again only when it
            // changes.
            if (code === this.shownCode)
                return;
            this.shownCode = code;
            this.listing.replaceChildren(
                ...(code === '' ? [] : code.split('\n')).map((line) => {
                    const item = document.createElement('li');
                    item.textContent = line;
                    return item;
                })
            );
        },
        frame(sentence, line, frame, frames) {
            this.sentence.textContent = sentence;
            this.progress.textContent = frame === 0 ? 'Before its first step' : 'Step ' + frame + ' of ' + frames;
            for (const [i, item] of [...this.listing.children].entries()) {
                item.classList.toggle('lit', i === line);
                if (i === line)
                    item.setAttribute('aria-current', 'step');
                else
                    item.removeAttribute('aria-current');
            }
        },
    };

    // What the core sends to the panel (see library.js).
    const stepsFace = {
        lessonCode: (title, code) => lessonPanel.code(title, code),
        lessonFrame: (sentence, line, frame, frames) => lessonPanel.frame(sentence, line, frame, frames),
    };

    // The player's moves (see main.cpp): each answers 0 when there was nowhere to go, 1 for
    // another frame, 2 when the tree became that of another point in the history.
    const moves = {
        forward: () => program._dendrix_player_forward(),
        back: () => program._dendrix_player_back(),
        start: () => program._dendrix_player_start(),
        end: () => program._dendrix_player_end(),
        undo: () => program._dendrix_player_undo(),
        redo: () => program._dendrix_player_redo(),
        rewind: () => program._dendrix_player_rewind(),
    };

    // One move, true when it went somewhere. The address and the side-by-side view follow the
    // tree, so they change only when it does.
    function move(which) {
        const moved = whileStepping(which);
        if (moved === 2) {
            writeAddress(false);
            refreshCompare();
        }
        updateControls();
        return moved !== 0;
    }

    // After a command: playing, the panel starts at the first of its operations; otherwise it
    // shows the end of the last, which the command has drawn.
    function followHistory(appliedBefore) {
        const played = program._dendrix_player_follow(appliedBefore, playSteps.checked ? 1 : 0) !== 0;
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

    function pause() {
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

    function updateControls() {
        const playing = timer !== 0;
        if (playButton.textContent !== (playing ? 'Pause' : 'Play'))
            playButton.textContent = playing ? 'Pause' : 'Play';
        playButton.setAttribute('aria-pressed', playing ? 'true' : 'false');
        $('btnUndo').disabled = program === null || program._dendrix_player_can_undo() === 0;
        $('btnRedo').disabled = program === null || program._dendrix_player_can_redo() === 0;
        $('btnRecompute').disabled = program === null || !program._dendrix_is_avl();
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
        btnRecompute: () => command(() => program._dendrix_recompute(), false),
    };
    for (const [id, action] of Object.entries(controlsFor))
        $(id).addEventListener('click', () => {
            if (program !== null)
                action();
        });

    // The steps' keys, where no control needs them for itself: on the picture and in the panel.
    function lessonKey(event) {
        if (program === null || event.altKey || event.metaKey || event.isComposing)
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
    surface.addEventListener('keydown', lessonKey);
    steps.addEventListener('keydown', lessonKey);

    const kKinds = ['bst', 'avl'];
    // Typing writes the address at most this often: browsers refuse (and complain about) a page
    // that changes its history entry hundreds of times in a few seconds, as a held-down key can.
    const kTypingAddressDelay = 250;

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

    // A command ends a run of typing.
    function writeCommandAddress(push) {
        typing = false;
        writeAddress(push);
    }

    // A keystroke in the box: the first of a run makes an entry, the rest replace it.
    function typedAddress() {
        if (!typing) {
            typing = true;
            writeAddress(true);
        } else if (typingTimer === 0) {
            typingTimer = setTimeout(() => writeAddress(false), kTypingAddressDelay);
        }
    }

    function endTypedAddress() {
        if (typing) {
            typing = false;
            writeAddress(false);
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

    let program = null;

    function $(id) {
        return document.getElementById(id);
    }

    const messages = $('mmoMessages');
    const panels = [$('barStatusPanel0'), $('barStatusPanel1'), $('barStatusPanel2')];

    const face = {
        ...controlsFace,
        ...pictureFace,
        ...stepsFace,
        setStatus: (panel, text) => {
            panels[panel].textContent = text;
        },
        reportError: (text) => {
            messages.textContent = text;
        },
        clearMessages: () => {
            messages.textContent = '';
        },
    };

    // The program compiles as it is made (see scripts/web.sh) and is ready once it has run.
    new Promise((resolve) => resolve(createDendrix({ page: face }).ready)).then(
        (module) => {
            program = module;
            program._dendrix_start(0);
            // For measuring tools: the benchmark (web/bench) paints its floor through it.
            window.dendrixProgram = program;
            rememberArea();
            openAddress();
            updateControls();
            performance.mark('dendrix-first-tree');
            document.body.dataset.ready = 'true';
            box.focus();
        },
        (error) => {
            messages.textContent = 'This browser cannot run Dendrix: ' + error;
        }
    );
})();
