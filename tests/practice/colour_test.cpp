// Practice on red-black trees: each kind's answer read from the steps the tree reported, a right
// answer taken, and the typical wrong ones named at the step they depart from, with its line;
// the lessons played with a fix-up's mistake, right up to their first wrong step; an insertion
// made by hand, move by move.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Exercise.h"
#include "PracticeFixtures.h"

using namespace practice_fixtures;

namespace {

using TAction = TOperation::TAction;
using K = TQuestionKind;
using steps::FixCase;

TQuestionAsk RedBlack(K kind, const std::string& text, TAction action, char item, int pick = 0, char about = '\0')
{
    TQuestionAsk ask;
    ask.kind = kind;
    ask.text = text;
    ask.tree_kind = TTreeKind::RedBlack;
    ask.action = action;
    ask.item = item;
    ask.pick = pick;
    ask.about = about;
    return ask;
}

TQuestionAsk Turned(const std::string& text, std::vector<TTurn> turns)
{
    TQuestionAsk ask = RedBlack(K::Valid, text, TAction::CheckColouring, '\0');
    ask.turns = std::move(turns);
    return ask;
}

// The questions of one kind in sets of a few seeds, on red-black trees of a few sizes.
std::vector<TQuestion> Drawn(K kind)
{
    std::vector<TQuestion> questions;
    for (const int size : { 4, 9, 17 })
        for (std::uint32_t seed = 1; seed <= 4; ++seed)
            for (TQuestion& question : SetOf(RowOf(kind).name, "rb", seed, 3, size).questions)
                questions.push_back(std::move(question));
    return questions;
}

// The feedback's words end with the sentence of the step it points at, whose line it lights.
void ExpectTheStepsOwnWords(const TQuestion& question, const TFeedback& feedback)
{
    ASSERT_GE(feedback.frame, 0) << feedback.sentence;
    ASSERT_LT(static_cast<std::size_t>(feedback.frame), question.lesson.frames.size());
    const TLessonFrame& frame = question.lesson.frames[static_cast<std::size_t>(feedback.frame)];
    EXPECT_NE(feedback.sentence.find(frame.sentence), std::string::npos) << feedback.sentence;
    EXPECT_EQ(feedback.line, frame.line);
}

struct TCase {
    TQuestionAsk ask;
    const char* answer;
    const char* response;
    const char* mistake; // "" for a right answer
    const char* step;    // the step pointed at: its kind and the first node it is about
};

void ExpectEach(const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(RowOf(c.ask.kind).name) + " on " + c.ask.text + ": " + c.response);
        const TQuestion question = QuestionOf(c.ask);
        EXPECT_EQ(ResponseText(question.answer), c.answer);
        const TFeedback feedback = Grade(question, Read(c.response));
        EXPECT_EQ(feedback.right, std::string(c.mistake).empty()) << feedback.sentence;
        EXPECT_EQ(feedback.mistake, c.mistake) << feedback.sentence;
        EXPECT_EQ(PointedAt(question, feedback), c.step) << feedback.sentence;
        if (std::string(c.step) != "none")
            ExpectTheStepsOwnWords(question, feedback);
    }
}

// The choice each case of the tree's own is answered with.
const char* CaseName(FixCase which)
{
    switch (which) {
    case FixCase::UncleRed:
        return "uncle_red";
    case FixCase::InnerGrandchild:
        return "inner_grandchild";
    case FixCase::OuterGrandchild:
        return "outer_grandchild";
    case FixCase::ParentBlack:
        return "insertion_ends";
    case FixCase::SiblingRed:
        return "sibling_red";
    case FixCase::BlackNephews:
        return "black_nephews";
    case FixCase::NearRed:
        return "near_red";
    case FixCase::FarRed:
        return "far_red";
    case FixCase::DoubleBlackEnds:
        return "removal_ends";
    case FixCase::NoSibling:
        break;
    }
    return "none";
}

} // namespace

// Stopped before a FixCase step, the lesson's case is the answer; another choice is told at
// that step, with the case's sentence: the loop's end taken for a case, a case for the end,
// one case for another.
TEST(ColourKinds, TheFixUpsCaseIsTheOneItsStepReports)
{
    for (const TQuestion& question : Drawn(K::FixCase)) {
        SCOPED_TRACE(question.prompt);
        const auto step = static_cast<std::size_t>(question.key.step);
        ASSERT_LT(step, question.steps.size());
        EXPECT_EQ(question.steps[step].kind, steps::Kind::FixCase);
        EXPECT_EQ(ChoiceName(question.answer.choice), std::string(CaseName(question.steps[step].fix_case())));
        // Its tree is the one the case is chosen on.
        EXPECT_EQ(question.at, static_cast<int>(step));
        EXPECT_STREQ(question.lesson.frames[step + 1].kind, "fix_case");
    }
    // B A C: D's uncle A is red. C A: B is an inner grandchild, then A an outer one. A B C D
    // without A leaves an empty link whose sibling C has a red far child; A B D C a red near one;
    // A B C D E F a red sibling first, then black nephews.
    ExpectEach({
        { RedBlack(K::FixCase, "BAC", TAction::Insert, 'D'), "choice uncle_red", "choice uncle_red", "", "none" },
        { RedBlack(K::FixCase, "BAC", TAction::Insert, 'D'), "choice uncle_red", "choice insertion_ends", "goes_on", "fix_case D" },
        { RedBlack(K::FixCase, "BAC", TAction::Insert, 'D'), "choice uncle_red", "choice outer_grandchild", "other_case", "fix_case D" },
        { RedBlack(K::FixCase, "BAC", TAction::Insert, 'D', 1), "choice insertion_ends", "choice uncle_red", "loop_ends", "fix_case B" },
        { RedBlack(K::FixCase, "CA", TAction::Insert, 'B'), "choice inner_grandchild", "choice outer_grandchild", "other_case", "fix_case B" },
        { RedBlack(K::FixCase, "CA", TAction::Insert, 'B', 1), "choice outer_grandchild", "choice inner_grandchild", "other_case", "fix_case A" },
        { RedBlack(K::FixCase, "ABCD", TAction::Remove, 'A'), "choice far_red", "choice near_red", "other_case", "fix_case B" },
        { RedBlack(K::FixCase, "ABDC", TAction::Remove, 'A'), "choice near_red", "choice far_red", "other_case", "fix_case B" },
        { RedBlack(K::FixCase, "ABCDEF", TAction::Remove, 'A'), "choice sibling_red", "choice black_nephews", "other_case", "fix_case B" },
        { RedBlack(K::FixCase, "ABCDEF", TAction::Remove, 'A', 1), "choice black_nephews", "choice removal_ends", "goes_on", "fix_case B" },
        { RedBlack(K::FixCase, "ABCD", TAction::Remove, 'C'), "choice removal_ends", "choice sibling_red", "loop_ends", "fix_case D" },
        // A removal's question offers a removal's cases only.
        { RedBlack(K::FixCase, "ABCD", TAction::Remove, 'A'), "choice far_red", "choice uncle_red", "not_offered", "none" },
    });
}

// A node's colour afterwards is the one the last step that sets it gives; a colour it had before,
// or on the way, is told at that step.
TEST(ColourKinds, ANodesColourIsTheOneItsLastStepGives)
{
    for (const TQuestion& question : Drawn(K::Colour)) {
        SCOPED_TRACE(question.prompt);
        const TTreeStep& last = question.steps.at(static_cast<std::size_t>(question.key.step));
        EXPECT_EQ(last.node, question.about);
        const bool red = last.kind == steps::Kind::Linked ? last.red() : last.to != 0;
        EXPECT_EQ(question.answer.choice, red ? TChoice::Red : TChoice::Black);
        // No later step sets it again.
        for (std::size_t i = static_cast<std::size_t>(question.key.step) + 1; i < question.steps.size(); ++i)
            EXPECT_FALSE(question.steps[i].node == question.about
                && (question.steps[i].kind == steps::Kind::Recoloured || question.steps[i].kind == steps::Kind::Linked));
    }
    // Inserting D into B A C: case 1 turns C and A black and B red; the root turns black again.
    ExpectEach({
        { RedBlack(K::Colour, "BAC", TAction::Insert, 'D', 0, 'D'), "choice red", "choice red", "", "none" },
        { RedBlack(K::Colour, "BAC", TAction::Insert, 'D', 0, 'D'), "choice red", "choice black", "unchanged", "linked D" },
        { RedBlack(K::Colour, "BAC", TAction::Insert, 'D', 0, 'C'), "choice black", "choice red", "before", "recoloured C" },
        { RedBlack(K::Colour, "BAC", TAction::Insert, 'D', 0, 'B'), "choice black", "choice red", "between", "recoloured B" },
    });
}

// A black height afterwards is RBTree::colouring's on the tree after the operation, which the
// lesson's last frame holds; the one before, or one counting the node itself, is told at the
// step that gave it its last value.
TEST(ColourKinds, ABlackHeightIsTheTreesOwnCount)
{
    for (const TQuestion& question : Drawn(K::BlackHeight)) {
        SCOPED_TRACE(question.prompt);
        const TTreeCopy& after = question.lesson.frames.back().tree;
        const auto* node = after.Find(question.about);
        ASSERT_NE(node, nullptr);
        // Counted the long way, down the left links to an empty one.
        int black = 1;
        for (const auto* at = node->left; at != nullptr; at = at->left)
            black += at->red ? 0 : 1;
        EXPECT_EQ(question.answer.number, black);
        EXPECT_NE(question.key.before, question.answer.number);
    }
    // Inserting D into B A C: B's children turn black, so B's black height goes from 1 to 2
    // when C does, the first of them.
    ExpectEach({
        { RedBlack(K::BlackHeight, "BAC", TAction::Insert, 'D', 0, 'B'), "number 2", "number 2", "", "none" },
        { RedBlack(K::BlackHeight, "BAC", TAction::Insert, 'D', 0, 'B'), "number 2", "number 1", "before", "recoloured C" },
        { RedBlack(K::BlackHeight, "BAC", TAction::Insert, 'D', 0, 'B'), "number 2", "number 3", "counted_itself", "recoloured C" },
        { RedBlack(K::BlackHeight, "BAC", TAction::Insert, 'D', 0, 'B'), "number 2", "number 5", "wrong_value", "recoloured C" },
    });
}

// Whether the colouring holds is the check's own verdict: any rule a Violation step reports,
// at its node, is right; "yes" where one is reported, or a rule at a node that breaks none, is
// told at the Violation, and a rule where none is broken at the check's last step.
TEST(ColourKinds, AColouringHoldsExactlyWhenTheCheckFindsNothingBroken)
{
    bool held = false;
    bool broken = false;
    for (const TQuestion& question : Drawn(K::Valid)) {
        SCOPED_TRACE(question.prompt);
        const auto violations = std::count_if(question.steps.begin(), question.steps.end(),
            [](const TTreeStep& step) { return step.kind == steps::Kind::Violation; });
        EXPECT_EQ(question.answer.choice == TChoice::Holds, violations == 0);
        EXPECT_EQ(question.key.others.size() + 1, static_cast<std::size_t>(std::max<long>(violations, 1)));
        EXPECT_EQ(question.lesson.answer.number, violations);
        held = held || violations == 0;
        broken = broken || violations > 0;
        for (const TResponse& other : question.key.others)
            EXPECT_TRUE(Grade(question, other).right) << ResponseText(other);
    }
    EXPECT_TRUE(held && broken) << "the draws give trees of both sorts";
    // B A C rotated right at B: A is a red root, and its sides' black heights are 1 and 2.
    const TQuestionAsk rotated = Turned("BAC", { { 'B', false } });
    ExpectEach({
        { Turned("BAC", {}), "choice holds", "choice holds", "", "none" },
        { Turned("BAC", {}), "choice holds", "choice red_child A", "holds", "answered" },
        { rotated, "choice red_root A", "choice red_root A", "", "none" },
        { rotated, "choice red_root A", "choice unequal_heights A", "", "none" },
        { rotated, "choice red_root A", "choice holds", "broken", "violation A" },
        { rotated, "choice red_root A", "choice red_child A", "other_rule", "violation A" },
        { rotated, "choice red_root A", "choice red_root B", "other_node", "violation A" },
        { rotated, "choice red_root A", "choice red_child C", "not_broken", "violation A" },
    });
    // The question's own picture does not mark what it asks; a rotation by hand that cannot be
    // made gives no question.
    EXPECT_TRUE(QuestionOf(rotated).unmarked);
    EXPECT_FALSE(MakeQuestion(Turned("BAC", { { 'A', false } })).has_value());
}

// A lesson played with one mistake of a fix-up: the real lesson up to its first wrong step, the
// wrong step the mistaken tree's own, every step shown fitting its tree; stopped too soon, its
// end is the first wrong step.
TEST(ColourKinds, AFixUpsMistakeIsTheLessonsFirstWrongStep)
{
    struct Case {
        TQuestionAsk ask;
        TFixUpMistake mistake;
        const char* name;
        const char* wrong_kind; // of the shown lesson's first wrong step, or "" for its end
    };
    const Case cases[] = {
        // J's way up comes to D, whose uncle W is black: case 3, not case 1.
        { RedBlack(K::Mistake, "WSDLVPCNE", TAction::Insert, 'J'), TFixUpMistake::BlackUncleRecoloured,
            "black_uncle_recoloured", "fix_case" },
        { RedBlack(K::Mistake, "BAC", TAction::Insert, 'D'), TFixUpMistake::RootLeftRed, "root_left_red", "" },
        { RedBlack(K::Mistake, "CB", TAction::Insert, 'A'), TFixUpMistake::RotatedAtParent, "rotated_at_parent", "rotated" },
        { RedBlack(K::Mistake, "ABCD", TAction::Remove, 'A'), TFixUpMistake::OtherDoubleBlackCase,
            "other_double_black_case", "fix_case" },
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.ask.fix_up_mistake = c.mistake;
        const TQuestion question = QuestionOf(c.ask);
        EXPECT_EQ(question.mistake, c.name);
        EXPECT_TRUE(question.shown.faithful);
        const auto wrong = static_cast<std::size_t>(question.first_wrong);
        ASSERT_GT(wrong, 0u);
        ASSERT_LT(wrong, question.lesson.frames.size());
        for (std::size_t i = 0; i < wrong; ++i)
            EXPECT_EQ(question.shown.frames[i].sentence, question.lesson.frames[i].sentence);
        if (std::string(c.wrong_kind).empty()) {
            EXPECT_EQ(wrong, question.shown.frames.size());
            EXPECT_STREQ(question.lesson.frames[wrong].kind, "recoloured");
        } else {
            ASSERT_LT(wrong, question.shown.frames.size());
            EXPECT_STREQ(question.shown.frames[wrong].kind, c.wrong_kind);
            EXPECT_NE(question.shown.frames[wrong].sentence, question.lesson.frames[wrong].sentence);
        }
        EXPECT_TRUE(Grade(question, Read("step " + std::to_string(wrong))).right);
        const TFeedback early = Grade(question, Read("step " + std::to_string(wrong - 1)));
        EXPECT_EQ(early.mistake, "too_early");
        const TFeedback late = Grade(question, Read("step " + std::to_string(question.shown.frames.size())));
        if (late.right) {
            EXPECT_EQ(wrong, question.shown.frames.size());
        } else {
            EXPECT_EQ(late.mistake, "too_late");
            EXPECT_EQ(late.frame, question.first_wrong);
        }
    }
    // Nothing to make the mistake in: an insertion under a black parent has no case 3.
    TQuestionAsk none = RedBlack(K::Mistake, "BAC", TAction::Insert, 'D');
    none.fix_up_mistake = TFixUpMistake::RotatedAtParent;
    EXPECT_FALSE(MakeQuestion(none).has_value());
}

// An insertion by hand, move by move: each recolouring and rotation the tree made, in its
// order; a wrong move told at the case it belongs to, the tree shown the one the next move is
// made on.
TEST(ColourKinds, ARedBlackInsertionByHandIsJudgedMoveByMove)
{
    for (const TQuestion& question : Drawn(K::RedBlackInsert)) {
        SCOPED_TRACE(question.prompt);
        // The moves are the tree's own steps: its link, its recolourings and its rotations.
        std::string moves = "moves";
        for (const TTreeStep& step : question.steps) {
            const std::string side = step.left() ? "left " : "right ";
            if (step.kind == steps::Kind::Linked)
                moves += std::string(" place ") + step.other + ' ' + side.substr(0, side.size() - 1) + ',';
            else if (step.kind == steps::Kind::Recoloured)
                moves += std::string(" recolour ") + step.node + ',';
            else if (step.kind == steps::Kind::Rotated)
                moves += " rotate " + side + step.node + ',';
        }
        EXPECT_EQ(ResponseText(question.answer), moves + " done");
        EXPECT_TRUE(Grade(question, question.answer).complete);
    }
    // D under C in B A C: case 1 turns C and A black and B red, then the root B turns black.
    const TQuestion question = QuestionOf(RedBlack(K::RedBlackInsert, "BAC", TAction::Insert, 'D'));
    EXPECT_EQ(ResponseText(question.answer), "moves place C right, recolour C, recolour A, recolour B, recolour B, done");
    struct Case {
        const char* moves;
        bool right;
        bool complete;
        const char* mistake;
        const char* step;
    };
    const Case cases[] = {
        { "moves place C right", true, false, "", "linked D" },
        { "moves place C right, recolour C, recolour A, recolour B, recolour B, done", true, true, "", "none" },
        { "moves place C left", false, false, "wrong_side", "compared C" },
        { "moves recolour C", false, false, "place_first", "linked D" },
        { "moves place C right, done", false, false, "not_done", "fix_case D" },
        { "moves place C right, recolour A", false, false, "other_node", "fix_case D" },
        { "moves place C right, rotate left B", false, false, "other_move", "fix_case D" },
        { "moves place C right, recolour C, recolour A, recolour B, done", false, false, "not_done", "recoloured B" },
        { "moves place C right, recolour C, recolour A, recolour B, recolour B, recolour D", false, false, "done",
            "recoloured B" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const TFeedback feedback = Grade(question, Read(c.moves));
        EXPECT_EQ(feedback.right, c.right) << feedback.sentence;
        EXPECT_EQ(feedback.complete, c.complete);
        EXPECT_EQ(feedback.mistake, c.mistake);
        EXPECT_EQ(PointedAt(question, feedback), c.step) << feedback.sentence;
        if (feedback.frame >= 0)
            ExpectTheStepsOwnWords(question, feedback);
        ASSERT_GE(feedback.shown, 0);
        ASSERT_LT(static_cast<std::size_t>(feedback.shown), question.lesson.frames.size());
    }
    // Placed, D is in and still red; once C is recoloured, the next tree shown has it black.
    const auto shown = [&](const char* moves) {
        return question.lesson.frames[static_cast<std::size_t>(Grade(question, Read(moves)).shown)].tree;
    };
    EXPECT_TRUE(shown("moves place C right").Find('D')->red);
    EXPECT_TRUE(shown("moves place C right").Find('C')->red);
    EXPECT_FALSE(shown("moves place C right, recolour C").Find('C')->red);
    // An insertion under a black parent makes no move but its place: no such question.
    EXPECT_FALSE(MakeQuestion(RedBlack(K::RedBlackInsert, "BA", TAction::Insert, 'C')).has_value());
}

TEST(ColourKinds, ChoicesAreReadBackAsWrittenAndOthersAreRefused)
{
    for (const char* text : { "choice uncle_red", "choice holds", "choice red_child D", "choice black",
             "moves place A left, recolour B, rotate right C, done" })
        EXPECT_EQ(ResponseText(Read(text)), text);
    EXPECT_EQ(ResponseWords(Read("choice unequal_heights G")), "unequal black heights at G");
    for (const char* text : { "choice", "choice purple", "choice red_child", "choice holds D", "choice red_root DG" }) {
        TResponse response;
        std::string error;
        EXPECT_FALSE(ReadResponse(text, response, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
