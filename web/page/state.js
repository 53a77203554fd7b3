// What the page's modules share: one object, so that every value more than one of them reads
// or writes has a single home and each module says by its imports what it works with. What
// only one module keeps stays in that module.

export const state = {
    // The core's program once it has started (main.js); null before, and for good where the
    // browser cannot run it.
    program: null,
    // { count, seed, text } while the box may hold a random text (controls.js): the address
    // then keeps the number and the seed instead of the text.
    randomSource: null,
    // The address the page last wrote or opened (address.js, practice.js), so that its own
    // writes are not taken for the user's moves through the history.
    address: '',
    // The scale of the tree's picture on its canvas now (zoom.js), which the nodes' buttons
    // are laid over by (nodes.js).
    scale: 1,
    // The background of the pictures in the page's scheme, as the painter fills it (picture.js),
    // for the margins round a centred tree (zoom.js).
    pictureFace: 'ButtonFace',
};
