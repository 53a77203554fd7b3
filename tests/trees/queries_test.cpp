// Floor, ceiling and range: worked examples of the steps each reports, with their lines, in
// the order a lesson shows them; then seeded random trees of every kind asked about every char
// and many ranges, each answer against a sorted set and its steps held to the listing
// (QueryCheck.h); and every line of the three listings that a step can run, run by some case.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Operations.h"
#include "QueryCheck.h"
#include "StepLogging.h"
#include "TreeKind.h"
#include "TreeListings.h"

namespace {

using treecheck::Kind;
using L = steps::Line;

using TAction = TOperation::TAction;

struct Example {
    const char* name;
    Kind kind;
    const char* build;
    TAction action;  // run as its row runs it
    char a;
    char b; // the range's end; unused otherwise
    std::vector<std::pair<L, std::string>> steps;
    int touched; // a range's nodes touched, as its answer tells; 0 otherwise
};

void PrintTo(const Example& example, std::ostream* out)
{
    *out << example.name;
}

// DBFACEG builds D(B(A, C), F(E, G)) in either kind.
const Example kExamples[] = {
    {"FloorOfAPresentItem", Kind::Plain, "DBFACEG", TAction::Floor, 'C', 0,
        {{L::FloorLeft, "at D for C: left"}, {L::FloorRight, "at B for C: right"}, {L::FloorFound, "at C for C: found"},
            {L::FloorFound, "answer C 0"}},
        0},
    // D is passed on its right, so it is the best so far when F sends the search to its empty left.
    {"FloorOfAnAbsentItemIsTheLastNodePassedOnTheRight", Kind::Avl, "DBF", TAction::Floor, 'E', 0,
        {{L::FloorRight, "at D for E: right"}, {L::FloorLeft, "at F for E: left"}, {L::FloorEnd, "answer D 0"}}, 0},
    {"FloorBelowTheMinimum", Kind::Plain, "DBF", TAction::Floor, 'A', 0,
        {{L::FloorLeft, "at D for A: left"}, {L::FloorLeft, "at B for A: left"},
            {L::FloorEnd, "answer none 0 beside B left"}},
        0},
    {"FloorInAnEmptyTree", Kind::Plain, "", TAction::Floor, 'A', 0, {{L::FloorEnd, "answer none 0"}}, 0},
    // The mirror: F is passed on its left.
    {"CeilingOfAnAbsentItemIsTheLastNodePassedOnTheLeft", Kind::Plain, "DBF", TAction::Ceiling, 'E', 0,
        {{L::CeilRight, "at D for E: right"}, {L::CeilLeft, "at F for E: left"}, {L::CeilEnd, "answer F 0"}}, 0},
    {"CeilingAboveTheMaximum", Kind::Avl, "DBF", TAction::Ceiling, 'G', 0,
        {{L::CeilRight, "at D for G: right"}, {L::CeilRight, "at F for G: right"},
            {L::CeilEnd, "answer none 0 beside F right"}},
        0},
    {"CeilingOfThePresentRoot", Kind::Plain, "DBF", TAction::Ceiling, 'D', 0,
        {{L::CeilFound, "at D for D: found"}, {L::CeilFound, "answer D 0"}}, 0},
    // A and G lie wholly outside C to E and are never called on; B and F are touched but left out.
    {"RangeSkipsTheSubtreesOutside", Kind::Plain, "DBFACEG", TAction::Range, 'C', 'E',
        {{L::RangeStart, "call D"}, {L::RangeLeft, "call B"}, {L::RangeSkipLeft, "at B for C: right"},
            {L::RangeOutside, "at B for C: right"}, {L::RangeRight, "call C"}, {L::RangeVisit, "visit C #1"},
            {L::RangeReturn, "return C"}, {L::RangeReturn, "return B"}, {L::RangeVisit, "visit D #2"},
            {L::RangeRight, "call F"}, {L::RangeLeft, "call E"}, {L::RangeVisit, "visit E #3"},
            {L::RangeReturn, "return E"}, {L::RangeOutside, "at F for E: left"},
            {L::RangeSkipRight, "at F for E: left"}, {L::RangeReturn, "return F"}, {L::RangeReturn, "return D"},
            {L::RangeStart, "answer none 3"}},
        5},
    // A bound equal to a node still skips that side: nothing beyond the node can be in range.
    {"RangeOfOneItem", Kind::Avl, "DBF", TAction::Range, 'B', 'B',
        {{L::RangeStart, "call D"}, {L::RangeLeft, "call B"}, {L::RangeVisit, "visit B #1"}, {L::RangeReturn, "return B"},
            {L::RangeOutside, "at D for B: left"}, {L::RangeSkipRight, "at D for B: left"},
            {L::RangeReturn, "return D"}, {L::RangeStart, "answer none 1"}},
        2},
    {"RangeOfNothingFound", Kind::Plain, "DBF", TAction::Range, 'G', 'Z',
        {{L::RangeStart, "call D"}, {L::RangeSkipLeft, "at D for G: right"}, {L::RangeOutside, "at D for G: right"},
            {L::RangeRight, "call F"}, {L::RangeOutside, "at F for G: right"}, {L::RangeReturn, "return F"},
            {L::RangeReturn, "return D"}, {L::RangeStart, "answer none 0"}},
        2},
    // Reversed bounds are answered at once, before the tree is looked at.
    {"RangeWithReversedBounds", Kind::Plain, "DBF", TAction::Range, 'E', 'C', {{L::RangeReversed, "answer none 0"}}, 0},
    {"RangeInAnEmptyTree", Kind::Avl, "", TAction::Range, 'A', 'Z', {{L::RangeEmpty, "answer none 0"}}, 0},
};

class QuerySteps : public testing::TestWithParam<Example> { };

TEST_P(QuerySteps, ReportTheirStepsOnTheirLines)
{
    const Example& example = GetParam();
    auto tree = treecheck::make_tree(example.kind);
    for (const char* item = example.build; *item != '\0'; ++item)
        tree->insert(*item);
    const logged::Run<char> run = logged::run_logged(
        *tree, [&] { KindOf(example.action).run(*tree, { example.action, example.a, 0, example.b }); });
    const std::vector<TreeStep<char>>& steps = run.steps;
    std::vector<std::pair<L, std::string>> got;
    for (const TreeStep<char>& step : steps)
        got.emplace_back(step.line, logged::describe(step));
    EXPECT_EQ(got, example.steps);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().to, example.touched);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, QuerySteps, testing::ValuesIn(kExamples), [](const auto& info) { return std::string(info.param.name); });

// The skipped subtree's size travels with the step that skips it, so that a lesson can say how
// much of the tree the walk saved.
TEST(Range, TellsTheSizeOfEachSubtreeItSkips)
{
    BSTree<char> tree;
    for (const char item : std::string("HDLBFJNACEGIKMO"))
        tree.insert(item);
    std::vector<TreeStep<char>> steps;
    TreeStepLog<char> log(steps);
    tree.set_step_log(&log);
    EXPECT_EQ(tree.range('H', 'H'), std::vector<char>{'H'});
    tree.set_step_log(nullptr);
    log.finish();
    std::vector<std::pair<L, int>> skips;
    for (const TreeStep<char>& step : steps)
        if (step.line == L::RangeSkipLeft || step.line == L::RangeSkipRight)
            skips.emplace_back(step.line, step.from);
    EXPECT_EQ(skips, (std::vector<std::pair<L, int>>{{L::RangeSkipLeft, 7}, {L::RangeSkipRight, 7}}));
    EXPECT_EQ(steps.back().to, 1);
}

void expect_no_problems(const querycheck::Checker<char>& checker)
{
    for (const std::string& problem : checker.problems())
        ADD_FAILURE() << problem;
}

// Every char as x; the ranges between all pairs of probes in a small tree, between random chars
// in a larger one (whose pairs of probes run to thousands), and the whole of char.
void ask_everything(querycheck::Checker<char>& checker, std::mt19937& rng)
{
    if (checker.model().size() <= 16)
        return querycheck::ask_all(checker);
    for (int x = std::numeric_limits<char>::min(); x <= std::numeric_limits<char>::max(); ++x)
        checker.nearest(static_cast<char>(x));
    checker.range(std::numeric_limits<char>::min(), std::numeric_limits<char>::max());
    for (int i = 0; i < 3000; ++i)
        checker.range(static_cast<char>(rng() % 256), static_cast<char>(rng() % 256));
}

// Chars from the whole byte range, so that high bytes (negative chars) mix with ASCII ones; a
// tree is rotated freely now and then, which leaves an AVL tree's balance factors stale and a
// red-black tree's colouring broken but must not change an answer.
std::unique_ptr<BSTree<char>> random_tree(Kind kind, std::mt19937& rng, int size)
{
    auto tree = treecheck::make_tree(kind);
    for (int i = 0; i < size; ++i) {
        try {
            tree->insert(static_cast<char>(rng() % 256));
        } catch (const BSTException&) {
        }
        if (rng() % 8 == 0)
            tree->remove(static_cast<char>(rng() % 256));
        if (rng() % 8 == 0 && tree->get_root() != nullptr)
            tree->rotate(tree->get_root()->data, static_cast<int>(rng() % 2));
    }
    return tree;
}

class RandomTrees : public testing::TestWithParam<Kind> { };

TEST_P(RandomTrees, AnswerAsTheModelWithTheirSteps)
{
    for (const std::uint32_t seed : {1u, 0x5eedu, 20240611u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        for (const int size : {0, 1, 2, 7, 30, 90}) {
            auto tree = random_tree(GetParam(), rng, size);
            querycheck::Checker<char> checker(*tree);
            ask_everything(checker, rng);
            expect_no_problems(checker);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RandomTrees, testing::ValuesIn(treecheck::kEveryKind),
    [](const auto& info) { return std::string(treecheck::kind_name(info.param)); });

// A line no case reaches is either dead text or a path no test takes.
TEST(Listings, EveryLineAStepCanRunIsRunBySomeCase)
{
    std::set<L> reached;
    for (const char* build : {"", "D", "DBFACEG", "HDLBFJNACEGIKMO", "ABCDEFG", "\x80\xFF" "A\x7F"}) {
        for (const Kind kind : treecheck::kBothKinds) {
            auto tree = treecheck::make_tree(kind);
            for (const char* item = build; *item != '\0'; ++item)
                tree->insert(*item);
            querycheck::Checker<char> checker(*tree);
            querycheck::ask_all(checker);
            expect_no_problems(checker);
            reached.insert(checker.lines().begin(), checker.lines().end());
        }
    }
    for (const steps::Listing listing : {steps::Listing::Floor, steps::Listing::Ceiling, steps::Listing::Range})
        for (const L line : steps::listing(listing))
            EXPECT_TRUE(steps::line_text(line).heading || reached.count(line) == 1)
                << "no step runs \"" << steps::line_text(line).text << "\"";
}

// Items of any ordered type: ints below zero and far apart.
TEST(Contract, IntTreesAnswerTheQueries)
{
    AVLTree<int> tree;
    for (int item = -50; item <= 50; item += 10)
        tree.insert(item * 3);
    EXPECT_EQ(tree.floor(-1)->data, -30);
    EXPECT_EQ(tree.ceiling(-1)->data, 0);
    EXPECT_EQ(tree.floor(-151), nullptr);
    EXPECT_EQ(tree.ceiling(151), nullptr);
    EXPECT_EQ(tree.range(-31, 60), (std::vector<int>{-30, 0, 30, 60}));
    EXPECT_EQ(tree.range(60, -31), std::vector<int>{});
}

} // namespace
