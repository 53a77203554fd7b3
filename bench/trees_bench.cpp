// The tree library with int keys against what a programmer would otherwise pick: std::set (a
// red-black tree without counts) and GNU's order-statistics tree (a red-black tree that keeps
// subtree sizes, as ours do). Each run inserts n distinct keys in a random order, then removes
// them all in another; the seeds are fixed, so every run does the same work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "AVLTree.h"
#include "BSTree.h"
#include "RBTree.h"

namespace {

// A small generator of our own, so the orders do not depend on the library's distributions.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

std::vector<int> shuffled(int n, std::uint64_t seed)
{
    std::vector<int> keys(static_cast<std::size_t>(n));
    std::iota(keys.begin(), keys.end(), 0);
    SplitMix64 random(seed);
    for (std::size_t i = keys.size(); i > 1; --i)
        std::swap(keys[i - 1], keys[random.next() % i]);
    return keys;
}

struct Orders {
    std::vector<int> insertion;
    std::vector<int> removal;
};

const Orders& orders(int n)
{
    static std::vector<std::pair<int, std::unique_ptr<Orders>>> made;
    for (const auto& [size, order] : made)
        if (size == n)
            return *order;
    made.emplace_back(n, std::make_unique<Orders>(Orders{shuffled(n, 0x5EED0001), shuffled(n, 0x5EED0002)}));
    return *made.back().second;
}

using OrderStatisticsTree = __gnu_pbds::tree<int, __gnu_pbds::null_type, std::less<int>, __gnu_pbds::rb_tree_tag,
                                             __gnu_pbds::tree_order_statistics_node_update>;

template <typename Set>
void InsertThenRemoveStd(benchmark::State& state)
{
    const Orders& keys = orders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Set set;
        for (const int key : keys.insertion)
            set.insert(key);
        for (const int key : keys.removal)
            set.erase(key);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

// Used through the base, as the window uses its tree: insert and remove are virtual.
template <typename Tree>
void InsertThenRemoveOurs(benchmark::State& state)
{
    const Orders& keys = orders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<BSTree<int>> tree = std::make_unique<Tree>();
        for (const int key : keys.insertion)
            tree->insert(key);
        for (const int key : keys.removal)
            tree->remove(key);
        benchmark::DoNotOptimize(tree->get_root());
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(InsertThenRemoveStd<std::set<int>>)->Name("std_set")->Apply(Sizes);
BENCHMARK(InsertThenRemoveStd<OrderStatisticsTree>)->Name("gnu_order_statistics_tree")->Apply(Sizes);
BENCHMARK(InsertThenRemoveOurs<AVLTree<int>>)->Name("AVLTree")->Apply(Sizes);
BENCHMARK(InsertThenRemoveOurs<RBTree<int>>)->Name("RBTree")->Apply(Sizes);
BENCHMARK(InsertThenRemoveOurs<BSTree<int>>)->Name("BSTree")->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
