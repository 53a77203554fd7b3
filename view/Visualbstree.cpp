#include "Visualbstree.h"

void TVisualBSTree::build(const BSTree<char>* tree)
{
    clear();
    root = mirror(tree->get_root());
    layout();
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
