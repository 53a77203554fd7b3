// The page's side of the browser edition's C++: the canvas calls of TWebCanvas and the controls
// TWebPage reads and writes. The page hands its controls over as Module.page (see page/main.js).
//
// Calls are cheap on purpose: numbers only, texts registered once and then named by number, and
// the context's state set only when it changes, since assigning a colour or a font to a 2D
// context parses it anew every time.

mergeInto(LibraryManager.library, {
    // The library's objects are written out as literals; what needs a constructor is made here.
    $DX__postset: 'DX.colors = new Map(); DX.decoder = new TextDecoder(); DX.encoder = new TextEncoder();',
    $DX: {
        surfaces: [],
        fonts: [],
        labels: [],
        colors: null,
        decoder: null,
        encoder: null,

        text: function (pointer, length) {
            return DX.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
        },

        // A text of the page's in UTF-8, in memory the program frees (the callers depend on
        // malloc), its length into length[0]; 0 when there is no memory for it.
        copy: function (text, length) {
            const bytes = DX.encoder.encode(text);
            const pointer = _malloc(bytes.length + 1);
            if (pointer === 0) {
                HEAP32[length >> 2] = 0;
                return 0;
            }
            HEAPU8.set(bytes, pointer);
            HEAP32[length >> 2] = bytes.length;
            return pointer;
        },

        surface: function (handle) {
            let surface = DX.surfaces[handle];
            if (surface === undefined) {
                const ctx = Module['page']['canvas'](handle).getContext('2d');
                surface = DX.surfaces[handle] = {
                    ctx: ctx, fill: '', stroke: '', lineWidth: 1, font: '', scale: 1, layers: null,
                };
            }
            return surface;
        },

        // A label under this many device pixels high (its font's box, ascent to descent) is a
        // smudge: its letters are a pixel or two tall and no student can tell one from another.
        // It and its cell are left out, which at Fit on a tree of hundreds of nodes is most of
        // the canvas calls of a painting.
        legible: 5,

        // Below a third of a device pixel per picture pixel the links are painted first, under
        // every disc, and shapes of one style share one path and one fill or stroke: a canvas
        // call costs the same whatever it paints, and at Fit a large tree is hundreds of them.
        // The order changes only where a link's end meets the rim of the disc it points to,
        // less than a third of a pixel; everywhere else the picture is the same, since a
        // shape joins an earlier one of its style only if nothing painted since covers its
        // cells (DX.place).
        fine: 1 / 3,
        cell: 32,

        // A painting begins (library.js's dx_visible_area): its scale read once from the
        // canvas's transform, and, for a fine one, the layers emptied over the part painted.
        begin: function (surface, left, top, right, bottom) {
            const t = surface.ctx.getTransform();
            surface.scale = Math.hypot(t.a, t.b);
            if (surface.scale >= DX.fine) {
                surface.layers = null;
                return;
            }
            let cell = DX.cell;
            while (Math.ceil((right - left) / cell + 1) * Math.ceil((bottom - top) / cell + 1) > 65536)
                cell *= 2;
            const columns = Math.ceil((right - left) / cell) + 1;
            const rows = Math.ceil((bottom - top) / cell) + 1;
            const layers = surface.layers ?? [{}, {}];
            for (const layer of layers) {
                if (layer.cells === undefined || layer.cells.length < columns * rows)
                    layer.cells = new Int32Array(columns * rows);
                layer.cells.fill(-1, 0, columns * rows);
                layer.batches = [];
                layer.last = new Map();
            }
            surface.layers = layers;
            surface.grid = { left: left, top: top, cell: cell, columns: columns, rows: rows };
        },

        // The batch a shape of `key` inside left..right, top..bottom joins in the layer: the
        // latest of its style if nothing painted after it touches the shape's cells, else a new
        // one at the end. Cells outside the painted part count as its edge's.
        place: function (surface, layer, key, left, top, right, bottom) {
            const g = surface.grid;
            const clamp = (v, n) => (v < 0 ? 0 : v >= n ? n - 1 : v);
            const c0 = clamp(Math.floor((left - g.left) / g.cell), g.columns);
            const c1 = clamp(Math.floor((right - g.left) / g.cell), g.columns);
            const r0 = clamp(Math.floor((top - g.top) / g.cell), g.rows);
            const r1 = clamp(Math.floor((bottom - g.top) / g.cell), g.rows);
            const cells = layer.cells;
            let index = layer.last.get(key);
            if (index !== undefined) {
                for (let r = r0; r <= r1 && index !== undefined; ++r)
                    for (let c = c0; c <= c1; ++c)
                        if (cells[r * g.columns + c] > index) {
                            index = undefined;
                            break;
                        }
            }
            if (index === undefined) {
                index = layer.batches.length;
                layer.batches.push({ key: key, shapes: [] });
                layer.last.set(key, index);
            }
            for (let r = r0; r <= r1; ++r)
                for (let c = c0; c <= c1; ++c)
                    if (cells[r * g.columns + c] < index)
                        cells[r * g.columns + c] = index;
            return layer.batches[index];
        },

        // What the layers hold, painted in order: the links, then the discs.
        flush: function (surface) {
            const layers = surface.layers;
            if (layers === null)
                return;
            const ctx = surface.ctx;
            for (const batch of layers[0].batches) {
                DX.setStroke(surface, batch.pen, batch.width);
                ctx.beginPath();
                const s = batch.shapes;
                for (let i = 0; i < s.length; i += 4) {
                    ctx.moveTo(s[i], s[i + 1]);
                    ctx.lineTo(s[i + 2], s[i + 3]);
                }
                ctx.stroke();
            }
            for (const batch of layers[1].batches) {
                ctx.beginPath();
                const s = batch.shapes;
                // Each disc a path of its own, not joined to the one before by a line.
                for (let i = 0; i < s.length; i += 4) {
                    ctx.moveTo(s[i] + s[i + 2], s[i + 1]);
                    ctx.ellipse(s[i], s[i + 1], s[i + 2], s[i + 3], 0, 0, 2 * Math.PI);
                }
                if (batch.solid) {
                    DX.setFill(surface, batch.brush);
                    ctx.fill();
                }
                DX.setStroke(surface, batch.pen, batch.width);
                ctx.stroke();
            }
            for (const layer of layers) {
                layer.batches = [];
                layer.last.clear();
                if (layer.cells !== undefined)
                    layer.cells.fill(-1);
            }
        },

        // 0x00RRGGBB, or a system colour (flag and index), which the page resolves in its
        // current scheme every time, so that a change of scheme needs no word to this side.
        color: function (value) {
            value >>>= 0;
            if (value & 0x80000000)
                return Module['page']['systemColor'](value & 0xff);
            let css = DX.colors.get(value);
            if (css === undefined) {
                css = '#' + value.toString(16).padStart(6, '0');
                DX.colors.set(value, css);
            }
            return css;
        },

        setFill: function (surface, value) {
            const css = DX.color(value);
            if (surface.fill !== css)
                surface.ctx.fillStyle = surface.fill = css;
        },

        setStroke: function (surface, value, width) {
            const css = DX.color(value);
            if (surface.stroke !== css)
                surface.ctx.strokeStyle = surface.stroke = css;
            if (surface.lineWidth !== width)
                surface.ctx.lineWidth = surface.lineWidth = width;
        },

        setFont: function (surface, css) {
            if (surface.font !== css)
                surface.ctx.font = surface.font = css;
        },

        // The faces the program asks for by name are not on the web; these are the page's own.
        family: function (name) {
            switch (name.toLowerCase()) {
            case 'ms sans serif':
                return 'sans-serif';
            case 'courier new':
                return 'monospace';
            default:
                return '"' + name.replace(/["\\]/g, '') + '", sans-serif';
            }
        },
    },

    dx_font__deps: ['$DX'],
    dx_font: function (handle, name, nameLength, pixels, style, ascentHeight) {
        const css = (style & 2 ? 'italic ' : '') + (style & 1 ? 'bold ' : '') + pixels + 'px ' +
            DX.family(DX.text(name, nameLength));
        const surface = DX.surface(handle);
        DX.setFont(surface, css);
        const metrics = surface.ctx.measureText('');
        const ascent = Math.round(metrics.fontBoundingBoxAscent);
        const height = ascent + Math.round(metrics.fontBoundingBoxDescent);
        HEAP32[ascentHeight >> 2] = ascent;
        HEAP32[(ascentHeight >> 2) + 1] = height;
        DX.fonts.push({
            css: css,
            ascent: ascent,
            height: height,
            underline: (style & 4) !== 0,
            strikeOut: (style & 8) !== 0,
            stroke: Math.max(1, Math.round(pixels / 14)),
        });
        return DX.fonts.length - 1;
    },

    dx_label__deps: ['$DX'],
    dx_label: function (text, length) {
        DX.labels.push(DX.text(text, length));
        return DX.labels.length - 1;
    },

    dx_labels_reset__deps: ['$DX'],
    dx_labels_reset: function () {
        DX.labels.length = 0;
    },

    dx_text_width__deps: ['$DX'],
    dx_text_width: function (handle, font, label) {
        const surface = DX.surface(handle);
        DX.setFont(surface, DX.fonts[font].css);
        return Math.round(surface.ctx.measureText(DX.labels[label]).width);
    },

    // Pixel centres, so that a line one pixel wide covers whole pixels as the desktop's does.
    dx_line__deps: ['$DX'],
    dx_line: function (handle, x1, y1, x2, y2, color, width) {
        const surface = DX.surface(handle);
        const ctx = surface.ctx;
        width = Math.max(1, width);
        const half = (width % 2) / 2;
        if (surface.layers !== null) {
            const batch = DX.place(surface, surface.layers[0], color + ' ' + width, Math.min(x1, x2) - width,
                Math.min(y1, y2) - width, Math.max(x1, x2) + width, Math.max(y1, y2) + width);
            batch.pen = color;
            batch.width = width;
            batch.shapes.push(x1 + half, y1 + half, x2 + half, y2 + half);
            return;
        }
        DX.setStroke(surface, color, width);
        ctx.beginPath();
        ctx.moveTo(x1 + half, y1 + half);
        ctx.lineTo(x2 + half, y2 + half);
        ctx.stroke();
    },

    // The outline's outer edge on the rectangle, so that the right and bottom edges stay
    // outside, as on the desktop.
    dx_ellipse__deps: ['$DX'],
    dx_ellipse: function (handle, x1, y1, x2, y2, pen, penWidth, brush, solid) {
        const surface = DX.surface(handle);
        const ctx = surface.ctx;
        penWidth = Math.max(1, penWidth);
        const rx = Math.max(0, Math.abs(x2 - x1) / 2 - penWidth / 2);
        const ry = Math.max(0, Math.abs(y2 - y1) / 2 - penWidth / 2);
        if (surface.layers !== null) {
            const batch = DX.place(surface, surface.layers[1], pen + ' ' + penWidth + ' ' + (solid ? brush : 'hollow'),
                Math.min(x1, x2) - penWidth, Math.min(y1, y2) - penWidth, Math.max(x1, x2) + penWidth,
                Math.max(y1, y2) + penWidth);
            batch.pen = pen;
            batch.width = penWidth;
            batch.brush = brush;
            batch.solid = solid;
            batch.shapes.push((x1 + x2) / 2, (y1 + y2) / 2, rx, ry);
            return;
        }
        ctx.beginPath();
        ctx.ellipse((x1 + x2) / 2, (y1 + y2) / 2, rx, ry, 0, 0, 2 * Math.PI);
        if (solid) {
            DX.setFill(surface, brush);
            ctx.fill();
        }
        DX.setStroke(surface, pen, penWidth);
        ctx.stroke();
    },

    dx_fill_rect__deps: ['$DX'],
    dx_fill_rect: function (handle, left, top, right, bottom, color) {
        const surface = DX.surface(handle);
        DX.flush(surface);
        DX.setFill(surface, color);
        surface.ctx.fillRect(left, top, right - left, bottom - top);
    },

    dx_text__deps: ['$DX'],
    dx_text: function (handle, x, y, font, label, color, brush, solid, width) {
        const surface = DX.surface(handle);
        const ctx = surface.ctx;
        const f = DX.fonts[font];
        if (f.height * surface.scale < DX.legible)
            return;
        DX.flush(surface);
        if (solid) {
            DX.setFill(surface, brush);
            ctx.fillRect(x, y, width, f.height);
        }
        DX.setFill(surface, color);
        DX.setFont(surface, f.css);
        const baseline = y + f.ascent;
        ctx.fillText(DX.labels[label], x, baseline);
        if (f.underline)
            ctx.fillRect(x, baseline + f.stroke, width, f.stroke);
        if (f.strikeOut)
            ctx.fillRect(x, baseline - Math.round(f.ascent / 3), width, f.stroke);
    },

    // The controls.

    dx_read_text__deps: ['$DX', 'malloc'],
    dx_read_text: function (length) {
        return DX.copy(Module['page']['readText'](), length);
    },

    // The queries' box for x or k.
    dx_read_argument__deps: ['$DX', 'malloc'],
    dx_read_argument: function (length) {
        return DX.copy(Module['page']['readArgument'](), length);
    },

    // The operation of the query button pressed.
    dx_read_operation__deps: ['$DX', 'malloc'],
    dx_read_operation: function (length) {
        return DX.copy(Module['page']['readOperation'](), length);
    },

    // The tree kind chosen, by its name ("avl").
    dx_read_kind__deps: ['$DX', 'malloc'],
    dx_read_kind: function (length) {
        return DX.copy(Module['page']['readKind'](), length);
    },

    dx_write_text__deps: ['$DX'],
    dx_write_text: function (text, length) {
        Module['page']['writeText'](DX.text(text, length));
    },

    // The control is named by its element's id, so that neither side keeps a list of the other's.
    dx_checked: function (id) {
        return Module['page']['checked'](UTF8ToString(id)) ? 1 : 0;
    },

    dx_status__deps: ['$DX'],
    dx_status: function (panel, text, length) {
        Module['page']['setStatus'](panel, DX.text(text, length));
    },

    dx_report_error__deps: ['$DX'],
    dx_report_error: function (text, length) {
        Module['page']['reportError'](DX.text(text, length));
    },

    dx_clear_messages: function () {
        Module['page']['clearMessages']();
    },

    // The canvas made at least the picture's size and at least its area's, in CSS pixels; its
    // size then goes to size[0] and size[1].
    // A canvas given a new size starts again from the context's defaults, and so does the
    // state kept here.
    dx_fit_surface__deps: ['$DX'],
    dx_fit_surface: function (handle, width, height, size) {
        const fitted = Module['page']['fitSurface'](handle, width, height);
        if (fitted[2]) {
            const surface = DX.surface(handle);
            surface.fill = surface.stroke = surface.font = '';
            surface.lineWidth = 1;
        }
        HEAP32[size >> 2] = fitted[0];
        HEAP32[(size >> 2) + 1] = fitted[1];
    },

    // A picture measured as it was painted, on a canvas fitted for another size: 1 when the
    // canvas must be fitted for this one and painted again.
    dx_picture_extent: function (handle, width, height) {
        return Module['page']['pictureExtent'](handle, width, height) ? 1 : 0;
    },

    // The part of the canvas worth painting, left, top, right, bottom, into rect[0..3] (which
    // hold the whole canvas on the way in), and into rect[4] the least font height legible at
    // the painting's scale, so that the program does not send the labels dx_text would leave
    // out: at Fit on a tree of hundreds of nodes, most of a painting's calls.
    // A painting starts with this call and ends with dx_painted.
    dx_visible_area__deps: ['$DX'],
    dx_visible_area: function (handle, rect) {
        const area = Module['page']['visibleArea'](handle);
        if (area !== null)
            for (let i = 0; i < 4; ++i)
                HEAP32[(rect >> 2) + i] = area[i];
        const at = rect >> 2;
        const surface = DX.surface(handle);
        DX.begin(surface, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
        // The least h with h * scale >= legible, as dx_text tests it; none for a canvas
        // scaled to nothing.
        const scale = surface.scale;
        let least = scale > 0 ? Math.ceil(DX.legible / scale) : 0x3fffffff;
        if (least < 0x3fffffff) {
            if (least > 0 && (least - 1) * scale >= DX.legible)
                --least;
            if (least * scale < DX.legible)
                ++least;
        }
        HEAP32[at + 4] = least;
    },

    dx_painted__deps: ['$DX'],
    dx_painted: function (handle) {
        DX.flush(DX.surface(handle));
    },

    // The steps panel and the side-by-side view.
    // query: 1 when the lesson is a query's, whose last frame tells its answer.
    dx_lesson_code__deps: ['$DX'],
    dx_lesson_code: function (title, titleLength, code, codeLength, query) {
        Module['page']['lessonCode'](DX.text(title, titleLength), DX.text(code, codeLength), query !== 0);
    },

    dx_lesson_extent: function (width, height) {
        Module['page']['lessonExtent'](width, height);
    },

    dx_lesson_frame__deps: ['$DX'],
    dx_lesson_frame: function (sentence, length, line, frame, frames) {
        Module['page']['lessonFrame'](DX.text(sentence, length), line, frame, frames);
    },

    // A traversal's output so far and the nodes waiting, each with its name; no names for a
    // lesson that is not a traversal's.
    dx_lesson_traversal__deps: ['$DX'],
    dx_lesson_traversal: function (outputName, outputNameLength, output, outputLength, waitingName,
        waitingNameLength, waiting, waitingLength) {
        Module['page']['lessonTraversal'](DX.text(outputName, outputNameLength), DX.text(output, outputLength),
            DX.text(waitingName, waitingNameLength), DX.text(waiting, waitingLength));
    },

    // A pane of the side-by-side view, titled with its kind of tree's label.
    dx_compare__deps: ['$DX'],
    dx_compare: function (pane, label, labelLength, height, size, error, length) {
        Module['page']['compared'](pane, DX.text(label, labelLength), height, size, DX.text(error, length));
    },

    // Which the side-by-side view shows (groups: 1 for the 2-3-4 tree a red-black tree stands
    // for, 0 for the trees of every kind), and how many nodes the 2-3-4 tree has and its height.
    dx_compare_view: function (groups) {
        Module['page']['compareView'](groups !== 0);
    },

    dx_compare_groups: function (nodes, height) {
        Module['page']['comparedGroups'](nodes, height);
    },

    // The chart of the heights, an SVG document in UTF-8.
    dx_height_chart__deps: ['$DX'],
    dx_height_chart: function (svg, length) {
        Module['page']['heightChart'](DX.text(svg, length));
    },

    // Practice. The address's words for a set, in TExerciseWords' order: kinds, tree, size,
    // count, seed, removal.
    dx_practice_word__deps: ['$DX', 'malloc'],
    dx_practice_word: function (which, length) {
        return DX.copy(Module['page']['practiceWord'](which), length);
    },

    // A response as ReadResponse reads it ("nodes D G K").
    dx_practice_response__deps: ['$DX', 'malloc'],
    dx_practice_response: function (length) {
        return DX.copy(Module['page']['practiceResponse'](), length);
    },

    // The items to paint in focus, one character each.
    dx_practice_marks__deps: ['$DX', 'malloc'],
    dx_practice_marks: function (length) {
        return DX.copy(Module['page']['practiceMarks'](), length);
    },

    dx_practice_set__deps: ['$DX'],
    dx_practice_set: function (json, length) {
        Module['page']['practiceSet'](DX.text(json, length));
    },

    // The feedback as JSON, or why the response could not be read (then no JSON).
    dx_practice_feedback__deps: ['$DX'],
    dx_practice_feedback: function (json, jsonLength, error, errorLength) {
        Module['page']['practiceFeedback'](DX.text(json, jsonLength), DX.text(error, errorLength));
    },

    // Where the painter put the nodes and the empty places, and each node's parent.
    dx_practice_layout__deps: ['$DX'],
    dx_practice_layout: function (layout, layoutLength) {
        Module['page']['practiceLayout'](DX.text(layout, layoutLength));
    },

    // The tree's own canvas painted anew, with what its kind calls the tree and the number below
    // each node, and whether its discs are in their colours; and, when the page asks, where its
    // nodes stand and their names.
    dx_tree_painted__deps: ['$DX'],
    dx_tree_painted: function (noun, nounLength, below, belowLength, coloured) {
        Module['page']['treePainted'](DX.text(noun, nounLength), DX.text(below, belowLength), coloured !== 0);
    },

    // The colours of the pictures that the page draws over them: the face, the lines, the
    // highlight and the keyboard's cursor.
    dx_picture_colours__deps: ['$DX'],
    dx_picture_colours: function (face, line, highlight, cursor) {
        Module['page']['pictureColours'](DX.color(face), DX.color(line), DX.color(highlight), DX.color(cursor));
    },

    dx_tree_layout__deps: ['$DX'],
    dx_tree_layout: function (layout, layoutLength, names, namesLength) {
        Module['page']['treeLayout'](DX.text(layout, layoutLength), DX.text(names, namesLength));
    },

    dx_practice_frame__deps: ['$DX'],
    dx_practice_frame: function (sentence, length, line, frame, frames) {
        Module['page']['practiceFrame'](DX.text(sentence, length), line, frame, frames);
    },
});
