// The commands act on what they are given: the kind a Build is handed, the text, mode and
// direction of a letter, the direction of a rotation. A face only shows what the core tells
// it, so these tests hand over values no control could disagree with, and watch what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DendrixCore.h"
#include "RecordingCanvas.h"
#include "TreeChecker.h"

namespace {

// Counts what the core asks to be shown.
class TCountingFace : public TDendrixFace {
public:
    std::vector<std::string> written;
    std::vector<std::string> errors;
    int cleared = 0;
    int refreshed = 0;
    int statuses = 0;

    void WriteText(const std::string& text) override { written.push_back(text); }
    void ClearCanvas() override { ++cleared; }
    void RefreshView() override { ++refreshed; }
    void UpdateStatus() override { ++statuses; }
    void ReportError(const std::string& error) override { errors.push_back(error); }
    void ClearMessages() override { errors.clear(); }
};

std::string Outline(const TDendrixCore& core)
{
    return core.Tree() != nullptr ? treecheck::outline(core.Tree()->get_root()) : "(no tree)";
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override { core_.CreateVisualTree(&canvas_); }

    TCountingFace face_;
    TRecordingCanvas canvas_;
    TDendrixCore core_ { face_ };
};

TEST_F(CommandTest, BuildMakesTheKindItIsGiven)
{
    core_.Build("ABC", TTreeKind::Plain);
    EXPECT_EQ(core_.Kind(), TTreeKind::Plain);
    EXPECT_EQ(Outline(core_), "A(., B(., C))");
    core_.Build("ABC", TTreeKind::Avl);
    EXPECT_EQ(core_.Kind(), TTreeKind::Avl);
    EXPECT_EQ(Outline(core_), "B(A, C)");
    EXPECT_EQ(face_.refreshed, 2);
    // A Build takes the text it is handed and gives none back.
    EXPECT_TRUE(face_.written.empty());
}

// B over A and C: right at B lifts A, left at A puts B back; the text is neither read nor written.
TEST_F(CommandTest, ALetterInRotationModeTurnsTheWayItIsTold)
{
    core_.Build("BAC", TTreeKind::Plain);
    core_.ItemButtonClick('B', "B", TLetterMode::Rotate, TDirection::Right);
    EXPECT_EQ(Outline(core_), "A(., B(., C))");
    core_.ItemButtonClick('A', "", TLetterMode::Rotate, TDirection::Left);
    EXPECT_EQ(Outline(core_), "B(A, C)");
    core_.RotateAtItem('B', TDirection::Left);
    EXPECT_EQ(Outline(core_), "C(B(A, .), .)");
    EXPECT_TRUE(face_.written.empty());
    EXPECT_EQ(face_.refreshed, 4);
}

// A node's Remove never inserts: where the text has lost the item, the tree loses it too and the
// text is left as it is; otherwise the item leaves both, as by its letter.
TEST_F(CommandTest, ANodesRemoveTakesTheItemOutOfTheTreeWhateverTheTextHolds)
{
    core_.Build("DIG", TTreeKind::Plain);
    core_.RemoveNode('I', "DG", TRemoval::Predecessor);
    EXPECT_EQ(Outline(core_), "D(., G)");
    EXPECT_TRUE(face_.written.empty());
    core_.RemoveNode('G', "DG", TRemoval::Successor);
    EXPECT_EQ(Outline(core_), "D");
    EXPECT_EQ(face_.written, std::vector<std::string> { "D" });
    EXPECT_TRUE(face_.errors.empty());
}

// The text handed over decides, whatever the tree holds, and the direction plays no part.
TEST_F(CommandTest, ALetterInToggleModeEditsTheTextItIsGiven)
{
    core_.Build("DIG", TTreeKind::Plain);
    core_.ItemButtonClick('A', "DIG", TLetterMode::Toggle, TDirection::Right);
    EXPECT_EQ(Outline(core_), "D(A, I(G, .))");
    core_.ItemButtonClick('I', "XIYI", TLetterMode::Toggle, TDirection::Left);
    EXPECT_EQ(Outline(core_), "D(A, G)");
    EXPECT_EQ(face_.written, (std::vector<std::string> { "DIGA", "XYI" }));
    EXPECT_TRUE(face_.errors.empty());
}

// Without drawing, GoTo still makes the mirror of the tree it goes to (a later refresh draws
// it) and writes the status; only the picture is left to the face.
TEST_F(CommandTest, GoingThroughTheHistoryWithoutDrawing)
{
    core_.SetRecording(true);
    core_.Build("DB", TTreeKind::Avl);
    core_.Clear();
    const int cleared = face_.cleared;
    const int refreshed = face_.refreshed;
    const int statuses = face_.statuses;

    ASSERT_TRUE(core_.GoTo(2, false));
    EXPECT_EQ(Outline(core_), "D");
    ASSERT_NE(core_.VisualTree()->get_root(), nullptr);
    EXPECT_EQ(core_.VisualTree()->get_root()->item, core_.Tree()->get_root());
    EXPECT_EQ(core_.VisualTree()->get_root()->right, nullptr);
    ASSERT_TRUE(core_.GoTo(core_.HistorySize(), false)); // after the Clear: no tree
    EXPECT_EQ(core_.Tree(), nullptr);
    EXPECT_EQ(face_.cleared, cleared);
    EXPECT_EQ(face_.refreshed, refreshed);
    EXPECT_EQ(face_.statuses, statuses + 2);

    ASSERT_TRUE(core_.GoTo(3));
    EXPECT_EQ(face_.refreshed, refreshed + 1);
}

// dendrix-render's core: no surface, so no mirror, and every command works all the same.
TEST(CoreWithoutMirrorTest, RunsEveryCommand)
{
    TCountingFace face;
    TDendrixCore core(face);
    core.SetRecording(true);
    core.Build("BAC", TTreeKind::Avl);
    core.InsertItem('D');
    core.RemoveItem('A');
    core.RotateAtItem('B', TDirection::Left);
    core.InsertItem('C');
    EXPECT_EQ(face.errors, (std::vector<std::string> { "insert_item2: Duplicate value" }));
    EXPECT_EQ(Outline(core), "C(B, D)");
    EXPECT_EQ(core.VisualTree(), nullptr);
    ASSERT_TRUE(core.Undo());
    ASSERT_TRUE(core.GoTo(1));
    EXPECT_EQ(Outline(core), ".");
    core.Clear();
    EXPECT_EQ(core.Tree(), nullptr);
}

// The side-by-side view's Build: the rule and the error lines a Build reports.
TEST(InsertTextTest, StopsAtTheFirstFailureAndNamesIt)
{
    struct TCase {
        TTreeKind kind;
        const char* text;
        const char* tree;
        const char* error;
    };
    const TCase cases[] = {
        { TTreeKind::Plain, "ABC", "A(., B(., C))", "" },
        { TTreeKind::Avl, "ABC", "B(A, C)", "" },
        { TTreeKind::Plain, "ABCAD", "A(., B(., C))", "insert_item: Duplicate value" },
        { TTreeKind::Avl, "ABCAD", "B(A, C)", "insert_item2: Duplicate value" },
        { TTreeKind::Avl, "", ".", "" },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.text);
        const auto tree = NewTree(test.kind);
        EXPECT_EQ(InsertText(*tree, test.text), test.error);
        EXPECT_EQ(treecheck::outline(tree->get_root()), test.tree);
    }
}

} // namespace
