// Out of memory while recording. This executable links the failing allocator, which replaces
// the global operator new and delete, so that each allocation a recorded letter makes can be
// made to fail in turn. Whatever fails, the tree must be one the command could have left
// without recording (the one before it or the one after it), and the history must either still
// describe it or have been forgotten, never disagree with it.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <string>

#include "FailingAllocator.h"
#include "LessonFace.h"
#include "TreeChecker.h"

namespace {

std::string TreeText(const TDendrixCore& core)
{
    return core.Tree() != nullptr ? treecheck::dump(core.Tree()->get_root()) : "(no tree)";
}

// The history's idea of the current tree is the tree.
void ExpectHistoryAgrees(const TLessonBench& bench)
{
    const TDendrixCore& core = bench.core;
    ASSERT_LE(core.Applied(), core.HistorySize());
    const TTreeState state = core.StateAfter(core.Applied());
    ASSERT_EQ(state.exists, core.Tree() != nullptr);
    if (!state.exists)
        return;
    EXPECT_EQ(state.kind, core.Kind());
    EXPECT_EQ(treecheck::dump(state.tree.Root()), TreeText(core));
}

struct TLetterCase {
    const char* name;
    const char* built;  // what Build made, recording; null for no tree
    const char* text;   // the items box when the letter is clicked
    char letter;
};

// GoogleTest names a failing case by this rather than by its bytes.
void PrintTo(const TLetterCase& test, std::ostream* out)
{
    *out << test.name;
}

class RecordedLetterTest : public ::testing::TestWithParam<TLetterCase> {
protected:
    void Prepare(TLessonBench& bench, bool recording) const
    {
        const TLetterCase& test = GetParam();
        bench.core.SetRecording(recording);
        if (test.built != nullptr) {
            bench.face.text = test.built;
            bench.Build();
        }
        bench.face.text = test.text;
        bench.face.errors.clear();
    }
};

// For N = 1, 2, ... until the letter goes through untouched: the Nth allocation fails.
TEST_P(RecordedLetterTest, AFailedAllocationLeavesTreeAndHistoryInAgreement)
{
    const TLetterCase& test = GetParam();
    TLessonBench reference;
    Prepare(reference, false);
    const std::string before = TreeText(reference.core);
    reference.Letter(test.letter);
    const std::string after = TreeText(reference.core);

    for (long fail_at = 1;; ++fail_at) {
        SCOPED_TRACE("allocation " + std::to_string(fail_at) + " fails");
        ASSERT_LT(fail_at, 2000) << "the letter never went through";
        TLessonBench bench;
        Prepare(bench, true);
        const std::size_t recorded = bench.core.HistorySize();

        failalloc::arm(fail_at);
        try {
            bench.Letter(test.letter);
        } catch (const std::bad_alloc&) {
            // Before or after the tree's change, as a core that does not record lets it out.
        }
        failalloc::disarm();
        const bool failed = failalloc::allocationsSinceArming() >= fail_at;

        // With no tree, the letter makes an empty plain tree first, which a failed insertion
        // leaves standing, recording or not.
        const std::string tree = TreeText(bench.core);
        EXPECT_TRUE(tree == before || tree == after || (test.built == nullptr && tree == treecheck::dump<BSTree<char>::BinTreeNode>(nullptr)))
            << tree;
        if (bench.core.Tree() != nullptr) {
            const auto report = treecheck::check(*bench.core.Tree(),
                bench.core.Kind() == TTreeKind::Avl ? treecheck::Balances::True : treecheck::Balances::AllZero);
            EXPECT_TRUE(report.ok()) << report.text();
        }
        ASSERT_TRUE(bench.core.Recording());
        const std::size_t size = bench.core.HistorySize();
        EXPECT_TRUE(size == 0 || size == recorded || size == recorded + 1) << size;
        ExpectHistoryAgrees(bench);

        // What follows must not inherit anything from the failed letter: with recording off
        // the tree reports to no one, and a Build and its undoing leave the text alone.
        bench.core.SetRecording(false);
        bench.core.InsertItem('Z');
        EXPECT_NE(treecheck::find(bench.core.Tree()->get_root(), 'Z'), nullptr);
        bench.core.SetRecording(true);
        bench.face.text = "MN";
        bench.Build();
        ASSERT_TRUE(bench.core.Undo());
        ASSERT_TRUE(bench.core.Undo());
        EXPECT_EQ(bench.face.text, "MN");
        ExpectHistoryAgrees(bench);

        if (!failed) {
            EXPECT_EQ(tree, after);
            EXPECT_EQ(size, recorded + 1);
            break;
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

// A recorded Build, with its allocations failed in turn: it stops where a tree without
// recording would (its tree a prefix of the text's, as far as memory let it go) and the history
// agrees with that tree, or has been forgotten; a repeated item stops it as always.
TEST(RecordedBuildTest, AFailedAllocationLeavesTreeAndHistoryInAgreement)
{
    for (const char* text : { "DIGPENSTUOCHLY", "ABCA" }) {
        TLessonBench reference;
        reference.face.text = text;
        reference.Build();
        const std::string full = TreeText(reference.core);
        for (long fail_at = 1;; ++fail_at) {
            SCOPED_TRACE(std::string(text) + ", allocation " + std::to_string(fail_at) + " fails");
            ASSERT_LT(fail_at, 5000) << "the Build never went through";
            TLessonBench bench;
            bench.face.text = text;
            bench.core.SetRecording(true);
            failalloc::arm(fail_at);
            try {
                bench.Build();
            } catch (const std::bad_alloc&) {
                // Before the tree was made: the core lets it out, as without recording.
            }
            failalloc::disarm();
            const bool failed = failalloc::allocationsSinceArming() >= fail_at;
            if (bench.core.Tree() != nullptr) {
                const auto report = treecheck::check(*bench.core.Tree(),
                    bench.core.Kind() == TTreeKind::Avl ? treecheck::Balances::True : treecheck::Balances::AllZero);
                EXPECT_TRUE(report.ok()) << report.text();
            }
            ExpectHistoryAgrees(bench);
            if (!failed) {
                EXPECT_EQ(TreeText(bench.core), full);
                break;
            }
            if (::testing::Test::HasFailure())
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, RecordedLetterTest,
    ::testing::Values(TLetterCase { "Insertion", "DBF", "DBF", 'C' },
        TLetterCase { "InsertionWithRotation", "AB", "AB", 'C' },
        TLetterCase { "Removal", "DBFAC", "DBFAC", 'B' },
        // The text and the tree differ: the letter is not in the text, so it goes in, again.
        TLetterCase { "Duplicate", "DBF", "DF", 'B' },
        TLetterCase { "IntoNoTree", nullptr, "", 'C' }),
    [](const ::testing::TestParamInfo<TLetterCase>& info) { return std::string(info.param.name); });

} // namespace
