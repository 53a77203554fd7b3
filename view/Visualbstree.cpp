#include "Visualbstree.h"

#include <algorithm>

void TVisualBSTree::build(const BSTree<char>* tree)
{
    build(tree->get_root());
}

void TVisualBSTree::build(const TVisualBSTNode::DataNode* data_root)
{
    clear();
    root = mirror(data_root);
    layout();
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

void TVisualBSTree::mark(const std::vector<char>& focus, const std::vector<char>& path,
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
    made->left = left;
    made->item = node;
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
