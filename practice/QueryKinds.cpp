// The floor, ceiling and range questions: their draws, questions and graders (see QueryKinds.h).
#include "QueryKinds.h"

#include <algorithm>
#include <limits>

#include "Grading.h"

using namespace practice_grading;

namespace {

// An empty vector gives false, so when the opposite query found nothing no given node is taken for
// the other side.
bool Holds(const std::vector<char>& items, char item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The items of the tree from `low` to `high`, as the tree's own range query writes them out.
std::vector<char> ItemsBetween(const TQuestion& question, char low, char high)
{
    // The request's fields run action, item, k, last: the lower end travels as the item, and the 0
    // only fills the place of k.
    return Visits(Run(question.text, question.tree_kind, { TAction::Range, low, 0, high }, false).steps);
}

} // namespace

// ---- Floor and ceiling ----

namespace {

// An item the tree lacks first, whose floor or ceiling is another node; then the tree's own.
std::optional<TQuestion> DrawNearest(TDraw& draw, TQuestionKind kind, TAction action)
{
    // Spare items come first because an item already in the tree is its own floor and ceiling,
    // which makes a duller question. Each group starts at a random item, and Try keeps the first
    // candidate that AskNearest accepts.
    TQuestionAsk ask = draw.Ask(kind);
    ask.action = action;
    return TDraw::Try(ask, draw.Turned(draw.Spare()) + draw.Turned(draw.Tree()));
}

} // namespace

std::optional<TQuestion> DrawFloor(TDraw& draw)
{
    return DrawNearest(draw, TQuestionKind::Floor, TAction::Floor);
}

std::optional<TQuestion> DrawCeiling(TDraw& draw)
{
    return DrawNearest(draw, TQuestionKind::Ceiling, TAction::Ceiling);
}

// Serves both kinds, the direction read from the question's action. It refuses any other action
// and a lesson whose answer is not an item, so that the draw goes on to its next candidate.
bool AskNearest(TQuestion& question, const TQuestionAsk&)
{
    const bool floor = question.action == TAction::Floor;
    if ((!floor && question.action != TAction::Ceiling) || question.lesson.answer.kind != TAnswer::TKind::Item)
        return false;
    question.answer.item = question.lesson.answer.item;
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    // The opposite query is run on the same items only to recognise the answer of a student who
    // mixed up the two. Where it finds nothing, other_nearest stays empty.
    const TRun other = Run(question.text, question.tree_kind, { floor ? TAction::Ceiling : TAction::Floor, question.item, 0 }, false);
    const int answered = FirstStep(other.steps, TKind::Answered);
    if (answered >= 0 && other.steps[static_cast<std::size_t>(answered)].answered())
        question.key.other_nearest = { other.steps[static_cast<std::size_t>(answered)].node };
    // The ends of char's range stand for an open side. With the items B, D, F, H, a floor of E
    // keeps B and D as within, and a ceiling of E keeps F and H.
    constexpr char kLeast = std::numeric_limits<char>::min();
    constexpr char kMost = std::numeric_limits<char>::max();
    question.key.within = floor ? ItemsBetween(question, kLeast, question.item) : ItemsBetween(question, question.item, kMost);
    question.prompt = "Which item of this " + KindWord(question.tree_kind) + " is the " + (floor ? "floor" : "ceiling") + " of "
        + Name(question.item) + ", the " + (floor ? "largest item not above " : "smallest item not below ")
        + Name(question.item) + "? Choose its node.";
    return true;
}

// The order of the tests decides which mistake is named. With B, D, F, H and the floor of E, the
// answer is D: F is the ceiling and is named OtherSide, H is Beyond, and B is NotNearest.
TFeedback GradeNearest(const TQuestion& question, const TResponse& response)
{
    const char given = response.item;
    if (given == question.answer.item)
        return Right(question);
    const bool floor = question.action == TAction::Floor;
    TWords words;
    words("{item}", Name(question.item))("{given}", Name(given))("{right}", Name(question.answer.item));
    words("{what}", floor ? "floor" : "ceiling")("{beyond}", floor ? "above" : "below");
    // Where the search leaves the way to the node given.
    const int step = Departure(question.steps, TKind::Compared, question.key.shape, given, nullptr);
    // Must come before the test for Beyond: the other neighbour of an item the tree lacks also
    // lies beyond it, and would get the less exact feedback.
    if (Holds(question.key.other_nearest, given)) {
        words("{other}", floor ? "ceiling" : "floor")(
            "{rule}", floor ? "largest item not above it" : "smallest item not below it");
        return Departs(question, kNearestSaid[TNearestMistake::OtherSide], words, step);
    }
    if (!Holds(question.key.within, given))
        return Departs(question, kNearestSaid[TNearestMistake::Beyond], words, step);
    return Departs(question, kNearestSaid[TNearestMistake::NotNearest], words, step);
}

// ---- Range ----

std::optional<TQuestion> DrawRange(TDraw& draw)
{
    // The ends may be items the tree lacks, since both are drawn from the tree's and the spare
    // ones together. An equal pair uses up an attempt, and AskRange refuses a range of fewer than
    // two items, so sixteen failures give no question.
    TQuestionAsk ask = draw.Ask(TQuestionKind::Range);
    ask.action = TAction::Range;
    const std::string items = draw.Tree() + draw.Spare();
    // Two ends apart, the lower first; a few tries find a range of more than one item.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const char a = draw.AnyOf(items);
        const char b = draw.AnyOf(items);
        if (a == b)
            continue;
        ask.item = std::min(a, b);
        ask.last = std::max(a, b);
        if (std::optional<TQuestion> question = MakeQuestion(ask))
            return question;
    }
    return std::nullopt;
}

// At least two items are required, as one alone would leave no order to ask about. GradeRange
// relies on this too when it reads the last right item.
bool AskRange(TQuestion& question, const TQuestionAsk&)
{
    if (question.action != TAction::Range || question.lesson.answer.kind != TAnswer::TKind::Sequence
        || question.lesson.answer.sequence.size() < 2)
        return false;
    question.answer.items = question.lesson.answer.sequence;
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    question.prompt = "Which items of this " + KindWord(question.tree_kind) + " lie from " + Name(question.item) + " to "
        + Name(question.last) + "? Choose their nodes in order, the smallest first.";
    return true;
}

namespace {

// The step that leaves the item out of the range: its node's own, or the skip of a subtree that
// holds it; -1 for none.
int LeftOut(const TQuestion& question, char item)
{
    const std::vector<TTreeStep>& steps = question.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TTreeStep& step = steps[i];
        if (step.kind != TKind::Compared)
            continue;
        if (step.line == steps::Line::RangeOutside && step.node == item)
            return static_cast<int>(i);
        // A skipped subtree's items are never compared themselves, so the skip is charged to the
        // node above them. If the search skips the left of D, an A down that side is left out at
        // D's step. An empty way equals neither side, so such a node is passed over.
        const std::optional<steps::Way> way = WayTowards(question.key.shape, step.node, item, nullptr);
        if ((step.line == steps::Line::RangeSkipLeft && way == steps::Way::Left)
            || (step.line == steps::Line::RangeSkipRight && way == steps::Way::Right))
            return static_cast<int>(i);
    }
    return -1;
}

// The step that writes the item out.
int WrittenOut(const std::vector<TTreeStep>& steps, char item)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == TKind::Visited && steps[i].node == item)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// With B, C, D right: B, C is TooShort; B, X is Outside; B, D is OutOfOrder, its second place due
// to C; and B, C, D, B is TooLong. The first place where the two lists part decides.
TFeedback GradeRange(const TQuestion& question, const TResponse& response)
{
    const std::vector<char>& given = response.items;
    const std::vector<char>& right = question.answer.items;
    if (given == right)
        return Right(question);
    const std::size_t i = Agreeing(given, right);
    TWords words;
    words("{low}", Name(question.item))("{high}", Name(question.last));
    // The lists differ, so an answer that agrees to its own end is a proper beginning of the right
    // one and right[i] exists. The step shown is the one that writes out the first item left off.
    if (i == given.size()) {
        words("{given}", given.empty() ? std::string("the start") : Name(given.back()));
        return Departs(question, kRangeSaid[TRangeMistake::TooShort], words, WrittenOut(question.steps, right[i]));
    }
    if (!Holds(right, given[i])) {
        words("{given}", Name(given[i]));
        return Departs(question, kRangeSaid[TRangeMistake::Outside], words, LeftOut(question, given[i]));
    }
    // Items outside the range have been dealt with above, so what is left over here repeats one of
    // the range's own.
    if (i == right.size()) {
        words("{right}", Name(right.back()));
        return Departs(question, kRangeSaid[TRangeMistake::TooLong], words, WrittenOut(question.steps, right.back()));
    }
    words("{place}", Ordinal(static_cast<int>(i) + 1))("{right}", Name(right[i]))("{given}", Name(given[i]));
    return Departs(question, kRangeSaid[TRangeMistake::OutOfOrder], words, WrittenOut(question.steps, right[i]));
}
