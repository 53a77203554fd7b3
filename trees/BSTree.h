// An unbalanced binary search tree whose nodes also carry their subtree size and an AVL
// balance factor, so that one node type serves both tree kinds and the drawing.
//
// Every algorithm that may put another node at a position takes the position's link: the
// address of the child pointer (the tree's root, or a node's left or right) that holds it.
#pragma once

#include <new>

#include "BSTException.h"

template <typename T>
class BSTree {
public:
    struct BinTreeNode {
        BinTreeNode* left;
        BinTreeNode* right;
        T data;
        int balance; // height of the right subtree minus height of the left
        int count;   // nodes in this subtree, this one included

        // count is completed by make_node, the only place nodes are made.
        explicit BinTreeNode(const T& item) : left(nullptr), right(nullptr), data(item), balance(0) {}
    };

    BSTree() = default;
    BSTree(const BSTree&) = delete;
    BSTree& operator=(const BSTree&) = delete;
    virtual ~BSTree() { clear(); }

    // Throws BSTException: DuplicateValue when the item is already there, OutOfMemory when no
    // node can be allocated. Either way the tree is left exactly as it was.
    virtual void insert(const T& item) { insert_item(root_link(), item); }

    // An absent item changes nothing.
    virtual void remove(const T& item) { remove_item(root_link(), item); }

    void clear()
    {
        clear_subtree(root);
        root = nullptr;
    }

    int size() const { return size_of(root); }

    // In edges: -1 for an empty tree, 0 for a single node.
    int height() const { return height_of(root); }

    // One single rotation at the node holding the item: direction 0 left, 1 right. Counts are
    // kept right; balance factors are never touched, also in an AVL tree. A rotation that
    // cannot be made (absent item, missing child) does nothing.
    void rotate(const T& item, int direction)
    {
        BinTreeNode** link = find_link(root_link(), item);
        if (*link == nullptr)
            return;
        if (direction == 0 && (*link)->right == nullptr)
            return;
        if (direction == 1 && (*link)->left == nullptr)
            return;
        if (direction == 1)
            rotate_right(link);
        else
            rotate_left(link);
    }

    BinTreeNode* get_root() const { return root; }

protected:
    BinTreeNode** root_link() { return &root; }

    BinTreeNode* make_node(const T& item)
    {
        BinTreeNode* node = nullptr;
        try {
            node = new BinTreeNode(item);
        } catch (const std::bad_alloc&) {
            throw BSTException(BSTException::OutOfMemory, "make_node: Out of memory");
        }
        node->left = nullptr;
        node->right = nullptr;
        node->balance = 0;
        node->count = 1;
        return node;
    }

    void free_node(BinTreeNode* node) { delete node; }

    // The rightmost node of the node's left subtree; the node must have a left child.
    BinTreeNode* find_predecessor(BinTreeNode* node)
    {
        BinTreeNode* predecessor = node->left;
        while (predecessor->right != nullptr)
            predecessor = predecessor->right;
        return predecessor;
    }

    // The plain single rotations at the node in the link, which must have the child that moves
    // up. Only the two rotated nodes' counts change; balance factors are left alone, so a
    // derived tree can put its own balance bookkeeping in front of them.
    /*      A            B
           / \          / \
          B   z  ->    x   A
         / \              / \
        x   y            y   z
    */
    void rotate_right(BinTreeNode** link)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->left;
        *link = b;
        a->left = b->right;
        b->right = a;
        recount(a);
        recount(b);
    }

    // The mirror image of rotate_right.
    void rotate_left(BinTreeNode** link)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->right;
        *link = b;
        a->right = b->left;
        b->left = a;
        recount(a);
        recount(b);
    }

private:
    static int count_of(const BinTreeNode* node) { return node == nullptr ? 0 : node->count; }

    static void recount(BinTreeNode* node) { node->count = 1 + count_of(node->left) + count_of(node->right); }

    // Counts rise only as a successful insertion unwinds, so a throw leaves them untouched.
    void insert_item(BinTreeNode** link, const T& item)
    {
        BinTreeNode* node = *link;
        if (node == nullptr) {
            *link = make_node(item);
            return;
        }
        if (item < node->data)
            insert_item(&node->left, item);
        else if (node->data < item)
            insert_item(&node->right, item);
        else
            throw BSTException(BSTException::DuplicateValue, "insert_item: Duplicate value");
        ++node->count;
    }

    // Returns whether a node was freed, so that each ancestor lowers its count only then.
    // A node with two children keeps its place and takes its in-order predecessor's item.
    bool remove_item(BinTreeNode** link, const T& item)
    {
        BinTreeNode* node = *link;
        if (node == nullptr)
            return false;
        if (item == node->data) {
            if (node->left == nullptr) {
                *link = node->right;
                free_node(node);
            } else if (node->right == nullptr) {
                *link = node->left;
                free_node(node);
            } else {
                node->data = find_predecessor(node)->data;
                remove_item(&node->left, node->data);
                --node->count;
            }
            return true;
        }
        const bool removed = item < node->data ? remove_item(&node->left, item) : remove_item(&node->right, item);
        if (removed)
            --node->count;
        return removed;
    }

    // The link holding the item's node, or a link holding null where the item would be.
    BinTreeNode** find_link(BinTreeNode** link, const T& item)
    {
        BinTreeNode* node = *link;
        if (node == nullptr || item == node->data)
            return link;
        return item < node->data ? find_link(&node->left, item) : find_link(&node->right, item);
    }

    void clear_subtree(BinTreeNode* node)
    {
        if (node == nullptr)
            return;
        clear_subtree(node->left);
        clear_subtree(node->right);
        free_node(node);
    }

    static int size_of(const BinTreeNode* node)
    {
        return node == nullptr ? 0 : 1 + size_of(node->left) + size_of(node->right);
    }

    static int height_of(const BinTreeNode* node)
    {
        if (node == nullptr)
            return -1;
        const int left = height_of(node->left);
        const int right = height_of(node->right);
        return 1 + (left > right ? left : right);
    }

    BinTreeNode* root = nullptr;
};
