/*
 * Sends each question through one table of kinds: a row's draw picks an operation, its ask
 * function fills in the answer and the key, and its grader judges the response. MakeQuestion
 * stands between draw and ask: it runs the real operation first, so that the answer is read from
 * the steps taken. A refusal at any point comes back as an empty optional, which TDraw::Try
 * answers by going on to the next candidate. Grade checks the form of a response before the row's
 * grader sees it.
 */
#include "QuestionKinds.h"

#include <algorithm>
#include <iterator>

#include "ChangeKinds.h"
#include "ColourKinds.h"
#include "Grading.h"
#include "Mistakes.h"
#include "QueryKinds.h"
#include "RandomText.h"
#include "Response.h"
#include "SearchKinds.h"

namespace {

using K = TQuestionKind;
using F = TAnswerForm;

// After the names and the answer's form, each row gives the one kind of tree it is asked on
// (nullopt leaves that to the settings) and whether its number is written with a sign, as only the
// balance factor's is. Then come the draw, the question, the grader and the mistakes. Kinds may
// share functions: Balance and Size both use AskValue.
constexpr TQuestionKindRow kQuestionKinds[] = {
    { K::Place, "place", "Where does it go?", F::Place, std::nullopt, false, DrawPlace, AskPlace, GradePlace, kPlaceMistakes },
    { K::Search, "search", "The search", F::Nodes, std::nullopt, false, DrawSearch, AskSearch, GradeSearch, kSearchMistakes },
    { K::Unbalanced, "unbalanced", "Out of balance", F::Node, TTreeKind::Avl, false, DrawUnbalanced, AskUnbalanced, GradeUnbalanced,
        kUnbalancedMistakes },
    { K::Rotation, "rotation", "The rotation", F::Rotation, TTreeKind::Avl, false, DrawRotation, AskRotation, GradeRotation,
        kRotationMistakes },
    { K::Balance, "balance", "A balance factor", F::Number, TTreeKind::Avl, true, DrawBalance, AskValue, GradeBalance,
        kBalanceMistakes },
    { K::Size, "size", "A subtree's size", F::Number, std::nullopt, false, DrawSize, AskValue, GradeSize, kSizeMistakes },
    { K::Replacement, "replacement", "The replacement", F::Node, std::nullopt, false, DrawReplacement, AskReplacement,
        GradeReplacement, kReplacementMistakes },
    { K::Traversal, "traversal", "A traversal", F::Nodes, std::nullopt, false, DrawTraversal, AskTraversal, GradeTraversal,
        kTraversalMistakes },
    { K::Select, "select", "The k-th smallest", F::Node, std::nullopt, false, DrawSelect, AskSelect, GradeSelect,
        kSelectMistakes },
    { K::Rank, "rank", "A rank", F::Number, std::nullopt, false, DrawRank, AskRank, GradeRank, kRankMistakes },
    { K::Insert, "insert", "Insert it yourself", F::Moves, TTreeKind::Avl, false, DrawInsert, AskInsert, GradeInsert,
        kInsertMistakes },
    { K::Mistake, "mistake", "Find the mistake", F::Step, std::nullopt, false, DrawMistake, AskMistake, GradeMistake,
        kStepMistakes },
    { K::Floor, "floor", "A floor", F::Node, std::nullopt, false, DrawFloor, AskNearest, GradeNearest, kNearestMistakes },
    { K::Ceiling, "ceiling", "A ceiling", F::Node, std::nullopt, false, DrawCeiling, AskNearest, GradeNearest,
        kNearestMistakes },
    { K::Range, "range", "A range", F::Nodes, std::nullopt, false, DrawRange, AskRange, GradeRange, kRangeMistakes },
    { K::FixCase, "fix_case", "The fix-up's case", F::Choice, TTreeKind::RedBlack, false, DrawFixCase, AskFixCase,
        GradeFixCase, kFixCaseMistakes },
    { K::Colour, "colour", "A node's colour", F::Choice, TTreeKind::RedBlack, false, DrawColour, AskColour, GradeColour,
        kColourMistakes },
    { K::BlackHeight, "black_height", "A black height", F::Number, TTreeKind::RedBlack, false, DrawBlackHeight,
        AskBlackHeight, GradeBlackHeight, kBlackHeightMistakes },
    { K::Valid, "valid", "Is it a red-black tree?", F::Choice, TTreeKind::RedBlack, false, DrawValid, AskValid, GradeValid,
        kValidMistakes },
    { K::RedBlackInsert, "rb_insert", "A red-black insertion by hand", F::Moves, TTreeKind::RedBlack, false,
        DrawRedBlackInsert, AskRedBlackInsert, GradeRedBlackInsert, kRedBlackInsertMistakes },
};

// With Floor and Ceiling swapped, index 12 would hold kind 13 and the loop would fail. The count
// at the end catches what the loop cannot: a row missing from the end of the table.
constexpr bool InKindOrder()
{
    for (std::size_t i = 0; i < std::size(kQuestionKinds); ++i)
        if (static_cast<std::size_t>(kQuestionKinds[i].kind) != i)
            return false;
    return std::size(kQuestionKinds) == static_cast<std::size_t>(TQuestionKind::Count);
}
static_assert(InKindOrder(), "an entry for every kind, in the kinds' order");

} // namespace

// Indexes with no check, relying on the assertion above for the order; the kind must be a real
// one, not Count.
const TQuestionKindRow& RowOf(TQuestionKind kind)
{
    return kQuestionKinds[static_cast<std::size_t>(kind)];
}

std::span<const TQuestionKindRow> QuestionKinds()
{
    return kQuestionKinds;
}

// ---- The draws ----

namespace {

// A few more items than the tree's: those that can join it.
constexpr int kSpare = 8;

} // namespace

// One text is cut in two, so a tree of 7 items takes the first 7 of 15 and leaves 8 spare. The
// engine is read once here for the text's seed; another read would change every later draw from
// the same seed.
TDraw::TDraw(const TExerciseSettings& settings, std::mt19937& engine, TMistakeKind mistake)
    : settings_(settings)
    , engine_(engine)
    , mistake_(mistake)
{
    const std::string all = RandomText(settings.size + kSpare, static_cast<std::uint32_t>(engine_()));
    const auto size = static_cast<std::size_t>(settings.size);
    tree_ = all.substr(0, size);
    spare_ = all.substr(size);
}

TOperation::TAction TDraw::Removal() const
{
    return RemovalAction(settings_.removal);
}

std::uint32_t TDraw::Below(std::size_t bound)
{
    return RandomBelow(engine_, static_cast<std::uint32_t>(bound));
}

// Turns the list round instead of shuffling it: ABCDE from start 2 becomes CDEAB. Every item stays
// in the list once for each time it was there, at the cost of a single random number.
std::string TDraw::Turned(const std::string& items)
{
    const std::size_t start = Below(items.size());
    return items.substr(start) + items.substr(0, start);
}

// A kind tied to one tree overrides the settings, so an Unbalanced question is asked on an AVL
// tree whatever tree the student chose. The action and the item are left to the caller.
TQuestionAsk TDraw::Ask(TQuestionKind kind) const
{
    TQuestionAsk ask;
    ask.kind = kind;
    ask.text = tree_;
    ask.tree_kind = RowOf(kind).only.value_or(settings_.tree);
    return ask;
}

// The order of the candidates is their order of preference, as the first one accepted wins. Each
// try runs the whole operation again; no candidates, or none accepted, gives no question.
std::optional<TQuestion> TDraw::Try(TQuestionAsk ask, const std::string& candidates)
{
    for (const char item : candidates) {
        ask.item = item;
        if (std::optional<TQuestion> question = MakeQuestion(ask))
            return question;
    }
    return std::nullopt;
}

// ---- Questions and grades ----

std::optional<TQuestion> MakeQuestion(const TQuestionAsk& ask)
{
    using TAction = TOperation::TAction;
    // The turns by hand first, each on the tree the one before left, then the operation asked.
    std::vector<TRequest> requests;
    for (const TTurn& turn : ask.turns)
        requests.push_back({ turn.left ? TAction::RotateLeft : TAction::RotateRight, turn.at });
    requests.push_back({ ask.action, ask.item, ask.k, ask.last });
    std::vector<practice_grading::TRun> runs = practice_grading::RunEach(ask.text, ask.tree_kind, requests, true);
    // Every run but the last is a turn. One without a Rotated step turned nothing, so the tree
    // would not be the one asked for and the question is refused.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        if (practice_grading::FirstStep(runs[i].steps, steps::Kind::Rotated) < 0)
            return std::nullopt;
    practice_grading::TRun run = std::move(runs.back());
    // The ask functions read the first frame without checking for one, so an empty lesson has to
    // be stopped here.
    if (run.lesson.frames.empty() || !run.error.empty())
        return std::nullopt;
    const TQuestionKindRow& row = RowOf(ask.kind);
    TQuestion question;
    question.kind = ask.kind;
    question.text = ask.text;
    question.tree_kind = ask.tree_kind;
    question.action = ask.action;
    question.item = ask.item;
    question.last = ask.last;
    question.k = ask.k;
    question.turns = ask.turns;
    question.steps = std::move(run.steps);
    question.lesson = std::move(run.lesson);
    question.answer.form = row.form;
    // Called only once the operation, steps and lesson are in place, since the ask functions read
    // them from the question.
    if (!row.ask(question, ask))
        return std::nullopt;
    // A mistake's answer says what the mistake is as well.
    if (question.answer_text.empty())
        question.answer_text = ResponseWords(question.answer, row.signed_answer);
    return question;
}

// A response in the wrong form, or a choice not offered, gets an explanation in place of a grade,
// with right left false. This keeps a grader from reading fields the response never filled.
TFeedback Grade(const TQuestion& question, const TResponse& response)
{
    const TQuestionKindRow& row = RowOf(question.kind);
    TFeedback feedback;
    if (response.form != row.form) {
        feedback.sentence = std::string("This question is answered with ") + AnswerFormName(row.form) + ", not with "
            + AnswerFormName(response.form) + ".";
        // Feedback counts as complete by default; an insertion by hand must stay open after a
        // response of the wrong form.
        feedback.complete = row.form != TAnswerForm::Moves;
    } else if (row.form == TAnswerForm::Choice
        && std::find(question.options.begin(), question.options.end(), response.choice) == question.options.end()) {
        feedback.mistake = "not_offered";
        feedback.sentence = "Choose one of this question's choices:";
        for (const TChoice choice : question.options)
            feedback.sentence += std::string(choice == question.options.front() ? " " : "; ") + ChoiceLabel(choice);
        feedback.sentence += ".";
    } else {
        feedback = row.grade(question, response);
    }
    // Set after the branches because the grader's feedback replaces the whole object.
    feedback.given = ResponseWords(response, row.signed_answer);
    return feedback;
}

// The steps are copied, so the question keeps its own for grading; k travels as the operation's
// number.
TOperation TQuestion::Operation() const
{
    TOperation operation;
    operation.action = action;
    operation.item = item;
    operation.last = last;
    operation.number = k;
    operation.kind = tree_kind;
    operation.steps = steps;
    return operation;
}
