// Every insertion order of up to eight distinct letters, for both tree kinds: insert them all,
// then remove them in the same order and, from a fresh build, in the reverse order. Every
// step is checked in full: the invariant checker (a plain tree keeps every balance at 0, an
// AVL tree keeps true balances), the items against the model, size, height, the root's count,
// and for a plain tree the exact shape, which its insertion and removal fix completely.
//
// The eight-letter orders are split by their first letter so that ctest can spread them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BSTree.h"
#include "Reference.h"
#include "TreeChecker.h"
#include "TreeKind.h"

namespace {

using treecheck::Kind;
using treecheck::kind_name;

// The first problem with the tree after one step, or an empty text.
std::string problem_with(const BSTree<char>& tree, Kind kind, const std::set<char>& model,
                         const reference::Node* expected)
{
    const auto report = treecheck::check(tree, treecheck::balances_for(kind, false));
    if (!report.ok())
        return report.text();
    if (!std::equal(report.in_order.begin(), report.in_order.end(), model.begin(), model.end()))
        return "items differ from the model";
    const int n = static_cast<int>(model.size());
    if (tree.size() != n)
        return "size() is " + std::to_string(tree.size()) + ", expected " + std::to_string(n);
    if (tree.get_root() != nullptr && tree.get_root()->count != n)
        return "root count is " + std::to_string(tree.get_root()->count) + ", expected " + std::to_string(n);
    if (n == 0 ? tree.height() != -1 : tree.height() < 0 || tree.height() > n - 1)
        return "height() is " + std::to_string(tree.height()) + " for " + std::to_string(n) + " items";
    if (kind == Kind::Plain && treecheck::shape(tree.get_root()) != treecheck::shape(expected))
        return "shape is " + treecheck::shape(tree.get_root()) + ", expected " + treecheck::shape(expected);
    return {};
}

// Builds the order, then removes it in the given removal order; checked after each step.
std::string problem_with_order(Kind kind, const std::string& order, const std::string& removal, bool check_inserts)
{
    const auto tree = treecheck::make_tree(kind);
    std::set<char> model;
    reference::Link expected;
    for (char item : order) {
        tree->insert(item);
        model.insert(item);
        reference::insert(expected, item);
        if (check_inserts)
            if (std::string problem = problem_with(*tree, kind, model, expected.get()); !problem.empty())
                return "after inserting " + std::string(1, item) + ": " + problem;
    }
    for (char item : removal) {
        tree->remove(item);
        model.erase(item);
        reference::remove(expected, item);
        if (std::string problem = problem_with(*tree, kind, model, expected.get()); !problem.empty())
            return "after removing " + std::string(1, item) + ": " + problem;
    }
    return {};
}

// Runs every permutation of `letters` that starts with `letters[0]` when `fix_first` is set,
// otherwise every permutation; stops at the first failing order. Returns the orders run.
int run_orders(Kind kind, std::string letters, bool fix_first)
{
    int orders = 0;
    const auto from = fix_first ? letters.begin() + 1 : letters.begin();
    std::sort(from, letters.end());
    do {
        ++orders;
        // The second build repeats the first, so only its removals need checking.
        std::string reversed(letters.rbegin(), letters.rend());
        for (const auto& [removal, check_inserts] : {std::pair{letters, true}, std::pair{reversed, false}}) {
            const std::string problem = problem_with_order(kind, letters, removal, check_inserts);
            if (!problem.empty()) {
                ADD_FAILURE() << kind_name(kind) << " tree, insert " << letters << ", remove " << removal
                              << ", " << problem;
                return orders;
            }
        }
    } while (std::next_permutation(from, letters.end()));
    return orders;
}

class InsertionOrders : public testing::TestWithParam<Kind> {};

TEST_P(InsertionOrders, EveryOrderOfUpToSevenLetters)
{
    const std::string alphabet = "ABCDEFG";
    int orders = 0;
    for (std::size_t n = 1; n <= alphabet.size(); ++n)
        orders += run_orders(GetParam(), alphabet.substr(0, n), false);
    EXPECT_EQ(orders, 1 + 2 + 6 + 24 + 120 + 720 + 5040);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InsertionOrders, testing::ValuesIn(treecheck::kBothKinds),
                         [](const auto& info) { return std::string(kind_name(info.param)); });

class EightLetterOrders : public testing::TestWithParam<std::tuple<Kind, char>> {};

TEST_P(EightLetterOrders, StartingWithOneLetter)
{
    const auto [kind, first] = GetParam();
    std::string letters = "ABCDEFGH";
    std::swap(letters[0], letters[static_cast<std::size_t>(first - 'A')]);
    EXPECT_EQ(run_orders(kind, letters, true), 5040);
}

INSTANTIATE_TEST_SUITE_P(KindsAndFirstLetters, EightLetterOrders,
                         testing::Combine(testing::ValuesIn(treecheck::kBothKinds), testing::Range('A', 'I')),
                         [](const auto& info) {
                             return std::string(kind_name(std::get<0>(info.param))) + "_" +
                                    std::string(1, std::get<1>(info.param));
                         });

} // namespace
