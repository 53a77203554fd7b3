// The steps a tree writes into its step log, as the tests read them: one short text per step
// ("count A 2->3", "at A for C: right"), and an operation or a query run with a log attached.
#pragma once

#include <string>
#include <vector>

#include "BSTException.h"
#include "BSTree.h"
#include "TreeChecker.h"
#include "TreeStep.h"
#include "TreeStepLog.h"

namespace logged {

template <typename T>
std::string describe(const TreeStep<T>& step)
{
    using K = steps::Kind;
    const auto item = [](const T& value) { return treecheck::item_text(value); };
    const char* const side = step.left() ? "left" : "right";
    const std::string node = item(step.node), other = item(step.other);
    const std::string change = " " + std::to_string(step.from) + "->" + std::to_string(step.to);
    switch (step.kind) {
    case K::Compared: {
        static const char* const ways[] = {"left", "right", "found"};
        return "at " + node + " for " + other + ": " + ways[static_cast<int>(step.way())];
    }
    case K::Duplicate:
        return "duplicate " + node;
    case K::Linked:
        return "link " + node + (step.as_root() ? " as root" : " " + std::string(side) + " of " + other);
    case K::CountChanged:
        return "count " + node + change;
    case K::BalanceChanged:
        return "balance " + node + change;
    case K::OutOfBalance:
        return node + " out of balance " + std::to_string(step.from);
    case K::DoubleRotation:
        return std::string(step.double_kind() == steps::DoubleKind::LeftRight ? "left-right" : "right-left")
            + " double rotation at " + node;
    case K::Rotated:
        return "rotate " + std::string(side) + " at " + node;
    case K::FreeRotation:
        return "free rotation " + std::string(side) + " at " + node;
    case K::RotationRefused:
        return "cannot rotate " + std::string(side) + " at " + node + ": "
            + (step.refusal() == steps::Refusal::AbsentItem ? "absent" : "missing child");
    case K::RemovalFound:
        return "remove " + node;
    case K::RemovalCase: {
        static const char* const cases[] = {"leaf", "only left child", "only right child", "two children"};
        return node + ": " + cases[static_cast<int>(step.removal_case())];
    }
    case K::PredecessorFound:
        return "predecessor of " + node + ": " + other;
    case K::ItemCopied:
        return "copy " + other + " over " + node;
    case K::Freed:
        return "free " + node;
    case K::Retrace:
        return "retrace " + node + " from " + side;
    case K::NotFound:
        return node + " not found";
    case K::SuccessorFound:
        return "successor of " + node + ": " + other;
    case K::Walked:
        return "walk " + std::string(side) + " from " + node + " to " + other;
    case K::RankAdded:
        return "rank at " + node + change;
    case K::SizeCompared: {
        static const char* const ways[] = {"left", "right", "found"};
        return "k " + std::to_string(step.from) + " at " + node + " left size " + std::to_string(step.to) + ": "
            + ways[static_cast<int>(step.way())];
    }
    case K::Called:
        return "call " + node;
    case K::Visited:
        return "visit " + node + " #" + std::to_string(step.from);
    case K::Returned:
        return "return " + node;
    case K::Queued:
        return "queue " + node;
    case K::Answered:
        if (step.answered())
            return "answer " + node + " " + std::to_string(step.from);
        return "answer none " + std::to_string(step.from)
            + (step.ended_beside() ? " beside " + other + " " + side : std::string());
    }
    return "?";
}

template <typename T>
std::vector<std::string> texts(const std::vector<TreeStep<T>>& steps)
{
    std::vector<std::string> out;
    for (const TreeStep<T>& step : steps)
        out.push_back(describe(step));
    return out;
}

// The operations a step list is taken of, done on the tree the way the window's commands do them.
enum class Op { Insert, Remove, RotateLeft, RotateRight, RemoveBySuccessor };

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
    case Op::RemoveBySuccessor:
        tree.remove_by_successor(item);
        break;
    }
}

// What the operation threw, or an empty text.
template <typename T>
std::string run(BSTree<T>& tree, Op op, const T& item)
{
    try {
        apply(tree, op, item);
    } catch (const BSTException& error) {
        return error.what();
    }
    return {};
}

template <typename T>
struct Run {
    std::vector<TreeStep<T>> steps;
    std::string threw; // empty when nothing was thrown
    bool log_failed = false;
};

// The operation with a log attached for it alone.
template <typename T>
Run<T> run_logged(BSTree<T>& tree, Op op, const T& item)
{
    Run<T> result;
    TreeStepLog<T> log(result.steps);
    tree.set_step_log(&log);
    result.threw = run(tree, op, item);
    tree.set_step_log(nullptr);
    log.finish();
    result.log_failed = log.failed();
    return result;
}

// The queries, asked of the tree the way the core asks them: about an item, about k (Select),
// or about nothing.
enum class Query { Find, Minimum, Maximum, Successor, Predecessor, Rank, Select, PreOrder, InOrder, PostOrder, LevelOrder };

inline const char* query_name(Query query)
{
    static const char* const names[] = { "find", "minimum", "maximum", "successor", "predecessor", "rank", "select",
        "pre-order", "in-order", "post-order", "level order" };
    return names[static_cast<int>(query)];
}

// The text an answer of no node is written as.
inline const char* const kNone = "(none)";

// The answer as a text: the found node's item or kNone, a rank as a number, a traversal's items
// one after another.
template <typename T>
std::string ask(const BSTree<T>& tree, Query query, const T& item, int k)
{
    const auto node = [](const typename BSTree<T>::BinTreeNode* found) {
        return found != nullptr ? treecheck::item_text(found->data) : std::string(kNone);
    };
    const auto sequence = [&tree](steps::Order order) {
        std::string out;
        for (const T& visited : tree.traverse(order))
            out += treecheck::item_text(visited);
        return out;
    };
    switch (query) {
    case Query::Find:
        return node(tree.find(item));
    case Query::Minimum:
        return node(tree.minimum());
    case Query::Maximum:
        return node(tree.maximum());
    case Query::Successor:
        return node(tree.successor(item));
    case Query::Predecessor:
        return node(tree.predecessor(item));
    case Query::Rank:
        return std::to_string(tree.rank(item));
    case Query::Select:
        return node(tree.select(k));
    case Query::PreOrder:
        return sequence(steps::Order::Pre);
    case Query::InOrder:
        return sequence(steps::Order::In);
    case Query::PostOrder:
        return sequence(steps::Order::Post);
    case Query::LevelOrder:
        return sequence(steps::Order::Level);
    }
    return "?";
}

template <typename T>
struct Asked {
    std::vector<TreeStep<T>> steps;
    std::string answer;
    bool log_failed = false;
};

// The query with a log attached for it alone.
template <typename T>
Asked<T> ask_logged(BSTree<T>& tree, Query query, const T& item, int k)
{
    Asked<T> result;
    TreeStepLog<T> log(result.steps);
    tree.set_step_log(&log);
    result.answer = ask(tree, query, item, k);
    tree.set_step_log(nullptr);
    log.finish();
    result.log_failed = log.failed();
    return result;
}

} // namespace logged
