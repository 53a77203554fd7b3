// The page's start. scripts/web.sh puts the page's scripts (controls.js, queries.js,
// picture.js, zoom.js, nodes.js, steps.js, address.js, practice.js, then this) in that order into one function of one inline
// script, so that they share its names and nothing reaches the window's globals. This hands
// the core the face it reads and writes (see library.js), starts the program and opens the
// address.

let program = null;

function $(id) {
    return document.getElementById(id);
}

const messages = $('mmoMessages');
const panels = [$('barStatusPanel0'), $('barStatusPanel1'), $('barStatusPanel2')];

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

// The program's WebAssembly, as the page carries it (gzipped, in base64; see scripts/web.sh),
// made its bytes again. The browser's own decoder where it has one; otherwise a plain loop,
// which takes a fortieth of the time Uint8Array.from with a function for each byte takes.
function unpacked(base64) {
    if (typeof Uint8Array.fromBase64 === 'function')
        return Uint8Array.fromBase64(base64);
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        bytes[i] = binary.charCodeAt(i);
    return bytes;
}

async function programBytes() {
    const packed = unpacked($('program').textContent.trim());
    const inflated = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(inflated).arrayBuffer());
}

// The program compiles from the bytes it is handed and is ready once it has run.
programBytes().then((bytes) => createDendrix({ page: face, wasmBinary: bytes }).ready).then(
    (module) => {
        program = module;
        program._dendrix_start(0, kPracticeCanvas);
        limitRandom();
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
