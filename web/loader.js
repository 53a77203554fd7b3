// The program's WebAssembly made ready while the page is still being read. scripts/web.sh puts
// this at the end of the module's script, which comes after the program's text, so that the
// browser inflates and compiles the program while it reads and runs the page's own script.
// The page's start (web/page/main.js) takes the promise of the compiled module from the
// module's factory, so that no other name joins the window's globals.

// The program's bytes, as the page carries them (gzipped, in base64; see scripts/web.sh), made
// its bytes again. The browser's own decoder where it has one; otherwise a plain loop, which
// takes a fortieth of the time Uint8Array.from with a function for each byte takes.
function unpacked(base64) {
    if (typeof Uint8Array.fromBase64 === 'function')
        return Uint8Array.fromBase64(base64);
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        bytes[i] = binary.charCodeAt(i);
    return bytes;
}

// Written into the decompressor itself (a Blob's stream reads its bytes back through the
// browser's own process, which took four times as long as the inflating), and compiled once
// they are all out of it: the browser then reads the whole program on threads of its own,
// where compiling it as the bytes came out read each piece on the page's thread, a tenth of
// the time to the first tree. Whatever fails, the promise says why (the page shows it).
async function compiledProgram() {
    const inflating = new DecompressionStream('gzip');
    const writer = inflating.writable.getWriter();
    writer.write(unpacked(document.getElementById('program').textContent.trim()));
    writer.close();
    return WebAssembly.compile(await new Response(inflating.readable).arrayBuffer());
}

createDendrix.compiled = compiledProgram();
