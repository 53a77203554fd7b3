// The page's elements as every module finds them: by id, and the messages' box, which any
// command may write its error into.

export function $(id) {
    return document.getElementById(id);
}

export const messages = $('mmoMessages');
