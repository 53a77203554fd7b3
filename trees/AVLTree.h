// The self-balancing tree kind: BSTree's nodes, queries and plain rotation, with insertion and
// removal that keep every balance factor equal to the true height difference, within -1..+1.
#pragma once

#include <algorithm>
#include <new>

#include "BSTException.h"
#include "BSTree.h"
#include "MyStack.h"
#include "TreeListings.h"
#include "TreeStep.h"

template <typename T>
class AVLTree : public BSTree<T> {
public:
    using BinTreeNode = typename BSTree<T>::BinTreeNode;

    AVLTree() = default;
    ~AVLTree() override = default;

    // Throws BSTException: DuplicateValue ("insert_item2: ...") or OutOfMemory, the tree
    // unchanged either way.
    void insert(const T& item) override
    {
        this->with_watch([&](auto watch) { insert_item2(item, watch); });
    }

    // An absent item changes nothing. The removal records its way down on the tree's own path
    // stack, emptied first like an insertion's: a stack made for each call would cost an
    // allocation every time. Only a path longer than the stack's first block (64 links, which an
    // AVL tree reaches only after plain rotations made it a chain) can need memory; should that
    // fail, BSTException OutOfMemory ("remove_item2: Out of memory") leaves with the tree as it
    // was.
    void remove(const T& item) override { remove_with<Replacement::Predecessor>(item); }

    // As remove, a node with two children taking its successor's item instead, and rebalanced
    // the same way.
    void remove_by_successor(const T& item) override { remove_with<Replacement::Successor>(item); }

    // Sets every balance factor to its node's true height difference, as a plain rotate() may
    // have left them otherwise. Each one that changes is reported as a balance change, bottom up
    // and left to right.
    void recompute_balances()
    {
        this->with_watch([&](auto watch) { true_height(this->get_root(), watch); });
    }

private:
    using Direction = steps::Side;
    using Way = steps::Way;
    using RemovalCase = steps::RemovalCase;
    using DoubleKind = steps::DoubleKind;
    using Remedy = steps::Remedy;
    using Line = steps::Line;
    using RotationLines = typename BSTree<T>::RotationLines;
    using Replacement = steps::Replacement;

    // The lines of the rotations that rebalancing makes; the first balance factor a rotation
    // brings along is on the line that chose it.
    static constexpr RotationLines kRebalancingRotation { Line::RotateLinks, Line::RotateRecount };

    template <Replacement R>
    void remove_with(const T& item)
    {
        this->with_watch([&](auto watch) {
            while (!path.empty())
                path.pop();
            // The search lowers each count as it passes, so the path is walked once; a search
            // that finds nothing, or whose path cannot grow, gives the counts back.
            const auto restore_counts = [this, watch] {
                path.for_each(
                    [this, watch](BinTreeNode** link) { this->add_count(*link, 1, watch, Line::AvlRemoveAbsent); });
            };
            int side = NotFound;
            try {
                side = remove_item2<R>(this->root_link(), item, path, watch);
            } catch (const std::bad_alloc&) {
                restore_counts();
                throw BSTException(BSTException::OutOfMemory, "remove_item2: Out of memory");
            }
            if (side == NotFound) {
                restore_counts();
                if (watch)
                    watch->not_found(Line::AvlRemoveAbsent, item);
                return;
            }
            if (side != RemovedRoot)
                rebalance_after_remove(path, side, watch);
        });
    }


    // Where remove_item2 found the node it removed, relative to the top of the path.
    enum Side : int {
        RemovedLeft = 0,
        RemovedRight = 1,
        RemovedRoot = 2,
        NotFound = 3,
    };

protected:
    // A derived tree may make a rebalancing rotation where it chooses (practice plays a lesson
    // with one wrong rotation in it so, and its steps are then the tree's own).
    //
    // A right rotation at A (B its left child) with the balance factors brought along first.
    // The update holds for any balance factors, so the same rotation serves the single and
    // double rotations of insertion and removal alike.
    template <typename Watch>
    void avl_rotate_right(BinTreeNode** link, Watch watch, Line chosen)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->left;
        add_balance(a, 1 - std::min(b->balance, 0), watch, chosen);
        add_balance(b, 1 + std::max(a->balance, 0), watch, Line::RotateBalances);
        this->rotate_right(link, watch, kRebalancingRotation);
    }

    // The mirror image of avl_rotate_right.
    template <typename Watch>
    void avl_rotate_left(BinTreeNode** link, Watch watch, Line chosen)
    {
        BinTreeNode* a = *link;
        BinTreeNode* b = a->right;
        add_balance(a, -1 - std::max(b->balance, 0), watch, chosen);
        add_balance(b, std::min(a->balance, 0) - 1, watch, Line::RotateBalances);
        this->rotate_left(link, watch, kRebalancingRotation);
    }

private:
    // A double rotation first turns the child so that it leans the same way as A.
    /*      A                A                C
           / \              / \             /   \
          B   z            C   z           B     A
         / \      ->      / \      ->     / \   / \
        x   C            B   y2          x  y1 y2  z
           / \          / \
          y1  y2       x   y1
    */
    // After a plain rotate() the stored balance factors may no longer match the shape; a child
    // needed by a rotation can then be missing, and that rotation is skipped rather than made.
    // `line` is the caller's line that found the node out of balance.
    template <typename Watch>
    void rebalance(BinTreeNode** link, Watch watch, Line line)
    {
        BinTreeNode* a = *link;
        if (a->balance > 1) {
            const bool turn_child = a->right != nullptr && a->right->balance < 0 && a->right->left != nullptr;
            if (watch)
                watch->out_of_balance(line, a->data, a->balance,
                    a->right == nullptr ? Remedy::None : turn_child ? Remedy::Double : Remedy::Single);
            if (a->right == nullptr)
                return;
            if (turn_child) {
                if (watch)
                    watch->double_rotation(Line::RebalanceRightLeft, a->data, DoubleKind::RightLeft);
                avl_rotate_right(&a->right, watch, Line::RotateBalances);
            }
            avl_rotate_left(link, watch, Line::RebalanceLeft);
        } else if (a->balance < -1) {
            const bool turn_child = a->left != nullptr && a->left->balance > 0 && a->left->right != nullptr;
            if (watch)
                watch->out_of_balance(line, a->data, a->balance,
                    a->left == nullptr ? Remedy::None : turn_child ? Remedy::Double : Remedy::Single);
            if (a->left == nullptr)
                return;
            if (turn_child) {
                if (watch)
                    watch->double_rotation(Line::RebalanceLeftRight, a->data, DoubleKind::LeftRight);
                avl_rotate_left(&a->left, watch, Line::RotateBalances);
            }
            avl_rotate_right(link, watch, Line::RebalanceRight);
        }
    }

    static bool out_of_balance(const BinTreeNode* node) { return node->balance > 1 || node->balance < -1; }

    template <typename Watch>
    void add_balance(BinTreeNode* node, int change, Watch watch, Line line)
    {
        node->balance += change;
        if (watch)
            watch->balance_changed(line, node->data, node->balance - change, node->balance);
    }

    // The node's height, its subtree's balance factors set right on the way.
    template <typename Watch>
    int true_height(BinTreeNode* node, Watch watch)
    {
        if (node == nullptr)
            return -1;
        const int left = true_height(node->left, watch);
        const int right = true_height(node->right, watch);
        if (node->balance != right - left)
            add_balance(node, right - left - node->balance, watch, Line::RecomputeSet);
        return 1 + std::max(left, right);
    }

    template <typename Watch>
    void insert_item2(const T& item, Watch watch)
    {
        while (!path.empty())
            path.pop();

        // Each count on the path is raised as the search passes it, so the path is walked once;
        // an insertion that fails lowers them again, leaving the tree as it was.
        const auto restore_counts = [this, watch] {
            path.for_each([this, watch](BinTreeNode** ancestor) {
                this->add_count(*ancestor, -1, watch, Line::AvlInsertDuplicate);
            });
        };
        BinTreeNode** link = this->root_link();
        try {
            while (*link != nullptr && !((*link)->data == item)) {
                path.push(link);
                this->add_count(*link, 1, watch, Line::AvlInsertRaise);
                const bool go_left = item < (*link)->data;
                if (watch)
                    watch->compared(Line::AvlInsertStep, (*link)->data, item, go_left ? Way::Left : Way::Right);
                link = go_left ? &(*link)->left : &(*link)->right;
            }
        } catch (const std::bad_alloc&) {
            restore_counts();
            throw BSTException(BSTException::OutOfMemory, "make_node: Out of memory");
        }
        if (*link != nullptr) {
            if (watch) {
                watch->compared(Line::AvlInsertDuplicate, (*link)->data, item, Way::Found);
                watch->duplicate(Line::AvlInsertDuplicate, (*link)->data);
            }
            restore_counts();
            throw BSTException(BSTException::DuplicateValue, "insert_item2: Duplicate value");
        }

        BinTreeNode* fresh = nullptr;
        try {
            fresh = this->make_node(item);
        } catch (...) {
            restore_counts();
            throw;
        }
        *link = fresh;
        if (watch)
            this->report_linked(watch, Line::AvlInsertLink, path.empty() ? nullptr : *path.top(), fresh);

        if (path.empty())
            return;
        bool from_left = (*path.top())->left == fresh;
        for (;;) {
            BinTreeNode** top = path.top();
            path.pop();
            BinTreeNode* a = *top;
            add_balance(a, from_left ? -1 : 1, watch, Line::AvlInsertBalance);
            if (out_of_balance(a)) {
                rebalance(top, watch, Line::AvlInsertUnbalanced);
                return;
            }
            if (path.empty() || a->balance == 0)
                return;
            from_left = (*path.top())->left == a;
        }
    }

    // Removes the item's node (a node with two children takes the item of its predecessor, or
    // with R its successor, and that node goes instead) and leaves on the path the links of the
    // freed node's ancestors, the root link at the bottom, each of their counts already lowered
    // by one.
    template <Replacement R, typename Watch>
    int remove_item2(BinTreeNode** link, const T& item, MyStack<BinTreeNode**>& path_so_far, Watch watch)
    {
        constexpr bool by_successor = BSTree<T>::template kBySuccessor<R>;
        constexpr Line two_children = by_successor ? Line::AvlRemoveSuccessorTwo : Line::AvlRemoveTwoChildren;
        constexpr Line moved_line = by_successor ? Line::AvlRemoveSuccessorMove : Line::AvlRemovePredecessor;
        BinTreeNode* node = *link;
        if (node == nullptr)
            return NotFound;
        // The replacement's node is found and freed by the same code as the node asked for: the
        // lines of its steps are those of the replacement's part of the listing.
        const Line found = watch.replacement ? moved_line : Line::AvlRemoveFound;
        if (item == node->data) {
            if (watch) {
                watch->compared(found, node->data, item, Way::Found);
                watch->removal_found(found, node->data);
            }
            if (node->left != nullptr && node->right != nullptr) {
                if (watch)
                    watch->removal_case(two_children, node->data, RemovalCase::TwoChildren);
                // The replacement's item moves in only once its node is unlinked: the walk down
                // to it pushes a link per level, and should one of those pushes fail for want of
                // memory, N must still hold its own item.
                const T moved = this->template find_replacement<R>(node)->data;
                if (watch)
                    this->template report_replacement<R>(watch, two_children, node->data, moved);
                path_so_far.push(link);
                this->add_count(node, -1, watch, moved_line);
                const int side = remove_item2<R>(by_successor ? &node->right : &node->left, moved, path_so_far,
                    watch.for_replacement());
                this->copy_item(node, moved, watch, moved_line);
                return side;
            }
            const Line unlinked = watch.replacement ? moved_line : Line::AvlRemoveOneChild;
            if (watch) {
                const RemovalCase which = node->left != nullptr    ? RemovalCase::OnlyLeftChild
                                          : node->right != nullptr ? RemovalCase::OnlyRightChild
                                                                   : RemovalCase::Leaf;
                watch->removal_case(unlinked, node->data, which);
            }
            int side = RemovedRoot;
            if (!path_so_far.empty())
                side = (*path_so_far.top())->left == node ? RemovedLeft : RemovedRight;
            *link = node->left != nullptr ? node->left : node->right;
            if (watch)
                watch->freed(unlinked, node->data);
            this->free_node(node);
            return side;
        }
        path_so_far.push(link);
        this->add_count(node, -1, watch, watch.replacement ? moved_line : Line::AvlRemoveLower);
        const bool go_left = item < node->data;
        if (watch)
            watch->compared(Line::AvlRemoveStep, node->data, item, go_left ? Way::Left : Way::Right);
        return remove_item2<R>(go_left ? &node->left : &node->right, item, path_so_far, watch);
    }

    template <typename Watch>
    void rebalance_after_remove(MyStack<BinTreeNode**>& path_so_far, int side, Watch watch)
    {
        bool from_left = side == RemovedLeft;
        for (;;) {
            BinTreeNode** link = path_so_far.top();
            path_so_far.pop();
            BinTreeNode* a = *link;
            if (watch)
                watch->retrace(Line::AvlRemoveUp, a->data, from_left ? Direction::Left : Direction::Right);
            add_balance(a, from_left ? 1 : -1, watch, Line::AvlRemoveBalance);
            if (out_of_balance(a))
                rebalance(link, watch, Line::AvlRemoveUnbalanced);
            if ((*link)->balance != 0 || path_so_far.empty())
                return;
            from_left = (*path_so_far.top())->left == *link;
        }
    }

    MyStack<BinTreeNode**> path;
};
