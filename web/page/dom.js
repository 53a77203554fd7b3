// The page's elements as every module finds them: by id, and the messages' box, which any
// command may write its error into.

export function $(id) {
    return document.getElementById(id);
}

export const messages = $('mmoMessages');

// A canvas made cssWidth x cssHeight on the page with a pixel for every device pixel, so that
// it stays sharp; true when its size changed (which clears it).
export function sizeCanvas(canvas, cssWidth, cssHeight, ratio) {
    const pixelWidth = Math.max(1, Math.round(cssWidth * ratio));
    const pixelHeight = Math.max(1, Math.round(cssHeight * ratio));
    if (canvas.width === pixelWidth && canvas.height === pixelHeight)
        return false;
    canvas.width = pixelWidth;
    canvas.height = pixelHeight;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    return true;
}
