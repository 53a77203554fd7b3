// The drawable mirror of a tree: a node of its own for every node of the data tree, placed on a
// grid whose column is the node's in-order rank and whose row is its depth.
#pragma once

#include <span>
#include <vector>

#include "BSTree.h"
#include "Graphics.h"
#include "Visualbstnode.h"

class TVisualBSTree {
public:
    explicit TVisualBSTree(TCanvas* canvas, const TPalette& palette = kWindowPalette)
        : canvas(canvas), palette_(&palette) {}
    TVisualBSTree(const TVisualBSTree&) = delete;
    TVisualBSTree& operator=(const TVisualBSTree&) = delete;
    virtual ~TVisualBSTree() { clear(); }

    // Replaces the mirror by one of the tree and lays it out. The mirror holds references into
    // the tree: whoever changes or frees the tree builds again (or clears) before the next draw.
    // Should memory run out, std::bad_alloc leaves with the mirror empty and nothing leaked.
    // A red-black tree's mirror shows its colours and black heights (TNodeStyle).
    void build(const BSTree<char>* tree, TNodeStyle style = TNodeStyle::Balance);
    // The same for nodes that are not a tree's own (a lesson's copies), root null for none.
    void build(const TVisualBSTNode::DataNode* root, TNodeStyle style = TNodeStyle::Balance);

    // A lesson's marks (see TVisualBSTNode::Mark): the nodes holding the items in focus and on
    // the path, and the nodes whose balance factor is stale. Every other mark goes.
    void mark(const std::vector<char>& focus, std::span<const char> path,
        const std::vector<const TVisualBSTNode::DataNode*>& stale);

    // The colours of the next drawing; the row outlives the mirror (the rows of Palette.h do).
    void set_palette(const TPalette& palette);
    const TPalette& palette() const { return *palette_; }

    // Paints every node in in-order sequence. The caller clears the canvas first.
    void draw() { draw_subtree(root); }

    void clear();

    // Gives every node its column and depth anew.
    void layout();

    const TVisualBSTNode* get_root() const { return root; }

private:
    TVisualBSTNode* mirror(const TVisualBSTNode::DataNode* node);
    // Each node's colouring, its children's first.
    static void colour(TVisualBSTNode* node);
    void layout_subtree(TVisualBSTNode* node, int depth);
    static void draw_subtree(TVisualBSTNode* node);
    static void delete_subtree(TVisualBSTNode* node);
    template <typename Visit>
    static void for_each(TVisualBSTNode* node, const Visit& visit);

    TVisualBSTNode* root = nullptr; // owned, with every node below it
    TCanvas* canvas;                // not owned
    int next_column = 0;
    TNodeStyle style_ = TNodeStyle::Balance;
    const TPalette* palette_;       // not owned
};
