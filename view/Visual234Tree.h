// The 2-3-4 tree a red-black tree stands for, drawn beside it: each of its nodes a box of one to
// three items (a red-black node's item in the colour of that node), an edge from the gap between
// two items (or a box's end) down to each child, children centred under their parent. The
// grouping is the tree library's (TwoThreeFour.h); this only places and paints it.
#pragma once

#include <cstddef>
#include <vector>

#include "BSTree.h"
#include "Graphics.h"
#include "Palette.h"

class TVisual234Tree {
public:
    using DataNode = BSTree<char>::BinTreeNode;

    static constexpr int kCellWidth = 22;
    static constexpr int kBoxHeight = 22;
    static constexpr int kBoxGap = 10;
    static constexpr int kLevelSpacing = 50;
    static constexpr int kMargin = 20;
    static constexpr int kLabelFontSize = 10;

    struct Box {
        int x = 0;  // left edge
        int y = 0;  // top edge
        std::vector<char> items;
        std::vector<bool> red;
        std::vector<std::size_t> children;
        int width() const { return static_cast<int>(items.size()) * kCellWidth; }
    };

    explicit TVisual234Tree(TCanvas* canvas, const TPalette& palette = kWindowPalette)
        : canvas_(canvas), palette_(&palette) {}

    // The groups of the red-black nodes under root (null for none), laid out.
    void build(const DataNode* root);
    // The items the lesson's step is about; the rest are drawn plain.
    void mark(const std::vector<char>& focus) { focus_ = focus; }
    void draw() const;

    const std::vector<Box>& boxes() const { return boxes_; }
    // The picture's extent, margins included; 0 by 0 for an empty tree.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int place(std::size_t index, int left);

    TCanvas* canvas_;  // not owned
    const TPalette* palette_;  // not owned
    std::vector<Box> boxes_;
    std::vector<char> focus_;
    int width_ = 0;
    int height_ = 0;
};
