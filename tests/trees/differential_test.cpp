// Randomized runs of every tree kind against std::set as the model, through the same oracle the
// fuzz targets feed (TreeOracle.h), so that both judge the trees by the very same checks; the
// fuzz targets' seed corpus is replayed through it as well.
//
// The seeds are fixed and printed with every failure; DENDRIX_TREE_SEED=<n> runs one seed of
// your own in their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TreeChecker.h"
#include "TreeKind.h"
#include "TreeOracle.h"

namespace {

using treecheck::Kind;
using treecheck::kind_name;

std::vector<std::uint32_t> seeds()
{
    if (const char* chosen = std::getenv("DENDRIX_TREE_SEED"))
        return {static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 0))};
    return {1, 0x5eed, 20240611};
}

// Every disagreement the oracle finds is one failure of the running test.
template <typename T>
oracle::Differential<T> checked(Kind kind)
{
    return oracle::Differential<T>(kind, [](std::size_t, const std::string& what) { ADD_FAILURE() << what; });
}

template <typename T>
T any_of(const std::set<T>& items, std::mt19937& rng)
{
    return *std::next(items.begin(), static_cast<long>(rng() % items.size()));
}

// Grows, churns and shrinks in thirds, so the tree passes through empty, full (for char) and
// everything between; then empties it in random order. Each removal takes the predecessor's or
// the successor's way at random.
template <typename T, typename Draw>
void random_run(Kind kind, bool rotations, std::uint32_t seed, int steps, Draw draw)
{
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set DENDRIX_TREE_SEED to rerun it alone)");
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    auto run = checked<T>(kind);

    for (int step = 0; step < steps; ++step) {
        const unsigned insert_weight = step < steps / 3 ? 7 : step < 2 * steps / 3 ? 5 : 3;
        const unsigned roll = rng() % 10;
        const bool hit = !run.model().empty() && rng() % 2 == 0;
        const T item = hit ? any_of(run.model(), rng) : draw(rng);
        if (rotations && roll == 9)
            run.rotate(item, static_cast<int>(rng() % 2));
        else if (roll < insert_weight)
            run.insert(item);
        else if (rng() % 2 == 0)
            run.remove(item);
        else
            run.remove_by_successor(item);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "stopped at step " << step;
            return;
        }
    }
    std::vector<T> rest(run.model().begin(), run.model().end());
    std::shuffle(rest.begin(), rest.end(), rng);
    for (const T& item : rest) {
        if (rng() % 2 == 0)
            run.remove(item);
        else
            run.remove_by_successor(item);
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
    for (const Kind kind : treecheck::kEveryKind)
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

INSTANTIATE_TEST_SUITE_P(EveryKind, RandomRuns, ::testing::ValuesIn(run_cases()), run_name);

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

    auto run = checked<char>(kind);
    for (const char item : items)
        run.insert(item);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(run.model().size(), 256u);
    for (const char item : items)
        run.insert(item);
    for (const char item : items) {
        run.remove(item);
        ASSERT_FALSE(HasFailure()) << "removing " << treecheck::item_text(item);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FillOrders,
                         ::testing::Combine(::testing::ValuesIn(treecheck::kEveryKind),
                                            ::testing::Values(FillOrder{"ByCode", by_code},
                                                              FillOrder{"Ascending", ascending},
                                                              FillOrder{"Descending", descending},
                                                              FillOrder{"ZigZag", zig_zag},
                                                              FillOrder{"Shuffled", shuffled})),
                         [](const auto& info) {
                             return std::string(kind_name(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Each kind's seeds, in the folder named as scripts/fuzz.sh names its target.
const char* corpus_folder(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return "bst";
    case Kind::Avl: return "avl";
    case Kind::RedBlack: return "rb";
    }
    return "?";
}

// The seed corpus, read as the fuzz targets read it, so that its worked examples hold the trees
// to the model in every test run and not only when someone fuzzes.
class SeedCorpus : public ::testing::TestWithParam<Kind> {};

TEST_P(SeedCorpus, EveryInputAgreesWithTheModel)
{
    const std::filesystem::path folder =
        std::filesystem::path(DENDRIX_FUZZ_CORPUS) / corpus_folder(GetParam());
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        auto run = checked<char>(GetParam());
        oracle::feed(run, bytes.data(), bytes.size());
        ++inputs;
    }
    EXPECT_GE(inputs, 8) << "the corpus in " << folder << " is missing";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SeedCorpus, ::testing::ValuesIn(treecheck::kEveryKind),
                         [](const auto& info) { return std::string(kind_name(info.param)); });

} // namespace
