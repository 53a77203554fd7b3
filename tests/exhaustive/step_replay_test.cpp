// The steps a tree writes into its step log, replayed on the lesson's copy of the tree taken
// before the operation, must give exactly the tree after it, with every count and balance
// factor; every step must name a line of its own operation's listing, and every line of a
// listing that code runs must be named by some step (a line no step names is dead text). And a
// logged operation must end exactly as the same operation unlogged: same tree, same exception.
//
// For both kinds: every insertion order of up to seven items; then on every tree those orders
// build, every insertion (new and duplicate), every removal (present and absent) and every
// rotation both ways at every node (and at an absent item); then, for AVL trees, the same
// insertions and removals after a free rotation has left their balance factors stale, and the
// balance factors recomputed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "AVLTree.h"
#include "BSTException.h"
#include "BSTree.h"
#include "Lesson.h"
#include "StepLogging.h"
#include "TreeChecker.h"
#include "TreeKind.h"
#include "TreeListings.h"

namespace {

using treecheck::Kind;
using treecheck::kind_name;

// Two letters apart, so that a new item fits between any two.
const std::string kItems = "BDFHJLN";
const std::string kGaps = "ACEGIKMO";

using logged::Op;

const char* op_name(Op op)
{
    static const char* const names[] = {"insert", "remove", "rotate left at", "rotate right at"};
    return names[static_cast<int>(op)];
}

steps::Listing listing_of(Kind kind, Op op)
{
    using steps::Listing;
    const bool avl = kind == Kind::Avl;
    switch (op) {
    case Op::Insert:
        return avl ? Listing::AvlInsert : Listing::BstInsert;
    case Op::Remove:
        return avl ? Listing::AvlRemove : Listing::BstRemove;
    case Op::RotateLeft:
        return Listing::RotateLeft;
    case Op::RotateRight:
        return Listing::RotateRight;
    }
    return Listing::None;
}

// The lines the steps of the tests so far have named.
std::set<steps::Line>& reached()
{
    static std::set<steps::Line> lines;
    return lines;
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

// The first step the lesson's copy cannot take or that names a line outside the listing, or
// an end other than the real tree's.
std::string replay_problem(const BSTree<char>::BinTreeNode* before, const BSTree<char>::BinTreeNode* after,
    const std::vector<TreeStep<char>>& steps, steps::Listing listing)
{
    TTreeCopy copy(before);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string at = "step " + std::to_string(i) + " (" + logged::describe(steps[i]) + ")";
        if (steps::line_index(listing, steps[i].line) < 0)
            return at + " names a line outside its listing: \"" + steps::line_text(steps[i].line).text + "\"";
        reached().insert(steps[i].line);
        if (!copy.Apply(steps[i]))
            return "the lesson's copy takes no " + at;
    }
    if (treecheck::dump(copy.Root()) != treecheck::dump(after))
        return "the lesson's copy ends in " + treecheck::dump(copy.Root());
    return {};
}

std::string problem_with(Kind kind, const Start& start, Op op, char item)
{
    const auto unlogged = build(kind, start);
    const auto tree = build(kind, start);
    const auto before = build(kind, start);
    const logged::Run<char> run = logged::run_logged(*tree, op, item);
    const std::string threw_unlogged = logged::run(*unlogged, op, item);

    std::string problem;
    if (run.log_failed)
        problem = "the log failed";
    else if (run.threw != threw_unlogged)
        problem = "logged it threw \"" + run.threw + "\", unlogged \"" + threw_unlogged + "\"";
    else if (treecheck::dump(tree->get_root()) != treecheck::dump(unlogged->get_root()))
        problem = "logged it gave " + treecheck::dump(tree->get_root()) + ", unlogged "
            + treecheck::dump(unlogged->get_root());
    else
        problem = replay_problem(before->get_root(), tree->get_root(), run.steps, listing_of(kind, op));
    if (problem.empty())
        return {};

    std::string where = std::string(kind_name(kind)) + " tree from " + start.order;
    if (start.rotate_at != 0)
        where += std::string(", rotated ") + (start.rotate_left ? "left" : "right") + " at " + start.rotate_at;
    where += std::string(", then ") + op_name(op) + " " + item + ": " + problem + "\nsteps:";
    for (const std::string& text : logged::texts(run.steps))
        where += "\n  " + text;
    return where;
}

// Every order of the first n items, n from 0 to `most` (all 7 unless told).
template <typename Visit>
void for_each_order(Visit visit, std::size_t most = kItems.size())
{
    for (std::size_t n = 0; n <= most; ++n) {
        std::string order = kItems.substr(0, n);
        do
            visit(order);
        while (std::next_permutation(order.begin(), order.end()));
    }
}

// Every distinct tree an order builds, with one order that builds it.
std::map<std::string, std::string> trees_built(Kind kind, std::size_t most = kItems.size())
{
    std::map<std::string, std::string> trees;
    for_each_order(
        [&](const std::string& order) { trees.emplace(treecheck::dump(build(kind, {order})->get_root()), order); },
        most);
    return trees;
}

class StepReplay : public testing::TestWithParam<Kind> { };

TEST_P(StepReplay, EveryInsertionOrderOfUpToSevenItems)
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

TEST_P(StepReplay, EveryOperationOnEveryTreeTheOrdersBuild)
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

INSTANTIATE_TEST_SUITE_P(Kinds, StepReplay, testing::ValuesIn(treecheck::kBothKinds),
    [](const auto& info) { return std::string(kind_name(info.param)); });

// Stale balance factors send rebalancing down its rarer paths: rotations skipped for want of
// a child, a double rotation cut down to a single one.
TEST(StepReplayAvl, InsertionsAndRemovalsAfterAFreeRotation)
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

// Every line of a listing that code runs is named by some step of the operations on the trees
// of up to five items (the lines that only open a procedure or a loop excepted), and the
// balance factors' recomputing, after free rotations, names its lines too.
TEST(StepLines, EveryLineOfEveryListingIsNamedBySomeStep)
{
    reached().clear();
    for (Kind kind : treecheck::kBothKinds)
        for (const auto& [dump, order] : trees_built(kind, 5)) {
            ASSERT_TRUE(replays_insertions_and_removals(kind, {order}, order));
            for (char at : order + kGaps.front())
                for (Op rotation : {Op::RotateLeft, Op::RotateRight})
                    ASSERT_TRUE(replays(kind, {order}, rotation, at));
        }
    for (const auto& [dump, order] : trees_built(Kind::Avl, 5))
        for (char at : order) {
            AVLTree<char> tree;
            for (char item : order)
                tree.insert(item);
            tree.rotate(at, 0);
            std::vector<TreeStep<char>> steps;
            TreeStepLog<char> log(steps);
            tree.set_step_log(&log);
            tree.recompute_balances();
            tree.set_step_log(nullptr);
            log.finish();
            for (const TreeStep<char>& step : steps) {
                EXPECT_GE(steps::line_index(steps::Listing::Recompute, step.line), 0) << logged::describe(step);
                reached().insert(step.line);
            }
        }

    using steps::Listing;
    for (Listing listing : {Listing::BstInsert, Listing::AvlInsert, Listing::BstRemove, Listing::AvlRemove,
             Listing::RotateLeft, Listing::RotateRight, Listing::Recompute})
        for (steps::Line line : steps::listing(listing))
            EXPECT_TRUE(steps::line_text(line).heading || reached().count(line) == 1)
                << "no step names \"" << steps::line_text(line).text << "\"";
}

} // namespace
