/*
 * Copies a data tree into drawable nodes, gives each a grid cell and, for a red-black tree, its
 * colouring, then walks that copy to mark, repaint or free it. A build clears the old copy,
 * mirrors the data, colours it and lays it out, in that order; marking and drawing work on
 * whatever the last build left. The copies point back at the data nodes rather than holding their
 * characters, so those nodes must still be alive when marks are set.
 */
#include "Visualbstree.h"

#include <algorithm>

#include "RBTree.h"

void TVisualBSTree::build(const BSTree<char>* tree, TNodeStyle style)
{
    build(tree->get_root(), style);
}

void TVisualBSTree::build(const TVisualBSTNode::DataNode* data_root, TNodeStyle style)
{
    clear();
    // Set before mirror runs, because mirror copies it into each node it makes.
    style_ = style;
    root = mirror(data_root);
    if (style == TNodeStyle::RedBlack && root != nullptr) {
        colour(root);
        // Has to follow colour, which writes false into red_root on each node it visits.
        root->colouring.red_root = root->item->red;
    }
    layout();
}

// The rule is the tree's own; the mirror only keeps what it found for the painter.
void TVisualBSTree::colour(TVisualBSTNode* node)
{
    using Rules = RBTree<char>;
    // A missing child's entry stays as declared here, so the rule is handed two entries even for a
    // leaf.
    Rules::Colouring below[2];
    TVisualBSTNode* const children[2] = { node->left, node->right };
    for (int i = 0; i < 2; ++i)
        if (children[i] != nullptr) {
            colour(children[i]);
            below[i] = { children[i]->colouring.black_height, children[i]->colouring.red_child,
                children[i]->colouring.unequal_sides };
        }
    const Rules::Colouring found = Rules::colouring(node->item, &below[0], &below[1]);
    node->colouring = { found.black_height, found.red_child, found.unequal_sides, false };
}

template <typename Visit>
void TVisualBSTree::for_each(TVisualBSTNode* node, const Visit& visit)
{
    if (node == nullptr)
        return;
    for_each(node->left, visit);
    visit(*node);
    for_each(node->right, visit);
}

// Focus and path match by character, stale by node address: the stale pointers must come from the
// very nodes the mirror was built on, as a copy of the tree would match nothing.
void TVisualBSTree::mark(const std::vector<char>& focus, std::span<const char> path,
    const std::vector<const TVisualBSTNode::DataNode*>& stale)
{
    const auto has = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    for_each(root, [&](TVisualBSTNode& node) {
        node.marks = 0;
        if (has(focus, node.item->data))
            node.marks |= TVisualBSTNode::kFocus;
        if (has(path, node.item->data))
            node.marks |= TVisualBSTNode::kPath;
        if (has(stale, node.item))
            node.marks |= TVisualBSTNode::kStale;
    });
}

void TVisualBSTree::set_palette(const TPalette& palette)
{
    // Kept as well as handed to the present nodes, so that the next build gives its new nodes the
    // same row.
    palette_ = &palette;
    for_each(root, [&](TVisualBSTNode& node) { node.palette = palette_; });
}

// Nodes are made in in-order sequence. A failed allocation frees what this call had made
// below it, so the failure leaves no node behind.
TVisualBSTNode* TVisualBSTree::mirror(const TVisualBSTNode::DataNode* node)
{
    if (node == nullptr)
        return nullptr;
    TVisualBSTNode* const left = mirror(node->left);
    TVisualBSTNode* made = nullptr;
    try {
        made = new TVisualBSTNode(canvas);
    } catch (...) {
        delete_subtree(left);
        throw;
    }
    // From here made owns left, so if the right side fails one delete_subtree(made) frees both,
    // with made->right still null.
    made->left = left;
    made->item = node;
    made->style = style_;
    made->palette = palette_;
    try {
        made->right = mirror(node->right);
    } catch (...) {
        delete_subtree(made);
        throw;
    }
    return made;
}

void TVisualBSTree::layout()
{
    next_column = 0;
    layout_subtree(root, 0);
}

// Numbers a node between its two subtrees, which makes the column its in-order rank. For B with
// children A and C, A gets column 0 at depth 1, B column 1 at depth 0 and C column 2 at depth 1.
void TVisualBSTree::layout_subtree(TVisualBSTNode* node, int depth)
{
    if (node == nullptr)
        return;
    layout_subtree(node->left, depth + 1);
    node->column = next_column++;
    node->depth = depth;
    layout_subtree(node->right, depth + 1);
}

void TVisualBSTree::draw_subtree(TVisualBSTNode* node)
{
    if (node == nullptr)
        return;
    draw_subtree(node->left);
    node->draw();
    draw_subtree(node->right);
}

void TVisualBSTree::clear()
{
    delete_subtree(root);
    // Lets clear run again, as the destructor does, without freeing the nodes twice.
    root = nullptr;
}

void TVisualBSTree::delete_subtree(TVisualBSTNode* node)
{
    if (node == nullptr)
        return;
    delete_subtree(node->left);
    delete_subtree(node->right);
    delete node;
}
