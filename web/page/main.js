// The page's start, and the one entry of the page's script: scripts/web.sh bundles this module
// and every module it imports (with esbuild, pinned in web/package-lock.json) into one inline
// script, in which nothing reaches the window's globals but what is put there on purpose. This
// sets up each module's controls, hands the core the face it reads and writes (see library.js),
// starts the program and opens the address.

import { openAddress, setupAddress } from './address.js';
import { box, controlsFace, limitRandom, setupControls } from './controls.js';
import { $, messages } from './dom.js';
import { setupMessages } from './messages.js';
import { nodesFace, setupNodes } from './nodes.js';
import { followScheme, kPracticeCanvas, pictureFace, rememberArea, setupPicture } from './picture.js';
import { practiceFace, setupPractice } from './practice.js';
import { queriesFace, setupQueries } from './queries.js';
import { state } from './state.js';
import { setupSteps, stepsFace, updateControls } from './steps.js';
import { setupZoom } from './zoom.js';

const panels = [$('barStatusPanel0'), $('barStatusPanel1'), $('barStatusPanel2')];

// The program, being compiled since the page's text was read (see web/loader.js); the page's
// own start runs meanwhile.
const compiled = createDendrix.compiled;

// In this order, which decides the order of listeners on the same element: on the picture, the
// zoom's keys come before the steps' (and stop Shift with an arrow, which pans, from stepping
// too), and a drag's click is swallowed before a node's click sees it; the letter buttons are
// named before the nodes' cursor when the rotation's controls change.
setupControls();
setupQueries();
setupPicture();
setupZoom();
setupNodes();
setupSteps();
setupAddress();
setupPractice();
setupMessages();

const face = {
    ...controlsFace,
    ...queriesFace,
    ...pictureFace,
    ...nodesFace,
    ...stepsFace,
    ...practiceFace,
    // Written only when it changes: the picture is painted again for every frame of a pan.
    setStatus: (panel, text) => {
        if (panels[panel].textContent !== text)
            panels[panel].textContent = text;
    },
    reportError: (text) => {
        messages.textContent = text;
    },
    clearMessages: () => {
        messages.textContent = '';
    },
};

// The program is made from the module compiled above and is ready once it has run. Its
// module's factory is the page's script before this one (see web/dendrix.html).
const instantiate = (module) => (imports, made) => {
    const instance = new WebAssembly.Instance(module, imports);
    made(instance, module);
    return instance.exports;
};
compiled.then((module) => createDendrix({ page: face, instantiateWasm: instantiate(module) }).ready).then(
    (module) => {
        state.program = module;
        state.program._dendrix_start(0, kPracticeCanvas);
        followScheme();
        limitRandom();
        // For measuring tools: the benchmark (web/bench) paints its floor through it.
        window.dendrixProgram = state.program;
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
