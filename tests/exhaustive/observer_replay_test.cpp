// The steps a tree reports to its observer, replayed on a copy of the tree taken before the
// operation, must give exactly the tree after it, with every count and balance factor, and
// pass through exactly the trees the real one passed through, step by step. And an observed
// operation must end exactly as the same operation unobserved: same tree, same exception.
//
// For both kinds: every insertion order of up to seven items; then on every tree those orders
// build, every insertion (new and duplicate), every removal (present and absent) and every
// rotation both ways at every node (and at an absent item); then, for AVL trees, the same
// insertions and removals after a free rotation has left their balance factors stale.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "BSTException.h"
#include "BSTree.h"
#include "Lesson.h"
#include "Reference.h"
#include "StepRecorder.h"
#include "TreeChecker.h"
#include "TreeKind.h"

namespace {

using treecheck::Kind;
using treecheck::kind_name;

// Two letters apart, so that a new item fits between any two.
const std::string kItems = "BDFHJLN";
const std::string kGaps = "ACEGIKMO";

using observed::Op;

const char* op_name(Op op)
{
    static const char* const names[] = {"insert", "remove", "rotate left at", "rotate right at"};
    return names[static_cast<int>(op)];
}

// An insertion order, then optionally one free rotation.
struct Start {
    std::string order;
    char rotate_at = 0;
    bool rotate_left = false;
};

std::unique_ptr<BSTree<char>> build(Kind kind, const Start& start)
{
    auto tree = treecheck::make_tree(kind);
    for (char item : start.order)
        tree->insert(item);
    if (start.rotate_at != 0)
        tree->rotate(start.rotate_at, start.rotate_left ? 0 : 1);
    return tree;
}

// What the operation threw, or an empty text.
std::string run(BSTree<char>& tree, Op op, char item)
{
    try {
        observed::apply(tree, op, item);
    } catch (const BSTException& error) {
        return error.what();
    }
    return {};
}

// The same steps, as a lesson records them, replayed the lesson's way: on a TTreeCopy of the
// tree before, passing through every tree the real one passed through.
TTreeStep lesson_step(const observed::Step<char>& step)
{
    using K = observed::Step<char>::Kind;
    TTreeStep made;
    made.kind = step.kind;
    made.node = step.node;
    made.other = step.other;
    made.how = static_cast<unsigned char>(step.how);
    made.why = static_cast<unsigned char>(step.kind == K::Linked ? (step.root ? 1 : 0) : step.why);
    made.from = step.from;
    made.to = step.to;
    return made;
}

std::string lesson_replay_problem(const BSTree<char>::BinTreeNode* after, const BSTree<char>::BinTreeNode* before,
    const std::vector<observed::Step<char>>& steps)
{
    TTreeCopy copy(before);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!copy.Apply(lesson_step(steps[i])))
            return "the lesson's copy takes no step " + std::to_string(i) + " (" + observed::describe(steps[i]) + ")";
        if (treecheck::dump(copy.Root()) != steps[i].after)
            return "after step " + std::to_string(i) + " the lesson's copy is " + treecheck::dump(copy.Root())
                + ", the tree was " + steps[i].after;
    }
    if (treecheck::dump(copy.Root()) != treecheck::dump(after))
        return "the lesson's copy ends in " + treecheck::dump(copy.Root());
    return {};
}

// A step log on the same operation writes down exactly what the observer heard, and the
// operation ends as it does without either.
std::string log_problem(Kind kind, const Start& start, Op op, char item, const std::vector<observed::Step<char>>& heard,
    const std::string& threw_observed)
{
    const auto tree = build(kind, start);
    std::vector<TTreeStep> steps;
    TreeStepLog<char> log(steps);
    tree->set_step_log(&log);
    const std::string threw = run(*tree, op, item);
    tree->set_step_log(nullptr);
    if (threw != threw_observed)
        return "logged it threw \"" + threw + "\"";
    if (log.failed() || steps.size() != heard.size())
        return "the log holds " + std::to_string(steps.size()) + " steps, the observer heard " + std::to_string(heard.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TTreeStep expected = lesson_step(heard[i]);
        const TTreeStep& got = steps[i];
        if (got.kind != expected.kind || got.node != expected.node || got.other != expected.other
            || got.how != expected.how || got.why != expected.why || got.from != expected.from || got.to != expected.to)
            return "logged step " + std::to_string(i) + " differs from " + observed::describe(heard[i]);
    }
    return {};
}

std::string problem_with(Kind kind, const Start& start, Op op, char item)
{
    const auto unobserved = build(kind, start);
    const auto tree = build(kind, start);
    auto copy = reference::counted_copy_of<char>(tree->get_root());
    observed::Recorder<char> recorder(tree.get());
    tree->set_observer(&recorder);
    const std::string threw = run(*tree, op, item);
    tree->set_observer(nullptr);
    const std::string threw_unobserved = run(*unobserved, op, item);

    std::string problem;
    if (threw != threw_unobserved)
        problem = "observed it threw \"" + threw + "\", unobserved \"" + threw_unobserved + "\"";
    else if (treecheck::dump(tree->get_root()) != treecheck::dump(unobserved->get_root()))
        problem = "observed it gave " + treecheck::dump(tree->get_root()) + ", unobserved "
            + treecheck::dump(unobserved->get_root());
    else if (problem = observed::replay(copy, recorder.steps);
             problem.empty() && treecheck::dump(copy.get()) != treecheck::dump(tree->get_root()))
        problem = "the replay ends in " + treecheck::dump(copy.get()) + ", the tree is "
            + treecheck::dump(tree->get_root());
    if (problem.empty())
        problem = lesson_replay_problem(tree->get_root(), build(kind, start)->get_root(), recorder.steps);
    if (problem.empty())
        problem = log_problem(kind, start, op, item, recorder.steps, threw);
    if (problem.empty())
        return {};

    std::string where = std::string(kind_name(kind)) + " tree from " + start.order;
    if (start.rotate_at != 0)
        where += std::string(", rotated ") + (start.rotate_left ? "left" : "right") + " at " + start.rotate_at;
    where += std::string(", then ") + op_name(op) + " " + item + ": " + problem + "\nsteps:";
    for (const std::string& text : recorder.texts())
        where += "\n  " + text;
    return where;
}

// Every order of the first n items, n from 0 to 7.
template <typename Visit>
void for_each_order(Visit visit)
{
    for (std::size_t n = 0; n <= kItems.size(); ++n) {
        std::string order = kItems.substr(0, n);
        do
            visit(order);
        while (std::next_permutation(order.begin(), order.end()));
    }
}

// Every distinct tree an order builds, with one order that builds it.
std::map<std::string, std::string> trees_built(Kind kind)
{
    std::map<std::string, std::string> trees;
    for_each_order(
        [&](const std::string& order) { trees.emplace(treecheck::dump(build(kind, {order})->get_root()), order); });
    return trees;
}

class ObserverReplay : public testing::TestWithParam<Kind> { };

TEST_P(ObserverReplay, EveryInsertionOrderOfUpToSevenItems)
{
    int orders = 0;
    bool failed = false;
    for_each_order([&](const std::string& order) {
        if (order.empty() || failed)
            return;
        ++orders;
        const std::string problem
            = problem_with(GetParam(), {order.substr(0, order.size() - 1)}, Op::Insert, order.back());
        if (!problem.empty()) {
            ADD_FAILURE() << problem;
            failed = true;
        }
    });
    EXPECT_EQ(orders, 1 + 2 + 6 + 24 + 120 + 720 + 5040);
}

bool replays(Kind kind, const Start& start, Op op, char item)
{
    const std::string problem = problem_with(kind, start, op, item);
    if (!problem.empty())
        ADD_FAILURE() << problem;
    return problem.empty();
}

// Stops at the first failure: one well-described case says more than a thousand like it.
bool replays_insertions_and_removals(Kind kind, const Start& start, const std::string& present)
{
    for (char item : kGaps)
        if (!replays(kind, start, Op::Insert, item))
            return false;
    for (char item : present)
        if (!replays(kind, start, Op::Insert, item) || !replays(kind, start, Op::Remove, item))
            return false;
    return replays(kind, start, Op::Remove, kGaps.back());
}

TEST_P(ObserverReplay, EveryOperationOnEveryTreeTheOrdersBuild)
{
    for (const auto& [dump, order] : trees_built(GetParam())) {
        bool ok = replays_insertions_and_removals(GetParam(), {order}, order);
        for (char at : order + kGaps.front())
            for (Op rotation : {Op::RotateLeft, Op::RotateRight})
                ok = ok && replays(GetParam(), {order}, rotation, at);
        if (!ok)
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObserverReplay, testing::ValuesIn(treecheck::kBothKinds),
    [](const auto& info) { return std::string(kind_name(info.param)); });

// Stale balance factors send rebalancing down its rarer paths: rotations skipped for want of
// a child, a double rotation cut down to a single one.
TEST(ObserverReplayAvl, InsertionsAndRemovalsAfterAFreeRotation)
{
    for (const auto& [dump, order] : trees_built(Kind::Avl))
        for (char at : order)
            for (bool left : {true, false}) {
                const Start start{order, at, left};
                if (treecheck::dump(build(Kind::Avl, start)->get_root()) == dump)
                    continue; // the rotation could not be made
                if (!replays_insertions_and_removals(Kind::Avl, start, order))
                    return;
            }
}

} // namespace
