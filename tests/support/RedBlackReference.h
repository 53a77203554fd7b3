// The red-black tree as Cormen, Leiserson, Rivest and Stein write it (3rd ed., chapter 13), kept
// in the book's own form so that it shares nothing with the tree library's: parent pointers, one
// sentinel nil node standing for every leaf and for the root's parent, LEFT-ROTATE and
// RIGHT-ROTATE, RB-INSERT with RB-INSERT-FIXUP, RB-TRANSPLANT, RB-DELETE and RB-DELETE-FIXUP, each
// case where the book has it. The suites build it beside a real tree and compare the two node for
// node and colour for colour.
//
// The book's RB-DELETE moves the neighbour y into z's place and gives it z's colour. That leaves
// the same shape and colours as copying y's item into z and unlinking y's own node, which is what
// the library does, so the two compare directly. The book takes the successor
// (y = TREE-MINIMUM(z.right), x = y.right); its mirror takes the predecessor
// (y = TREE-MAXIMUM(z.left), x = y.left), the library's default.
//
// Every case each fix-up runs is counted, so that a suite can tell which of the book's cases its
// trees reached.
#pragma once

#include <array>
#include <memory>

#include "TreeStep.h"

namespace reference {

// A node of the tree as it stands, for writing out and comparing: the item and its colour.
// Its links are owned and empty ones are null, as brackets::text and the checkers expect.
template <typename T>
struct PaintedNode {
    T data{};
    bool red = false;
    std::unique_ptr<PaintedNode> left, right;
};

template <typename T>
class RedBlackTree {
public:
    // Which fix-up ran which case, and on which side: [left][case] where x (or z's parent) is its
    // parent's left child, [right][case] for the mirrors. Insertion has cases 1 to 3, removal 1 to 4.
    struct Cases {
        std::array<std::array<long, 4>, 2> insert{};
        std::array<std::array<long, 5>, 2> remove{};
    };

    RedBlackTree() { root_ = nil(); }
    RedBlackTree(const RedBlackTree&) = delete;
    RedBlackTree& operator=(const RedBlackTree&) = delete;
    ~RedBlackTree() { clear(); }

    void clear()
    {
        free_subtree(root_);
        root_ = nil();
    }

    // The book inserts a duplicate key as one more node; the library refuses one, so the search
    // comes first and a key already there leaves the tree alone. False when it was there.
    bool insert(const T& key)
    {
        if (search(key) != nil())
            return false;
        Node* z = new Node{key, false, nil(), nil(), nil()};
        rb_insert(z);
        return true;
    }

    // False, changing nothing, when the key is not there.
    bool remove(const T& key, steps::Replacement by = steps::Replacement::Predecessor)
    {
        Node* z = search(key);
        if (z == nil())
            return false;
        rb_delete(z, by);
        delete z;
        return true;
    }

    // LEFT-ROTATE or RIGHT-ROTATE at the node of the key, colours kept; false, changing nothing,
    // when the key or the child that would move up is missing.
    bool rotate(const T& key, bool left)
    {
        Node* x = search(key);
        if (x == nil() || (left ? x->right : x->left) == nil())
            return false;
        if (left)
            left_rotate(x);
        else
            right_rotate(x);
        return true;
    }

    // Makes this tree a copy of the nodes under source (items, shape, colours), any node type
    // with `data`, `red` and raw `left` and `right` links: how a suite takes over a tree whose
    // properties a plain rotation has broken, or plants a figure of the book.
    template <typename Source>
    void assign(const Source* source)
    {
        clear();
        root_ = copy_in(source, nil());
    }

    std::unique_ptr<PaintedNode<T>> snapshot() const { return paint(root_); }

    const Cases& cases() const { return cases_; }

private:
    struct Node {
        T key;
        bool red;
        Node* left;
        Node* right;
        Node* p;
    };

    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;

    Node* nil() { return &nil_; }
    const Node* nil() const { return &nil_; }

    Node* search(const T& key)
    {
        Node* x = root_;
        while (x != nil() && !(x->key == key))
            x = key < x->key ? x->left : x->right;
        return x;
    }

    void left_rotate(Node* x)
    {
        Node* y = x->right;
        x->right = y->left;
        if (y->left != nil())
            y->left->p = x;
        y->p = x->p;
        if (x->p == nil())
            root_ = y;
        else if (x == x->p->left)
            x->p->left = y;
        else
            x->p->right = y;
        y->left = x;
        x->p = y;
    }

    void right_rotate(Node* x)
    {
        Node* y = x->left;
        x->left = y->right;
        if (y->right != nil())
            y->right->p = x;
        y->p = x->p;
        if (x->p == nil())
            root_ = y;
        else if (x == x->p->right)
            x->p->right = y;
        else
            x->p->left = y;
        y->right = x;
        x->p = y;
    }

    void rb_insert(Node* z)
    {
        Node* y = nil();
        Node* x = root_;
        while (x != nil()) {
            y = x;
            x = z->key < x->key ? x->left : x->right;
        }
        z->p = y;
        if (y == nil())
            root_ = z;
        else if (z->key < y->key)
            y->left = z;
        else
            y->right = z;
        z->left = nil();
        z->right = nil();
        z->red = true;
        rb_insert_fixup(z);
    }

    void rb_insert_fixup(Node* z)
    {
        while (z->p->red) {
            if (z->p == z->p->p->left) {
                Node* y = z->p->p->right;
                if (y->red) {
                    ++cases_.insert[kLeft][1];
                    z->p->red = false;
                    y->red = false;
                    z->p->p->red = true;
                    z = z->p->p;
                } else {
                    if (z == z->p->right) {
                        ++cases_.insert[kLeft][2];
                        z = z->p;
                        left_rotate(z);
                    }
                    ++cases_.insert[kLeft][3];
                    z->p->red = false;
                    z->p->p->red = true;
                    right_rotate(z->p->p);
                }
            } else {
                Node* y = z->p->p->left;
                if (y->red) {
                    ++cases_.insert[kRight][1];
                    z->p->red = false;
                    y->red = false;
                    z->p->p->red = true;
                    z = z->p->p;
                } else {
                    if (z == z->p->left) {
                        ++cases_.insert[kRight][2];
                        z = z->p;
                        right_rotate(z);
                    }
                    ++cases_.insert[kRight][3];
                    z->p->red = false;
                    z->p->p->red = true;
                    left_rotate(z->p->p);
                }
            }
        }
        root_->red = false;
    }

    void rb_transplant(Node* u, Node* v)
    {
        if (u->p == nil())
            root_ = v;
        else if (u == u->p->left)
            u->p->left = v;
        else
            u->p->right = v;
        v->p = u->p;
    }

    Node* tree_minimum(Node* x)
    {
        while (x->left != nil())
            x = x->left;
        return x;
    }

    Node* tree_maximum(Node* x)
    {
        while (x->right != nil())
            x = x->right;
        return x;
    }

    void rb_delete(Node* z, steps::Replacement by)
    {
        Node* y = z;
        bool y_original_red = y->red;
        Node* x = nullptr;
        if (z->left == nil()) {
            x = z->right;
            rb_transplant(z, z->right);
        } else if (z->right == nil()) {
            x = z->left;
            rb_transplant(z, z->left);
        } else if (by == steps::Replacement::Successor) {
            y = tree_minimum(z->right);
            y_original_red = y->red;
            x = y->right;
            if (y->p == z) {
                x->p = y;
            } else {
                rb_transplant(y, y->right);
                y->right = z->right;
                y->right->p = y;
            }
            rb_transplant(z, y);
            y->left = z->left;
            y->left->p = y;
            y->red = z->red;
        } else {
            y = tree_maximum(z->left);
            y_original_red = y->red;
            x = y->left;
            if (y->p == z) {
                x->p = y;
            } else {
                rb_transplant(y, y->left);
                y->left = z->left;
                y->left->p = y;
            }
            rb_transplant(z, y);
            y->right = z->right;
            y->right->p = y;
            y->red = z->red;
        }
        if (!y_original_red)
            rb_delete_fixup(x);
    }

    void rb_delete_fixup(Node* x)
    {
        while (x != root_ && !x->red) {
            if (x == x->p->left) {
                Node* w = x->p->right;
                if (w->red) {
                    ++cases_.remove[kLeft][1];
                    w->red = false;
                    x->p->red = true;
                    left_rotate(x->p);
                    w = x->p->right;
                }
                if (!w->left->red && !w->right->red) {
                    ++cases_.remove[kLeft][2];
                    w->red = true;
                    x = x->p;
                } else {
                    if (!w->right->red) {
                        ++cases_.remove[kLeft][3];
                        w->left->red = false;
                        w->red = true;
                        right_rotate(w);
                        w = x->p->right;
                    }
                    ++cases_.remove[kLeft][4];
                    w->red = x->p->red;
                    x->p->red = false;
                    w->right->red = false;
                    left_rotate(x->p);
                    x = root_;
                }
            } else {
                Node* w = x->p->left;
                if (w->red) {
                    ++cases_.remove[kRight][1];
                    w->red = false;
                    x->p->red = true;
                    right_rotate(x->p);
                    w = x->p->left;
                }
                if (!w->right->red && !w->left->red) {
                    ++cases_.remove[kRight][2];
                    w->red = true;
                    x = x->p;
                } else {
                    if (!w->left->red) {
                        ++cases_.remove[kRight][3];
                        w->right->red = false;
                        w->red = true;
                        left_rotate(w);
                        w = x->p->left;
                    }
                    ++cases_.remove[kRight][4];
                    w->red = x->p->red;
                    x->p->red = false;
                    w->left->red = false;
                    right_rotate(x->p);
                    x = root_;
                }
            }
        }
        x->red = false;
    }

    template <typename Source>
    Node* copy_in(const Source* source, Node* parent)
    {
        if (source == nullptr)
            return nil();
        Node* node = new Node{source->data, source->red, nil(), nil(), parent};
        node->left = copy_in(source->left, node);
        node->right = copy_in(source->right, node);
        return node;
    }

    std::unique_ptr<PaintedNode<T>> paint(const Node* node) const
    {
        if (node == nil())
            return nullptr;
        auto painted = std::make_unique<PaintedNode<T>>();
        painted->data = node->key;
        painted->red = node->red;
        painted->left = paint(node->left);
        painted->right = paint(node->right);
        return painted;
    }

    void free_subtree(Node* node)
    {
        if (node == nil())
            return;
        free_subtree(node->left);
        free_subtree(node->right);
        delete node;
    }

    // The book leaves the sentinel's links unset and lets RB-TRANSPLANT and RB-DELETE write its
    // parent; only its colour is ever relied on, and it is black.
    Node nil_{T{}, false, nullptr, nullptr, nullptr};
    Node* root_ = nullptr;
    Cases cases_;
};

} // namespace reference
