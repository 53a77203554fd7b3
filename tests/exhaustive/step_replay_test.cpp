// The steps a tree writes into its step log, replayed on the lesson's copy of the tree taken
// before the operation, must give exactly the tree after it, with every count and balance
// factor; every step must name a line of its own operation's listing, and every line of a
// listing that code runs must be named by some step (a line no step names is dead text). And a
// logged operation must end exactly as the same operation unlogged: same tree, same exception.
// A removal (by predecessor or by successor) must also leave the reference's items, and in a
// plain tree the reference's very shape.
//
// A query's steps, replayed, must change nothing; its answer must be the one a sorted list of
// the items gives (or, for the pre-, post- and level order, a walk of the tree's shape), the
// same logged and unlogged, and its last step must tell that very answer.
//
// For every kind: every insertion order of up to seven items; then on every tree those orders
// build, every insertion (new and duplicate), every removal of either kind (present and absent),
// every rotation both ways at every node (and at an absent item) and every query; then, for AVL
// trees, the same insertions, removals and queries after a free rotation has left their balance
// factors stale, and the balance factors recomputed.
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
#include "Reference.h"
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

using TAction = TOperation::TAction;

// The operation as the failures name it: its row's name and the value that tells it from the
// rows of that name ("rotate left").
std::string op_name(TAction action)
{
    const TOperationKind& kind = KindOf(action);
    return kind.value != nullptr ? std::string(kind.name) + " " + kind.value : std::string(kind.name);
}

TTreeKind tree_kind(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return TTreeKind::Plain;
    case Kind::Avl: return TTreeKind::Avl;
    case Kind::RedBlack: return TTreeKind::RedBlack;
    }
    return TTreeKind::Plain;
}

// Whether the core runs the row's operation on a tree of the kind (a recount of the balance
// factors only on an AVL tree, a check of the colouring only on a red-black one).
bool runs_on(Kind kind, const TOperationKind& row)
{
    return row.needs != TOperationKind::TNeeds::TreeOfKind || row.of == tree_kind(kind);
}

steps::Listing listing_of(Kind kind, TAction action)
{
    return ListingOf(action, tree_kind(kind));
}

// The operation run on the tree as the core runs it, through its row.
TReturned run_row(BSTree<char>& tree, TAction action, char item = 0, int k = 0, char last = 0)
{
    return KindOf(action).run(tree, { action, item, k, last });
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

std::string sorted(std::string items)
{
    std::sort(items.begin(), items.end());
    return items;
}

// A removal against the reference: the items less the one removed, every count right, in an AVL
// tree whose balance factors were true every balance factor true again and within -1..+1, and in
// a plain tree the reference removal's exact shape. An absent item changes nothing at all.
std::string removal_problem(Kind kind, const Start& start, TAction op, char item, const BSTree<char>& before,
    const BSTree<char>& after)
{
    const auto report = treecheck::check_kind(after, kind, start.rotate_at != 0);
    if (!report.ok())
        return report.text();
    std::string items = sorted(start.order);
    const bool present = items.find(item) != std::string::npos;
    if (present)
        items.erase(items.find(item), 1);
    if (std::string(report.in_order.begin(), report.in_order.end()) != items)
        return "it leaves the items " + std::string(report.in_order.begin(), report.in_order.end());
    if (!present && treecheck::dump(after.get_root()) != treecheck::dump(before.get_root()))
        return "an absent item changed the tree";
    if (kind == Kind::Plain) {
        auto expected = reference::copy_of<char>(before.get_root());
        reference::remove(expected, item,
            op == TAction::Remove ? steps::Replacement::Predecessor : steps::Replacement::Successor);
        if (treecheck::shape(after.get_root()) != treecheck::shape(expected.get()))
            return "it gives " + treecheck::shape(after.get_root()) + ", expected " + treecheck::shape(expected.get());
    }
    return {};
}

// Where a failure happened, for its message.
std::string where_of(Kind kind, const Start& start)
{
    std::string where = std::string(kind_name(kind)) + " tree from " + start.order;
    if (start.rotate_at != 0)
        where += std::string(", rotated ") + (start.rotate_left ? "left" : "right") + " at " + start.rotate_at;
    return where;
}

std::string problem_with(Kind kind, const Start& start, TAction op, char item)
{
    const auto unlogged = build(kind, start);
    const auto tree = build(kind, start);
    const auto before = build(kind, start);
    const logged::Run<char> run = logged::run_logged(*tree, [&] { run_row(*tree, op, item); });
    const std::string threw_unlogged = logged::threw([&] { run_row(*unlogged, op, item); });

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
    if (problem.empty() && (op == TAction::Remove || op == TAction::RemoveBySuccessor))
        problem = removal_problem(kind, start, op, item, *before, *tree);
    if (problem.empty())
        return {};

    std::string where = where_of(kind, start) + ", then " + op_name(op) + " " + item + ": " + problem + "\nsteps:";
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
            = problem_with(GetParam(), {order.substr(0, order.size() - 1)}, TAction::Insert, order.back());
        if (!problem.empty()) {
            ADD_FAILURE() << problem;
            failed = true;
        }
    });
    EXPECT_EQ(orders, 1 + 2 + 6 + 24 + 120 + 720 + 5040);
}

bool replays(Kind kind, const Start& start, TAction op, char item)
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
        if (!replays(kind, start, TAction::Insert, item))
            return false;
    for (char item : present)
        if (!replays(kind, start, TAction::Insert, item) || !replays(kind, start, TAction::Remove, item)
            || !replays(kind, start, TAction::RemoveBySuccessor, item))
            return false;
    return replays(kind, start, TAction::Remove, kGaps.back()) && replays(kind, start, TAction::RemoveBySuccessor, kGaps.front());
}

// ---- Queries ----

// The rules of a red-black colouring the tree breaks, counted as the book states them: a red
// root; each red node with a red child; each node whose two sides reach their empty links
// through different numbers of black nodes. Returns the black nodes down from the node, itself
// included, along its left side.
int black_down(const BSTree<char>::BinTreeNode* node, int& broken)
{
    if (node == nullptr)
        return 1;
    const int left = black_down(node->left, broken);
    const int right = black_down(node->right, broken);
    const auto red = [](const BSTree<char>::BinTreeNode* at) { return at != nullptr && at->red; };
    if (node->red && (red(node->left) || red(node->right)))
        ++broken;
    if (left != right)
        ++broken;
    return std::max(left, right) + (node->red ? 0 : 1);
}

int rules_broken(const BSTree<char>::BinTreeNode* root)
{
    int broken = root != nullptr && root->red ? 1 : 0;
    black_down(root, broken);
    return broken;
}

// The answer worked out from the items in order, or for the pre-, post- and level order from a
// plain walk of the tree's shape.
std::string expected_answer(const std::string& items, const BSTree<char>& tree, TAction query, char item, int k, char last)
{
    const std::size_t at = items.find(item);
    const bool present = at != std::string::npos;
    const int n = static_cast<int>(items.size());
    const auto one = [](bool there, char found) { return there ? std::string(1, found) : std::string(logged::kNone); };
    std::string walk;
    switch (query) {
    case TAction::Find:
        return one(present, item);
    case TAction::Minimum:
        return one(n > 0, items.empty() ? '?' : items.front());
    case TAction::Maximum:
        return one(n > 0, items.empty() ? '?' : items.back());
    case TAction::Successor:
        return one(present && at + 1 < items.size(), present && at + 1 < items.size() ? items[at + 1] : '?');
    case TAction::Predecessor:
        return one(present && at > 0, present && at > 0 ? items[at - 1] : '?');
    case TAction::Rank:
        return std::to_string(present ? at + 1 : 0);
    case TAction::Select:
        return one(k >= 1 && k <= n, k >= 1 && k <= n ? items[static_cast<std::size_t>(k - 1)] : '?');
    case TAction::InOrder:
        return items;
    case TAction::PreOrder:
        reference::walk(tree.get_root(), steps::Order::Pre, walk);
        return walk;
    case TAction::PostOrder:
        reference::walk(tree.get_root(), steps::Order::Post, walk);
        return walk;
    case TAction::LevelOrder:
        reference::level_order(tree.get_root(), walk);
        return walk;
    case TAction::Floor: {
        const auto below = std::upper_bound(items.begin(), items.end(), item);
        return one(below != items.begin(), below != items.begin() ? *(below - 1) : '?');
    }
    case TAction::Ceiling: {
        const auto above = std::lower_bound(items.begin(), items.end(), item);
        return one(above != items.end(), above != items.end() ? *above : '?');
    }
    case TAction::Range:
        for (char each : items)
            if (!(each < item) && !(last < each))
                walk += each;
        return walk;
    case TAction::CheckColouring:
        return std::to_string(rules_broken(tree.get_root()));
    default:
        break;
    }
    return "no reference for " + op_name(query);
}

bool is_traversal(TAction query)
{
    return query == TAction::PreOrder || query == TAction::InOrder || query == TAction::PostOrder
        || query == TAction::LevelOrder;
}

// The queries whose answer is the items they write out.
bool writes_out(TAction query)
{
    return is_traversal(query) || query == TAction::Range;
}

// What the tree's call returned, as a text: the found node's item or kNone, a rank as a number,
// a traversal's items one after another.
std::string answer_text(TAction query, const TReturned& returned)
{
    if (writes_out(query))
        return std::string(returned.items.begin(), returned.items.end());
    if (query == TAction::Rank || query == TAction::CheckColouring)
        return std::to_string(returned.number);
    return returned.node != nullptr ? std::string(1, returned.node->data) : std::string(logged::kNone);
}

// What the steps tell of the answer must be the answer: a traversal's Visited steps write out
// its items, each with its place, and the one Answered step, the last, names the node found
// (the item itself for a rank, with the rank), k for a Select (and the tree's size when k is out
// of range), how many items a traversal wrote out; and an item not in the tree, the empty link
// where its search ended.
std::string told_problem(const std::vector<TreeStep<char>>& steps, const BSTree<char>& tree, TAction query, char item,
    int k, const std::string& answer)
{
    using K = steps::Kind;
    if (steps.empty() || steps.back().kind != K::Answered)
        return "the last step is no answer";
    const TreeStep<char>& last = steps.back();
    const int n = tree.size();
    std::string visited;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].kind == K::Answered)
            return "step " + std::to_string(i) + " answers before the last";
        if (steps[i].kind == K::Visited) {
            visited += steps[i].node;
            if (steps[i].from != static_cast<int>(visited.size()))
                return "step " + std::to_string(i) + " writes out the " + std::to_string(steps[i].from)
                    + "th item, which is the " + std::to_string(visited.size()) + "th";
        }
    }
    if (writes_out(query)) {
        if (visited != answer)
            return "the steps write out " + visited;
        if (last.answered() || last.from != static_cast<int>(visited.size()))
            return "the answer tells " + std::to_string(last.from) + " items written out";
        if (is_traversal(query) && last.from != n)
            return "a traversal writes out " + std::to_string(last.from) + " of " + std::to_string(n) + " items";
        return {};
    }
    if (!visited.empty())
        return "a query that is no traversal writes out " + visited;
    if (query == TAction::CheckColouring) {
        if (last.answered() || std::to_string(last.from) != answer)
            return "the last step tells " + std::to_string(last.from) + " rules broken";
        int violations = 0;
        for (const TreeStep<char>& step : steps)
            violations += step.kind == K::Violation ? 1 : 0;
        if (std::to_string(violations) != answer)
            return "the steps name " + std::to_string(violations) + " broken rules";
        return {};
    }
    const bool none = query == TAction::Rank ? answer == "0" : answer == logged::kNone;
    if (last.answered() == none)
        return std::string("the last step answers ") + (none ? "a node" : "none");
    if (!none && std::string(1, last.node) != (query == TAction::Rank ? std::string(1, item) : answer))
        return std::string("the last step names ") + last.node;
    if (query == TAction::Rank && !none && std::to_string(last.from) != answer)
        return "the last step tells the rank " + std::to_string(last.from);
    if (query == TAction::Select && (last.from != k || (none && last.to != n)))
        return "the last step tells k = " + std::to_string(last.from) + " of " + std::to_string(last.to);
    // An item not in the tree: the search for it ends at an empty link, as an insertion's would.
    const bool about_item = query == TAction::Find || query == TAction::Successor || query == TAction::Predecessor
        || query == TAction::Rank || query == TAction::Floor || query == TAction::Ceiling;
    const bool absent = treecheck::find(tree.get_root(), item) == nullptr;
    // A floor or a ceiling of an absent item is the best node the search passed, if any.
    const bool nearest = query == TAction::Floor || query == TAction::Ceiling;
    if (about_item && absent && n > 0 && (none || !nearest)) {
        const BSTree<char>::BinTreeNode* parent = nullptr;
        bool left = false;
        for (const auto* at = tree.get_root(); at != nullptr; at = left ? at->left : at->right) {
            parent = at;
            left = item < at->data;
        }
        if (!last.ended_beside() || last.other != parent->data || last.left() != left)
            return std::string("the search should end at ") + parent->data + "'s empty " + (left ? "left" : "right")
                + " link";
    } else if (last.ended_beside()) {
        return "the answer tells where a search ended, and there was none that failed";
    }
    return {};
}

std::string query_problem(Kind kind, const Start& start, TAction query, char item, int k, char last = 0)
{
    const auto tree = build(kind, start);
    const std::string unlogged = answer_text(query, run_row(*tree, query, item, k, last));
    std::string answer;
    const logged::Run<char> asked
        = logged::run_logged(*tree, [&] { answer = answer_text(query, run_row(*tree, query, item, k, last)); });
    const std::string expected = expected_answer(sorted(start.order), *tree, query, item, k, last);

    std::string problem;
    if (asked.log_failed)
        problem = "the log failed";
    else if (answer != unlogged)
        problem = "logged it answers " + answer + ", unlogged " + unlogged;
    else if (answer != expected)
        problem = "it answers " + answer + ", expected " + expected;
    else
        problem = replay_problem(tree->get_root(), tree->get_root(), asked.steps, listing_of(kind, query));
    if (problem.empty())
        problem = told_problem(asked.steps, *tree, query, item, k, answer);
    if (problem.empty())
        return {};

    std::string where = where_of(kind, start) + ", then " + op_name(query);
    if (query == TAction::Select)
        where += " " + std::to_string(k);
    else if (HasRange(query))
        where += std::string(" ") + item + "-" + last;
    else if (HasItem(query))
        where += std::string(" ") + item;
    where += ": " + problem + "\nsteps:";
    for (const std::string& text : logged::texts(asked.steps))
        where += "\n  " + text;
    return where;
}

// Every query on the tree: about each item there is and each there is not, about every k from 0
// to one past the tree's size, and those about nothing. Stops at the first failure.
bool answers_every_query(Kind kind, const Start& start)
{
    const auto asks = [&](TAction query, char item, int k, char last = 0) {
        const std::string problem = query_problem(kind, start, query, item, k, last);
        if (!problem.empty())
            ADD_FAILURE() << problem;
        return problem.empty();
    };
    // Every query of the operations' table, by what it is about.
    for (const TOperationKind& row : OperationKinds()) {
        if (!row.query || !runs_on(kind, row))
            continue;
        switch (row.argument) {
        case TOperationKind::TArgument::Item:
            for (char item : kItems + kGaps)
                if (!asks(row.action, item, 0))
                    return false;
            break;
        case TOperationKind::TArgument::Number:
            for (int k = 0; k <= static_cast<int>(start.order.size()) + 1; ++k)
                if (!asks(row.action, 0, k))
                    return false;
            break;
        case TOperationKind::TArgument::Range:
            // Ends below, between, on and above the items, and each pair both ways round.
            for (char a : std::string("ADHKO"))
                for (char b : std::string("ADHKO"))
                    if (!asks(row.action, a, 0, b))
                        return false;
            break;
        case TOperationKind::TArgument::None:
            if (!asks(row.action, 0, 0))
                return false;
            break;
        }
    }
    return true;
}

TEST_P(StepReplay, EveryOperationOnEveryTreeTheOrdersBuild)
{
    for (const auto& [dump, order] : trees_built(GetParam())) {
        bool ok = replays_insertions_and_removals(GetParam(), {order}, order);
        for (char at : order + kGaps.front())
            for (TAction rotation : {TAction::RotateLeft, TAction::RotateRight})
                ok = ok && replays(GetParam(), {order}, rotation, at);
        if (!ok)
            return;
    }
}

TEST_P(StepReplay, EveryQueryOnEveryTreeTheOrdersBuild)
{
    for (const auto& [dump, order] : trees_built(GetParam()))
        if (!answers_every_query(GetParam(), {order}))
            return;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StepReplay, testing::ValuesIn(treecheck::kEveryKind),
    [](const auto& info) { return std::string(kind_name(info.param)); });

// Every tree of the kind the orders build, after each free rotation that can be made in it.
std::vector<Start> freely_rotated(Kind kind = Kind::Avl)
{
    std::vector<Start> starts;
    for (const auto& [dump, order] : trees_built(kind))
        for (char at : order)
            for (bool left : {true, false}) {
                const Start start{order, at, left};
                if (treecheck::dump(build(kind, start)->get_root()) != dump)
                    starts.push_back(start);
            }
    return starts;
}

// Stale balance factors send rebalancing down its rarer paths: rotations skipped for want of
// a child, a double rotation cut down to a single one.
TEST(StepReplayAvl, InsertionsAndRemovalsAfterAFreeRotation)
{
    for (const Start& start : freely_rotated())
        if (!replays_insertions_and_removals(Kind::Avl, start, start.order))
            return;
}

TEST(StepReplayAvl, QueriesAfterAFreeRotation)
{
    for (const Start& start : freely_rotated())
        if (!answers_every_query(Kind::Avl, start))
            return;
}

// A colouring a free rotation broke sends the fix-ups down their rarer paths: a red root under
// a red child, a double black with no sibling; and the check names what broke.
TEST(StepReplayRedBlack, InsertionsRemovalsAndQueriesAfterAFreeRotation)
{
    for (const Start& start : freely_rotated(Kind::RedBlack))
        if (!replays_insertions_and_removals(Kind::RedBlack, start, start.order)
            || !answers_every_query(Kind::RedBlack, start))
            return;
}

// Every line of a listing that code runs is named by some step of the operations and queries
// on the trees of up to five items (the lines that only open a procedure or a loop excepted),
// and the balance factors' recomputing, after free rotations, names its lines too.
TEST(StepLines, EveryLineOfEveryListingIsNamedBySomeStep)
{
    reached().clear();
    for (Kind kind : treecheck::kEveryKind)
        for (const auto& [dump, order] : trees_built(kind, 5)) {
            ASSERT_TRUE(replays_insertions_and_removals(kind, {order}, order));
            for (char at : order + kGaps.front())
                for (TAction rotation : {TAction::RotateLeft, TAction::RotateRight})
                    ASSERT_TRUE(replays(kind, {order}, rotation, at));
            ASSERT_TRUE(answers_every_query(kind, {order}));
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
    // Every listing there is; a Build's and a Clear's are headings alone, which no step lights.
    for (int i = 1; i <= static_cast<int>(Listing::LevelOrder); ++i)
        for (steps::Line line : steps::listing(static_cast<Listing>(i)))
            EXPECT_TRUE(steps::line_text(line).heading || reached().count(line) == 1)
                << "no step names \"" << steps::line_text(line).text << "\"";
}

} // namespace
