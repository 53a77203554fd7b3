// Test support shared by every suite that holds a tree: a slow, simple check of everything a
// tree promises, the tree written out in the program's own X(L, R) notation, and look-ups that
// do not go through the tree's code.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BSTree.h"
#include "TreeBrackets.h"

namespace treecheck {

enum class Balances {
    AllZero, // a plain tree: no operation may touch a balance factor
    True,    // an AVL tree built only by insert and remove: stored = real, within -1..1
    Any,     // after plain rotations in an AVL tree: balance factors may be stale
};

enum class Colours {
    AllBlack, // a plain or an AVL tree: no node is ever red
    RedBlack, // a red-black tree built only by insert and remove: its root black, no red node with
              // a red child, as many black nodes on every path down
    Any,      // after plain rotations in a red-black tree: the colours are as they were left
};

template <typename T>
struct Report {
    std::vector<std::string> problems;
    std::vector<T> in_order;
    bool ok() const { return problems.empty(); }
    std::string text() const
    {
        std::string joined;
        for (const std::string& p : problems)
            joined += p + "\n";
        return joined;
    }
};

// An item as a message shows it: printable ASCII as itself, other chars as \xHH, so that a
// failure report stays readable whatever bytes the items are.
template <typename T>
std::string item_text(const T& item)
{
    if constexpr (sizeof(T) == 1) {
        const auto code = static_cast<unsigned char>(item);
        if (code > 0x20 && code < 0x7F)
            return std::string(1, static_cast<char>(code));
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", code);
        return hex;
    } else {
        std::ostringstream out;
        out << item;
        return out.str();
    }
}

namespace detail {

// Returns the subtree's height (-1 when empty) and records every broken promise.
template <typename T>
int walk(const typename BSTree<T>::BinTreeNode* node, Balances balances, Report<T>& report, int depth)
{
    if (node == nullptr)
        return -1;
    if (depth > 100000) {
        report.problems.push_back("tree is deeper than it can be: a cycle?");
        return 0;
    }
    const int left = walk<T>(node->left, balances, report, depth + 1);
    report.in_order.push_back(node->data);
    const int right = walk<T>(node->right, balances, report, depth + 1);
    const std::string at = "node " + item_text(node->data) + ": ";

    const int expected_count = 1 + (node->left ? node->left->count : 0) + (node->right ? node->right->count : 0);
    if (node->count != expected_count)
        report.problems.push_back(at + "count " + std::to_string(node->count) + ", expected " +
                                  std::to_string(expected_count));
    const int real_balance = right - left;
    if (balances == Balances::AllZero && node->balance != 0)
        report.problems.push_back(at + "balance " + std::to_string(node->balance) + " in a plain tree");
    if (balances == Balances::True && node->balance != real_balance)
        report.problems.push_back(at + "stored balance " + std::to_string(node->balance) + ", real " +
                                  std::to_string(real_balance));
    if (balances == Balances::True && (real_balance < -1 || real_balance > 1))
        report.problems.push_back(at + "out of balance: " + std::to_string(real_balance));
    return 1 + (left > right ? left : right);
}

// Returns the black nodes on a path from the node down to an empty link, taking the left one
// when the two sides differ, and records every node where they differ or red meets red.
template <typename Node>
int black_height(const Node* node, std::vector<std::string>& problems)
{
    if (node == nullptr)
        return 0;
    const auto* left = brackets::node_of(node->left);
    const auto* right = brackets::node_of(node->right);
    const std::string at = "node " + item_text(node->data) + ": ";
    for (const Node* child : {left, right})
        if (node->red && child != nullptr && child->red)
            problems.push_back(at + "red with the red child " + item_text(child->data));
    const int on_left = black_height(left, problems);
    const int on_right = black_height(right, problems);
    if (on_left != on_right)
        problems.push_back(at + std::to_string(on_left) + " black nodes down the left, " + std::to_string(on_right) +
                           " down the right");
    return on_left + (node->red ? 0 : 1);
}

template <typename Node>
void any_red(const Node* node, std::vector<std::string>& problems)
{
    if (node == nullptr)
        return;
    if (node->red)
        problems.push_back("node " + item_text(node->data) + ": red in a tree without colours");
    any_red(brackets::node_of(node->left), problems);
    any_red(brackets::node_of(node->right), problems);
}

} // namespace detail

// The red-black properties of the tree under root, any node type with `data`, `red`, `left` and
// `right` (the reference's too): each broken one, or none.
template <typename Node>
std::vector<std::string> red_black_problems(const Node* root)
{
    std::vector<std::string> problems;
    if (root != nullptr && root->red)
        problems.push_back("the root " + item_text(root->data) + " is red");
    detail::black_height(root, problems);
    return problems;
}

// Search order (strictly ascending in-order, so no duplicates), counts, balance factors, colours.
template <typename T>
Report<T> check(const BSTree<T>& tree, Balances balances, Colours colours = Colours::AllBlack)
{
    Report<T> report;
    detail::walk<T>(tree.get_root(), balances, report, 0);
    if (colours == Colours::AllBlack)
        detail::any_red(tree.get_root(), report.problems);
    if (colours == Colours::RedBlack)
        for (std::string& problem : red_black_problems(tree.get_root()))
            report.problems.push_back(std::move(problem));
    for (std::size_t i = 1; i < report.in_order.size(); ++i)
        if (!(report.in_order[i - 1] < report.in_order[i]))
            report.problems.push_back("search order broken between items " + item_text(report.in_order[i - 1]) +
                                      " and " + item_text(report.in_order[i]));
    return report;
}

// The items alone, as dendrix-render -t writes them: what the worked examples are written in.
template <typename Node>
std::string shape(const Node* node)
{
    return brackets::items(node);
}

// The items alone, each as item_text writes it: any item type, any node type (the reference
// trees' too), readable in a message.
template <typename Node>
std::string outline(const Node* node)
{
    return brackets::text(node, [](std::string& out, const Node* at) { out += item_text(at->data); });
}

// Every stored field, item[count,balance], with ",r" before the bracket closes for a red node:
// equal dumps mean equal trees, so an operation that must change nothing can be checked in full.
// Black nodes, every node of the other kinds, read as they did before trees had colours.
template <typename Node>
std::string dump(const Node* node)
{
    return brackets::text(node, [](std::string& out, const Node* at) {
        out += item_text(at->data) + '[' + std::to_string(at->count) + ',' + std::to_string(at->balance);
        if constexpr (requires { at->red; })
            if (at->red)
                out += ",r";
        out += ']';
    });
}

// The items with their colours, item:r or item:b, as a red-black tree and the reference tree
// both write them, for comparing the two node for node.
template <typename Node>
std::string painted(const Node* node)
{
    return brackets::text(node, [](std::string& out, const Node* at) {
        out += item_text(at->data) + (at->red ? ":r" : ":b");
    });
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

// Stored balance factor by item, to tell whether a plain rotation left them all alone.
template <typename Node, typename T = decltype(Node::data)>
std::map<T, int> stored_balances(const Node* node)
{
    std::map<T, int> balances;
    const auto walk = [&balances](const auto& self, const Node* at) -> void {
        if (at == nullptr)
            return;
        balances[at->data] = at->balance;
        self(self, at->left);
        self(self, at->right);
    };
    walk(walk, node);
    return balances;
}

} // namespace treecheck
