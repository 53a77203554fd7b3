// Out-of-memory behaviour of every tree kind. This executable links the failing allocator, which
// replaces the global operator new and delete with a counting version that can be told to fail
// the Nth allocation, so that each allocation point of an operation is made to fail in turn, and
// every failed try must leave the tree exactly as it was, with no allocation left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "AVLTree.h"
#include "BSTException.h"
#include "BSTree.h"
#include "FailingAllocator.h"
#include "RBTree.h"
#include "TreeChecker.h"
#include "TreeKind.h"
#include "TreeStep.h"
#include "TreeStepLog.h"

namespace {

using treecheck::Kind;

enum class Failure { None, TreeError, BadAlloc };

struct Outcome {
    Failure failure = Failure::None;
    int code = -1;
    char message[64] = {}; // not a std::string: it must not allocate while the count is compared
    long allocations = 0;
};

// Runs the operation with the Nth allocation failing; nothing else allocates meanwhile.
Outcome attempt(long fail_at, const std::function<void()>& operation)
{
    Outcome outcome;
    failalloc::arm(fail_at);
    try {
        operation();
    } catch (const BSTException& error) {
        outcome.failure = Failure::TreeError;
        outcome.code = error.error_code();
        std::strncpy(outcome.message, error.what(), sizeof outcome.message - 1);
    } catch (const std::bad_alloc&) {
        outcome.failure = Failure::BadAlloc;
    }
    failalloc::disarm();
    outcome.allocations = failalloc::allocationsSinceArming();
    return outcome;
}

// An AVL tree keeps its insertion path between operations, and how many blocks that path holds
// depends on the last search. A duplicate of the root empties the path without searching, so
// that two live counts taken after it are comparable. It changes nothing in a plain tree.
template <typename T>
void empty_the_path(BSTree<T>& tree)
{
    if (tree.get_root() == nullptr)
        return;
    try {
        tree.insert(tree.get_root()->data);
    } catch (const BSTException&) {
    }
}

template <typename T>
struct InjectionCase {
    std::function<std::unique_ptr<BSTree<T>>()> build; // called afresh for every try
    std::function<void(BSTree<T>&)> operation;
    treecheck::Balances balances;
    // Every failed try must throw BSTException OutOfMemory with this message,
    const char* message = "make_node: Out of memory";
    treecheck::Colours colours = treecheck::Colours::AllBlack;
    // or with this one when it is set: the operation's own, for a path that could not grow.
    const char* path_message = nullptr;
};

// For N = 1, 2, ... until the operation succeeds: fail the Nth allocation and demand the tree,
// the live allocation count and the exception are as they must be. Returns the failed tries.
template <typename T>
int inject_until_success(const InjectionCase<T>& test)
{
    for (long fail_at = 1;; ++fail_at) {
        SCOPED_TRACE("allocation " + std::to_string(fail_at) + " fails");
        if (fail_at > 200) {
            ADD_FAILURE() << "the operation never succeeded";
            return -1;
        }
        const auto tree = test.build();
        empty_the_path(*tree);
        const std::string before = treecheck::dump(tree->get_root());
        const long live_before = failalloc::liveAllocations();

        const Outcome outcome = attempt(fail_at, [&] { test.operation(*tree); });

        empty_the_path(*tree);
        const long live_after = failalloc::liveAllocations();
        const auto report = treecheck::check(*tree, test.balances, test.colours);
        EXPECT_TRUE(report.ok()) << report.text();
        if (outcome.failure == Failure::None) {
            EXPECT_LT(outcome.allocations, fail_at) << "the failed allocation was swallowed";
            EXPECT_NE(treecheck::dump(tree->get_root()), before) << "the operation did nothing";
            return static_cast<int>(fail_at - 1);
        }
        EXPECT_EQ(live_after, live_before) << "allocations leaked";
        EXPECT_EQ(treecheck::dump(tree->get_root()), before) << "a failed operation changed the tree";
        EXPECT_EQ(outcome.failure, Failure::TreeError);
        EXPECT_EQ(outcome.code, BSTException::OutOfMemory);
        if (test.path_message == nullptr || std::strcmp(outcome.message, test.path_message) != 0) {
            EXPECT_STREQ(outcome.message, test.message);
        }
        if (::testing::Test::HasFailure())
            return -1;
    }
}

std::function<std::unique_ptr<BSTree<char>>()> built_from(Kind kind, std::string items)
{
    return [kind, items] {
        auto tree = treecheck::make_tree(kind);
        for (const char item : items)
            tree->insert(item);
        return tree;
    };
}

// Plain rotations turn the tree into a chain of children on one side, so an AVL tree can be
// made deep enough for its paths to need more than the stack's first block.
template <typename T>
void make_vine(BSTree<T>& tree, steps::Side chain)
{
    const bool right = chain == steps::Side::Right;
    const auto* node = tree.get_root();
    while (node != nullptr) {
        if (const auto* off = right ? node->left : node->right) {
            const T lifted = off->data;
            tree.rotate(node->data, right ? 1 : 0);
            node = treecheck::find(tree.get_root(), lifted);
        } else {
            node = right ? node->right : node->left;
        }
    }
}

// The items 1 to length in a tree of the kind, turned into one chain of right children.
std::unique_ptr<BSTree<int>> vine(Kind kind, int length)
{
    auto tree = treecheck::make_tree<int>(kind);
    for (int item = 1; item <= length; ++item)
        tree->insert(item);
    make_vine(*tree, steps::Side::Right);
    return tree;
}

constexpr const char* kSample = "DIGPENSTUOCHLY";
constexpr const char* kRemoveMessage = "remove_item2: Out of memory";

TEST(OutOfMemory, PlainInsertLeavesTreeAsItWas)
{
    const int failures = inject_until_success<char>({built_from(Kind::Plain, kSample),
                                                     [](BSTree<char>& tree) { tree.insert('M'); },
                                                     treecheck::Balances::AllZero});
    EXPECT_EQ(failures, 1);
}

TEST(OutOfMemory, AvlInsertLeavesTreeAsItWas)
{
    inject_until_success<char>({built_from(Kind::Avl, kSample), [](BSTree<char>& tree) { tree.insert('M'); },
                                treecheck::Balances::True});
}

// On success B goes under C and forces a double rotation; the rotation must not begin before
// the node exists.
TEST(OutOfMemory, AvlInsertThatWouldRotateLeavesTreeAsItWas)
{
    inject_until_success<char>({built_from(Kind::Avl, std::string(kSample) + "A"),
                                [](BSTree<char>& tree) { tree.insert('B'); },
                                treecheck::Balances::True});
}

// The removal reuses the tree's path stack, so on a tree of ordinary depth it needs no memory and
// cannot fail for want of it. N has two children, so its item would be replaced.
TEST(OutOfMemory, AvlRemoveFromAnOrdinaryTreeNeedsNoMemory)
{
    for (const bool by_successor : {false, true}) {
        SCOPED_TRACE(by_successor ? "by successor" : "by predecessor");
        const int failures = inject_until_success<char>({built_from(Kind::Avl, kSample),
                                                         [by_successor](BSTree<char>& tree) {
                                                             if (by_successor)
                                                                 tree.remove_by_successor('N');
                                                             else
                                                                 tree.remove('N');
                                                         },
                                                         treecheck::Balances::True, kRemoveMessage});
        EXPECT_EQ(failures, 0) << "the removal allocated";
    }
}

// A red-black tree keeps its way down in a path of its own whose room stays from one call to the
// next, so an insertion may need memory for the path as well as for its node; either failing
// must leave the tree as it was. On success the fix-up does each of its cases in turn: none
// (the first node), a red uncle's recolouring, the outer grandchild's rotation, the inner one's
// two rotations, and a deeper tree's mix.
TEST(OutOfMemory, RedBlackInsertLeavesTreeAsItWas)
{
    const std::pair<const char*, char> cases[] = {{"", 'A'}, {"BAC", 'D'}, {"AB", 'C'}, {"AC", 'B'}, {kSample, 'M'}};
    for (const auto& [build, item] : cases) {
        SCOPED_TRACE(std::string(build) + " + " + item);
        inject_until_success<char>({built_from(Kind::RedBlack, build), [item](BSTree<char>& tree) { tree.insert(item); },
                                    treecheck::Balances::AllZero, "make_node: Out of memory",
                                    treecheck::Colours::RedBlack, "rb_insert: Out of memory"});
    }
}

// N has two children, so its item would be replaced by either neighbour's.
TEST(OutOfMemory, RedBlackRemoveLeavesTreeAsItWas)
{
    for (const bool by_successor : {false, true}) {
        SCOPED_TRACE(by_successor ? "by successor" : "by predecessor");
        inject_until_success<char>({built_from(Kind::RedBlack, kSample),
                                    [by_successor](BSTree<char>& tree) {
                                        if (by_successor)
                                            tree.remove_by_successor('N');
                                        else
                                            tree.remove('N');
                                    },
                                    treecheck::Balances::AllZero, "rb_remove: Out of memory",
                                    treecheck::Colours::RedBlack});
    }
}

// The kinds whose insertion and removal keep a path that plain rotations can make outgrow its
// room, with what each says when the path cannot grow.
struct DeepPathKind {
    Kind kind;
    const char* insert_path_message; // null: an insertion says "make_node: Out of memory" for it too
    const char* remove_message;
};

void PrintTo(const DeepPathKind& deep, std::ostream* out) { *out << treecheck::kind_name(deep.kind); }

class DeepPaths : public testing::TestWithParam<DeepPathKind> {
protected:
    InjectionCase<int> removal(std::function<std::unique_ptr<BSTree<int>>()> build,
                               std::function<void(BSTree<int>&)> operation) const
    {
        const Kind kind = GetParam().kind;
        return {std::move(build), std::move(operation), treecheck::balances_for(kind, true), GetParam().remove_message,
                treecheck::colours_for(kind, true)};
    }
};

// 700 links outgrow the path's first room, so the path's own growth fails too; that must surface
// as an out-of-memory error and change nothing.
TEST_P(DeepPaths, InsertLeavesTreeAsItWas)
{
    const Kind kind = GetParam().kind;
    const int failures = inject_until_success<int>({[kind] { return vine(kind, 700); },
                                                    [](BSTree<int>& tree) { tree.insert(701); },
                                                    treecheck::balances_for(kind, true), "make_node: Out of memory",
                                                    treecheck::colours_for(kind, true), GetParam().insert_path_message});
    EXPECT_GT(failures, 1) << "the path never needed to grow";
}

TEST_P(DeepPaths, RemoveLeavesTreeAsItWas)
{
    const Kind kind = GetParam().kind;
    const int failures =
        inject_until_success<int>(removal([kind] { return vine(kind, 700); }, [](BSTree<int>& tree) { tree.remove(700); }));
    EXPECT_GT(failures, 0) << "the path never needed to grow";
}

// A spine of two-child nodes (2 holds 1 and 4, 4 holds 3 and 6, ...). Removing spine node 2i
// pushes i links, the last one that of the node itself, whose predecessor is its left child:
// whichever push needs more room than the path has, the node must keep its item.
TEST_P(DeepPaths, RemoveOfTwoChildNodeAtEveryDepth)
{
    constexpr int kSpine = 100;
    const Kind kind = GetParam().kind;
    const auto caterpillar = [kind] {
        auto tree = vine(kind, 2 * kSpine);
        for (int item = 1; item < 2 * kSpine; item += 2)
            tree->rotate(item, 0);
        return tree;
    };
    ASSERT_EQ(treecheck::depth_of(caterpillar()->get_root(), 2 * kSpine), kSpine - 1);

    int depths_with_failing_push = 0;
    for (int spine = 2; spine <= 2 * kSpine; spine += 2) {
        SCOPED_TRACE("removing " + std::to_string(spine));
        const int failures =
            inject_until_success<int>(removal(caterpillar, [spine](BSTree<int>& tree) { tree.remove(spine); }));
        ASSERT_GE(failures, 0);
        if (failures > 0)
            ++depths_with_failing_push;
    }
    EXPECT_GT(depths_with_failing_push, 0) << "no removal path ever grew";
}

// 200 at the root, 201 its right child, and on its left a chain of right children 0, 1, ...,
// 199: removing 200 moves in the item of its predecessor 199, which lies 200 links down. Every
// one of those links goes on the path, so the pushes that need more room come after the
// predecessor has been found; had its item been copied into the root before them, a failed push
// would leave 199 twice in the tree and 200 gone.
TEST_P(DeepPaths, RemoveWhosePredecessorLiesDeepLeavesTreeAsItWas)
{
    const Kind kind = GetParam().kind;
    const auto deep_predecessor = [kind] {
        auto tree = treecheck::make_tree<int>(kind);
        for (int item = 0; item <= 201; ++item)
            tree->insert(item);
        make_vine(*tree, steps::Side::Right);
        for (int item = 199; item >= 0; --item)
            tree->rotate(item, 0);
        return tree;
    };
    const auto tree = deep_predecessor();
    ASSERT_EQ(tree->get_root()->data, 200);
    ASSERT_EQ(tree->get_root()->right->data, 201);
    ASSERT_EQ(treecheck::depth_of(tree->get_root(), 199), 200);

    const int failures =
        inject_until_success<int>(removal(deep_predecessor, [](BSTree<int>& tree) { tree.remove(200); }));
    EXPECT_GE(failures, 3) << "the path never needed to grow";
}

// The mirror image, removed by its successor: 1 at the root, 0 its left child, and on its right a
// chain of left children 201, 200, ..., 2, so that the successor 2 lies 200 links down.
TEST_P(DeepPaths, RemoveWhoseSuccessorLiesDeepLeavesTreeAsItWas)
{
    const Kind kind = GetParam().kind;
    const auto deep_successor = [kind] {
        auto tree = treecheck::make_tree<int>(kind);
        for (int item = 0; item <= 201; ++item)
            tree->insert(item);
        make_vine(*tree, steps::Side::Left);
        for (int item = 2; item <= 201; ++item)
            tree->rotate(item, 1);
        return tree;
    };
    const auto tree = deep_successor();
    ASSERT_EQ(tree->get_root()->data, 1);
    ASSERT_EQ(tree->get_root()->left->data, 0);
    ASSERT_EQ(treecheck::depth_of(tree->get_root(), 2), 200);

    const int failures =
        inject_until_success<int>(removal(deep_successor, [](BSTree<int>& tree) { tree.remove_by_successor(1); }));
    EXPECT_GE(failures, 3) << "the path never needed to grow";
}

INSTANTIATE_TEST_SUITE_P(BalancedKinds, DeepPaths,
                         testing::Values(DeepPathKind{Kind::Avl, nullptr, kRemoveMessage},
                                         DeepPathKind{Kind::RedBlack, "rb_insert: Out of memory",
                                                      "rb_remove: Out of memory"}),
                         [](const auto& info) { return std::string(treecheck::kind_name(info.param.kind)); });

// Neither a plain removal nor a rotation may allocate, so neither can fail for want of memory.
TEST(OutOfMemory, PlainRemoveAndRotationsNeedNoMemory)
{
    for (const Kind kind : treecheck::kEveryKind) {
        SCOPED_TRACE(treecheck::kind_name(kind));
        const auto tree = built_from(kind, kSample)();
        Outcome outcome = attempt(1, [&] {
            tree->rotate('N', 1);
            tree->rotate('G', 0);
            tree->rotate('Z', 0);
        });
        EXPECT_EQ(outcome.failure, Failure::None);
        EXPECT_EQ(outcome.allocations, 0);
        if (kind == Kind::Plain) {
            outcome = attempt(1, [&] {
                tree->remove('I');
                tree->remove('C');
                tree->remove('Z');
                tree->remove_by_successor('P');
                tree->remove_by_successor('X');
            });
            EXPECT_EQ(outcome.failure, Failure::None);
            EXPECT_EQ(outcome.allocations, 0);
            EXPECT_EQ(tree->size(), 11);
        }
    }
}

// Floor and ceiling are searches and need no memory; a range makes room for its output once,
// before its first step, so one that finds none throws with nothing written into its log.
TEST(OutOfMemory, FloorAndCeilingNeedNoMemoryAndARangeFailsBeforeItsFirstStep)
{
    for (const Kind kind : treecheck::kEveryKind) {
        SCOPED_TRACE(treecheck::kind_name(kind));
        const auto tree = built_from(kind, kSample)();
        const Outcome searches = attempt(1, [&] {
            tree->floor('F');
            tree->ceiling('F');
            tree->floor('A');
            tree->ceiling('Z');
        });
        EXPECT_EQ(searches.failure, Failure::None);
        EXPECT_EQ(searches.allocations, 0);

        std::vector<TreeStep<char>> steps;
        steps.reserve(64);
        TreeStepLog<char> log(steps);
        tree->set_step_log(&log);
        const Outcome range = attempt(1, [&] { tree->range('E', 'P'); });
        tree->set_step_log(nullptr);
        log.finish();
        EXPECT_EQ(range.failure, Failure::BadAlloc);
        EXPECT_TRUE(steps.empty());
        EXPECT_EQ(tree->range('E', 'P'), (std::vector<char>{'E', 'G', 'H', 'I', 'L', 'N', 'O', 'P'}));
    }
}

// Deleting through the base pointer, as the window does, must return every allocation of the
// nodes and of the balanced trees' own paths.
TEST(OutOfMemory, DeletingAnyKindReturnsEverything)
{
    for (const Kind kind : treecheck::kEveryKind) {
        SCOPED_TRACE(treecheck::kind_name(kind));
        const long live_before = failalloc::liveAllocations();
        {
            const auto tree = treecheck::make_tree<int>(kind);
            for (int item = 0; item < 300; ++item)
                tree->insert(item * 37 % 301);
            EXPECT_THROW(tree->insert(37), BSTException);
            for (int item = 0; item < 300; item += 3)
                tree->remove(item);
            tree->rotate(tree->get_root()->data, 1);
            tree->clear();
            EXPECT_EQ(tree->size(), 0);
            for (int item = 0; item < 50; ++item)
                tree->insert(item);
        }
        EXPECT_EQ(failalloc::liveAllocations(), live_before);
    }
}

} // namespace
