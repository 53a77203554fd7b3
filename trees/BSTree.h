// An unbalanced binary search tree whose nodes also carry their subtree size and an AVL
// balance factor, so that one node type serves both tree kinds and the drawing.
//
// Every algorithm that may put another node at a position takes the position's link: the
// address of the child pointer (the tree's root, or a node's left or right) that holds it.
//
// An attached TreeStepLog writes down each step as it is made, from inside the algorithm that
// makes it, with the line of the algorithm's listing that makes it. Each algorithm is written
// once and compiled twice, with and without a log: without one every report is compiled out,
// so a tree nobody watches runs the very code it ran before there were logs.
#pragma once

#include <new>

#include "BSTException.h"
#include "TreeListings.h"
#include "TreeStep.h"
#include "TreeStepLog.h"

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
    virtual void insert(const T& item)
    {
        with_watch([&](auto watch) { insert_item(root_link(), item, watch); });
    }

    // An absent item changes nothing.
    virtual void remove(const T& item)
    {
        with_watch([&](auto watch) { remove_item(root_link(), item, watch); });
    }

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
        with_watch([&](auto watch) {
            using steps::Line;
            using steps::Refusal;
            const bool right = direction == 1;
            const Side side = right ? Side::Right : Side::Left;
            BinTreeNode** link = find_link(root_link(), item);
            if (*link == nullptr) {
                if (watch)
                    watch->rotation_refused(right ? Line::RotateRightAbsent : Line::RotateLeftAbsent, item, side,
                        Refusal::AbsentItem);
                return;
            }
            if ((!right && (*link)->right == nullptr) || (right && (*link)->left == nullptr)) {
                if (watch)
                    watch->rotation_refused(right ? Line::RotateRightChild : Line::RotateLeftChild, item, side,
                        Refusal::MissingChild);
                return;
            }
            if (watch)
                watch->free_rotation(right ? Line::RotateRightChild : Line::RotateLeftChild, item, side);
            if (right)
                rotate_right(link, watch, { Line::RotateRightLinks, Line::RotateRightRecount });
            else
                rotate_left(link, watch, { Line::RotateLeftLinks, Line::RotateLeftRecount });
        });
    }

    BinTreeNode* get_root() const { return root; }

    // Makes the tree a node-for-node copy of the nodes under source (null for none): their
    // items, subtree sizes and balance factors as they stand there, taken on trust. Throws
    // BSTException OutOfMemory with the tree unchanged. This is how a tree is put back as it
    // was before an operation that is taken back.
    void assign(const BinTreeNode* source)
    {
        BinTreeNode* copy = copy_subtree(source);
        clear();
        root = copy;
    }

    // Null (the default) detaches. The tree does not own the log, which must stay alive while
    // it is attached.
    void set_step_log(TreeStepLog<T>* log) { log_ = log; }

protected:
    using Side = steps::Side;
    using Way = steps::Way;
    using RemovalCase = steps::RemovalCase;
    using Line = steps::Line;

    // How an algorithm sees the log: `if (watch) watch->hook(line, ...)` reports a step. With
    // Unwatched the test is false at compile time and the report is gone. (A test of log_ at
    // each step instead cost the plain tree four fifths more instructions per insertion and
    // removal, most of it for keeping `this` through every level of the recursion.)
    //
    // A removal's search for the predecessor runs the removal's own code again; the watch it is
    // given says so, for the steps to name the predecessor's lines.
    struct Unwatched {
        static constexpr bool predecessor = false;
        constexpr explicit operator bool() const { return false; }
        TreeStepLog<T>* operator->() const { return nullptr; }
        Unwatched for_predecessor() const { return {}; }
    };
    struct Logged {
        TreeStepLog<T>* log;
        bool predecessor = false;
        constexpr explicit operator bool() const { return true; }
        TreeStepLog<T>* operator->() const { return log; }
        Logged for_predecessor() const { return { log, true }; }
    };

    // The lines a single rotation's own steps run: the links turned, the two sizes counted again.
    struct RotationLines {
        Line links;
        Line recount;
    };

    // Runs the operation, once, with the log attached at its start.
    template <typename Operation>
    void with_watch(const Operation& operation)
    {
        if (log_ != nullptr)
            operation(Logged{log_});
        else
            operation(Unwatched{});
    }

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

    template <typename Watch>
    static void add_count(BinTreeNode* node, int change, Watch watch, Line line)
    {
        node->count += change;
        if (watch)
            watch->count_changed(line, node->data, node->count - change, node->count);
    }

    // Only a log needs the item that is overwritten, so only then is it kept.
    template <typename Watch>
    static void copy_item(BinTreeNode* node, const T& item, Watch watch, Line line)
    {
        if (watch) {
            const T was = node->data;
            node->data = item;
            watch->item_copied(line, was, node->data);
            return;
        }
        node->data = item;
    }

    template <typename Watch>
    static void report_linked(Watch watch, Line line, const BinTreeNode* parent, const BinTreeNode* fresh)
    {
        if (parent == nullptr)
            watch->linked(line, fresh->data, nullptr, Side::Left);
        else
            watch->linked(line, fresh->data, &parent->data, parent->left == fresh ? Side::Left : Side::Right);
    }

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
    template <typename Watch>
    void rotate_right(BinTreeNode** link, Watch watch, RotationLines lines)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->left;
        *link = b;
        a->left = b->right;
        b->right = a;
        if (watch)
            watch->rotated(lines.links, a->data, Side::Right);
        recount(a, watch, lines.recount);
        recount(b, watch, lines.recount);
    }

    // The mirror image of rotate_right.
    template <typename Watch>
    void rotate_left(BinTreeNode** link, Watch watch, RotationLines lines)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->right;
        *link = b;
        a->right = b->left;
        b->left = a;
        if (watch)
            watch->rotated(lines.links, a->data, Side::Left);
        recount(a, watch, lines.recount);
        recount(b, watch, lines.recount);
    }

private:
    static int count_of(const BinTreeNode* node) { return node == nullptr ? 0 : node->count; }

    template <typename Watch>
    static void recount(BinTreeNode* node, Watch watch, Line line)
    {
        const int was = node->count;
        node->count = 1 + count_of(node->left) + count_of(node->right);
        if (watch)
            watch->count_changed(line, node->data, was, node->count);
    }

    // Counts rise only as a successful insertion unwinds, so a throw leaves them untouched.
    template <typename Watch>
    void insert_item(BinTreeNode** link, const T& item, Watch watch)
    {
        BinTreeNode* node = *link;
        if (node == nullptr) {
            *link = make_node(item);
            if (watch)
                report_linked(watch, Line::BstInsertLink, parent_of(*link), *link);
            return;
        }
        if (item < node->data) {
            if (watch)
                watch->compared(Line::BstInsertLeft, node->data, item, Way::Left);
            insert_item(&node->left, item, watch);
        } else if (node->data < item) {
            if (watch)
                watch->compared(Line::BstInsertRight, node->data, item, Way::Right);
            insert_item(&node->right, item, watch);
        } else {
            if (watch) {
                watch->compared(Line::BstInsertDuplicate, node->data, item, Way::Found);
                watch->duplicate(Line::BstInsertDuplicate, node->data);
            }
            throw BSTException(BSTException::DuplicateValue, "insert_item: Duplicate value");
        }
        add_count(node, 1, watch, Line::BstInsertCount);
    }

    // Returns whether a node was freed, so that each ancestor lowers its count only then.
    // A node with two children keeps its place and takes its in-order predecessor's item.
    template <typename Watch>
    bool remove_item(BinTreeNode** link, const T& item, Watch watch)
    {
        BinTreeNode* node = *link;
        if (node == nullptr) {
            if (watch)
                watch->not_found(Line::BstRemoveAbsent, item);
            return false;
        }
        if (item == node->data) {
            // The predecessor's node goes by the same code as the node asked for: the lines of
            // its steps are those of the predecessor's part of the listing.
            const Line found = watch.predecessor ? Line::BstRemovePredecessor : Line::BstRemoveFound;
            const Line unlinked = watch.predecessor ? Line::BstRemovePredecessor : Line::BstRemoveOneChild;
            if (watch) {
                watch->compared(Line::BstRemoveFound, node->data, item, Way::Found);
                watch->removal_found(found, node->data);
            }
            if (node->left == nullptr) {
                if (watch)
                    watch->removal_case(unlinked, node->data,
                        node->right == nullptr ? RemovalCase::Leaf : RemovalCase::OnlyRightChild);
                *link = node->right;
                if (watch)
                    watch->freed(unlinked, node->data);
                free_node(node);
            } else if (node->right == nullptr) {
                if (watch)
                    watch->removal_case(unlinked, node->data, RemovalCase::OnlyLeftChild);
                *link = node->left;
                if (watch)
                    watch->freed(unlinked, node->data);
                free_node(node);
            } else {
                if (watch)
                    watch->removal_case(Line::BstRemoveTwoChildren, node->data, RemovalCase::TwoChildren);
                const BinTreeNode* predecessor = find_predecessor(node);
                if (watch)
                    watch->predecessor_found(Line::BstRemoveTwoChildren, node->data, predecessor->data);
                copy_item(node, predecessor->data, watch, Line::BstRemovePredecessor);
                remove_item(&node->left, node->data, watch.for_predecessor());
                add_count(node, -1, watch, Line::BstRemoveCount);
            }
            return true;
        }
        const bool go_left = item < node->data;
        if (watch)
            watch->compared(go_left ? Line::BstRemoveLeft : Line::BstRemoveRight, node->data, item,
                go_left ? Way::Left : Way::Right);
        const bool removed =
            go_left ? remove_item(&node->left, item, watch) : remove_item(&node->right, item, watch);
        if (removed)
            add_count(node, -1, watch, Line::BstRemoveCount);
        return removed;
    }

    // Only for a report: the search for a node's item leads to the node, and the last node
    // before it on the way is its parent.
    const BinTreeNode* parent_of(const BinTreeNode* node) const
    {
        const BinTreeNode* parent = nullptr;
        for (const BinTreeNode* at = root; at != node; at = node->data < at->data ? at->left : at->right)
            parent = at;
        return parent;
    }

    // The link holding the item's node, or a link holding null where the item would be.
    BinTreeNode** find_link(BinTreeNode** link, const T& item)
    {
        BinTreeNode* node = *link;
        if (node == nullptr || item == node->data)
            return link;
        return item < node->data ? find_link(&node->left, item) : find_link(&node->right, item);
    }

    BinTreeNode* copy_subtree(const BinTreeNode* node)
    {
        if (node == nullptr)
            return nullptr;
        BinTreeNode* made = make_node(node->data);
        made->count = node->count;
        made->balance = node->balance;
        try {
            made->left = copy_subtree(node->left);
            made->right = copy_subtree(node->right);
        } catch (...) {
            clear_subtree(made);
            throw;
        }
        return made;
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
    TreeStepLog<T>* log_ = nullptr;
};
