/*
 * Turns a red-black tree into a picture of its 2-3-4 tree in two phases: build works out every
 * position, and draw only reads them. Each group becomes a box, its y taken from its depth, and
 * place then settles the x positions from the leaves up. Build also clears the focus, so mark has
 * to come after it and before draw. Items are copied into the boxes, so drawing does not touch the
 * tree's nodes.
 */
#include "Visual234Tree.h"

#include <algorithm>
#include <string>

#include "TwoThreeFour.h"
#include "Visualbstnode.h"

void TVisual234Tree::build(const DataNode* root)
{
    boxes_.clear();
    focus_.clear();
    for (const auto& group : two_three_four::groups_of(root)) {
        Box box;
        for (const DataNode* member : group.members) {
            box.items.push_back(member->data);
            box.red.push_back(member->red);
        }
        // The indices stay valid unchanged because boxes_ takes the groups in their own order, the
        // root at 0.
        box.children = group.children;
        box.y = kMargin + group.depth * kLevelSpacing;
        boxes_.push_back(std::move(box));
    }
    width_ = 0;
    height_ = 0;
    if (boxes_.empty())
        return;
    // A tree of one single-item box ends at 20 + 22 = 42, so the picture is 62 wide, and 20 + 22 +
    // 20 = 62 high.
    width_ = place(0, kMargin) + kMargin;
    for (const Box& box : boxes_)
        height_ = std::max(height_, box.y + kBoxHeight + kMargin);
}

// Leaves side by side from the left; a parent centred over its children, or, wider than they
// are, with them centred under it. Returns the right end of the subtree's picture.
int TVisual234Tree::place(std::size_t index, int left)
{
    Box& box = boxes_[index];
    if (box.children.empty()) {
        box.x = left;
        return left + box.width();
    }
    int right = left;
    // Two one-item leaves from left 20 get x = 20 and 52 and end at 74; a one-item parent then
    // goes to 20 + (54 - 22) / 2 = 36.
    for (std::size_t i = 0; i < box.children.size(); ++i)
        right = place(boxes_[index].children[i], i == 0 ? left : right + kBoxGap);
    Box& placed = boxes_[index];
    const int span = right - left;
    if (placed.width() <= span) {
        placed.x = left + (span - placed.width()) / 2;
        return right;
    }
    // Wider than its children: they move right under its middle.
    const int shift = (placed.width() - span) / 2;
    // Everything below already has its x, so the whole subtree must move, not just the direct
    // children. A 66-wide box over one 22-wide leaf shifts it by 22.
    std::vector<std::size_t> below = placed.children;
    while (!below.empty()) {
        const std::size_t at = below.back();
        below.pop_back();
        boxes_[at].x += shift;
        below.insert(below.end(), boxes_[at].children.begin(), boxes_[at].children.end());
    }
    placed.x = left;
    return left + placed.width();
}

void TVisual234Tree::draw() const
{
    const TPalette& colours = *palette_;
    canvas_->Pen.Width = 1;
    canvas_->Pen.Color = colours.line;
    canvas_->Font.Size = kLabelFontSize;
    canvas_->Font.Style = { fsBold };
    for (const Box& box : boxes_) {
        // An edge from each gap (the box's ends included) to the child between those items.
        const int n = static_cast<int>(box.children.size());
        for (int i = 0; i < n; ++i) {
            const Box& child = boxes_[box.children[static_cast<std::size_t>(i)]];
            // A lone child hangs from the middle, which also keeps n - 1 from being a zero
            // divisor. Four children of a 66-wide box start at offsets 0, 22, 44 and 66.
            const int from_x = n == 1 ? box.x + box.width() / 2 : box.x + i * box.width() / (n - 1);
            canvas_->MoveTo(from_x, box.y + kBoxHeight);
            canvas_->LineTo(child.x + child.width() / 2, child.y);
        }
    }
    for (const Box& box : boxes_) {
        for (std::size_t i = 0; i < box.items.size(); ++i) {
            const int x = box.x + static_cast<int>(i) * kCellWidth;
            // Focus is matched by the item's value, and it outranks the red colour when the text
            // colour is chosen below.
            const bool focus = std::find(focus_.begin(), focus_.end(), box.items[i]) != focus_.end();
            canvas_->Brush.Color = focus ? colours.highlight : colours.box;
            canvas_->FillRect({ x, box.y, x + kCellWidth, box.y + kBoxHeight });
            const std::string label(1, box.items[i]);
            const int w = canvas_->TextWidth(label);
            const int h = canvas_->TextHeight(label);
            canvas_->Font.Color = focus ? colours.highlight_item : box.red[i] ? colours.red_node : colours.box_ink;
            canvas_->TextOut(x + (kCellWidth - w) / 2, box.y + (kBoxHeight - h) / 2, label);
        }
        const int right = box.x + box.width();
        const int bottom = box.y + kBoxHeight;
        // The outline follows the fills, which would otherwise paint over it.
        canvas_->Pen.Color = colours.box_ink;
        canvas_->MoveTo(box.x, box.y);
        canvas_->LineTo(right, box.y);
        canvas_->LineTo(right, bottom);
        canvas_->LineTo(box.x, bottom);
        canvas_->LineTo(box.x, box.y);
        // Starts at 1 because the outline already drew the left edge; a one-item box gets no
        // divider.
        for (std::size_t i = 1; i < box.items.size(); ++i) {
            const int x = box.x + static_cast<int>(i) * kCellWidth;
            canvas_->MoveTo(x, box.y);
            canvas_->LineTo(x, bottom);
        }
    }
}
