// What the suites hold the trees against: a bare tree of items (no counts, no balances) with
// the simplest plain insertion, removal (by predecessor or successor), rotation and traversals
// that can be written, independent of the tree's own code, so that an exact expected shape
// exists for every step. Its nodes have the
// tree's `data`, `left` and `right`, so treecheck::shape and treecheck::outline write both alike
// and the texts compare directly.
#pragma once

#include <memory>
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

// A node with two children takes its in-order predecessor's item.
template <typename T>
void remove(std::unique_ptr<BasicNode<T>>& link, const T& item)
{
    if (link == nullptr)
        return;
    if (item < link->data)
        return remove(link->left, item);
    if (link->data < item)
        return remove(link->right, item);
    if (link->left == nullptr) {
        link = std::move(link->right);
    } else if (link->right == nullptr) {
        link = std::move(link->left);
    } else {
        const BasicNode<T>* predecessor = link->left.get();
        while (predecessor->right != nullptr)
            predecessor = predecessor->right.get();
        link->data = predecessor->data;
        remove(link->left, link->data);
    }
}

// As remove, but a node with two children takes its in-order successor's item.
template <typename T>
void remove_by_successor(std::unique_ptr<BasicNode<T>>& link, const T& item)
{
    if (link == nullptr)
        return;
    if (item < link->data)
        return remove_by_successor(link->left, item);
    if (link->data < item)
        return remove_by_successor(link->right, item);
    if (link->left == nullptr) {
        link = std::move(link->right);
    } else if (link->right == nullptr) {
        link = std::move(link->left);
    } else {
        const BasicNode<T>* successor = link->right.get();
        while (successor->left != nullptr)
            successor = successor->left.get();
        link->data = successor->data;
        remove_by_successor(link->right, link->data);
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

inline void pre_order(const Node* node, std::string& out)
{
    if (node == nullptr)
        return;
    out += node->data;
    pre_order(node->left.get(), out);
    pre_order(node->right.get(), out);
}

inline void in_order(const Node* node, std::string& out)
{
    if (node == nullptr)
        return;
    in_order(node->left.get(), out);
    out += node->data;
    in_order(node->right.get(), out);
}

inline void post_order(const Node* node, std::string& out)
{
    if (node == nullptr)
        return;
    post_order(node->left.get(), out);
    post_order(node->right.get(), out);
    out += node->data;
}

// Level by level from the root, each level from left to right.
inline std::string level_order(const Node* root)
{
    std::string out;
    std::vector<const Node*> level;
    if (root != nullptr)
        level.push_back(root);
    while (!level.empty()) {
        std::vector<const Node*> next;
        for (const Node* node : level) {
            out += node->data;
            for (const Node* child : {node->left.get(), node->right.get()})
                if (child != nullptr)
                    next.push_back(child);
        }
        level = std::move(next);
    }
    return out;
}

} // namespace reference
