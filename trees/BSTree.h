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

#include <cstddef>
#include <new>
#include <vector>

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
        bool red;    // a red-black tree's colour; black in the other kinds
        int balance; // height of the right subtree minus height of the left
        int count;   // nodes in this subtree, this one included

        // count is completed by make_node, the only place nodes are made.
        explicit BinTreeNode(const T& item) : left(nullptr), right(nullptr), data(item), red(false), balance(0) {}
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
        with_watch([&](auto watch) { remove_item<Replacement::Predecessor>(root_link(), item, watch); });
    }

    // The removal many textbooks teach: as remove, but a node with two children takes the item
    // of its in-order successor, the smallest item on its right, whose node goes instead.
    virtual void remove_by_successor(const T& item)
    {
        with_watch([&](auto watch) { remove_item<Replacement::Successor>(root_link(), item, watch); });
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

    // The queries. None changes the tree; with a log attached each reports its steps, the last
    // of them its answer (Answered).

    // The node holding the item, or null.
    const BinTreeNode* find(const T& item) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = find_node(item, watch); });
        return found;
    }

    // The node of the smallest (largest) item, null in an empty tree.
    const BinTreeNode* minimum() const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = extreme(Side::Left, watch); });
        return found;
    }
    const BinTreeNode* maximum() const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = extreme(Side::Right, watch); });
        return found;
    }

    // The node of the next larger (smaller) item than the item, which must be in the tree: null
    // when it is not, and for the largest (smallest) item.
    const BinTreeNode* successor(const T& item) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = neighbour(item, Side::Right, watch); });
        return found;
    }
    const BinTreeNode* predecessor(const T& item) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = neighbour(item, Side::Left, watch); });
        return found;
    }

    // The item's place in sorted order, from 1, read from the subtree sizes on its search path;
    // 0 when it is not in the tree.
    int rank(const T& item) const
    {
        int found = 0;
        with_watch([&](auto watch) { found = rank_of(item, watch); });
        return found;
    }

    // The node of the k-th smallest item, from 1, found by the subtree sizes; null when k is
    // not from 1 to the tree's size.
    const BinTreeNode* select(int k) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = select_node(k, watch); });
        return found;
    }

    // The node of the largest item <= item (floor) or of the smallest item >= item (ceiling):
    // the item's own node when it is there, null when every item lies beyond it.
    const BinTreeNode* floor(const T& item) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = nearest(item, Side::Left, watch); });
        return found;
    }
    const BinTreeNode* ceiling(const T& item) const
    {
        const BinTreeNode* found = nullptr;
        with_watch([&](auto watch) { found = nearest(item, Side::Right, watch); });
        return found;
    }

    // The items from a to b, both included, sorted, by an in-order walk that leaves out every
    // subtree lying wholly below a or above b. With b < a there are none and the walk does not
    // start: the answer step says so by its line (RangeReversed). Throws std::bad_alloc when the
    // output finds no memory.
    std::vector<T> range(const T& a, const T& b) const
    {
        std::vector<T> output;
        // Room for every item at once, as traverse makes: the walk itself never allocates, so a
        // log is never left holding half a walk.
        if (!(b < a))
            output.reserve(static_cast<std::size_t>(count_of(root)));
        with_watch([&](auto watch) { range_walk(a, b, output, watch); });
        return output;
    }

    // The items in the order: pre-order, in-order and post-order by recursion from the root, the
    // level order with a queue. Throws std::bad_alloc when the output finds no memory.
    std::vector<T> traverse(steps::Order order) const
    {
        std::vector<T> output;
        output.reserve(static_cast<std::size_t>(count_of(root)));
        with_watch([&](auto watch) {
            if (order == steps::Order::Level)
                level_order(output, watch);
            else
                depth_first(order, output, watch);
        });
        return output;
    }

    // Makes the tree a node-for-node copy of the nodes under source (null for none): their
    // items, subtree sizes, balance factors and colours as they stand there, taken on trust. Throws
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
    // A removal's search for the node that replaces the one removed (its predecessor or its
    // successor) runs the removal's own code again; the watch it is given says so, for the steps
    // to name the replacement's lines.
    struct Unwatched {
        static constexpr bool replacement = false;
        constexpr explicit operator bool() const { return false; }
        TreeStepLog<T>* operator->() const { return nullptr; }
        Unwatched for_replacement() const { return {}; }
    };
    struct Logged {
        TreeStepLog<T>* log;
        bool replacement = false;
        constexpr explicit operator bool() const { return true; }
        TreeStepLog<T>* operator->() const { return log; }
        Logged for_replacement() const { return { log, true }; }
    };

    using Replacement = steps::Replacement;
    template <Replacement R>
    static constexpr bool kBySuccessor = R == Replacement::Successor;

    // The lines a single rotation's own steps run: the links turned, the two sizes counted again.
    struct RotationLines {
        Line links;
        Line recount;
    };

    // Runs the operation, once, with the log attached at its start.
    template <typename Operation>
    void with_watch(const Operation& operation) const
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
        node->red = false;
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

    // The leftmost node of the node's right subtree; the node must have a right child.
    BinTreeNode* find_successor(BinTreeNode* node)
    {
        BinTreeNode* successor = node->right;
        while (successor->left != nullptr)
            successor = successor->left;
        return successor;
    }

    // The node that replaces a node with two children as R says: its predecessor or its successor.
    template <Replacement R>
    BinTreeNode* find_replacement(BinTreeNode* node)
    {
        return kBySuccessor<R> ? find_successor(node) : find_predecessor(node);
    }

    template <Replacement R, typename Watch>
    static void report_replacement(Watch watch, Line line, const T& node, const T& replacement)
    {
        if constexpr (kBySuccessor<R>)
            watch->successor_found(line, node, replacement);
        else
            watch->predecessor_found(line, node, replacement);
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

    static int count_of(const BinTreeNode* node) { return node == nullptr ? 0 : node->count; }

private:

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
    // A node with two children keeps its place and takes the item of its in-order predecessor,
    // or with R its successor, whose node goes instead.
    template <Replacement R, typename Watch>
    bool remove_item(BinTreeNode** link, const T& item, Watch watch)
    {
        constexpr bool by_successor = kBySuccessor<R>;
        constexpr Line two_children = by_successor ? Line::BstRemoveSuccessorTwo : Line::BstRemoveTwoChildren;
        constexpr Line moved = by_successor ? Line::BstRemoveSuccessorMove : Line::BstRemovePredecessor;
        BinTreeNode* node = *link;
        if (node == nullptr) {
            if (watch)
                watch->not_found(Line::BstRemoveAbsent, item);
            return false;
        }
        if (item == node->data) {
            // The replacement's node goes by the same code as the node asked for: the lines of
            // its steps are those of the replacement's part of the listing.
            const Line found = watch.replacement ? moved : Line::BstRemoveFound;
            const Line unlinked = watch.replacement ? moved : Line::BstRemoveOneChild;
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
                    watch->removal_case(two_children, node->data, RemovalCase::TwoChildren);
                const BinTreeNode* replacement = find_replacement<R>(node);
                if (watch)
                    report_replacement<R>(watch, two_children, node->data, replacement->data);
                copy_item(node, replacement->data, watch, moved);
                remove_item<R>(by_successor ? &node->right : &node->left, node->data, watch.for_replacement());
                add_count(node, -1, watch, Line::BstRemoveCount);
            }
            return true;
        }
        const bool go_left = item < node->data;
        if (watch)
            watch->compared(go_left ? Line::BstRemoveLeft : Line::BstRemoveRight, node->data, item,
                go_left ? Way::Left : Way::Right);
        const bool removed = go_left ? remove_item<R>(&node->left, item, watch) : remove_item<R>(&node->right, item, watch);
        if (removed)
            add_count(node, -1, watch, Line::BstRemoveCount);
        return removed;
    }

    static const BinTreeNode* child(const BinTreeNode* node, Side side)
    {
        return side == Side::Left ? node->left : node->right;
    }

    template <typename Watch>
    const BinTreeNode* find_node(const T& item, Watch watch) const
    {
        const BinTreeNode* parent = nullptr;
        Side side = Side::Left;
        for (const BinTreeNode* node = root; node != nullptr; node = child(node, side)) {
            if (item == node->data) {
                if (watch) {
                    watch->compared(Line::FindFound, node->data, item, Way::Found);
                    watch->answered(Line::FindFound, &node->data);
                }
                return node;
            }
            side = item < node->data ? Side::Left : Side::Right;
            if (watch)
                watch->compared(side == Side::Left ? Line::FindLeft : Line::FindRight, node->data, item,
                    side == Side::Left ? Way::Left : Way::Right);
            parent = node;
        }
        if (watch)
            report_none(watch, Line::FindAbsent, parent, side);
        return nullptr;
    }

    // An answer of none, beside the empty link where the search ended, if it passed a node.
    template <typename Watch>
    static void report_none(Watch watch, Line line, const BinTreeNode* parent, Side side)
    {
        if (parent != nullptr)
            watch->answered_none_beside(line, parent->data, side);
        else
            watch->answered(line, nullptr);
    }

    // The minimum (side left) or the maximum (side right).
    template <typename Watch>
    const BinTreeNode* extreme(Side side, Watch watch) const
    {
        const bool least = side == Side::Left;
        if (root == nullptr) {
            if (watch)
                watch->answered(least ? Line::MinEmpty : Line::MaxEmpty, nullptr);
            return nullptr;
        }
        const BinTreeNode* node = root;
        for (const BinTreeNode* next = child(node, side); next != nullptr; next = child(node, side)) {
            if (watch)
                watch->walked(least ? Line::MinLeft : Line::MaxRight, node->data, next->data, side);
            node = next;
        }
        if (watch)
            watch->answered(least ? Line::MinFound : Line::MaxFound, &node->data);
        return node;
    }

    // The successor (towards right) or the predecessor (towards left): the extreme node of the
    // item's subtree on that side, or else the last node where the search for it turned the
    // other way.
    template <typename Watch>
    const BinTreeNode* neighbour(const T& item, Side towards, Watch watch) const
    {
        const bool next = towards == Side::Right;
        const Side back = next ? Side::Left : Side::Right;
        const BinTreeNode* candidate = nullptr;
        const BinTreeNode* parent = nullptr;
        Side side = Side::Left;
        const BinTreeNode* node = root;
        for (; node != nullptr && !(item == node->data); node = child(node, side)) {
            side = item < node->data ? Side::Left : Side::Right;
            if (watch) {
                const Line line = side == Side::Left ? (next ? Line::SuccLeft : Line::PredLeft)
                                                     : (next ? Line::SuccRight : Line::PredRight);
                watch->compared(line, node->data, item, side == Side::Left ? Way::Left : Way::Right);
            }
            if (side == back)
                candidate = node;
            parent = node;
        }
        if (node == nullptr) {
            if (watch)
                report_none(watch, next ? Line::SuccAbsent : Line::PredAbsent, parent, side);
            return nullptr;
        }
        if (watch)
            watch->compared(next ? Line::SuccFound : Line::PredFound, node->data, item, Way::Found);
        const Line down_line = next ? Line::SuccDown : Line::PredDown;
        const BinTreeNode* down = child(node, towards);
        if (down == nullptr) {
            if (watch)
                watch->answered(next ? Line::SuccUp : Line::PredUp, candidate != nullptr ? &candidate->data : nullptr);
            return candidate;
        }
        if (watch)
            watch->walked(down_line, node->data, down->data, towards);
        for (const BinTreeNode* further = child(down, back); further != nullptr; further = child(down, back)) {
            if (watch)
                watch->walked(down_line, down->data, further->data, back);
            down = further;
        }
        if (watch)
            watch->answered(down_line, &down->data);
        return down;
    }

    template <typename Watch>
    int rank_of(const T& item, Watch watch) const
    {
        int rank = 0;
        const BinTreeNode* parent = nullptr;
        Side side = Side::Left;
        for (const BinTreeNode* node = root; node != nullptr; node = child(node, side)) {
            if (item < node->data) {
                side = Side::Left;
                if (watch)
                    watch->compared(Line::RankLeft, node->data, item, Way::Left);
                parent = node;
                continue;
            }
            const bool found = !(node->data < item);
            const Line line = found ? Line::RankFound : Line::RankRight;
            const int passed = 1 + count_of(node->left);
            if (watch) {
                watch->compared(line, node->data, item, found ? Way::Found : Way::Right);
                watch->rank_added(line, node->data, rank, rank + passed);
            }
            rank += passed;
            if (found) {
                if (watch)
                    watch->answered(line, &node->data, rank);
                return rank;
            }
            side = Side::Right;
            parent = node;
        }
        if (watch)
            report_none(watch, Line::RankAbsent, parent, side);
        return 0;
    }

    template <typename Watch>
    const BinTreeNode* select_node(int k, Watch watch) const
    {
        const int wanted = k;
        const BinTreeNode* node = k >= 1 && k <= count_of(root) ? root : nullptr;
        while (node != nullptr) {
            const int left = count_of(node->left);
            if (k <= left) {
                if (watch)
                    watch->size_compared(Line::SelectLeft, node->data, k, left, Way::Left);
                node = node->left;
            } else if (k == left + 1) {
                if (watch) {
                    watch->size_compared(Line::SelectFound, node->data, k, left, Way::Found);
                    watch->answered(Line::SelectFound, &node->data, wanted);
                }
                return node;
            } else {
                if (watch)
                    watch->size_compared(Line::SelectRight, node->data, k, left, Way::Right);
                k -= left + 1;
                node = node->right;
            }
        }
        if (watch)
            watch->answered(Line::SelectRange, nullptr, wanted, count_of(root));
        return nullptr;
    }

    // The floor (side left) or the ceiling (side right): the search for the item, remembering the
    // last node it passed on that side of the item, which is the answer when the item is absent.
    template <typename Watch>
    const BinTreeNode* nearest(const T& item, Side side, Watch watch) const
    {
        const bool at_most = side == Side::Left;
        const BinTreeNode* best = nullptr;
        const BinTreeNode* parent = nullptr;
        Side way = Side::Left;
        for (const BinTreeNode* node = root; node != nullptr; node = child(node, way)) {
            if (item == node->data) {
                if (watch) {
                    const Line found = at_most ? Line::FloorFound : Line::CeilFound;
                    watch->compared(found, node->data, item, Way::Found);
                    watch->answered(found, &node->data);
                }
                return node;
            }
            way = item < node->data ? Side::Left : Side::Right;
            // A floor lies at or below the item, so a node the search leaves by its right is the
            // best so far; a ceiling's by its left.
            const bool passed = way != side;
            if (watch) {
                const Line line = way == Side::Left ? (at_most ? Line::FloorLeft : Line::CeilLeft)
                                                    : (at_most ? Line::FloorRight : Line::CeilRight);
                watch->compared(line, node->data, item, way == Side::Left ? Way::Left : Way::Right);
            }
            if (passed)
                best = node;
            parent = node;
        }
        if (watch) {
            const Line end = at_most ? Line::FloorEnd : Line::CeilEnd;
            if (best != nullptr)
                watch->answered(end, &best->data);
            else
                report_none(watch, end, parent, way);
        }
        return best;
    }

    // Where the bound lies beside the node, as a search for it would go.
    static Way way_of(const T& bound, const BinTreeNode* node)
    {
        if (bound < node->data)
            return Way::Left;
        return node->data < bound ? Way::Right : Way::Found;
    }

    template <typename Watch>
    void range_walk(const T& a, const T& b, std::vector<T>& output, Watch watch) const
    {
        if (b < a) {
            if (watch)
                watch->answered(Line::RangeReversed, nullptr, 0, 0);
            return;
        }
        if (root == nullptr) {
            if (watch)
                watch->answered(Line::RangeEmpty, nullptr, 0, 0);
            return;
        }
        int touched = 0;
        range_subtree(root, a, b, Line::RangeStart, output, touched, watch);
        if (watch)
            watch->answered(Line::RangeStart, nullptr, static_cast<int>(output.size()), touched);
    }

    // The call on the node's subtree, made from the line `call`; touched counts the calls, only
    // for a log.
    template <typename Watch>
    void range_subtree(const BinTreeNode* node, const T& a, const T& b, Line call, std::vector<T>& output,
        int& touched, Watch watch) const
    {
        if (watch) {
            ++touched;
            watch->called(call, node->data);
        }
        if (node->left != nullptr) {
            if (a < node->data)
                range_subtree(node->left, a, b, Line::RangeLeft, output, touched, watch);
            else if (watch)
                watch->compared(Line::RangeSkipLeft, node->data, a, way_of(a, node), count_of(node->left));
        }
        const bool below = node->data < a;
        if (!below && !(b < node->data)) {
            output.push_back(node->data);
            if (watch)
                watch->visited(Line::RangeVisit, node->data, static_cast<int>(output.size()));
        } else if (watch) {
            const T& bound = below ? a : b;
            watch->compared(Line::RangeOutside, node->data, bound, way_of(bound, node));
        }
        if (node->right != nullptr) {
            if (node->data < b)
                range_subtree(node->right, a, b, Line::RangeRight, output, touched, watch);
            else if (watch)
                watch->compared(Line::RangeSkipRight, node->data, b, way_of(b, node), count_of(node->right));
        }
        if (watch)
            watch->returned(Line::RangeReturn, node->data);
    }

    // The lines of a depth-first order's listing.
    struct OrderLines {
        Line empty;
        Line start;
        Line visit;
        Line left;
        Line right;
        Line back;
    };
    static constexpr OrderLines kOrderLines[] = {
        { Line::PreEmpty, Line::PreStart, Line::PreVisit, Line::PreLeft, Line::PreRight, Line::PreReturn },
        { Line::InEmpty, Line::InStart, Line::InVisit, Line::InLeft, Line::InRight, Line::InReturn },
        { Line::PostEmpty, Line::PostStart, Line::PostVisit, Line::PostLeft, Line::PostRight, Line::PostReturn },
    };

    template <typename Watch>
    void depth_first(steps::Order order, std::vector<T>& output, Watch watch) const
    {
        const OrderLines& lines = kOrderLines[static_cast<std::size_t>(order)];
        if (root != nullptr)
            traverse_subtree(root, order, lines, lines.start, output, watch);
        if (watch)
            watch->answered(root == nullptr ? lines.empty : lines.start, nullptr, static_cast<int>(output.size()));
    }

    // The call on the node's subtree, made from the line `call`.
    template <typename Watch>
    void traverse_subtree(const BinTreeNode* node, steps::Order order, const OrderLines& lines, Line call,
        std::vector<T>& output, Watch watch) const
    {
        const auto visit = [&] {
            output.push_back(node->data);
            if (watch)
                watch->visited(lines.visit, node->data, static_cast<int>(output.size()));
        };
        if (watch)
            watch->called(call, node->data);
        if (order == steps::Order::Pre)
            visit();
        if (node->left != nullptr)
            traverse_subtree(node->left, order, lines, lines.left, output, watch);
        if (order == steps::Order::In)
            visit();
        if (node->right != nullptr)
            traverse_subtree(node->right, order, lines, lines.right, output, watch);
        if (order == steps::Order::Post)
            visit();
        if (watch)
            watch->returned(lines.back, node->data);
    }

    template <typename Watch>
    void level_order(std::vector<T>& output, Watch watch) const
    {
        if (root == nullptr) {
            if (watch)
                watch->answered(Line::LevelEmpty, nullptr, 0);
            return;
        }
        // Every node joins the queue once, so the queue is a list read from its front.
        std::vector<const BinTreeNode*> queue;
        queue.reserve(static_cast<std::size_t>(count_of(root)));
        const auto join = [&](const BinTreeNode* node, Line line) {
            queue.push_back(node);
            if (watch)
                watch->queued(line, node->data);
        };
        join(root, Line::LevelStart);
        for (std::size_t first = 0; first < queue.size(); ++first) {
            const BinTreeNode* node = queue[first];
            output.push_back(node->data);
            if (watch)
                watch->visited(Line::LevelVisit, node->data, static_cast<int>(output.size()));
            if (node->left != nullptr)
                join(node->left, Line::LevelLeft);
            if (node->right != nullptr)
                join(node->right, Line::LevelRight);
        }
        if (watch)
            watch->answered(Line::LevelDone, nullptr, static_cast<int>(output.size()));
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
        made->red = node->red;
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
