// The red-black tree kind: BSTree's nodes, queries and plain rotation, with insertion and removal
// that keep the textbook's colouring (the root black, no red node with a red child, as many black
// nodes on every way down to an empty link), each fix-up case reported as it is chosen. Balance
// factors stay 0; a plain rotate() keeps the colours, and check_colouring() then tells what it
// broke.
#pragma once

#include <algorithm>
#include <new>
#include <vector>

#include "BSTException.h"
#include "BSTree.h"
#include "TreeListings.h"
#include "TreeStep.h"

template <typename T>
class RBTree : public BSTree<T> {
public:
    using BinTreeNode = typename BSTree<T>::BinTreeNode;

    RBTree() = default;
    ~RBTree() override = default;

    // Throws BSTException: DuplicateValue ("rb_insert: Duplicate value") or OutOfMemory, the
    // tree unchanged either way.
    void insert(const T& item) override
    {
        this->with_watch([&](auto watch) { rb_insert(item, watch); });
    }

    // An absent item changes nothing. A node with two children takes its predecessor's item,
    // and the predecessor's node is the one that leaves. The way down is kept in the tree's own
    // path, whose room stays from one call to the next; should it need more and find no memory,
    // BSTException OutOfMemory ("rb_remove: Out of memory") leaves with the tree as it was.
    void remove(const T& item) override
    {
        this->with_watch([&](auto watch) { rb_remove<Replacement::Predecessor>(item, watch); });
    }

    // As remove, a node with two children taking its successor's item instead.
    void remove_by_successor(const T& item) override
    {
        this->with_watch([&](auto watch) { rb_remove<Replacement::Successor>(item, watch); });
    }

    // Looks at every rule of the colouring, changing nothing, and reports each one broken as a
    // Violation (a red root first, then each node after its children); returns how many it found.
    int check_colouring() const
    {
        int broken = 0;
        this->with_watch([&](auto watch) { broken = check(watch); });
        return broken;
    }

    // An empty link counts as black.
    static bool is_red(const BinTreeNode* node) { return node != nullptr && node->red; }

    // The black nodes on the way from the node (itself not counted) down to an empty link,
    // the empty link counted: 1 for a node without children. Where the two sides differ,
    // as a plain rotation can leave them, the larger.
    struct Colouring {
        int black_height = 0;
        bool red_child = false;      // the node is red, and so is a child of it
        bool unequal_sides = false;  // its two sides have different black heights
    };
    // From what the two children's own checks found (none for an empty link).
    static Colouring colouring(const BinTreeNode* node, const Colouring* left, const Colouring* right)
    {
        const int from_left = side_height(node->left, left);
        const int from_right = side_height(node->right, right);
        return { std::max(from_left, from_right), node->red && (is_red(node->left) || is_red(node->right)),
            from_left != from_right };
    }

protected:
    using Side = steps::Side;
    using Way = steps::Way;
    using RemovalCase = steps::RemovalCase;
    using FixCase = steps::FixCase;
    using Line = steps::Line;
    using Replacement = steps::Replacement;

    // A derived tree may take a fix-up's steps where it chooses, with the tree's own recolouring,
    // case and rotation (practice plays a lesson with one wrong step in it so, and its steps are
    // then the tree's own).
    template <typename Watch>
    static void recolour(BinTreeNode* node, bool red, Watch watch, Line line)
    {
        if (node->red == red)
            return;
        node->red = red;
        if (watch)
            watch->recoloured(line, node->data, !red, red);
    }

    template <typename Watch>
    static void report_case(Watch watch, Line line, FixCase which, unsigned char flags, const BinTreeNode* node,
        const BinTreeNode* other, const BinTreeNode* third, const BinTreeNode* fourth)
    {
        const auto item = [](const BinTreeNode* n) { return n != nullptr ? n->data : T {}; };
        if (node == nullptr)
            flags |= steps::kNoNode;
        if (other == nullptr)
            flags |= steps::kNoOther;
        if (fourth == nullptr)
            flags |= steps::kNoFourth;
        watch->fix_case(line, which, flags, item(node), item(other), item(third), item(fourth),
            other != nullptr && other->red ? 1 : 0);
    }

    // The rotation that comes up from the given side: a left rotation brings up the right child.
    template <typename Watch>
    void rotate_bringing_up(BinTreeNode** link, bool right_child, Watch watch, Line line)
    {
        if (right_child)
            this->rotate_left(link, watch, { line, line });
        else
            this->rotate_right(link, watch, { line, line });
    }

private:
    static int side_height(const BinTreeNode* child, const Colouring* found)
    {
        if (child == nullptr)
            return 1;
        return found->black_height + (child->red ? 0 : 1);
    }

    // The search raises each size on its way, so the path is walked once; an insertion that
    // fails lowers them again, leaving the tree as it was.
    template <typename Watch>
    void rb_insert(const T& item, Watch watch)
    {
        path_.clear();
        const auto restore_counts = [this, watch] {
            for (BinTreeNode** link : path_)
                this->add_count(*link, -1, watch, Line::RbInsertDuplicate);
        };
        BinTreeNode** link = this->root_link();
        try {
            while (*link != nullptr && !((*link)->data == item)) {
                path_.push_back(link);
                this->add_count(*link, 1, watch, Line::RbInsertRaise);
                const bool go_left = item < (*link)->data;
                if (watch)
                    watch->compared(Line::RbInsertStep, (*link)->data, item, go_left ? Way::Left : Way::Right);
                link = go_left ? &(*link)->left : &(*link)->right;
            }
        } catch (const std::bad_alloc&) {
            restore_counts();
            throw BSTException(BSTException::OutOfMemory, "rb_insert: Out of memory");
        }
        if (*link != nullptr) {
            if (watch) {
                watch->compared(Line::RbInsertDuplicate, (*link)->data, item, Way::Found);
                watch->duplicate(Line::RbInsertDuplicate, (*link)->data);
            }
            restore_counts();
            throw BSTException(BSTException::DuplicateValue, "rb_insert: Duplicate value");
        }
        BinTreeNode* fresh = nullptr;
        try {
            fresh = this->make_node(item);
        } catch (...) {
            restore_counts();
            throw;
        }
        fresh->red = true;
        *link = fresh;
        if (watch) {
            const BinTreeNode* parent = path_.empty() ? nullptr : *path_.back();
            if (parent == nullptr)
                watch->linked(Line::RbInsertLink, fresh->data, nullptr, Side::Left, true);
            else
                watch->linked(Line::RbInsertLink, fresh->data, &parent->data,
                    parent->left == fresh ? Side::Left : Side::Right, true);
        }
        fix_red_parent(fresh, watch);
        recolour(*this->root_link(), false, watch, Line::RbInsertRoot);
    }

    // The path holds the links of x's ancestors, the root's first. Each case keeps it so: case 1
    // goes up two levels, case 2 puts P in x's place under the same link, case 3 brings P up
    // into G's link, one level up.
    template <typename Watch>
    void fix_red_parent(BinTreeNode* x, Watch watch)
    {
        std::size_t depth = path_.size();
        for (;;) {
            BinTreeNode* p = depth > 0 ? *path_[depth - 1] : nullptr;
            if (p == nullptr || !p->red || depth < 2) {
                if (watch)
                    report_case(watch, Line::RbInsertLoop, FixCase::ParentBlack, 0, x, p, nullptr, nullptr);
                return;
            }
            BinTreeNode** grand_link = path_[depth - 2];
            BinTreeNode* g = *grand_link;
            const bool parent_right = g->right == p;
            BinTreeNode* u = parent_right ? g->left : g->right;
            const unsigned char mirror = parent_right ? steps::kMirror : 0;
            if (is_red(u)) {
                if (watch)
                    report_case(watch, Line::RbInsertUncleRed, FixCase::UncleRed, mirror, x, p, g, u);
                recolour(p, false, watch, Line::RbInsertUncleRed);
                recolour(u, false, watch, Line::RbInsertUncleRed);
                recolour(g, true, watch, Line::RbInsertUncleRed);
                x = g;
                depth -= 2;
                continue;
            }
            if ((parent_right ? p->left : p->right) == x) {
                if (watch)
                    report_case(watch, Line::RbInsertInner, FixCase::InnerGrandchild, mirror, x, p, g, u);
                rotate_bringing_up(path_[depth - 1], !parent_right, watch, Line::RbInsertInner);
                x = p;
                p = *path_[depth - 1];
            }
            if (watch)
                report_case(watch, Line::RbInsertOuter, FixCase::OuterGrandchild, mirror, x, p, g, u);
            recolour(p, false, watch, Line::RbInsertOuter);
            recolour(g, true, watch, Line::RbInsertOuter);
            rotate_bringing_up(grand_link, parent_right, watch, Line::RbInsertRotate);
            depth -= 1;
        }
    }

    // The search lowers each size on its way (on down to the replacement's node too), so the
    // path is walked once; a search that finds nothing, or whose path finds no room, gives the
    // sizes back. Nothing else changes before the node that leaves is unlinked.
    template <Replacement R, typename Watch>
    void rb_remove(const T& item, Watch watch)
    {
        constexpr bool by_successor = BSTree<T>::template kBySuccessor<R>;
        constexpr Line two_children = by_successor ? Line::RbRemoveSuccessorTwo : Line::RbRemoveTwoChildren;
        constexpr Line moved_line = by_successor ? Line::RbRemoveSuccessorMove : Line::RbRemovePredecessor;
        path_.clear();
        const auto restore_counts = [this, watch] {
            for (BinTreeNode** link : path_)
                this->add_count(*link, 1, watch, Line::RbRemoveAbsent);
        };
        BinTreeNode** link = this->root_link();
        BinTreeNode* node = nullptr;  // the node that keeps its place and takes the replacement's item
        try {
            while (*link != nullptr && !(item == (*link)->data)) {
                path_.push_back(link);
                this->add_count(*link, -1, watch, Line::RbRemoveLower);
                const bool go_left = item < (*link)->data;
                if (watch)
                    watch->compared(Line::RbRemoveStep, (*link)->data, item, go_left ? Way::Left : Way::Right);
                link = go_left ? &(*link)->left : &(*link)->right;
            }
            if (*link == nullptr) {
                restore_counts();
                if (watch)
                    watch->not_found(Line::RbRemoveAbsent, item);
                return;
            }
            if (watch) {
                watch->compared(Line::RbRemoveFound, (*link)->data, item, Way::Found);
                watch->removal_found(Line::RbRemoveFound, (*link)->data);
            }
            if ((*link)->left != nullptr && (*link)->right != nullptr) {
                node = *link;
                const T& moved = this->template find_replacement<R>(node)->data;
                if (watch) {
                    watch->removal_case(two_children, node->data, RemovalCase::TwoChildren);
                    this->template report_replacement<R>(watch, two_children, node->data, moved);
                }
                path_.push_back(link);
                this->add_count(node, -1, watch, moved_line);
                link = by_successor ? &node->right : &node->left;
                for (;;) {
                    BinTreeNode** next = by_successor ? &(*link)->left : &(*link)->right;
                    if (*next == nullptr)
                        break;
                    path_.push_back(link);
                    this->add_count(*link, -1, watch, moved_line);
                    if (watch)
                        watch->compared(moved_line, (*link)->data, moved, by_successor ? Way::Left : Way::Right);
                    link = next;
                }
                if (watch) {
                    watch->compared(moved_line, (*link)->data, moved, Way::Found);
                    watch->removal_found(moved_line, (*link)->data);
                }
            }
            // Room for the one link the fix-up may add, which must not fail half way.
            path_.reserve(path_.size() + 1);
        } catch (const std::bad_alloc&) {
            restore_counts();
            throw BSTException(BSTException::OutOfMemory, "rb_remove: Out of memory");
        }

        BinTreeNode* leaving = *link;
        if (watch) {
            const RemovalCase which = leaving->left != nullptr    ? RemovalCase::OnlyLeftChild
                                      : leaving->right != nullptr ? RemovalCase::OnlyRightChild
                                                                  : RemovalCase::Leaf;
            watch->removal_case(Line::RbRemoveUnlink, leaving->data, which);
        }
        BinTreeNode* parent = path_.empty() ? nullptr : *path_.back();
        const bool x_right = parent != nullptr && &parent->right == link;
        *link = leaving->left != nullptr ? leaving->left : leaving->right;
        const bool black_left = !leaving->red;
        if (watch)
            watch->freed(Line::RbRemoveUnlink, leaving->data);
        // The replacement's item is copied from its node before that node goes.
        if (node != nullptr)
            this->copy_item(node, leaving->data, watch, moved_line);
        this->free_node(leaving);
        if (watch) {
            const unsigned char flags = static_cast<unsigned char>((*link == nullptr ? steps::kNoNode : 0) |
                                                                   (parent == nullptr ? steps::kNoOther : 0));
            watch->freed_colour(Line::RbRemoveColour, flags, *link != nullptr ? (*link)->data : T {},
                parent != nullptr ? parent->data : T {}, x_right ? Side::Right : Side::Left, !black_left);
        }
        if (black_left)
            fix_double_black(link, x_right, watch);
    }

    // x, in its link (which may hold an empty link), carries an extra black; the path holds the
    // links of its ancestors, the root's first. The loop is the book's; where it has x = P the
    // path loses its top, and where case 1 brings S up over P, P's new link, under S, joins it
    // (in the room rb_remove made: case 1 comes once at most, as P is red from then on).
    template <typename Watch>
    void fix_double_black(BinTreeNode** x_link, bool x_right, Watch watch)
    {
        std::size_t depth = path_.size();
        const auto go_up = [&] {
            x_link = path_[--depth];
            x_right = depth > 0 && (*path_[depth - 1])->right == *x_link;
        };
        for (;;) {
            BinTreeNode* x = *x_link;
            BinTreeNode* p = depth > 0 ? *path_[depth - 1] : nullptr;
            if (p == nullptr || is_red(x)) {
                if (watch)
                    report_case(watch, Line::RbRemoveLoop, FixCase::DoubleBlackEnds, 0, x, p, nullptr, nullptr);
                break;
            }
            const unsigned char mirror = x_right ? steps::kMirror : 0;
            BinTreeNode* s = x_right ? p->left : p->right;
            if (s != nullptr && s->red) {
                if (watch)
                    report_case(watch, Line::RbRemoveSiblingRed, FixCase::SiblingRed, mirror, x, p, s, nullptr);
                recolour(s, false, watch, Line::RbRemoveSiblingRed);
                recolour(p, true, watch, Line::RbRemoveSiblingRed);
                rotate_bringing_up(path_[depth - 1], !x_right, watch, Line::RbRemoveRotateSibling);
                BinTreeNode** const p_link = x_right ? &s->right : &s->left;
                if (depth == path_.size())
                    path_.push_back(p_link);
                else
                    path_[depth] = p_link;
                ++depth;
                s = x_right ? p->left : p->right;
            }
            if (s == nullptr) {
                if (watch)
                    report_case(watch, Line::RbRemoveNoSibling, FixCase::NoSibling, mirror, x, p, nullptr, nullptr);
                go_up();
                continue;
            }
            BinTreeNode* near = x_right ? s->right : s->left;
            BinTreeNode* far = x_right ? s->left : s->right;
            if (!is_red(near) && !is_red(far)) {
                if (watch)
                    report_case(watch, Line::RbRemoveBlackNephews, FixCase::BlackNephews, mirror, x, p, s, nullptr);
                recolour(s, true, watch, Line::RbRemoveBlackNephews);
                go_up();
                continue;
            }
            if (!is_red(far)) {
                if (watch)
                    report_case(watch, Line::RbRemoveNearRed, FixCase::NearRed, mirror, x, p, s, near);
                recolour(near, false, watch, Line::RbRemoveNearRed);
                recolour(s, true, watch, Line::RbRemoveNearRed);
                BinTreeNode** s_link = x_right ? &p->left : &p->right;
                rotate_bringing_up(s_link, x_right, watch, Line::RbRemoveRotateNear);
                s = *s_link;
                far = x_right ? s->left : s->right;
            }
            if (watch)
                report_case(watch, Line::RbRemoveFarRed, FixCase::FarRed, mirror, x, p, s, far);
            recolour(s, p->red, watch, Line::RbRemoveFarRed);
            recolour(p, false, watch, Line::RbRemoveFarRed);
            recolour(far, false, watch, Line::RbRemoveFarRed);
            rotate_bringing_up(path_[depth - 1], !x_right, watch, Line::RbRemoveRotateFar);
            x_link = this->root_link();
            break;
        }
        if (is_red(*x_link))
            recolour(*x_link, false, watch, Line::RbRemoveEnd);
    }

    template <typename Watch>
    int check(Watch watch) const
    {
        const BinTreeNode* root = this->get_root();
        int broken = 0;
        if (is_red(root)) {
            ++broken;
            if (watch)
                watch->violation(Line::RbCheckRoot, root->data, steps::Property::RootBlack);
        }
        const int height = root != nullptr ? check_subtree(root, broken, watch).black_height : 0;
        if (watch)
            watch->answered(Line::RbCheckDone, nullptr, broken, height);
        return broken;
    }

    template <typename Watch>
    static Colouring check_subtree(const BinTreeNode* node, int& broken, Watch watch)
    {
        Colouring left;
        Colouring right;
        if (node->left != nullptr)
            left = check_subtree(node->left, broken, watch);
        if (node->right != nullptr)
            right = check_subtree(node->right, broken, watch);
        const Colouring found = colouring(node, &left, &right);
        if (found.red_child) {
            ++broken;
            if (watch)
                watch->violation(Line::RbCheckRed, node->data, steps::Property::RedChildren,
                    is_red(node->left) ? node->left->data : node->right->data);
        }
        if (found.unequal_sides) {
            ++broken;
            if (watch)
                watch->violation(Line::RbCheckHeights, node->data, steps::Property::BlackHeights, T {},
                    side_height(node->left, &left), side_height(node->right, &right));
        }
        return found;
    }

    std::vector<BinTreeNode**> path_;
};
