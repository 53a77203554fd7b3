// What the exhaustive suites hold the trees against: a bare tree of items (no counts, no
// balances) with the simplest plain insertion, removal and rotation that can be written, so
// that an exact expected shape exists for every step. Printed in the X(L, R) notation of
// treecheck::shape, so the two texts compare directly.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AVLTree.h"
#include "BSTree.h"

namespace reference {

enum class Kind { Plain, Avl };

inline const char* kind_name(Kind kind) { return kind == Kind::Avl ? "Avl" : "Plain"; }

// Lets GoogleTest name the kind in test parameters instead of dumping its bytes.
inline void PrintTo(Kind kind, std::ostream* out) { *out << kind_name(kind); }

inline std::unique_ptr<BSTree<char>> make_tree(Kind kind)
{
    if (kind == Kind::Avl)
        return std::make_unique<AVLTree<char>>();
    return std::make_unique<BSTree<char>>();
}

struct Node {
    char item = 0;
    std::unique_ptr<Node> left, right;
};
using Link = std::unique_ptr<Node>;

inline Link clone(const Node* node)
{
    if (node == nullptr)
        return nullptr;
    auto copy = std::make_unique<Node>();
    copy->item = node->item;
    copy->left = clone(node->left.get());
    copy->right = clone(node->right.get());
    return copy;
}

inline std::string text(const Node* node)
{
    if (node == nullptr)
        return ".";
    std::string out(1, node->item);
    if (node->left == nullptr && node->right == nullptr)
        return out;
    return out + "(" + text(node->left.get()) + ", " + text(node->right.get()) + ")";
}

inline void insert(Link& link, char item)
{
    if (link == nullptr) {
        link = std::make_unique<Node>();
        link->item = item;
    } else if (item < link->item) {
        insert(link->left, item);
    } else if (link->item < item) {
        insert(link->right, item);
    }
}

// A node with two children takes its in-order predecessor's item.
inline void remove(Link& link, char item)
{
    if (link == nullptr)
        return;
    if (item < link->item)
        return remove(link->left, item);
    if (link->item < item)
        return remove(link->right, item);
    if (link->left == nullptr) {
        link = std::move(link->right);
    } else if (link->right == nullptr) {
        link = std::move(link->left);
    } else {
        const Node* predecessor = link->left.get();
        while (predecessor->right != nullptr)
            predecessor = predecessor->right.get();
        link->item = predecessor->item;
        remove(link->left, link->item);
    }
}

// Returns false, changing nothing, when there is no such item or no child to rotate up.
inline bool rotate(Link& link, char item, bool left)
{
    if (link == nullptr)
        return false;
    if (item != link->item)
        return rotate(item < link->item ? link->left : link->right, item, left);
    Link& up = left ? link->right : link->left;
    if (up == nullptr)
        return false;
    Link b = std::move(up);
    up = std::move(left ? b->left : b->right);
    (left ? b->left : b->right) = std::move(link);
    link = std::move(b);
    return true;
}

inline void pre_order(const Node* node, std::string& out)
{
    if (node == nullptr)
        return;
    out += node->item;
    pre_order(node->left.get(), out);
    pre_order(node->right.get(), out);
}

inline void in_order(const Node* node, std::string& out)
{
    if (node == nullptr)
        return;
    in_order(node->left.get(), out);
    out += node->item;
    in_order(node->right.get(), out);
}

} // namespace reference
