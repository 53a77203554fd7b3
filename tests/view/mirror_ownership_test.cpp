// Who owns what: the mirror makes and frees its own nodes only, one per data node, and never a
// node of the data tree. This binary links the counting allocator that replaces the global one,
// so leaks and stray frees show as numbers even without a sanitizer.

#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "FailingAllocator.h"
#include "RecordingCanvas.h"
#include "TreeChecker.h"
#include "ViewTestSupport.h"
#include "Visualbstree.h"

using namespace viewtest;

namespace {

using DataNode = BSTree<char>::BinTreeNode;

// Walks mirror and data tree side by side: same shape, every mirror node pointing at its data
// node and painting on the mirror's canvas, columns 0..n-1 in in-order sequence, depth from the root.
void compare(const TVisualBSTNode* mirrored, const DataNode* data, const TCanvas* canvas, int depth,
             int& next_column, std::string& problems)
{
    // A null on either side ends this branch. Only a one-sided null is a problem, and the column
    // counter then stays put, so nodes further right may be reported as shifted too.
    if (mirrored == nullptr || data == nullptr) {
        if (mirrored != nullptr)
            problems += "a mirror node without a data node at depth " + std::to_string(depth) + "\n";
        if (data != nullptr)
            problems += std::string("data node ") + data->data + " has no mirror\n";
        return;
    }
    const std::string at = std::string("mirror of ") + data->data + ": ";
    // The left subtree goes first because next_column must hold this node's in-order rank when it
    // is compared below: for "BAC", A is checked against 0, B against 1 and C against 2.
    compare(mirrored->left, data->left, canvas, depth + 1, next_column, problems);
    if (mirrored->item != data)
        problems += at + "points at another data node\n";
    if (mirrored->canvas != canvas)
        problems += at + "paints on another canvas\n";
    if (mirrored->column != next_column)
        problems += at + "column " + std::to_string(mirrored->column) + ", expected " + std::to_string(next_column) + "\n";
    if (mirrored->depth != depth)
        problems += at + "depth " + std::to_string(mirrored->depth) + ", expected " + std::to_string(depth) + "\n";
    ++next_column;
    compare(mirrored->right, data->right, canvas, depth + 1, next_column, problems);
}

// Gives one line per difference and an empty string for a faithful mirror, so comparing with ""
// makes a failing test print every mismatch found.
std::string mismatches(const TVisualBSTree& mirror, const BSTree<char>& tree, const TCanvas* canvas)
{
    std::string problems;
    int next_column = 0;
    compare(mirror.get_root(), tree.get_root(), canvas, 0, next_column, problems);
    return problems;
}

struct MirrorCase {
    const char* name;
    Kind kind;
    std::string items;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const MirrorCase& c, std::ostream* out) { *out << c.name; }
};

class MirrorShape : public ::testing::TestWithParam<MirrorCase> {};

} // namespace

TEST_P(MirrorShape, BuildCopiesTheShapeAndMakesOneNodePerDataNode)
{
    const auto tree = grow(GetParam().kind, GetParam().items);
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);

    // Tree, canvas and mirror already exist here, so the difference counts only blocks that build
    // makes and keeps. It is read before the checks, whose own strings would otherwise risk being
    // counted.
    const long before = failalloc::liveAllocations();
    mirror.build(tree.get());
    const long made = failalloc::liveAllocations() - before;

    EXPECT_EQ(mismatches(mirror, *tree, &canvas), "");
    EXPECT_EQ(made, tree->size());
    EXPECT_TRUE(canvas.Calls().empty()) << "build paints nothing";
}

// The order of the letters sets the shape in a plain tree: "ABC" leans right, "CBA" leans left and
// "BAC" branches at once. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MirrorShape,
                         ::testing::Values(MirrorCase{"Empty", Kind::Plain, ""},
                                           MirrorCase{"SingleNode", Kind::Plain, "A"},
                                           MirrorCase{"ChainLeaningRight", Kind::Plain, "ABC"},
                                           MirrorCase{"ChainLeaningLeft", Kind::Plain, "CBA"},
                                           MirrorCase{"RootWithTwoChildren", Kind::Plain, "BAC"},
                                           MirrorCase{"FirstSampleBst", Kind::Plain, "DIGPENSTUOCHLY"},
                                           MirrorCase{"FirstSampleAvl", Kind::Avl, "DIGPENSTUOCHLY"},
                                           MirrorCase{"AlphabetBst", Kind::Plain, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                           MirrorCase{"AlphabetAvl", Kind::Avl, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.name); });

TEST(MirrorOwnership, SecondBuildReleasesTheFirstMirrorWithoutReadingItsDataTree)
{
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);
    auto first = grow(Kind::Plain, "DIGPENSTUOCHLY");
    const auto second = grow(Kind::Avl, "BAC");

    // Both data trees are counted in the base, so 14 more blocks after the build means one mirror
    // node for each of the 14 distinct letters.
    const long base = failalloc::liveAllocations();
    mirror.build(first.get());
    EXPECT_EQ(failalloc::liveAllocations() - base, 14);

    // The window deletes the old tree before it builds again: the old mirror's references into it
    // are dangling by then and must not be followed while the old mirror is released.
    const long tree_blocks = failalloc::liveAllocations();
    first.reset();
    // Measured rather than assumed, since the tree may own more blocks than its nodes.
    const long freed_with_tree = tree_blocks - failalloc::liveAllocations();
    mirror.build(second.get());
    // Adding back what left with the first tree cancels its loss from the base, which leaves the
    // mirror's nodes alone: 3 if the old mirror was released, 17 if its 14 nodes had leaked.
    EXPECT_EQ(failalloc::liveAllocations() - base + freed_with_tree, 3)
        << "the first mirror's 14 nodes are gone, 3 new ones made";
    EXPECT_EQ(mismatches(mirror, *second, &canvas), "");

    // Drawing reads the data nodes through the mirror, so this also shows that nothing still
    // refers to the deleted tree.
    mirror.draw();
    EXPECT_EQ(disc_centres(canvas), (std::vector<Point>{{20, 80}, {50, 40}, {80, 80}}));
}

TEST(MirrorOwnership, DestroyingTheMirrorFreesNoDataNode)
{
    const auto tree = grow(Kind::Avl, "DIGPENSTUOCHLY");
    // Taken before the count starts, so the string's own storage is in both readings.
    const std::string shape = treecheck::shape(tree->get_root());
    TRecordingCanvas canvas;

    const long before = failalloc::liveAllocations();
    {
        // The mirror object is on the heap too; the end of this scope must give back its block
        // along with the 14 nodes.
        auto mirror = std::make_unique<TVisualBSTree>(&canvas);
        mirror->build(tree.get());
    }
    EXPECT_EQ(failalloc::liveAllocations(), before) << "exactly the mirror's own blocks were freed";

    EXPECT_EQ(treecheck::shape(tree->get_root()), shape);
    const auto report = treecheck::check(*tree, treecheck::Balances::True);
    EXPECT_TRUE(report.ok()) << report.text();
    // 'K' is new to the tree and 'N' is in it, so both calls really change the structure and have
    // to work on the nodes the mirror pointed at.
    tree->insert('K');
    tree->remove('N');
    const auto after = treecheck::check(*tree, treecheck::Balances::True);
    EXPECT_TRUE(after.ok()) << after.text();
}

TEST(MirrorOwnership, ClearOnAnEmptyMirrorDoesNothing)
{
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);
    const auto tree = grow(Kind::Plain, "BAC");

    const long before = failalloc::liveAllocations();
    mirror.clear(); // never built
    EXPECT_EQ(mirror.get_root(), nullptr);
    mirror.build(tree.get());
    mirror.clear();
    EXPECT_EQ(mirror.get_root(), nullptr);
    // A second clear in a row would free the three nodes twice if the root were not reset by the
    // first.
    mirror.clear(); // just cleared
    EXPECT_EQ(mirror.get_root(), nullptr);
    EXPECT_EQ(failalloc::liveAllocations(), before);

    mirror.draw();
    EXPECT_TRUE(canvas.Calls().empty());

    // Still usable afterwards.
    mirror.build(tree.get());
    EXPECT_EQ(mismatches(mirror, *tree, &canvas), "");
}

TEST(MirrorOwnership, OutOfMemoryDuringBuildLeavesTheMirrorEmptyAndNothingLeaked)
{
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);
    const auto small = grow(Kind::Plain, "BAC");
    const auto tree = grow(Kind::Plain, "DIGPENSTUOCHLY");

    // A full build makes 14 nodes, so the rounds let 0 to 13 allocations succeed and fail at each
    // node once, from the first to the last.
    for (int allowed = 0; allowed < 14; ++allowed) {
        SCOPED_TRACE("allocation " + std::to_string(allowed + 1) + " fails");
        // Each round starts from a filled mirror, so the failing build has old nodes to release as
        // well as its own partial ones.
        mirror.build(small.get());
        // The count without the three nodes just built. With allowed = 5, the final check holds
        // only if those 3 and the 5 new nodes are all gone.
        const long base = failalloc::liveAllocations() - 3;
        bool threw = false;
        failalloc::arm(allowed + 1);
        try {
            mirror.build(tree.get());
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        // Disarmed before the assertions, which may allocate themselves and must not meet a
        // failure still pending.
        failalloc::disarm();
        EXPECT_TRUE(threw);
        EXPECT_EQ(mirror.get_root(), nullptr);
        EXPECT_EQ(failalloc::liveAllocations(), base);
    }
    // The same mirror object, after 14 failed builds, must still take a complete one.
    mirror.build(tree.get());
    EXPECT_EQ(mismatches(mirror, *tree, &canvas), "");
}
