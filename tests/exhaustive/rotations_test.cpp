// Every left and right rotation at every node of every tree shape of up to seven nodes.
//
// Plain trees: each shape is filled with items in in-order and built by inserting its
// pre-order, which reproduces it exactly. AVL trees cannot take arbitrary shapes, so they are
// taken as every distinct tree that some insertion order of up to seven items builds. After
// each rotation: the exact shape a naive reference rotation gives, the items still in order,
// counts right, and every stored balance factor exactly as before (0 in a plain tree; in an
// AVL tree whatever it was, stale or not). A rotation that cannot be made must change nothing.
//
// An AVL tree whose balances a rotation has made stale must still take insertions and
// removals safely, so each rotated AVL tree is also followed by one removal of each item and
// one insertion into each gap between its items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BSTree.h"
#include "Reference.h"
#include "TreeChecker.h"
#include "TreeKind.h"

namespace {

using treecheck::Kind;

// Items sit two letters apart (B, D, F, ...) so that a new item fits between any two of them.
char item_at(int in_order_position) { return static_cast<char>('B' + 2 * in_order_position); }

std::vector<reference::Link> shapes_of_size(int n)
{
    std::vector<reference::Link> shapes;
    if (n == 0) {
        shapes.push_back(nullptr);
        return shapes;
    }
    for (int left = 0; left < n; ++left) {
        const auto lefts = shapes_of_size(left);
        const auto rights = shapes_of_size(n - 1 - left);
        for (const auto& l : lefts)
            for (const auto& r : rights) {
                auto root = std::make_unique<reference::Node>();
                root->left = reference::clone(l.get());
                root->right = reference::clone(r.get());
                shapes.push_back(std::move(root));
            }
    }
    return shapes;
}

void label_in_order(reference::Node* node, int& next)
{
    if (node == nullptr)
        return;
    label_in_order(node->left.get(), next);
    node->data = item_at(next++);
    label_in_order(node->right.get(), next);
}

std::unique_ptr<BSTree<char>> build(Kind kind, const std::string& order)
{
    auto tree = treecheck::make_tree(kind);
    for (char item : order)
        tree->insert(item);
    return tree;
}

std::string in_order_of(const BSTree<char>& tree)
{
    const auto items = treecheck::check(tree, treecheck::Balances::Any).in_order;
    return {items.begin(), items.end()};
}

// Rotates a fresh build of `order` at `item`, checks everything, and returns the tree for
// whatever the caller wants to do with it next. Counts the rotations that could be made.
std::unique_ptr<BSTree<char>> rotate_and_check(Kind kind, const std::string& order, char item, bool left,
                                               int& made)
{
    auto tree = build(kind, order);
    auto expected = reference::copy_of<char>(tree->get_root());
    const std::string items_before = in_order_of(*tree);
    const auto balances_before = treecheck::stored_balances(tree->get_root());
    const std::string dump_before = treecheck::dump(tree->get_root());
    const bool can_rotate = reference::rotate(expected, item, left);
    made += can_rotate ? 1 : 0;

    tree->rotate(item, left ? 0 : 1);

    const std::string where = std::string(treecheck::kind_name(kind)) + " tree from " + order + ", " +
                              (left ? "left" : "right") + " rotation at " + item;
    EXPECT_EQ(treecheck::shape(tree->get_root()), treecheck::shape(expected.get())) << where;
    const auto report = treecheck::check(*tree, treecheck::balances_for(kind, true));
    EXPECT_TRUE(report.ok()) << where << "\n" << report.text();
    EXPECT_EQ(in_order_of(*tree), items_before) << where;
    EXPECT_EQ(tree->size(), static_cast<int>(order.size())) << where;
    EXPECT_EQ(treecheck::stored_balances(tree->get_root()), balances_before) << where << ": a balance factor changed";
    if (!can_rotate) {
        EXPECT_EQ(treecheck::dump(tree->get_root()), dump_before) << where << ": the tree changed";
    }
    return tree;
}

// Catalan numbers: how many binary tree shapes there are of each size.
constexpr int shapes_expected[] = {1, 1, 2, 5, 14, 42, 132, 429};

TEST(PlainRotations, EveryRotationAtEveryNodeOfEveryShapeUpToSevenNodes)
{
    int shapes = 0, made = 0;
    for (int n = 1; n <= 7; ++n) {
        const auto all = shapes_of_size(n);
        ASSERT_EQ(all.size(), static_cast<std::size_t>(shapes_expected[n]));
        for (const auto& shape : all) {
            int next = 0;
            label_in_order(shape.get(), next);
            std::string order;
            reference::walk(shape.get(), steps::Order::Pre, order);
            // Inserting the pre-order must give back exactly this shape, or the cases below
            // would not be the shapes they claim to be.
            ASSERT_EQ(treecheck::shape(build(Kind::Plain, order)->get_root()), treecheck::shape(shape.get()));
            ++shapes;
            // Every item, plus one absent item at each end, in both directions.
            std::string targets;
            reference::walk(shape.get(), steps::Order::In, targets);
            targets += static_cast<char>('A');
            targets += item_at(n);
            for (char item : targets)
                for (bool left : {true, false})
                    rotate_and_check(Kind::Plain, order, item, left, made);
        }
    }
    EXPECT_EQ(shapes, 1 + 2 + 5 + 14 + 42 + 132 + 429);
    // One legal rotation per edge: sum of C(n) * (n - 1).
    EXPECT_EQ(made, 2 * 1 + 5 * 2 + 14 * 3 + 42 * 4 + 132 * 5 + 429 * 6);
}

// Every distinct AVL tree that an insertion order of the first n items builds, with one order
// that builds it.
std::map<std::string, std::string> avl_trees_of_size(int n)
{
    std::string order;
    for (int i = 0; i < n; ++i)
        order += item_at(i);
    std::map<std::string, std::string> trees;
    do {
        trees.emplace(treecheck::shape(build(Kind::Avl, order)->get_root()), order);
    } while (std::next_permutation(order.begin(), order.end()));
    return trees;
}

class AvlRotations : public testing::TestWithParam<int> {};

TEST_P(AvlRotations, EveryRotationAtEveryNodeThenEachRemovalAndInsertion)
{
    const int n = GetParam();
    std::string items, gaps;
    for (int i = 0; i < n; ++i)
        items += item_at(i);
    for (int i = 0; i <= n; ++i)
        gaps += static_cast<char>(item_at(i) - 1);

    int made = 0;
    const auto trees = avl_trees_of_size(n);
    for (const auto& [shape, order] : trees) {
        for (char at : items)
            for (bool left : {true, false}) {
                const std::string where = "AVL tree " + shape + " (from " + order + "), " + (left ? "left" : "right") +
                                          " rotation at " + at + ", then ";
                rotate_and_check(Kind::Avl, order, at, left, made);
                for (char item : items) {
                    int ignored = 0;
                    auto tree = rotate_and_check(Kind::Avl, order, at, left, ignored);
                    tree->remove(item);
                    std::string rest = items;
                    rest.erase(rest.find(item), 1);
                    const auto report = treecheck::check(*tree, treecheck::Balances::Any);
                    EXPECT_TRUE(report.ok()) << where << "removing " << item << "\n" << report.text();
                    EXPECT_EQ(in_order_of(*tree), rest) << where << "removing " << item;
                    EXPECT_EQ(tree->size(), n - 1) << where << "removing " << item;
                }
                for (char item : gaps) {
                    int ignored = 0;
                    auto tree = rotate_and_check(Kind::Avl, order, at, left, ignored);
                    tree->insert(item);
                    std::string all = items + item;
                    std::sort(all.begin(), all.end());
                    const auto report = treecheck::check(*tree, treecheck::Balances::Any);
                    EXPECT_TRUE(report.ok()) << where << "inserting " << item << "\n" << report.text();
                    EXPECT_EQ(in_order_of(*tree), all) << where << "inserting " << item;
                    EXPECT_EQ(tree->size(), n + 1) << where << "inserting " << item;
                }
            }
    }
    // Every edge of every tree gives one legal rotation.
    EXPECT_EQ(made, static_cast<int>(trees.size()) * (n - 1));
    RecordProperty("avl_trees", static_cast<int>(trees.size()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AvlRotations, testing::Range(1, 8));

} // namespace
