// What the suites hold the trees against: a bare tree of items (no counts, no balances) with
// the simplest plain insertion, removal (by predecessor or successor), rotation and traversals
// that can be written, independent of the tree's own code, so that an exact expected shape
// exists for every step; and the floor, ceiling and range of a sorted set. Its nodes have the
// tree's `data`, `left` and `right`, so treecheck::shape and treecheck::outline write both alike
// and the texts compare directly.
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BSTree.h"

namespace reference {

template <typename T>
struct BasicNode {
    T data{};
    std::unique_ptr<BasicNode> left, right;
};

using Node = BasicNode<char>;
using Link = std::unique_ptr<Node>;

template <typename T>
std::unique_ptr<BasicNode<T>> clone(const BasicNode<T>* node)
{
    if (node == nullptr)
        return nullptr;
    auto copy = std::make_unique<BasicNode<T>>();
    copy->data = node->data;
    copy->left = clone(node->left.get());
    copy->right = clone(node->right.get());
    return copy;
}

// The items and shape of a real tree, to apply an operation to on the side.
template <typename T>
std::unique_ptr<BasicNode<T>> copy_of(const typename BSTree<T>::BinTreeNode* node)
{
    if (node == nullptr)
        return nullptr;
    auto copy = std::make_unique<BasicNode<T>>();
    copy->data = node->data;
    copy->left = copy_of<T>(node->left);
    copy->right = copy_of<T>(node->right);
    return copy;
}

// A node with every stored field of the tree's own, so that a copy can be taken of a tree as
// it stands, changed on the side step by step, and compared in full with treecheck::dump.
template <typename T>
struct CountedNode {
    T data{};
    int count = 1;
    int balance = 0;
    std::unique_ptr<CountedNode> left, right;
};

template <typename T>
std::unique_ptr<CountedNode<T>> counted_copy_of(const typename BSTree<T>::BinTreeNode* node)
{
    if (node == nullptr)
        return nullptr;
    auto copy = std::make_unique<CountedNode<T>>();
    copy->data = node->data;
    copy->count = node->count;
    copy->balance = node->balance;
    copy->left = counted_copy_of<T>(node->left);
    copy->right = counted_copy_of<T>(node->right);
    return copy;
}

template <typename T>
void insert(std::unique_ptr<BasicNode<T>>& link, const T& item)
{
    if (link == nullptr) {
        link = std::make_unique<BasicNode<T>>();
        link->data = item;
    } else if (item < link->data) {
        insert(link->left, item);
    } else if (link->data < item) {
        insert(link->right, item);
    }
}

// A node with two children takes its in-order predecessor's item, or its successor's.
template <typename T>
void remove(std::unique_ptr<BasicNode<T>>& link, const T& item,
    steps::Replacement by = steps::Replacement::Predecessor)
{
    if (link == nullptr)
        return;
    if (item < link->data)
        return remove(link->left, item, by);
    if (link->data < item)
        return remove(link->right, item, by);
    if (link->left == nullptr) {
        link = std::move(link->right);
    } else if (link->right == nullptr) {
        link = std::move(link->left);
    } else if (by == steps::Replacement::Predecessor) {
        const BasicNode<T>* predecessor = link->left.get();
        while (predecessor->right != nullptr)
            predecessor = predecessor->right.get();
        link->data = predecessor->data;
        remove(link->left, link->data, by);
    } else {
        const BasicNode<T>* successor = link->right.get();
        while (successor->left != nullptr)
            successor = successor->left.get();
        link->data = successor->data;
        remove(link->right, link->data, by);
    }
}

// Returns false, changing nothing, when there is no such item or no child to rotate up.
template <typename T>
bool rotate(std::unique_ptr<BasicNode<T>>& link, const T& item, bool left)
{
    if (link == nullptr)
        return false;
    if (!(item == link->data))
        return rotate(item < link->data ? link->left : link->right, item, left);
    std::unique_ptr<BasicNode<T>>& up = left ? link->right : link->left;
    if (up == nullptr)
        return false;
    std::unique_ptr<BasicNode<T>> b = std::move(up);
    up = std::move(left ? b->left : b->right);
    (left ? b->left : b->right) = std::move(link);
    link = std::move(b);
    return true;
}

// A child link as a plain pointer, whether the node owns its children (as these do) or not
// (as a real tree's do): the walks below read both.
template <typename N>
const N* raw(const std::unique_ptr<N>& link)
{
    return link.get();
}
template <typename N>
const N* raw(const N* link)
{
    return link;
}

// The items under node in a depth-first order, appended to out (a string or a vector).
template <typename N, typename Out>
void walk(const N* node, steps::Order order, Out& out)
{
    if (node == nullptr)
        return;
    if (order == steps::Order::Pre)
        out.push_back(node->data);
    walk(raw(node->left), order, out);
    if (order == steps::Order::In)
        out.push_back(node->data);
    walk(raw(node->right), order, out);
    if (order == steps::Order::Post)
        out.push_back(node->data);
}

// Level by level from the root, each level from left to right, appended to out.
template <typename N, typename Out>
void level_order(const N* root, Out& out)
{
    std::vector<const N*> level;
    if (root != nullptr)
        level.push_back(root);
    while (!level.empty()) {
        std::vector<const N*> next;
        for (const N* node : level) {
            out.push_back(node->data);
            for (const N* child : {raw(node->left), raw(node->right)})
                if (child != nullptr)
                    next.push_back(child);
        }
        level = std::move(next);
    }
}

// The largest item <= x and the smallest item >= x, from the set's own search.
template <typename T>
std::optional<T> floor_in(const std::set<T>& items, const T& x)
{
    const auto above = items.upper_bound(x);
    if (above == items.begin())
        return std::nullopt;
    return *std::prev(above);
}
template <typename T>
std::optional<T> ceiling_in(const std::set<T>& items, const T& x)
{
    const auto at = items.lower_bound(x);
    if (at == items.end())
        return std::nullopt;
    return *at;
}

// The items from a to b, both included; none when b < a.
template <typename T>
std::vector<T> range_in(const std::set<T>& items, const T& a, const T& b)
{
    if (b < a)
        return {};
    return std::vector<T>(items.lower_bound(a), items.upper_bound(b));
}

// How many nodes a walk from a to b that leaves out every subtree wholly outside them must
// reach: a node is reached when each turn on its path was allowed, to the left only below a
// node above a, to the right only below a node below b. Counted node by node along each
// node's own path rather than by a walk, so that it shares nothing with the tree's.
template <typename N, typename T>
int range_reach(const N* root, const T& a, const T& b)
{
    if (b < a)
        return 0;
    std::vector<T> items;
    walk(root, steps::Order::In, items);
    int reached = 0;
    for (const T& item : items) {
        bool open = true;
        for (const N* at = root; !(at->data == item); at = item < at->data ? raw(at->left) : raw(at->right))
            open = open && (item < at->data ? a < at->data : at->data < b);
        reached += open ? 1 : 0;
    }
    return reached;
}

} // namespace reference
