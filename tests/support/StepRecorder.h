// A TreeObserver that writes down every step a tree reports, optionally with the whole tree as
// that step left it, and a replay of the steps that change the tree (links, frees, rotations,
// item copies, count and balance changes) on a copy taken before the operation. A replay that
// ends anywhere but in the tree after the operation means a step was left out, reported wrong
// or reported out of its order; one that goes wrong in between tells which step it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BSTree.h"
#include "Reference.h"
#include "TreeChecker.h"
#include "TreeObserver.h"
#include "TreeStepLog.h"

namespace observed {

template <typename T>
struct Step {
    // The same kinds a tree's own step log writes down, one per hook.
    using Kind = typename LoggedStep<T>::TKind;
    Kind kind;
    T node{};
    T other{}; // the searched item, the parent, the predecessor, the item copied in
    bool root = false; // Linked: as the root, with no parent
    int from = 0, to = 0;
    int how = 0; // the step's enum (way, side, case, double kind) as a number
    int why = 0; // RotationRefused: the refusal as a number
    std::string after{}; // the tree's dump as the step left it, when the recorder looks
};

template <typename T>
std::string describe(const Step<T>& step)
{
    using Observer = TreeObserver<T>;
    using K = typename Step<T>::Kind;
    const auto item = [](const T& value) { return treecheck::item_text(value); };
    const auto side = [&] { return step.how == static_cast<int>(Observer::Side::Left) ? "left" : "right"; };
    const std::string node = item(step.node), other = item(step.other);
    const std::string change = " " + std::to_string(step.from) + "->" + std::to_string(step.to);
    switch (step.kind) {
    case K::Compared: {
        static const char* const ways[] = {"left", "right", "found"};
        return "at " + node + " for " + other + ": " + ways[step.how];
    }
    case K::Duplicate:
        return "duplicate " + node;
    case K::Linked:
        return "link " + node + (step.root ? " as root" : " " + std::string(side()) + " of " + other);
    case K::CountChanged:
        return "count " + node + change;
    case K::BalanceChanged:
        return "balance " + node + change;
    case K::OutOfBalance:
        return node + " out of balance " + std::to_string(step.from);
    case K::DoubleRotation:
        return std::string(step.how == static_cast<int>(Observer::DoubleKind::LeftRight) ? "left-right" : "right-left")
            + " double rotation at " + node;
    case K::Rotated:
        return "rotate " + std::string(side()) + " at " + node;
    case K::FreeRotation:
        return "free rotation " + std::string(side()) + " at " + node;
    case K::RotationRefused:
        return "cannot rotate " + std::string(side()) + " at " + node + ": "
            + (step.why == static_cast<int>(Observer::Refusal::AbsentItem) ? "absent" : "missing child");
    case K::RemovalFound:
        return "remove " + node;
    case K::RemovalCase: {
        static const char* const cases[] = {"leaf", "only left child", "only right child", "two children"};
        return node + ": " + cases[step.how];
    }
    case K::PredecessorFound:
        return "predecessor of " + node + ": " + other;
    case K::ItemCopied:
        return "copy " + other + " over " + node;
    case K::Freed:
        return "free " + node;
    case K::Retrace:
        return "retrace " + node + " from " + side();
    }
    return "?";
}

template <typename T>
class Recorder : public TreeObserver<T> {
public:
    using Observer = TreeObserver<T>;
    using K = typename Step<T>::Kind;

    // With a tree, each step also keeps the whole tree as it stands when the step is reported.
    explicit Recorder(const BSTree<T>* tree = nullptr)
        : tree_(tree)
    { }

    std::vector<Step<T>> steps;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Step<T>& step : steps)
            out.push_back(describe(step));
        return out;
    }

    void compared(const T& node, const T& item, typename Observer::Way way) override
    {
        add({.kind = K::Compared, .node = node, .other = item, .how = static_cast<int>(way)});
    }
    void duplicate(const T& node) override { add({.kind = K::Duplicate, .node = node}); }
    void linked(const T& item, const T* parent, typename Observer::Side side) override
    {
        add({.kind = K::Linked,
            .node = item,
            .other = parent ? *parent : T{},
            .root = parent == nullptr,
            .how = static_cast<int>(side)});
    }
    void count_changed(const T& node, int from, int to) override
    {
        add({.kind = K::CountChanged, .node = node, .from = from, .to = to});
    }
    void balance_changed(const T& node, int from, int to) override
    {
        add({.kind = K::BalanceChanged, .node = node, .from = from, .to = to});
    }
    void out_of_balance(const T& node, int balance) override
    {
        add({.kind = K::OutOfBalance, .node = node, .from = balance});
    }
    void double_rotation(const T& node, typename Observer::DoubleKind kind) override
    {
        add({.kind = K::DoubleRotation, .node = node, .how = static_cast<int>(kind)});
    }
    void rotated(const T& node, typename Observer::Side direction) override
    {
        add({.kind = K::Rotated, .node = node, .how = static_cast<int>(direction)});
    }
    void free_rotation(const T& node, typename Observer::Side direction) override
    {
        add({.kind = K::FreeRotation, .node = node, .how = static_cast<int>(direction)});
    }
    void rotation_refused(const T& item, typename Observer::Side direction, typename Observer::Refusal why) override
    {
        add({.kind = K::RotationRefused,
            .node = item,
            .how = static_cast<int>(direction),
            .why = static_cast<int>(why)});
    }
    void removal_found(const T& node) override { add({.kind = K::RemovalFound, .node = node}); }
    void removal_case(const T& node, typename Observer::RemovalCase which) override
    {
        add({.kind = K::RemovalCase, .node = node, .how = static_cast<int>(which)});
    }
    void predecessor_found(const T& node, const T& predecessor) override
    {
        add({.kind = K::PredecessorFound, .node = node, .other = predecessor});
    }
    void item_copied(const T& was, const T& now) override { add({.kind = K::ItemCopied, .node = was, .other = now}); }
    void freed(const T& node) override { add({.kind = K::Freed, .node = node}); }
    void retrace(const T& node, typename Observer::Side from) override
    {
        add({.kind = K::Retrace, .node = node, .how = static_cast<int>(from)});
    }

private:
    void add(Step<T> step)
    {
        if (tree_ != nullptr)
            step.after = treecheck::dump(tree_->get_root());
        steps.push_back(std::move(step));
    }

    const BSTree<T>* tree_;
};

namespace detail {

template <typename T>
using Link = std::unique_ptr<reference::CountedNode<T>>;

template <typename T, typename Accept>
void collect(Link<T>& link, const T& item, const Accept& accept, std::vector<Link<T>*>& found)
{
    if (link == nullptr)
        return;
    if (link->data == item && accept(*link))
        found.push_back(&link);
    collect(link->left, item, accept, found);
    collect(link->right, item, accept, found);
}

// The link holding the one node that holds the item, or null. The whole tree is searched, not
// just the item's search path, so that a step naming the wrong node cannot be mended by
// chance. A plain removal copies the predecessor's item in before the predecessor's node goes,
// so for a moment two nodes hold it; the one with two children is not the one to free.
template <typename T>
Link<T>* holder(Link<T>& root, const T& item, bool to_free = false)
{
    std::vector<Link<T>*> found;
    collect<T>(
        root, item, [to_free](const auto& node) { return !to_free || !node.left || !node.right; }, found);
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace detail

// Applies every step that changes a tree to `tree`, in order. Returns the first problem: a step
// that names no such node or finds a field not as it said, or, where the recorder kept the
// tree as each step left it, the first step after which the two differ (a step that changes
// nothing must find the tree as the step before left it).
template <typename T>
std::string replay(detail::Link<T>& tree, const std::vector<Step<T>>& steps)
{
    using K = typename Step<T>::Kind;
    using Observer = TreeObserver<T>;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step<T>& step = steps[i];
        const std::string at = "step " + std::to_string(i) + " (" + describe(step) + "): ";
        const bool left = step.how == static_cast<int>(Observer::Side::Left);
        switch (step.kind) {
        case K::Linked: {
            detail::Link<T>* slot = &tree;
            if (!step.root) {
                detail::Link<T>* parent = detail::holder(tree, step.other);
                if (parent == nullptr)
                    return at + "no single node holds the parent";
                slot = left ? &(*parent)->left : &(*parent)->right;
            }
            if (*slot != nullptr)
                return at + "the place is taken";
            *slot = std::make_unique<reference::CountedNode<T>>();
            (*slot)->data = step.node;
            break;
        }
        case K::Freed: {
            detail::Link<T>* link = detail::holder(tree, step.node, true);
            if (link == nullptr)
                return at + "no single node with at most one child holds the item";
            detail::Link<T> child = std::move((*link)->left ? (*link)->left : (*link)->right);
            *link = std::move(child);
            break;
        }
        case K::Rotated: {
            detail::Link<T>* link = detail::holder(tree, step.node);
            if (link == nullptr)
                return at + "no single node holds the item";
            detail::Link<T>& up = left ? (*link)->right : (*link)->left;
            if (up == nullptr)
                return at + "no child to rotate up";
            detail::Link<T> b = std::move(up);
            up = std::move(left ? b->left : b->right);
            (left ? b->left : b->right) = std::move(*link);
            *link = std::move(b);
            break;
        }
        case K::ItemCopied: {
            detail::Link<T>* link = detail::holder(tree, step.node);
            if (link == nullptr)
                return at + "no single node holds the item";
            (*link)->data = step.other;
            break;
        }
        case K::CountChanged:
        case K::BalanceChanged: {
            detail::Link<T>* link = detail::holder(tree, step.node);
            if (link == nullptr)
                return at + "no single node holds the item";
            int& field = step.kind == K::CountChanged ? (*link)->count : (*link)->balance;
            if (field != step.from)
                return at + "the stored value is " + std::to_string(field);
            field = step.to;
            break;
        }
        default:
            break;
        }
        if (!step.after.empty() && treecheck::dump(tree.get()) != step.after)
            return at + "replay gives " + treecheck::dump(tree.get()) + ", the tree was " + step.after;
    }
    return {};
}

// The operations a step list is taken of, done on the tree the way the window's commands do them.
enum class Op { Insert, Remove, RotateLeft, RotateRight };

template <typename T>
void apply(BSTree<T>& tree, Op op, const T& item)
{
    switch (op) {
    case Op::Insert:
        tree.insert(item);
        break;
    case Op::Remove:
        tree.remove(item);
        break;
    case Op::RotateLeft:
        tree.rotate(item, 0);
        break;
    case Op::RotateRight:
        tree.rotate(item, 1);
        break;
    }
}

} // namespace observed
