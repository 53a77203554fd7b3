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

// Turns one step into the short text a test compares against. The item, side and change pieces are
// built before the switch, whatever the kind, and each case joins those it needs. texts() applies
// this to a whole list, such as the one run_logged() brings back.
template <typename T>
std::string describe(const TreeStep<T>& step)
{
    using K = steps::Kind;
    // A one-byte item outside printable ASCII comes out as its code, and so does a space: an item
    // ' ' whose count goes from 2 to 3 reads "count \x20 2->3".
    const auto item = [](const T& value) { return treecheck::item_text(value); };
    // Anything that is not left reads "right", so the word means something only in the cases that
    // use it.
    const char* const side = step.left() ? "left" : "right";
    const std::string node = item(step.node), other = item(step.other);
    const std::string change = " " + std::to_string(step.from) + "->" + std::to_string(step.to);
    switch (step.kind) {
    case K::Compared: {
        // Indexed by the enum's number, so the texts must stay in the order of its values: 0 gives
        // "left", 2 gives "found".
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
        // Every refusal other than AbsentItem reads as "missing child".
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
        // The node is named by the item being overwritten, and other is the item that replaces it.
        return "copy " + other + " over " + node;
    case K::Freed:
        return "free " + node;
    case K::Retrace:
        return "retrace " + node + " from " + side;
    case K::NotFound:
        return node + " not found";
    case K::Recoloured:
        return node + (step.to != 0 ? " red" : " black");
    case K::FixCase: {
        // One text per fix case, in the order of the enum's values; a case added there needs its
        // text here, or the index runs past the end.
        static const char* const cases[] = {"uncle red", "inner grandchild", "outer grandchild", "parent black",
            "sibling red", "black nephews", "near red", "far red", "double black ends", "no sibling"};
        // Case 0, mirrored, at A with other C gives "uncle red mirrored at A under C"; without a
        // node it says "at none", and without an other the "under" part is dropped.
        std::string text = std::string(cases[static_cast<int>(step.fix_case())]) + (step.mirror() ? " mirrored" : "")
            + " at " + (step.no_node() ? "none" : node);
        if (!step.no_other())
            text += " under " + other;
        return text;
    }
    case K::FreedColour:
        // Here from holds a colour, nonzero for red, and the node is the one now in the freed
        // node's place, or "none".
        return std::string(step.from != 0 ? "red" : "black") + " freed, " + (step.no_node() ? "none" : node)
            + " in its place";
    case K::Violation: {
        static const char* const properties[] = {"red root", "red child", "black heights"};
        return node + " breaks " + properties[static_cast<int>(step.property())];
    }
    case K::SuccessorFound:
        return "successor of " + node + ": " + other;
    case K::Walked:
        return "walk " + std::string(side) + " from " + node + " to " + other;
    case K::RankAdded:
        return "rank at " + node + change;
    case K::SizeCompared: {
        static const char* const ways[] = {"left", "right", "found"};
        // This kind uses the two numbers differently: from is k and to is the size of the left
        // subtree, not a change from one to the other.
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
        // With no answer the number still follows, and the place where the search ended is added
        // if known: "answer none 4 beside C right".
        return "answer none " + std::to_string(step.from)
            + (step.ended_beside() ? " beside " + other + " " + side : std::string());
    }
    // Reached only by a kind that has no case above. As the switch has no default, a compiler can
    // warn when a new kind is left out.
    return "?";
}

template <typename T>
std::vector<std::string> texts(const std::vector<TreeStep<T>>& steps)
{
    std::vector<std::string> out;
    // Keeps the order, so text i describes step i.
    for (const TreeStep<T>& step : steps)
        out.push_back(describe(step));
    return out;
}

// What the operation threw, or an empty text. The operation is anything run on the tree: the
// tests that know the core run an operation's row (KindOf(action).run), those of the tree
// library alone call the tree.
template <typename Operation>
std::string threw(const Operation& operation)
{
    // Only a BSTException becomes text; any other exception goes on to the caller.
    try {
        operation();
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

// The operation with a log attached to the tree for it alone.
template <typename T, typename Operation>
Run<T> run_logged(BSTree<T>& tree, const Operation& operation)
{
    Run<T> result;
    // The log works on result.steps, so result is declared first and outlives it.
    TreeStepLog<T> log(result.steps);
    tree.set_step_log(&log);
    result.threw = threw(operation);
    // The log is local to this function, so the tree must let go of it before returning. A
    // BSTException does not skip this, since threw() has already caught it.
    tree.set_step_log(nullptr);
    log.finish();
    // Asked only after finish(), so that a failure while finishing can count too.
    result.log_failed = log.failed();
    return result;
}

// The text an answer of no node is written as.
inline const char* const kNone = "(none)";

} // namespace logged
