// Test support shared by every suite that holds a tree: a slow, simple check of everything a
// tree promises, and the X(L, R) notation the examples are written in.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "BSTree.h"

namespace treecheck {

enum class Balances {
    AllZero, // a plain tree: no operation may touch a balance factor
    True,    // an AVL tree built only by insert and remove: stored = real, within -1..1
    Any,     // after plain rotations in an AVL tree: balance factors may be stale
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

namespace detail {

template <typename T>
std::string item_text(const T& item)
{
    std::ostringstream out;
    if constexpr (sizeof(T) == 1)
        out << static_cast<int>(static_cast<unsigned char>(item));
    else
        out << item;
    return out.str();
}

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

} // namespace detail

// Search order (strictly ascending in-order, so no duplicates), counts, balance factors.
template <typename T>
Report<T> check(const BSTree<T>& tree, Balances balances)
{
    Report<T> report;
    detail::walk<T>(tree.get_root(), balances, report, 0);
    for (std::size_t i = 1; i < report.in_order.size(); ++i)
        if (!(report.in_order[i - 1] < report.in_order[i]))
            report.problems.push_back("search order broken between items " + detail::item_text(report.in_order[i - 1]) +
                                      " and " + detail::item_text(report.in_order[i]));
    return report;
}

// X(L, R) with "." for an empty subtree and a leaf written as its item alone.
template <typename Node>
std::string shape(const Node* node)
{
    if (node == nullptr)
        return ".";
    std::string text(1, static_cast<char>(node->data));
    if (node->left == nullptr && node->right == nullptr)
        return text;
    return text + "(" + shape(node->left) + ", " + shape(node->right) + ")";
}

} // namespace treecheck
