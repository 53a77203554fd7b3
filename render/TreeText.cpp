/*
 * Turns a tree into text by appending items to a string the caller owns, without changing the
 * tree. Three orders recurse and differ only in where a node's own item is added; the fourth uses
 * a queue, and each result becomes one labelled line.
 */
#include "TreeText.h"

#include <deque>

#include "TreeBrackets.h"
#include "Visualbstnode.h"

using Node = BSTree<char>::BinTreeNode;

std::string BracketText(const BSTree<char>& tree, bool details)
{
    return brackets::text(tree.get_root(), [details](std::string& out, const Node* node) {
        out += node->data;
        if (details)
            out += '[' + std::to_string(node->count) + ',' + balance_label(node->balance) + ']';
    });
}

static void in_order(std::string& out, const Node* node)
{
    if (node == nullptr)
        return;
    in_order(out, node->left);
    out += node->data;
    in_order(out, node->right);
}

static void pre_order(std::string& out, const Node* node)
{
    if (node == nullptr)
        return;
    out += node->data;
    pre_order(out, node->left);
    pre_order(out, node->right);
}

static void post_order(std::string& out, const Node* node)
{
    if (node == nullptr)
        return;
    post_order(out, node->left);
    post_order(out, node->right);
    out += node->data;
}

static void level_order(std::string& out, const Node* root)
{
    std::deque<const Node*> queue;
    // Null is never queued, here or below, so the loop can use each node unchecked.
    if (root != nullptr)
        queue.push_back(root);
    while (!queue.empty()) {
        const Node* node = queue.front();
        queue.pop_front();
        out += node->data;
        // Left goes in before right, so a root B with children A and C gives BAC.
        if (node->left != nullptr)
            queue.push_back(node->left);
        if (node->right != nullptr)
            queue.push_back(node->right);
    }
}

// The sequences start in one column, so that they can be read against each other.
static std::string order_line(const std::string& label, const std::string& sequence)
{
    std::string line = label + ':';
    // Sequences start at column 13: "in-order:" has 9 characters and gets 4 spaces, "level-order:"
    // has 12 and gets 1. A label over 12 characters would make the unsigned subtraction wrap. An
    // empty tree leaves no trailing spaces.
    if (!sequence.empty())
        line += std::string(13 - line.size(), ' ') + sequence;
    return line + '\n';
}

std::string TraversalText(const BSTree<char>& tree)
{
    const Node* root = tree.get_root();
    std::string in, pre, post, level;
    in_order(in, root);
    pre_order(pre, root);
    post_order(post, root);
    level_order(level, root);
    return order_line("in-order", in) + order_line("pre-order", pre) + order_line("post-order", post)
        + order_line("level-order", level);
}
