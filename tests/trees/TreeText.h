// Small read-only views of a tree for the tree tests: a whole-tree text that two trees share
// exactly when they hold the same nodes, and look-ups that do not go through the tree's code.
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace treetext {

// Printable ASCII as itself, other chars as \xHH, everything else through to_string.
template <typename T>
std::string item(const T& value)
{
    if constexpr (sizeof(T) == 1) {
        const auto code = static_cast<unsigned char>(value);
        if (code > 0x20 && code < 0x7F)
            return std::string(1, static_cast<char>(code));
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", code);
        return hex;
    } else {
        return std::to_string(value);
    }
}

// Pre-order "item:count:balance" of every node. The pre-order of a search tree fixes its shape,
// so with the checker vouching for the order this text tells two trees apart completely.
template <typename Node>
std::string nodes(const Node* node)
{
    if (node == nullptr)
        return "";
    std::string text = item(node->data) + ":" + std::to_string(node->count) + ":" + std::to_string(node->balance);
    for (const Node* child : {node->left, node->right}) {
        const std::string below = nodes(child);
        if (!below.empty())
            text += " " + below;
    }
    return text;
}

template <typename Node, typename T>
const Node* find(const Node* node, const T& value)
{
    while (node != nullptr && !(node->data == value))
        node = value < node->data ? node->left : node->right;
    return node;
}

// Edges from the root to the node holding the value, -1 when absent.
template <typename Node, typename T>
int depth_of(const Node* node, const T& value)
{
    for (int depth = 0; node != nullptr; ++depth) {
        if (node->data == value)
            return depth;
        node = value < node->data ? node->left : node->right;
    }
    return -1;
}

template <typename Node>
int height(const Node* node)
{
    if (node == nullptr)
        return -1;
    const int left = height(node->left);
    const int right = height(node->right);
    return 1 + (left > right ? left : right);
}

template <typename Node, typename T = decltype(Node::data)>
void collect_balances(const Node* node, std::map<T, int>& into)
{
    if (node == nullptr)
        return;
    into[node->data] = node->balance;
    collect_balances(node->left, into);
    collect_balances(node->right, into);
}

} // namespace treetext
