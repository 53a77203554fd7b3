// A red-black tree's lessons in words: each fix-up case's sentence on the small tree that makes
// it, with its line lit, and the case named for the JSON form; the check of a colouring that a
// free rotation broke. The comparisons' and sizes' sentences are the other kinds' (lesson_test).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DendrixCore.h"
#include "Lesson.h"
#include "LessonJson.h"

namespace {

using TAction = TOperation::TAction;
using L = steps::Line;

// One row per red-black case: a tree to build, one request to run on it, and the words and case
// names its lesson must give. A new row needs no new test code.
struct TCaseExample {
    const char* name;
    // The letters go in from left to right, so their order, not just their set, settles the shape
    // and colours that lead to the case.
    const char* text;
    TRequest request;
    // The frames of the red-black steps, "line: sentence", in order.
    std::vector<std::string> frames;
    const char* cases;  // the JSON's "case" fields, in order
};

// GoogleTest finds this overload through the parameter type's namespace, so a failing row is shown
// by its name; without it the struct would be printed as raw bytes.
void PrintTo(const TCaseExample& example, std::ostream* out)
{
    *out << example.name;
}

// Each text is the shortest way into its case, and reordering it can lead elsewhere. "FEDBAC" ends
// as black E over red B and black F, with B holding black A and black D, and red C on D's left.
// Removing A leaves an empty link whose sibling D is black with a red near child: case 3 rotates
// right at D, which makes D the red far child of C, and case 4 finishes at B.
const TCaseExample kExamples[] = {
    { "UncleRed", "BAC", { TAction::Insert, 'D' },
        { "No node here: D becomes C's right child, a new red node",
            "Case 1: D's parent C is red, and so is its uncle A: C and A turn black, B red, and the fix-up goes on "
            "from B",
            "C turns black", "A turns black", "B turns red", "B is the root: no red node has a red parent",
            "B turns black: the root is always black" },
        "uncle_red parent_black" },
    { "InnerThenOuter", "CA", { TAction::Insert, 'B' },
        { "No node here: B becomes A's right child, a new red node",
            "Case 2: B's parent A is red, it has no uncle (an empty link counts as black), and B is an inner "
            "grandchild of C: rotate left at A, so that A becomes the outer grandchild (case 3 follows)",
            "Case 3: A's parent B is red, it has no uncle (an empty link counts as black), and A is an outer "
            "grandchild of C: B turns black, C red, and C rotates right",
            "B turns black", "C turns red",
            "A's parent B is black: no red node has a red child, and the fix-up is done" },
        "inner_grandchild outer_grandchild parent_black" },
    { "SiblingRedThenBlackNephews", "FBADCE", { TAction::Remove, 'A' },
        { "The freed node was black: the ways down through the empty link on B's left side have one black node "
          "too few, so that link carries an extra black",
            "Case 1: the empty link on B's left side carries an extra black, and its sibling D is red: D turns "
            "black, B red, and B rotates left, so that the new sibling of the empty link on B's left side is black",
            "D turns black", "B turns red",
            "Case 2: C, the sibling of the empty link on B's left side, is black, and so are both its children: "
            "C turns red, and the extra black goes up to B",
            "C turns red", "B is red: it takes the extra black by turning black",
            "B turns black, and the black that left is back on every way down through it" },
        "sibling_red black_nephews double_black_ends" },
    { "NearThenFarRed", "FEDBAC", { TAction::Remove, 'A' },
        { "The freed node was black: the ways down through the empty link on B's left side have one black node "
          "too few, so that link carries an extra black",
            "Case 3: D, the sibling of the empty link on B's left side, is black, its near child C red and its "
            "far child black: C turns black, D red, and D rotates right (case 4 follows)",
            "C turns black", "D turns red",
            "Case 4: C, the sibling of the empty link on B's left side, is black and its far child D red: C "
            "takes B's colour, B and D turn black, and B rotates left: the extra black is gone",
            "C turns red", "B turns black", "D turns black" },
        "near_red far_red" },
    { "RedLeaf", "AB", { TAction::Remove, 'B' },
        { "The freed node was red: every way down keeps its black nodes, and the removal is done" }, "" },
};

class RedBlackLessonTest : public testing::TestWithParam<TCaseExample> {};

// Runs one row as a single recorded request and compares three things: the sentences of the
// red-black steps, the case names in order, and the listing line of each frame that has one.
TEST_P(RedBlackLessonTest, NamesEachCaseOnItsLine)
{
    const TCaseExample& example = GetParam();
    TQuietFace face;
    TDendrixCore core(face);
    core.Build(example.text, TTreeKind::RedBlack);
    // Recording starts after the build, so the history holds the row's request alone and index 0
    // is that request.
    core.SetRecording(true);
    core.Run(example.request);
    ASSERT_EQ(core.HistorySize(), 1u);
    const TOperation operation = core.Operation(0);
    const TLesson lesson = LessonOf(core, 0);
    EXPECT_TRUE(lesson.faithful);
    EXPECT_EQ(lesson.kind, TTreeKind::RedBlack);

    std::vector<std::string> told;
    std::string cases;
    for (const TLessonFrame& frame : lesson.frames) {
        const std::string kind = frame.kind;
        // Only these four kinds are compared word for word; comparisons, rotations and other
        // frames are left out, so the rows don't list them.
        if (kind == "fix_case" || kind == "recoloured" || kind == "freed_colour" || kind == "linked")
            told.push_back(frame.sentence);
        // Details are gathered from every frame, not just the four kinds above, so a case named on
        // an unexpected frame fails the row too.
        if (frame.detail != nullptr)
            cases += (cases.empty() ? "" : " ") + std::string(frame.detail);
        // Every frame lights a line of its own listing.
        if (frame.code_line != L::None) {
            EXPECT_GE(steps::line_index(lesson.listing, frame.code_line), 0) << frame.sentence;
        }
    }
    EXPECT_EQ(told, example.frames);
    EXPECT_EQ(cases, example.cases);
    // A removed red leaf needs no fix-up and names no case, so there is nothing to look for in the
    // JSON. Otherwise only the first name is sought: "near_red far_red" is cut at the space to
    // "near_red".
    if (*example.cases != '\0') {
        EXPECT_NE(LessonJson(operation, lesson).find("\"case\": \"" + cases.substr(0, cases.find(' ')) + '"'),
            std::string::npos);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RedBlackLessonTest, testing::ValuesIn(kExamples),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RedBlackLessonCheck, NamesWhatAFreeRotationBroke)
{
    TQuietFace face;
    TDendrixCore core(face);
    core.Build("AEFDCB", TTreeKind::RedBlack);
    // Before this, red C has black A on its left, and A has red B on its right. The rotation lifts
    // B over A without recolouring: red B now sits under red C, and B's left side counts A and the
    // empty link, 2, against 1 on its right.
    core.Run({ TAction::RotateLeft, 'A' });
    core.SetRecording(true);
    core.Run({ TAction::CheckColouring });
    const TLesson lesson = LessonOf(core, 0);
    std::vector<std::string> told;
    // Frame 0 is the tree before the first step, so the told steps start at 1.
    for (std::size_t i = 1; i < lesson.frames.size(); ++i)
        told.push_back(lesson.frames[i].sentence);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "B's left side has 2 black nodes down to an empty link, its right side 1: both sides must "
                        "have as many",
                        "C is red, and so is its child B: a red node's children must be black",
                        "2 rules are broken: this is not a red-black tree" }));
    EXPECT_EQ(lesson.answer.kind, TAnswer::TKind::Number);
    EXPECT_EQ(lesson.answer.number, 2);
    EXPECT_EQ(lesson.title, "Check the colouring of the red-black tree");

    // Only a red-black tree has a colouring to check.
    TDendrixCore plain(face);
    plain.Build("AB", TTreeKind::Avl);
    plain.SetRecording(true);
    plain.Run({ TAction::CheckColouring });
    // Recording was on before the request, so an empty history means the check made no operation
    // on the AVL tree, not that it went unrecorded.
    EXPECT_EQ(plain.HistorySize(), 0u);
}

} // namespace
