// The lesson player, as the steps panel drives it over a recording core: frame by frame through
// an operation, across into the operations before and after it (taking them back and making
// them again, the tree and the text with them), to either end of an operation and of the
// history, Undo and Redo passing over queries that Back and Forward step through, where it lands
// after a command with and without play, and a play from the very end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LessonFace.h"
#include "LessonPlayer.h"
#include "TreeChecker.h"

namespace {

std::string Dump(const TTreeCopy& tree)
{
    return treecheck::dump(tree.Root());
}

std::string TreeAfter(const TDendrixCore& core, std::size_t count)
{
    return Dump(core.StateAfter(count).tree);
}

// An AVL tree of "AB" (a new tree, A, B), then the C button, whose insertion rotates: four
// operations, the player following each command as the page does.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bench_.core.SetRecording(true);
        Command([&] {
            bench_.face.text = "AB";
            bench_.Build();
        });
        Command([&] { bench_.Letter('C'); });
        ASSERT_EQ(bench_.core.HistorySize(), 4u);
        ASSERT_TRUE(bench_.face.errors.empty());
    }

    bool Command(const std::function<void()>& command, bool play = false)
    {
        const std::size_t before = bench_.core.Applied();
        command();
        return player_.Follow(before, play);
    }

    // Where the player stands, the tree the core holds, and the box's text.
    void ExpectAt(int op, int frame, std::size_t applied, const std::string& text)
    {
        EXPECT_EQ(player_.Op(), op);
        EXPECT_EQ(player_.FrameIndex(), frame);
        EXPECT_EQ(bench_.core.Applied(), applied);
        EXPECT_EQ(bench_.face.text, text);
        EXPECT_EQ(treecheck::dump(bench_.core.Tree() != nullptr ? bench_.core.Tree()->get_root() : nullptr),
            TreeAfter(bench_.core, applied));
    }

    int FramesOf(std::size_t op) const { return static_cast<int>(LessonOf(bench_.core, op, false).frames.size()) - 1; }

    TLessonBench bench_;
    TLessonPlayer player_ { bench_.core };
};

TEST_F(PlayerTest, StepsThroughAnOperationFrameByFrame)
{
    const int frames = FramesOf(3);
    ASSERT_GT(frames, 2);
    // After the command, at its end: the tree the command drew, no frame of its own.
    ExpectAt(3, frames, 4, "ABC");
    EXPECT_EQ(player_.Frames(), frames);
    EXPECT_EQ(player_.Lesson().title, "Insert C into the AVL tree");
    EXPECT_FALSE(player_.ShowsFrame());

    ASSERT_TRUE(player_.ToStart());
    EXPECT_TRUE(player_.ShowsFrame());
    EXPECT_EQ(Dump(player_.Frame().tree), TreeAfter(bench_.core, 3));
    // The tree stays the one after the operation while its frames are shown.
    const TLesson lesson = LessonOf(bench_.core, 3);
    for (int frame = 1; frame <= frames; ++frame) {
        ASSERT_TRUE(player_.Forward());
        ExpectAt(3, frame, 4, "ABC");
        EXPECT_EQ(player_.Frame().sentence, lesson.frames[static_cast<std::size_t>(frame)].sentence);
        EXPECT_EQ(Dump(player_.Frame().tree), Dump(lesson.frames[static_cast<std::size_t>(frame)].tree));
    }
    EXPECT_EQ(Dump(player_.Frame().tree), TreeAfter(bench_.core, 4));
    EXPECT_FALSE(player_.Forward()) << "nothing to make again after the history's last";
    ExpectAt(3, frames, 4, "ABC");

    ASSERT_TRUE(player_.Back());
    ExpectAt(3, frames - 1, 4, "ABC");
    ASSERT_TRUE(player_.ToEnd());
    ExpectAt(3, frames, 4, "ABC");
}

// A query's frames, every one of them, show the tree it asked about, as its full lesson's do,
// back and forth; and the next lesson's frames are its own again.
TEST_F(PlayerTest, AQuerysFramesShowTheTreeItAsks)
{
    Command([&] { bench_.core.Run({ TOperation::TAction::InOrder }); });
    const std::string asked = TreeAfter(bench_.core, 4);
    const TLesson lesson = LessonOf(bench_.core, 4);
    ASSERT_EQ(player_.Frames(), static_cast<int>(lesson.frames.size()) - 1);
    ASSERT_TRUE(player_.ToStart());
    for (int frame = 0; frame <= player_.Frames(); ++frame) {
        EXPECT_EQ(Dump(player_.Frame().tree), asked) << "frame " << frame;
        EXPECT_EQ(Dump(lesson.frames[static_cast<std::size_t>(frame)].tree), asked) << "frame " << frame;
        player_.Forward();
    }
    ASSERT_TRUE(player_.Back());
    EXPECT_EQ(Dump(player_.Frame().tree), asked);
    ASSERT_TRUE(player_.ToStart());
    ASSERT_TRUE(player_.Back());
    EXPECT_EQ(player_.Lesson().title, "Insert C into the AVL tree");
    EXPECT_EQ(Dump(player_.Frame().tree), Dump(LessonOf(bench_.core, 3).frames.back().tree));
}

// Back from an operation's first frame takes it back, the letter's edit of the text with it;
// on from the end of the one before makes it again, shown from its first frame.
TEST_F(PlayerTest, CrossesIntoTheOperationBeforeAndAfter)
{
    ASSERT_TRUE(player_.ToStart());
    ASSERT_TRUE(player_.Back());
    ExpectAt(2, FramesOf(2), 3, "AB");
    EXPECT_EQ(player_.Lesson().title, "Insert B into the AVL tree");

    ASSERT_TRUE(player_.Forward());
    ExpectAt(3, 0, 4, "ABC");
    EXPECT_EQ(player_.Lesson().title, "Insert C into the AVL tree");
    EXPECT_EQ(Dump(player_.Frame().tree), TreeAfter(bench_.core, 3)) << "its first frame is the tree before it";
}

TEST_F(PlayerTest, UndoesAndRedoesToTheEndsOfTheHistory)
{
    // Taken back from any frame, each operation leaves the one before shown at its end.
    ASSERT_TRUE(player_.ToStart());
    ASSERT_TRUE(player_.Forward());
    for (int op = 2; op >= 0; --op) {
        EXPECT_TRUE(player_.CanUndo());
        ASSERT_TRUE(player_.Undo());
        ExpectAt(op, FramesOf(static_cast<std::size_t>(op)), static_cast<std::size_t>(op) + 1, "AB");
        EXPECT_TRUE(player_.CanRedo());
    }
    ASSERT_TRUE(player_.Undo());
    ExpectAt(-1, 0, 0, "AB");
    EXPECT_EQ(bench_.core.Tree(), nullptr);
    // Before the first operation nothing is shown and there is nothing to take back.
    EXPECT_FALSE(player_.CanUndo());
    EXPECT_FALSE(player_.Undo());
    EXPECT_FALSE(player_.Back());
    EXPECT_FALSE(player_.ToStart());
    EXPECT_FALSE(player_.ToEnd());
    EXPECT_FALSE(player_.Rewind());
    ExpectAt(-1, 0, 0, "AB");

    for (int op = 0; op <= 3; ++op) {
        ASSERT_TRUE(player_.Redo());
        ExpectAt(op, FramesOf(static_cast<std::size_t>(op)), static_cast<std::size_t>(op) + 1, op == 3 ? "ABC" : "AB");
    }
    EXPECT_FALSE(player_.CanRedo());
    EXPECT_FALSE(player_.Redo());
    ExpectAt(3, FramesOf(3), 4, "ABC");
}

// From the very end a play starts the operation again; anywhere else it plays on from there.
TEST_F(PlayerTest, RewindsOnlyAtTheVeryEnd)
{
    EXPECT_TRUE(player_.Rewind());
    ExpectAt(3, 0, 4, "ABC");
    ASSERT_TRUE(player_.Forward());
    EXPECT_FALSE(player_.Rewind()) << "in the middle of an operation";
    ExpectAt(3, 1, 4, "ABC");
    // The end of an operation that has another after it is not the very end.
    ASSERT_TRUE(player_.Undo());
    EXPECT_FALSE(player_.Rewind());
    ExpectAt(2, FramesOf(2), 3, "AB");
}

// Then a find, the A button (A leaves the text and the tree) and an in-order traversal: Undo
// and Redo pass over the queries, Back and Forward step through them like any operation.
class PlayerQueriesTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Command([&] { bench_.core.Run({ TOperation::TAction::Find, 'B' }); }); // 4
        Command([&] { bench_.Letter('A'); });                    // 5
        Command([&] { bench_.core.Run({ TOperation::TAction::InOrder }); }); // 6
        ASSERT_EQ(bench_.core.HistorySize(), 7u);
        ASSERT_TRUE(bench_.face.errors.empty());
    }
};

TEST_F(PlayerQueriesTest, UndoAndRedoPassOverQueries)
{
    ExpectAt(6, FramesOf(6), 7, "BC");
    ASSERT_TRUE(player_.Undo()); // the traversal passed over, the removal of A taken back
    ExpectAt(4, FramesOf(4), 5, "ABC");
    EXPECT_EQ(player_.Lesson().title, "Find B in the AVL tree");
    ASSERT_TRUE(player_.Undo()); // the find passed over, C taken back
    ExpectAt(2, FramesOf(2), 3, "AB");
    ASSERT_TRUE(player_.Redo());
    ExpectAt(3, FramesOf(3), 4, "ABC");
    ASSERT_TRUE(player_.Redo()); // the find passed over, A removed again
    ExpectAt(5, FramesOf(5), 6, "BC");
    EXPECT_FALSE(player_.CanRedo()) << "only a query is left";
    EXPECT_FALSE(player_.Redo());
    ExpectAt(5, FramesOf(5), 6, "BC");
}

TEST_F(PlayerQueriesTest, BackAndForwardStepThroughQueries)
{
    ASSERT_TRUE(player_.Undo());
    ASSERT_TRUE(player_.Redo());
    ExpectAt(5, FramesOf(5), 6, "BC");
    ASSERT_TRUE(player_.Forward());
    ExpectAt(6, 0, 7, "BC");
    EXPECT_EQ(player_.Lesson().title, "In-order traversal of the AVL tree");
    ASSERT_TRUE(player_.Back());
    ExpectAt(5, FramesOf(5), 6, "BC");
    ASSERT_TRUE(player_.ToStart());
    ASSERT_TRUE(player_.Back());
    ExpectAt(4, FramesOf(4), 5, "ABC");
    // A query's frames all show the tree it asked.
    for (int frame = FramesOf(4); frame > 0; --frame) {
        ASSERT_TRUE(player_.Back());
        EXPECT_EQ(Dump(player_.Frame().tree), TreeAfter(bench_.core, 4));
    }
    ASSERT_TRUE(player_.Back());
    ExpectAt(3, FramesOf(3), 4, "ABC");
}

// Where a command leaves the player: playing, at the first of the operations it made (the tree
// after that one, the frame the tree before it); otherwise at the end of the last. A command
// that made none leaves it at the end of the history's last, playing or not.
struct TFollowCase {
    const char* name;
    bool plain;
    std::function<void(TLessonBench&)> command;
    bool play;
    bool plays;
    std::vector<std::string> titles; // every operation a play goes through, or the one shown
};

class FollowTest : public ::testing::TestWithParam<TFollowCase> {};

TEST_P(FollowTest, StandsWhereThePanelShowsTheCommand)
{
    const TFollowCase& c = GetParam();
    TLessonBench bench;
    bench.face.plain = c.plain;
    bench.face.text = "DIG";
    bench.Build();
    bench.core.SetRecording(true);
    bench.core.InsertItem('A');
    TLessonPlayer player(bench.core);
    ASSERT_FALSE(player.Follow(0, false));
    const std::size_t before = bench.core.Applied();
    const std::string tree_before = TreeAfter(bench.core, before);

    c.command(bench);
    const std::size_t after = bench.core.Applied();
    ASSERT_EQ(player.Follow(before, c.play), c.plays);
    if (!c.plays) {
        EXPECT_EQ(player.Op(), static_cast<int>(after) - 1);
        EXPECT_EQ(player.FrameIndex(), player.Frames());
        EXPECT_EQ(bench.core.Applied(), after);
        ASSERT_EQ(c.titles.size(), 1u);
        EXPECT_EQ(player.Lesson().title, c.titles[0]);
        return;
    }
    EXPECT_EQ(player.Op(), static_cast<int>(before));
    EXPECT_EQ(player.FrameIndex(), 0);
    EXPECT_EQ(bench.core.Applied(), before + 1);
    EXPECT_EQ(Dump(player.Frame().tree), tree_before);
    // Played to the end, every operation of the command in turn, and the tree it made.
    std::vector<std::string> titles { player.Lesson().title };
    while (player.Forward())
        if (player.Lesson().title != titles.back())
            titles.push_back(player.Lesson().title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(player.Op(), static_cast<int>(after) - 1);
    EXPECT_EQ(bench.core.Applied(), after);
    EXPECT_EQ(TreeAfter(bench.core, after), treecheck::dump(bench.core.Tree()->get_root()));
}

void BuildBac(TLessonBench& bench)
{
    bench.face.text = "BAC";
    bench.Build();
}

void LetterE(TLessonBench& bench)
{
    bench.Letter('E');
}

// A plain tree keeps no balance factors: recomputing them makes no operation.
void Recompute(TLessonBench& bench)
{
    bench.core.Run({ TOperation::TAction::Recompute });
}

const std::vector<std::string> kBuildBac {
    "Build a new AVL tree",
    "Insert B into the AVL tree",
    "Insert A into the AVL tree",
    "Insert C into the AVL tree",
};

INSTANTIATE_TEST_SUITE_P(Player, FollowTest,
    ::testing::Values(TFollowCase { "BuildShown", false, BuildBac, false, false, { "Insert C into the AVL tree" } },
        TFollowCase { "BuildPlayed", false, BuildBac, true, true, kBuildBac },
        TFollowCase { "LetterShown", false, LetterE, false, false, { "Insert E into the AVL tree" } },
        TFollowCase { "LetterPlayed", false, LetterE, true, true, { "Insert E into the AVL tree" } },
        TFollowCase { "NothingMadePlayed", true, Recompute, true, false, { "Insert A into the BST" } }),
    [](const ::testing::TestParamInfo<TFollowCase>& info) { return std::string(info.param.name); });

} // namespace
