// Randomized runs of both tree kinds against std::set as the model. Every operation is checked
// in full: the invariant checker, the in-order items against the model, size and height, and
// for the operations that must change nothing, the whole tree before and after.
//
// The seeds are fixed and printed with every failure; DENDRIX_TREE_SEED=<n> runs one seed of
// your own in their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AVLTree.h"
#include "BSTException.h"
#include "BSTree.h"
#include "TreeChecker.h"
#include "TreeText.h"

namespace {

enum class Kind { Plain, Avl };

const char* kind_name(Kind kind) { return kind == Kind::Avl ? "Avl" : "Plain"; }

template <typename T>
std::unique_ptr<BSTree<T>> make_tree(Kind kind)
{
    if (kind == Kind::Avl)
        return std::make_unique<AVLTree<T>>();
    return std::make_unique<BSTree<T>>();
}

std::vector<std::uint32_t> seeds()
{
    if (const char* chosen = std::getenv("DENDRIX_TREE_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 0))};
    return {1, 0x5eed, 20240611};
}

// One tree and its model, driven through the base-class interface as the window drives it.
template <typename T>
class Differential {
public:
    explicit Differential(Kind kind) : kind_(kind), tree_(make_tree<T>(kind)) {}

    void insert(T item)
    {
        const bool present = model_.count(item) != 0;
        const std::string before = present ? snapshot() : "";
        try {
            tree_->insert(item);
            EXPECT_FALSE(present) << "duplicate " << treetext::item(item) << " was accepted";
            model_.insert(item);
        } catch (const BSTException& error) {
            EXPECT_TRUE(present) << "insert " << treetext::item(item) << " threw " << error.what();
            EXPECT_EQ(error.error_code(), 0);
            EXPECT_STREQ(error.what(),
                         kind_ == Kind::Avl ? "insert_item2: Duplicate value" : "insert_item: Duplicate value");
            EXPECT_EQ(snapshot(), before) << "a duplicate changed the tree";
        }
        verify();
    }

    void remove(T item)
    {
        if (model_.erase(item) == 0) {
            const std::string before = snapshot();
            tree_->remove(item);
            EXPECT_EQ(snapshot(), before) << "removing absent " << treetext::item(item) << " changed the tree";
        } else {
            tree_->remove(item);
        }
        verify();
    }

    // Besides the order the checker sees, a rotation must lift the right child into the node's
    // place, put the node under it, and leave every stored balance factor alone.
    void rotate(T item, int direction)
    {
        const auto* node = treetext::find(tree_->get_root(), item);
        const auto* child = node == nullptr ? nullptr : direction == 1 ? node->left : node->right;
        if (child == nullptr) {
            const std::string before = snapshot();
            tree_->rotate(item, direction);
            EXPECT_EQ(snapshot(), before) << "impossible rotation at " << treetext::item(item) << " changed the tree";
        } else {
            const T lifted = child->data;
            const int depth = treetext::depth_of(tree_->get_root(), item);
            std::map<T, int> balances_before;
            treetext::collect_balances(tree_->get_root(), balances_before);

            tree_->rotate(item, direction);

            EXPECT_EQ(treetext::depth_of(tree_->get_root(), lifted), depth);
            const auto* top = treetext::find(tree_->get_root(), lifted);
            const auto* below = top == nullptr ? nullptr : direction == 1 ? top->right : top->left;
            EXPECT_TRUE(below != nullptr && below->data == item)
                << "rotation at " << treetext::item(item) << " did not put it under " << treetext::item(lifted);
            std::map<T, int> balances_after;
            treetext::collect_balances(tree_->get_root(), balances_after);
            EXPECT_EQ(balances_after, balances_before) << "a plain rotation touched a balance factor";
            stale_ = true;
        }
        verify();
    }

    const std::set<T>& model() const { return model_; }

private:
    std::string snapshot() const { return treetext::nodes(tree_->get_root()); }

    treecheck::Balances balances() const
    {
        if (kind_ == Kind::Plain)
            return treecheck::Balances::AllZero;
        return stale_ ? treecheck::Balances::Any : treecheck::Balances::True;
    }

    void verify()
    {
        const auto report = treecheck::check(*tree_, balances());
        EXPECT_TRUE(report.ok()) << report.text();
        EXPECT_EQ(report.in_order, std::vector<T>(model_.begin(), model_.end()));
        const int size = static_cast<int>(model_.size());
        EXPECT_EQ(tree_->size(), size);
        EXPECT_EQ(tree_->height(), treetext::height(tree_->get_root()));
        if (balances() == treecheck::Balances::True) {
            // The AVL height bound; the checker already vouches for every balance factor, this
            // catches a checker that missed one.
            EXPECT_LE(tree_->height(), 1.4405 * std::log2(size + 2.0) - 0.3277);
        }
    }

    Kind kind_;
    std::unique_ptr<BSTree<T>> tree_;
    std::set<T> model_;
    bool stale_ = false;
};

template <typename T>
T any_of(const std::set<T>& items, std::mt19937& rng)
{
    return *std::next(items.begin(), static_cast<long>(rng() % items.size()));
}

// Grows, churns and shrinks in thirds, so the tree passes through empty, full (for char) and
// everything between; then empties it in random order.
template <typename T, typename Draw>
void random_run(Kind kind, bool rotations, std::uint32_t seed, int steps, Draw draw)
{
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set DENDRIX_TREE_SEED to rerun it alone)");
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    Differential<T> run(kind);

    for (int step = 0; step < steps; ++step) {
        const unsigned insert_weight = step < steps / 3 ? 7 : step < 2 * steps / 3 ? 5 : 3;
        const unsigned roll = rng() % 10;
        const bool hit = !run.model().empty() && rng() % 2 == 0;
        const T item = hit ? any_of(run.model(), rng) : draw(rng);
        if (rotations && roll == 9)
            run.rotate(item, static_cast<int>(rng() % 2));
        else if (roll < insert_weight)
            run.insert(item);
        else
            run.remove(item);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "stopped at step " << step;
            return;
        }
    }
    std::vector<T> rest(run.model().begin(), run.model().end());
    std::shuffle(rest.begin(), rest.end(), rng);
    for (const T& item : rest) {
        run.remove(item);
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_TRUE(run.model().empty());
}

char any_char(std::mt19937& rng) { return static_cast<char>(rng() % 256); }
int any_int(std::mt19937& rng) { return static_cast<int>(rng() % 2001) - 1000; }

struct RunCase {
    Kind kind;
    bool rotations;
    std::uint32_t seed;
};

void PrintTo(const RunCase& run, std::ostream* out)
{
    *out << kind_name(run.kind) << (run.rotations ? " with rotations" : "") << ", seed " << run.seed;
}

std::string run_name(const ::testing::TestParamInfo<RunCase>& info)
{
    return std::string(kind_name(info.param.kind)) + (info.param.rotations ? "_WithRotations" : "") + "_Seed" +
           std::to_string(info.param.seed);
}

std::vector<RunCase> run_cases()
{
    std::vector<RunCase> cases;
    for (const Kind kind : {Kind::Plain, Kind::Avl})
        for (const bool rotations : {false, true})
            for (const std::uint32_t seed : seeds())
                cases.push_back({kind, rotations, seed});
    return cases;
}

class RandomRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RandomRuns, CharTreeMatchesStdSet)
{
    random_run<char>(GetParam().kind, GetParam().rotations, GetParam().seed, 4000, any_char);
}

TEST_P(RandomRuns, IntTreeMatchesStdSet)
{
    random_run<int>(GetParam().kind, GetParam().rotations, GetParam().seed, 3000, any_int);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RandomRuns, ::testing::ValuesIn(run_cases()), run_name);

// Every char value in the named insertion orders, every one of them again as a duplicate,
// then all removed in the same order. Ascending order makes the plain tree's deepest chain.
struct FillOrder {
    const char* name;
    std::vector<char> (*items)();
};

void PrintTo(const FillOrder& order, std::ostream* out) { *out << order.name; }

std::vector<char> by_code()
{
    std::vector<char> items(256);
    for (int code = 0; code < 256; ++code)
        items[static_cast<std::size_t>(code)] = static_cast<char>(code);
    return items;
}

std::vector<char> ascending()
{
    std::vector<char> items = by_code();
    std::sort(items.begin(), items.end());
    return items;
}

std::vector<char> descending()
{
    std::vector<char> items = ascending();
    std::reverse(items.begin(), items.end());
    return items;
}

std::vector<char> zig_zag()
{
    const std::vector<char> sorted = ascending();
    std::vector<char> items;
    for (std::size_t low = 0, high = sorted.size() - 1; low <= high; ++low, --high) {
        items.push_back(sorted[low]);
        if (low != high)
            items.push_back(sorted[high]);
    }
    return items;
}

std::vector<char> shuffled()
{
    std::vector<char> items = by_code();
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    return items;
}

class FillOrders : public ::testing::TestWithParam<std::tuple<Kind, FillOrder>> {};

TEST_P(FillOrders, HoldEveryCharThenNone)
{
    const auto& [kind, order] = GetParam();
    const std::vector<char> items = order.items();
    ASSERT_EQ(std::set<char>(items.begin(), items.end()).size(), 256u);

    Differential<char> run(kind);
    for (const char item : items)
        run.insert(item);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(run.model().size(), 256u);
    for (const char item : items)
        run.insert(item);
    for (const char item : items) {
        run.remove(item);
        ASSERT_FALSE(HasFailure()) << "removing " << treetext::item(item);
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FillOrders,
                         ::testing::Combine(::testing::Values(Kind::Plain, Kind::Avl),
                                            ::testing::Values(FillOrder{"ByCode", by_code},
                                                              FillOrder{"Ascending", ascending},
                                                              FillOrder{"Descending", descending},
                                                              FillOrder{"ZigZag", zig_zag},
                                                              FillOrder{"Shuffled", shuffled})),
                         [](const auto& info) {
                             return std::string(kind_name(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
