// One node of the drawable mirror of a tree, and the painting of that node: a black disc with
// its character in white, its subtree size above in blue, its balance factor below in red, and
// an edge to each child. A red-black tree's node is drawn in its colour instead, with its black
// height below it and what a broken colouring breaks marked. The colours are the palette's row
// the mirror hands each node (Palette.h).
#pragma once

#include "BSTree.h"
#include "Graphics.h"
#include "Palette.h"

// What a node shows: its balance factor on a black disc, or a red-black tree's colour and black
// height.
enum class TNodeStyle : unsigned char { Balance, RedBlack };

class TVisualBSTNode {
public:
    using DataNode = BSTree<char>::BinTreeNode;

    // Grid and style of the picture, in pixels.
    static constexpr int kColumnSpacing = 30;
    static constexpr int kLeftMargin = 20;
    static constexpr int kLevelSpacing = 40;
    static constexpr int kTopMargin = 40;
    static constexpr int kNodeWidth = 25;
    static constexpr int kNodeHeight = 25;
    static constexpr int kHalfWidth = kNodeWidth / 2;
    static constexpr int kHalfHeight = kNodeHeight / 2;
    static constexpr double kEdgeAngle = 3.1415926535 * 0.25;
    static constexpr int kLabelFontSize = 10;
    static constexpr int kPenWidth = 1;

    struct Point {
        int x = 0;
        int y = 0;
    };

    // What a lesson draws attention to; a node with none is drawn as it always is.
    enum Mark : unsigned {
        kFocus = 1,  // the node the step is about: its disc in the highlight colour
        kPath = 2,   // a node the search passed: a ring in the highlight colour around its disc
        kStale = 4,  // its balance factor is out of date: in its own colour, with a "?" after it
    };
    static constexpr int kRingWidth = 3;
    // The link from a red node to a red child, which the colouring forbids.
    static constexpr int kBrokenLinkWidth = 3;

    // A red-black node's colouring as its subtree has it (RBTree::Colouring).
    struct Colouring {
        int black_height = 0;
        bool red_child = false;
        bool unequal_sides = false;
        bool red_root = false;
    };

    TVisualBSTNode* left = nullptr;
    TVisualBSTNode* right = nullptr;
    const DataNode* item = nullptr; // not owned
    TCanvas* canvas;                // not owned
    const TPalette* palette = &kWindowPalette; // one of the rows in Palette.h
    int column = 0;
    int depth = 0;
    unsigned marks = 0;
    TNodeStyle style = TNodeStyle::Balance;
    Colouring colouring;

    explicit TVisualBSTNode(TCanvas* canvas) : canvas(canvas) {}

    // Paints the node and its edges, then lets pending application messages run once.
    void draw();
    // The label below the disc: the balance factor (with "?" when stale), or the black height
    // (with "?" when the two sides differ).
    std::string lower_label() const;

    int centre_x() const { return column * kColumnSpacing + kLeftMargin; }
    int centre_y() const { return depth * kLevelSpacing + kTopMargin; }
    // Where the painter ends the edge from this node's parent: on the rim, 45 degrees up from the
    // centre on the parent's side.
    Point parent_edge_end(bool is_left_child) const;
};

// The balance factor as the picture shows it: exactly one sign before a non-zero value.
std::string balance_label(int balance);
