// Every small red-black tree against the book's own (RedBlackReference.h): every insertion order
// of up to eight distinct letters, checked after each insertion, and every removal, by either
// neighbour, of every item from every distinct tree those orders make. After each step the tree
// must keep the red-black properties (the invariant checker) and equal the reference node for
// node and colour for colour; the reference's case counts then show that every case of both
// fix-ups and every mirror was among them.
//
// The eight-letter orders are split by their first letter so that ctest can spread them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "BSTree.h"
#include "RBTree.h"
#include "RedBlackReference.h"
#include "TreeChecker.h"

namespace {

using Book = reference::RedBlackTree<char>;
using steps::Replacement;

// The first problem with the tree after one step, or an empty text.
std::string problem_with(const BSTree<char>& tree, const Book& book)
{
    const auto report = treecheck::check(tree, treecheck::Balances::AllZero, treecheck::Colours::RedBlack);
    if (!report.ok())
        return report.text();
    const std::string ours = treecheck::painted(tree.get_root());
    const std::string theirs = treecheck::painted(book.snapshot().get());
    if (ours != theirs)
        return "tree is " + ours + ", the book's " + theirs;
    if (tree.size() != static_cast<int>(report.in_order.size()))
        return "size() is " + std::to_string(tree.size()) + " for " + std::to_string(report.in_order.size()) + " nodes";
    return {};
}

// Where each fix-up case ran, summed over many trees.
struct Tally {
    Book::Cases cases;
    void add(const Book::Cases& more)
    {
        for (int side = 0; side < 2; ++side) {
            for (std::size_t c = 0; c < more.insert[0].size(); ++c)
                cases.insert[side][c] += more.insert[side][c];
            for (std::size_t c = 0; c < more.remove[0].size(); ++c)
                cases.remove[side][c] += more.remove[side][c];
        }
    }
};

// Inserts the order into both trees, checking after each item; the first problem, or none.
std::string build_both(const std::string& order, RBTree<char>& tree, Book& book)
{
    for (const char item : order) {
        tree.insert(item);
        book.insert(item);
        if (std::string problem = problem_with(tree, book); !problem.empty())
            return "after inserting " + std::string(1, item) + ": " + problem;
    }
    return {};
}

// Runs every permutation of `letters` that starts with `letters[0]` when `fix_first` is set,
// otherwise every permutation; stops at the first failing order. Returns the orders run.
int run_orders(std::string letters, bool fix_first, Tally& tally)
{
    int orders = 0;
    const auto from = fix_first ? letters.begin() + 1 : letters.begin();
    std::sort(from, letters.end());
    do {
        ++orders;
        RBTree<char> tree;
        Book book;
        if (const std::string problem = build_both(letters, tree, book); !problem.empty()) {
            ADD_FAILURE() << "insert " << letters << ", " << problem;
            return orders;
        }
        tally.add(book.cases());
    } while (std::next_permutation(from, letters.end()));
    return orders;
}

TEST(RedBlackInsertionOrders, EveryOrderOfUpToSevenLettersReachesEveryCase)
{
    const std::string alphabet = "ABCDEFG";
    Tally tally;
    int orders = 0;
    for (std::size_t n = 1; n <= alphabet.size(); ++n)
        orders += run_orders(alphabet.substr(0, n), false, tally);
    EXPECT_EQ(orders, 1 + 2 + 6 + 24 + 120 + 720 + 5040);
    for (const int side : {0, 1})
        for (const int c : {1, 2, 3})
            EXPECT_GT(tally.cases.insert[side][c], 0) << "no insertion ran case " << c << (side ? " mirrored" : "");
}

class RedBlackEightLetterOrders : public testing::TestWithParam<char> {};

TEST_P(RedBlackEightLetterOrders, StartingWithOneLetter)
{
    std::string letters = "ABCDEFGH";
    std::swap(letters[0], letters[static_cast<std::size_t>(GetParam() - 'A')]);
    Tally tally;
    EXPECT_EQ(run_orders(letters, true, tally), 5040);
}

INSTANTIATE_TEST_SUITE_P(FirstLetters, RedBlackEightLetterOrders, testing::Range('A', 'I'),
                         [](const auto& info) { return std::string(1, info.param); });

// Every distinct tree (by shape and colours) that the orders of up to eight letters build, with
// one order that builds it.
const std::map<std::string, std::string>& distinct_trees()
{
    static const std::map<std::string, std::string> trees = [] {
        std::map<std::string, std::string> found;
        const std::string alphabet = "ABCDEFGH";
        for (std::size_t n = 1; n <= alphabet.size(); ++n) {
            std::string order = alphabet.substr(0, n);
            do {
                RBTree<char> tree;
                for (const char item : order)
                    tree.insert(item);
                found.emplace(treecheck::painted(tree.get_root()), order);
            } while (std::next_permutation(order.begin(), order.end()));
        }
        return found;
    }();
    return trees;
}

struct Neighbour {
    Replacement by;
    const char* name;
};

void PrintTo(const Neighbour& neighbour, std::ostream* out) { *out << neighbour.name; }

class RedBlackRemovals : public testing::TestWithParam<Neighbour> {};

TEST_P(RedBlackRemovals, OfEveryItemFromEveryTreeOfUpToEightLetters)
{
    const Replacement by = GetParam().by;
    Tally tally;
    int removals = 0;
    for (const auto& [painted, order] : distinct_trees()) {
        for (const char item : order + "Z") {
            RBTree<char> tree;
            Book book;
            ASSERT_EQ(build_both(order, tree, book), "") << "insert " << order;
            const std::string before = treecheck::dump(tree.get_root());
            if (by == Replacement::Successor)
                tree.remove_by_successor(item);
            else
                tree.remove(item);
            const bool present = book.remove(item, by);
            if (!present) {
                ASSERT_EQ(treecheck::dump(tree.get_root()), before) << "removing the absent " << item;
                continue;
            }
            ++removals;
            const std::string problem = problem_with(tree, book);
            ASSERT_EQ(problem, "") << "removing " << item << " from " << painted << " (built by " << order << ")";
            tally.add(book.cases());
        }
    }
    EXPECT_GT(removals, 400);
    for (const int side : {0, 1})
        for (const int c : {1, 2, 3, 4})
            EXPECT_GT(tally.cases.remove[side][c], 0) << "no removal ran case " << c << (side ? " mirrored" : "");
}

INSTANTIATE_TEST_SUITE_P(BothNeighbours, RedBlackRemovals,
                         testing::Values(Neighbour{Replacement::Predecessor, "Predecessor"},
                                         Neighbour{Replacement::Successor, "Successor"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The book's own worked insertion (Figure 13.4): 4 goes under 5 in the tree of 11, 2, 14, 1, 7,
// 15, 5 and 8 with 2, 5, 8 and 15 red, and the fix-up runs case 1, then 2 and 3. A plain tree
// inserted in that order has the figure's shape, and its nodes are painted by hand; the
// reference and the tree both start from it.
TEST(RedBlackBook, FigureThirteenFourTakesCasesOneTwoAndThree)
{
    BSTree<int> figure;
    for (const int item : {11, 2, 14, 1, 7, 15, 5, 8})
        figure.insert(item);
    for (const int item : {2, 5, 8, 15})
        const_cast<BSTree<int>::BinTreeNode*>(figure.find(item))->red = true;
    ASSERT_EQ(treecheck::painted(figure.get_root()), "11:b(2:r(1:b, 7:b(5:r, 8:r)), 14:b(., 15:r))");

    const std::string after = "7:b(2:r(1:b, 5:b(4:r, .)), 11:r(8:b, 14:b(., 15:r)))";
    reference::RedBlackTree<int> book;
    book.assign(figure.get_root());
    book.insert(4);
    EXPECT_EQ(treecheck::painted(book.snapshot().get()), after);
    EXPECT_EQ(book.cases().insert[0][1], 1);
    EXPECT_EQ(book.cases().insert[0][2], 1);
    EXPECT_EQ(book.cases().insert[0][3], 1);

    RBTree<int> tree;
    tree.assign(figure.get_root());
    tree.insert(4);
    EXPECT_EQ(treecheck::painted(tree.get_root()), after);
    const auto report = treecheck::check(tree, treecheck::Balances::AllZero, treecheck::Colours::RedBlack);
    EXPECT_TRUE(report.ok()) << report.text();
}

} // namespace
