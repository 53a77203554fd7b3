// What the red-black tree writes into its step log: worked examples of every fix-up case, held
// to the book's cases by hand (the comparisons and size changes left out, as the other kinds'
// examples pin those), and every line of its listings named by some step, each step on a line
// of its own operation's listing, over every small tree and the colourings a free rotation breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RBTree.h"
#include "StepLogging.h"
#include "TreeListings.h"

namespace {

using K = steps::Kind;

struct Example {
    const char* name;
    const char* build;
    std::function<void(RBTree<char>&)> operation;
    std::vector<std::string> steps;
};

void PrintTo(const Example& example, std::ostream* out)
{
    *out << example.name;
}

std::vector<TreeStep<char>> logged_steps(RBTree<char>& tree, const std::function<void(RBTree<char>&)>& operation)
{
    std::vector<TreeStep<char>> steps;
    TreeStepLog<char> log(steps);
    tree.set_step_log(&log);
    operation(tree);
    tree.set_step_log(nullptr);
    log.finish();
    return steps;
}

RBTree<char>* grown(RBTree<char>& tree, const std::string& items)
{
    for (char item : items)
        tree.insert(item);
    return &tree;
}

const Example kExamples[] = {
    // D's parent C and uncle A are red: both turn black, B red, and B, the root, ends it black.
    {"InsertUncleRed", "BAC", [](RBTree<char>& t) { t.insert('D'); },
        {"link D right of C", "uncle red mirrored at D under C", "C black", "A black", "B red", "parent black at B",
            "B black"}},
    // B is A's inner grandchild of C: a left rotation at A makes A the outer one, then case 3.
    {"InsertInnerThenOuter", "CA", [](RBTree<char>& t) { t.insert('B'); },
        {"link B right of A", "inner grandchild at B under A", "rotate left at A", "outer grandchild at A under B",
            "B black", "C red", "rotate right at C", "parent black at A under B"}},
    {"InsertOuterMirrored", "AB", [](RBTree<char>& t) { t.insert('C'); },
        {"link C right of B", "outer grandchild mirrored at C under B", "B black", "A red", "rotate left at A",
            "parent black at C under B"}},
    // B(A, D red(C, F(E red))): A's sibling D is red (case 1); then C, black with no children
    // (case 2) turns red and the extra black goes up to B, red, which takes it: B, no longer the
    // root, now under D.
    {"RemoveSiblingRedThenBlackNephews", "FBADCE", [](RBTree<char>& t) { t.remove('A'); },
        {"A: leaf", "free A", "black freed, none in its place", "sibling red at none under B", "D black", "B red",
            "rotate left at B", "black nephews at none under B", "C red", "double black ends at B under D", "B black"}},
    // E(B red(A, D(C red)), F): A's sibling D has its near child C red (case 3), then its far
    // child D red (case 4): C takes B's colour.
    {"RemoveNearThenFarRed", "FEDBAC", [](RBTree<char>& t) { t.remove('A'); },
        {"A: leaf", "free A", "black freed, none in its place", "near red at none under B", "C black", "D red",
            "rotate right at D", "far red at none under B", "C red", "B black", "D black", "rotate left at B"}},
    {"RemoveRedLeaf", "AB", [](RBTree<char>& t) { t.remove('B'); }, {"B: leaf", "free B", "red freed, none in its place"}},
    // A black node's red child takes its place and its black.
    {"RemoveBlackOverRedChild", "BA", [](RBTree<char>& t) { t.remove('B'); },
        {"B: only left child", "free B", "black freed, A in its place", "double black ends at A", "A black"}},
    // The predecessor's node leaves, and its item moves up once it has.
    {"RemoveTwoChildren", "DBFACEG", [](RBTree<char>& t) { t.remove('D'); },
        {"D: two children", "predecessor of D: C", "C: leaf", "free C", "copy C over D", "red freed, none in its place"}},
};

class RedBlackSteps : public testing::TestWithParam<Example> {};

TEST_P(RedBlackSteps, FollowTheBooksCases)
{
    const Example& example = GetParam();
    RBTree<char> tree;
    grown(tree, example.build);
    std::vector<std::string> told;
    for (const TreeStep<char>& step : logged_steps(tree, example.operation))
        if (step.kind != K::Compared && step.kind != K::CountChanged && step.kind != K::RemovalFound)
            told.push_back(logged::describe(step));
    EXPECT_EQ(told, example.steps);
}

INSTANTIATE_TEST_SUITE_P(Examples, RedBlackSteps, testing::ValuesIn(kExamples),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedBlackCheck, NamesEachBrokenRuleAndCountsThem)
{
    RBTree<char> tree;
    grown(tree, "AEFDCB");
    EXPECT_EQ(tree.check_colouring(), 0);
    tree.rotate('A', 0);
    int broken = -1;
    const auto steps = logged_steps(tree, [&](RBTree<char>& t) { broken = t.check_colouring(); });
    EXPECT_EQ(logged::texts(steps), (std::vector<std::string>{"B breaks black heights", "C breaks red child",
                                        "answer none 2"}));
    EXPECT_EQ(broken, 2);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].from, 2) << "B's left side: A and the empty link";
    EXPECT_EQ(steps[0].to, 1);
    EXPECT_EQ(steps[1].other, 'B');

    RBTree<char> red_root;
    grown(red_root, "BAC");
    red_root.rotate('B', 1);  // A, red, comes up to the root
    EXPECT_EQ(logged::texts(logged_steps(red_root, [](RBTree<char>& t) { t.check_colouring(); })).front(),
        "A breaks red root");
}

// Every operation, logged, on every tree of up to six items that insertions make, and after each
// free rotation of those trees; each step must name a line of its operation's listing.
TEST(RedBlackLines, EveryLineOfEveryListingIsNamedBySomeStep)
{
    std::set<steps::Line> reached;
    const auto record = [&](RBTree<char>& tree, steps::Listing listing, const std::function<void(RBTree<char>&)>& op) {
        for (const TreeStep<char>& step : logged_steps(tree, op)) {
            EXPECT_GE(steps::line_index(listing, step.line), 0)
                << logged::describe(step) << " on \"" << steps::line_text(step.line).text << "\"";
            reached.insert(step.line);
        }
    };
    const std::string items = "BDFHJL";
    const std::string all = "ABCDEFGHIJKLM";
    for (std::size_t n = 1; n <= items.size(); ++n) {
        std::string order = items.substr(0, n);
        do {
            for (int rotation = -1; rotation < static_cast<int>(2 * n); ++rotation) {
                const auto start = [&](RBTree<char>& tree) {
                    grown(tree, order);
                    if (rotation >= 0)
                        tree.rotate(order[static_cast<std::size_t>(rotation / 2)], rotation % 2);
                };
                for (char item : all) {
                    RBTree<char> a, b, c;
                    start(a);
                    start(b);
                    start(c);
                    record(a, steps::Listing::RbInsert, [&](RBTree<char>& t) { (void)logged::threw([&] { t.insert(item); }); });
                    record(b, steps::Listing::RbRemove, [&](RBTree<char>& t) { t.remove(item); });
                    record(c, steps::Listing::RbRemoveSuccessor, [&](RBTree<char>& t) { t.remove_by_successor(item); });
                }
                RBTree<char> checked;
                start(checked);
                record(checked, steps::Listing::RbCheck, [](RBTree<char>& t) { t.check_colouring(); });
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
    for (steps::Listing listing :
        { steps::Listing::RbInsert, steps::Listing::RbRemove, steps::Listing::RbRemoveSuccessor, steps::Listing::RbCheck })
        for (steps::Line line : steps::listing(listing))
            EXPECT_TRUE(steps::line_text(line).heading || reached.count(line) == 1)
                << "no step names \"" << steps::line_text(line).text << "\"";
}

} // namespace
