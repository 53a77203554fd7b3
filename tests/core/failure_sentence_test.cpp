// The page's own words for what stopped a command: the item named as the lessons name it, its
// place in a Build's text as an ordinal, and what the tree holds now, made from what the core
// really reported (a Build run by the core, recording and not); the window's line beside it
// stays the library's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DendrixCore.h"
#include "FailureSentence.h"
#include "Lesson.h"
#include "TreeChecker.h"

namespace {

class TFailureFace : public TQuietFace {
public:
    std::vector<TFailure> failures;
    void ReportFailure(const TFailure& failure) override { failures.push_back(failure); }
};

// `before` distinct items, then the first of them again.
std::string Repeating(int before)
{
    std::string text;
    for (int i = 0; i < before; ++i)
        text += static_cast<char>('!' + i);
    return text + '!';
}

TEST(FailureSentenceTest, ABuildNamesTheRepeatedItemAndItsPlace)
{
    struct TCase {
        std::string text;
        TTreeKind kind;
        const char* line;
        const char* sentence;
    };
    const TCase cases[] = {
        { "HELLO", TTreeKind::Plain, "insert_item: Duplicate value",
            "L is in the tree already: the 4th character repeats it, so the tree holds the 3 before it" },
        { "HELLO", TTreeKind::Avl, "insert_item2: Duplicate value",
            "L is in the tree already: the 4th character repeats it, so the tree holds the 3 before it" },
        { "HELLO", TTreeKind::RedBlack, "rb_insert: Duplicate value",
            "L is in the tree already: the 4th character repeats it, so the tree holds the 3 before it" },
        { "AA", TTreeKind::Plain, "insert_item: Duplicate value",
            "A is in the tree already: the 2nd character repeats it, so the tree holds the 1 before it" },
        { "ABA", TTreeKind::Avl, "insert_item2: Duplicate value",
            "A is in the tree already: the 3rd character repeats it, so the tree holds the 2 before it" },
        { Repeating(10), TTreeKind::Plain, "insert_item: Duplicate value",
            "! is in the tree already: the 11th character repeats it, so the tree holds the 10 before it" },
        { Repeating(11), TTreeKind::Avl, "insert_item2: Duplicate value",
            "! is in the tree already: the 12th character repeats it, so the tree holds the 11 before it" },
        { Repeating(12), TTreeKind::Plain, "insert_item: Duplicate value",
            "! is in the tree already: the 13th character repeats it, so the tree holds the 12 before it" },
        { Repeating(20), TTreeKind::RedBlack, "rb_insert: Duplicate value",
            "! is in the tree already: the 21st character repeats it, so the tree holds the 20 before it" },
        { Repeating(21), TTreeKind::Plain, "insert_item: Duplicate value",
            "! is in the tree already: the 22nd character repeats it, so the tree holds the 21 before it" },
        { Repeating(22), TTreeKind::Plain, "insert_item: Duplicate value",
            "! is in the tree already: the 23rd character repeats it, so the tree holds the 22 before it" },
        { Repeating(110), TTreeKind::Avl, "insert_item2: Duplicate value",
            "! is in the tree already: the 111th character repeats it, so the tree holds the 110 before it" },
        // As the data items box shows them: a control character as its control picture, a byte
        // above 127 as the code page's character.
        { std::string("\x01Z\x01", 3), TTreeKind::Plain, "insert_item: Duplicate value",
            "\xE2\x90\x81 is in the tree already: the 3rd character repeats it, so the tree holds the 2 before it" },
        { "  ", TTreeKind::Plain, "insert_item: Duplicate value",
            "\xE2\x90\xA0 is in the tree already: the 2nd character repeats it, so the tree holds the 1 before it" },
        { "\xE9" "a\xE9", TTreeKind::Avl, "insert_item2: Duplicate value",
            "\xC3\xA9 is in the tree already: the 3rd character repeats it, so the tree holds the 2 before it" },
    };
    for (const bool recording : { false, true }) {
        for (const TCase& test : cases) {
            SCOPED_TRACE(test.text + (recording ? " (recording)" : ""));
            TFailureFace face;
            TDendrixCore core(face);
            core.SetRecording(recording);
            core.Build(test.text, test.kind);
            ASSERT_EQ(face.failures.size(), 1u);
            EXPECT_EQ(face.failures[0].line, test.line);
            EXPECT_EQ(FailureSentence(face.failures[0]), test.sentence);
            EXPECT_EQ(core.Size(), static_cast<int>(face.failures[0].place) - 1);
        }
    }
}

TEST(FailureSentenceTest, ASingleOperationNamesItsItem)
{
    TFailureFace face;
    TDendrixCore core(face);
    core.Build("DIG", TTreeKind::Avl);
    core.InsertItem('I');
    ASSERT_EQ(face.failures.size(), 1u);
    EXPECT_EQ(face.failures[0].line, "insert_item2: Duplicate value");
    EXPECT_EQ(FailureSentence(face.failures[0]), "I is in the tree already, so it is not inserted a second time");
}

// The window's face is handed the library's line, through ReportError, as before.
TEST(FailureSentenceTest, TheWindowKeepsTheLibrarysLine)
{
    class TLinesFace : public TQuietFace {
    public:
        std::vector<std::string> lines;
        void ReportError(const std::string& text) override { lines.push_back(text); }
    } face;
    TDendrixCore core(face);
    core.Build("HELLO", TTreeKind::Plain);
    EXPECT_EQ(face.lines, std::vector<std::string> { "insert_item: Duplicate value" });
}

// Running out of memory is rare enough to be shown from its failure alone: what the tree holds
// depends on where it stopped.
TEST(FailureSentenceTest, NoMemorySaysWhatTheTreeHolds)
{
    using TCause = TFailure::TCause;
    struct TCase {
        TFailure failure;
        const char* sentence;
    };
    const TCase cases[] = {
        { { TCause::NoMemory, "make_node: Out of memory", true, 'H', 1 },
            "There was no memory for H, the 1st character, so the tree is empty" },
        { { TCause::NoMemory, "make_node: Out of memory", true, 'M', 2 },
            "There was no memory for M, the 2nd character, so the tree holds the 1 before it" },
        { { TCause::NoMemory, "remove_item2: Out of memory", true, 'C', 0 },
            "There was no memory to finish that, so the tree is as it was" },
        { { TCause::NoMemory, "Out of memory", false, '\0', 0 }, "There was no memory to finish that, so the tree is as it was" },
        { { TCause::Other, "Unknown exception", false, '\0', 0 }, "Unknown exception" },
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.failure.line);
        EXPECT_EQ(FailureSentence(test.failure), test.sentence);
    }
}

TEST(FailureSentenceTest, TheSideBySideBuildStopsWhereTheCoresDoes)
{
    const auto tree = NewTree(TTreeKind::Plain);
    const TFailure failure = InsertItems(*tree, "ABCAD");
    EXPECT_EQ(failure.line, "insert_item: Duplicate value");
    EXPECT_EQ(failure.place, 4u);
    EXPECT_EQ(treecheck::outline(tree->get_root()), "A(., B(., C))");
    EXPECT_TRUE(InsertItems(*NewTree(TTreeKind::Avl), "ABC").line.empty());
}

// A lesson's last frame says what stopped its operation in the same words, from the cause the
// history kept of what the tree threw.
TEST(FailureSentenceTest, AStoppedLessonSaysWhatStoppedIt)
{
    for (const TTreeKind kind : { TTreeKind::Plain, TTreeKind::Avl, TTreeKind::RedBlack }) {
        TQuietFace face;
        TDendrixCore core(face);
        core.SetRecording(true);
        core.Build(std::string("HE\x01L\x01"), kind);
        const TLesson lesson = LessonOf(core, core.HistorySize() - 1, false);
        ASSERT_FALSE(lesson.frames.empty());
        EXPECT_EQ(lesson.frames.back().sentence, "Stopped: \u2401 is in the tree already; the tree is as it was before");
    }
    TOperation operation;
    operation.action = TOperation::TAction::Remove;
    operation.item = 'C';
    operation.error = "remove_item2: Out of memory";
    operation.cause = TFailureCause::NoMemory;
    EXPECT_EQ(StoppedSentence(operation), "Stopped: there was no memory to finish it; the tree is as it was before");
    operation.error = "Unknown exception";
    operation.cause = TFailureCause::Other;
    EXPECT_EQ(StoppedSentence(operation), "Stopped: Unknown exception; the tree is as it was before");
}

} // namespace
