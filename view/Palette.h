// The colours the painters draw a picture with, one row per colour scheme a face shows. The
// window and dendrix-render draw with the window's row, the colours they always had, on the
// desktop's button face; the page picks the light or the dark row as the browser's scheme says,
// each chosen so that every label reads at a contrast of at least 4.5 to 1 against what it
// stands on (the face, a disc, a box).
#pragma once

#include "Graphics.h"

struct TPalette {
    TColor face;           // the background, and the cell behind every label drawn on it
    TColor line;           // edges, and the outline of every disc
    TColor disc;           // a node's disc, and a black red-black node's
    TColor item;           // the item on a disc
    TColor size;           // the subtree size above a node
    TColor balance;        // the balance factor below it
    TColor stale;          // a stale balance factor, and what a broken colouring breaks
    TColor highlight;      // the step's node (its disc or its box) and the search path's ring
    TColor highlight_item; // the item on the step's disc or box
    TColor red_node;       // a red node's disc, and a red node's item in a 2-3-4 box
    TColor black_height;   // a red-black node's black height
    TColor box;            // a 2-3-4 box
    TColor box_ink;        // a 2-3-4 box's outline and its black nodes' items
    TColor cursor;         // the ring a face draws round the node or place its keyboard is on
};

inline constexpr TPalette kWindowPalette {
    .face = clBtnFace,
    .line = clBlack,
    .disc = clBlack,
    .item = clWhite,
    .size = clBlue,
    .balance = clRed,
    .stale = 0x8E24AAu,
    .highlight = 0xD35400u,
    .highlight_item = clWhite,
    .red_node = 0xC62828u,
    .black_height = 0x37474Fu,
    .box = clWhite,
    .box_ink = clBlack,
    .cursor = clBlue,
};

// The window's colours but for the two that read too faintly on a light grey: the balance red
// (3.5 to 1 there) and the highlight orange, both darkened within their hues.
inline constexpr TPalette kLightPalette {
    .face = 0xF0F0F0u,
    .line = clBlack,
    .disc = clBlack,
    .item = clWhite,
    .size = clBlue,
    .balance = 0xC00000u,
    .stale = 0x8E24AAu,
    .highlight = 0xA84300u,
    .highlight_item = clWhite,
    .red_node = 0xC62828u,
    .black_height = 0x37474Fu,
    .box = clWhite,
    .box_ink = clBlack,
    .cursor = 0x005FCCu,
};

// A dark face of its own: no blue or red dark enough to read on a mid grey is still light
// enough to read on black, so the labels turn light and the lines with them. The discs and the
// boxes keep their colours, which carry their items' contrast; the step's disc, a light orange
// now, takes a black item.
inline constexpr TPalette kDarkPalette {
    .face = 0x1E1E1Eu,
    .line = 0xC8C8C8u,
    .disc = clBlack,
    .item = clWhite,
    .size = 0x7AB8FFu,
    .balance = 0xFF7070u,
    .stale = 0xD59CFFu,
    .highlight = 0xFF8C1Au,
    .highlight_item = clBlack,
    .red_node = 0xC62828u,
    .black_height = 0xB0BEC5u,
    .box = clWhite,
    .box_ink = clBlack,
    .cursor = 0x8AB4F8u,
};
