/*
 * Makes practice questions about binary search trees by running an operation on a freshly built
 * tree, recording its steps and reading the right answer off them, then grades a student's
 * response against the same steps. Settings arrive as words, become an exercise set through
 * TMaker, which draws trees and operations until MakeQuestion accepts one, and go out as JSON.
 * Grading takes the opposite way: ReadResponse parses a text, Grade picks the grader for the
 * question's kind, and Departs joins a mistake's words to the lesson's sentence at that point.
 * Steps and lesson frames run in parallel, step i having made frame i + 1, and most index
 * arithmetic here rests on that.
 */
#include "Exercise.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>
#include <type_traits>

#include "LessonJson.h"
#include "RandomText.h"
#include "Visualbstree.h"
#include "Windows1252.h"

namespace {

using TAction = TOperation::TAction;
using TKind = steps::Kind;
using steps::Line;
using steps::Side;
using steps::Way;
using TMoveKind = TResponse::TMove::TKind;

// ---- The kinds, as data ----

constexpr TQuestionKindRow kQuestionKinds[] = {
    { TQuestionKind::Place, "place", "Where does it go?", TAnswerForm::Place, false },
    { TQuestionKind::Search, "search", "The search", TAnswerForm::Nodes, false },
    { TQuestionKind::Unbalanced, "unbalanced", "Out of balance", TAnswerForm::Node, true },
    { TQuestionKind::Rotation, "rotation", "The rotation", TAnswerForm::Rotation, true },
    { TQuestionKind::Balance, "balance", "A balance factor", TAnswerForm::Number, true },
    { TQuestionKind::Size, "size", "A subtree's size", TAnswerForm::Number, false },
    { TQuestionKind::Replacement, "replacement", "The replacement", TAnswerForm::Node, false },
    { TQuestionKind::Traversal, "traversal", "A traversal", TAnswerForm::Nodes, false },
    { TQuestionKind::Select, "select", "The k-th smallest", TAnswerForm::Node, false },
    { TQuestionKind::Rank, "rank", "A rank", TAnswerForm::Number, false },
    { TQuestionKind::Insert, "insert", "Insert it yourself", TAnswerForm::Moves, true },
    { TQuestionKind::Mistake, "mistake", "Find the mistake", TAnswerForm::Step, false },
};

// RowOf indexes the table by the kind's numeric value without searching, so a row out of order
// would give one kind another's title and answer form. The last test also ties the table's length
// to TQuestionKind::Mistake, which therefore has to stay the last enumerator: a kind added after
// it would escape the check and index past the table.
constexpr bool InKindOrder()
{
    for (std::size_t i = 0; i < std::size(kQuestionKinds); ++i)
        if (static_cast<std::size_t>(kQuestionKinds[i].kind) != i)
            return false;
    return std::size(kQuestionKinds) == static_cast<std::size_t>(TQuestionKind::Mistake) + 1;
}
static_assert(InKindOrder(), "a row for every kind, in the kinds' order");

// Indexed by TAnswerForm's value, so the order has to follow that enum. ReadResponse spells the
// same words out again as the first word of an answer; a name changed here has to change there
// too, or a text from ResponseText no longer reads back.
const char* const kFormNames[] = { "place", "node", "nodes", "number", "rotation", "moves", "step" };
// Used both ways: RotationKindName goes from the enum's value to the word, and ReadResponse casts
// the position where it found the word back to a TRotationKind. "left-right" is at position 2, so
// it has to be the enumerator with value 2.
const char* const kRotationNames[] = { "left", "right", "left-right", "right-left" };

// The wrong answers each kind of question recognises, and what the feedback says of them before
// the sentence of the step the answer departs at. The words in braces are filled in by the
// grader from the question and its steps: {item} is the operation's item, {given} the node the
// answer names (or the node where it departs), {right} the node of the right answer, and so on.
struct TMistakeRow {
    // Part of the key: a name such as "wrong_way" stands in several kinds' rows with different
    // words, so a row is found by kind and name together.
    TQuestionKind kind;
    // Goes into TFeedback::mistake as it stands and from there into the feedback's JSON, so
    // renaming one changes the output as well as the graders that pass it to Departs.
    const char* name;
    const char* words;
};

// A grader has to fill each placeholder of the row it names: Fill leaves a key it was given no
// value for in the sentence, braces and all. A key too many does no harm, and some graders fill
// one set of words for all of their rows.
const TMistakeRow kMistakes[] = {
    { TQuestionKind::Place, "wrong_side", "{item} goes on the other side of {given}." },
    { TQuestionKind::Place, "wrong_way", "The search for {item}'s place does not go that way at {given}." },
    { TQuestionKind::Place, "occupied", "{given} has a child there already: choose an empty place." },

    { TQuestionKind::Search, "not_at_root", "Every search starts at the root, {right}." },
    { TQuestionKind::Search, "wrong_way", "The search for {item} does not go that way at {given}." },
    { TQuestionKind::Search, "stopped_early", "The search goes on after {given}." },
    { TQuestionKind::Search, "too_far", "The search ends at {given}." },

    { TQuestionKind::Unbalanced, "too_high",
        "The lowest node out of balance is {right}: rebalancing starts from {from} upward." },
    { TQuestionKind::Unbalanced, "in_balance", "{given} stays in balance." },
    { TQuestionKind::Unbalanced, "off_path",
        "Only the nodes on the way from {from} up to the root change their balance factors." },

    { TQuestionKind::Rotation, "wrong_node", "The rotation is made at the lowest node out of balance, {right}." },
    { TQuestionKind::Rotation, "single_for_double", "{child} leans the other way from {right}: this needs a double rotation." },
    { TQuestionKind::Rotation, "double_for_single", "{child} leans the same way as {right}: one single rotation mends it." },
    { TQuestionKind::Rotation, "mirrored", "{right} is heavy on the {heavy}: the rotation that mends it turns {turn} at {right}." },

    { TQuestionKind::Balance, "before", "That is {given}'s balance factor before the change." },
    { TQuestionKind::Balance, "before_rotation", "That is {given}'s balance factor before the rotation, which changes it again." },
    { TQuestionKind::Balance, "sign", "The balance factor is the right subtree's height minus the left's." },
    { TQuestionKind::Balance, "wrong_value", "Not that value." },

    { TQuestionKind::Size, "before", "That is {given}'s size before the change." },
    { TQuestionKind::Size, "before_rotation", "That is {given}'s size before the rotation counts it again." },
    { TQuestionKind::Size, "without_itself", "A subtree's size counts {given} itself too." },
    { TQuestionKind::Size, "wrong_value", "Not that value." },

    { TQuestionKind::Replacement, "other_neighbour", "That is the {other}; this set takes the {convention}." },
    { TQuestionKind::Replacement, "child", "The {side} child is not always the {extreme} item on the {side}: go {across} from it as far as the links go." },
    { TQuestionKind::Replacement, "wrong_node", "That node does not take {item}'s place." },

    { TQuestionKind::Traversal, "other_order", "That is the {given_order} sequence; {order} {rule}." },
    { TQuestionKind::Traversal, "wrong_item", "The {place} item of the output is {right}, not {given}." },
    { TQuestionKind::Traversal, "too_short", "The output goes on after {given}." },
    { TQuestionKind::Traversal, "too_long", "The output ends at {right}." },

    { TQuestionKind::Select, "off_by_one", "k counts from 1: the smallest item is the 1st." },
    { TQuestionKind::Select, "wrong_way", "The search for the {k} does not go that way at {given}." },

    { TQuestionKind::Rank, "from_zero", "The rank counts {item} itself: the smallest item has rank 1." },
    { TQuestionKind::Rank, "from_largest", "The rank counts the items smaller than {item}, not the larger." },
    { TQuestionKind::Rank, "wrong_value", "Not that rank." },

    { TQuestionKind::Insert, "place_first", "First the new node goes in: choose its place." },
    { TQuestionKind::Insert, "rotation_missing", "{right} is out of balance: the insertion is not done yet." },
    { TQuestionKind::Insert, "needless_rotation", "Every node is in balance now: the insertion is done." },
    { TQuestionKind::Insert, "wrong_rotation", "The next rotation is not that one." },

    { TQuestionKind::Mistake, "too_early", "That step is right." },
    { TQuestionKind::Mistake, "too_late", "The lesson went wrong before that, at step {step}: {what}." },
};

// The mistakes a Mistake question's lesson is played with, and what each is, in the words of the
// feedback that names it.
struct TInjectedRow {
    const char* name;
    const char* words;
};
// Inject indexes this by TMistakeKind's value, so the rows have to keep the enum's order. The
// words take no full stop, because they are set into longer sentences: after "step 5: " in the
// answer's text and before the full stop of "too_late".
const TInjectedRow kInjected[] = {
    { "wrong_node", "the rotation is made at {given}, not at the lowest node out of balance, {right}" },
    { "stale_balances", "the rotation leaves the balance factors as they were, where they must be brought along" },
    { "single_for_double", "a single rotation at {right} where a double one is needed" },
    { "other_replacement", "the {other} takes the removed node's place, where this set takes the {convention}" },
};
// Also the modulus by which TMaker::Make turns through the mistakes, so a row added above has to
// raise it. The assertion below catches a count that was left behind.
constexpr int kMistakeKinds = 4;
static_assert(std::size(kInjected) == kMistakeKinds, "words for every mistake");

// This and kOrderRules are indexed by the action's distance from TAction::PreOrder, so the four
// traversal actions have to follow each other in this order: pre-order is 0, level-order is 3.
const char* const kOrderNames[] = { "pre-order", "in-order", "post-order", "level-order" };
const char* const kOrderRules[] = {
    "visits a node before its subtrees",
    "visits a node between its left and its right subtree",
    "visits a node after its subtrees",
    "visits the nodes level by level, each from left to right",
};

std::string Replaced(std::string text, std::string_view key, const std::string& value)
{
    // The search goes on behind the value just put in, not at its start. A value that holds the
    // key itself is therefore not replaced again, which would otherwise never end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The words, their placeholders filled.
struct TWords {
    // Keys are kept as bare pointers, which suits the string literals passed here; a key built at
    // run time would have to outlive the object.
    std::vector<std::pair<const char*, std::string>> values;
    // Returns the object itself so that calls can be chained, as in words("{item}", a)("{given}",
    // b).
    TWords& operator()(const char* key, std::string value)
    {
        values.emplace_back(key, std::move(value));
        return *this;
    }
    // Fills in the order the values were given. The first value for a key replaces every
    // occurrence of it, so a second value for the same key finds nothing left to fill; a grader
    // that needs another {given} starts a new TWords.
    std::string Fill(std::string text) const
    {
        for (const auto& [key, value] : values)
            text = Replaced(std::move(text), key, value);
        return text;
    }
};

// The name is compared by its characters, not by pointer, so any equal string finds the row.
const TMistakeRow& MistakeOf(TQuestionKind kind, std::string_view name)
{
    for (const TMistakeRow& row : kMistakes)
        if (row.kind == kind && name == row.name)
            return row;
    return kMistakes[0];  // never: every name used is in the table
}

std::string Name(char item)
{
    return ItemName(item);
}

// "the smallest", "the 2nd smallest", ...
std::string Smallest(int k)
{
    return k == 1 ? std::string("smallest") : Ordinal(k) + " smallest";
}

std::string SideWord(Side side)
{
    return side == Side::Left ? "left" : "right";
}

// ---- Running an operation, as a face's command runs it ----

// What the operation did to the tree of the text: its steps, kept, what stopped it, if anything,
// and its lesson, with trees.
struct TRun {
    std::vector<TTreeStep> steps;
    std::string error;
    TLesson lesson;
};

// Each run builds its own core and tree, so runs don't affect each other and a grader can replay
// another operation on the question's text. Recording is switched on after the build, and entry 0
// of the history is then taken to be the operation itself. With nothing recorded the run comes
// back empty, without frames, which MakeQuestion turns into no question.
TRun Run(const std::string& text, bool avl, TAction action, char item, int k = 0)
{
    TQuietFace face;
    TDendrixCore core(face);
    core.Build(text, avl ? TTreeKind::Avl : TTreeKind::Plain);
    core.SetRecording(true);
    core.Run({ action, item, k });
    TRun run;
    if (core.HistorySize() == 0)
        return run;
    const TOperation operation = core.Operation(0);
    // The steps are copied because the core, and with it the history they come from, is gone when
    // this returns.
    run.steps.assign(operation.steps.begin(), operation.steps.end());
    run.error = operation.error;
    run.lesson = LessonOf(core, 0);
    return run;
}

// The items a traversal of the tree writes out, as its Visited steps tell them.
std::vector<char> Visits(const std::vector<TTreeStep>& steps)
{
    // A run that recorded nothing gives an empty list here. GradeSelect uses it as well, to get
    // the tree's items in sorted order.
    std::vector<char> items;
    for (const TTreeStep& step : steps)
        if (step.kind == TKind::Visited)
            items.push_back(step.node);
    return items;
}

// The frame a step made: the first frame is the tree before the operation.
int FrameOf(std::size_t step)
{
    // Step 0 made frame 1. Read the other way round, frames[i] is the tree just before step i,
    // which Inject and DecisionOf use without calling this.
    return static_cast<int>(step) + 1;
}

// Gives -1 when no step of the kind follows. Callers cast the result to an unsigned index, so they
// have to rule -1 out first or know from an earlier step that one must come.
int FirstStep(const std::vector<TTreeStep>& steps, TKind kind, std::size_t from = 0)
{
    for (std::size_t i = from; i < steps.size(); ++i)
        if (steps[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

// ---- What the steps tell ----

// A balance factor that a rotation brings along, not one the way back up changes.
bool BroughtAlong(const TTreeStep& step)
{
    // The three lines named here are where balance factors change on the way back up. A
    // BalanceChanged step on another line belongs to a rotation; Inject leaves those out to make
    // stale balances, and DecisionOf counts them as part of the rotation's decision.
    return step.kind == TKind::BalanceChanged && step.line != Line::AvlInsertBalance && step.line != Line::AvlRemoveBalance
        && step.line != Line::RecomputeSet;
}

// The index has to be that of an OutOfBalance step with a remedy, as Unbalanced returns it. The
// search starts there, so the rotation found is the one that mends this node and not some other. A
// double rotation's direction is taken from its announcement, a single one's from the Rotated
// step; neither search is checked for -1, since a remedy is taken to be followed by its rotation.
TRotationKind RotationOf(const std::vector<TTreeStep>& steps, int unbalanced)
{
    const TTreeStep& out = steps[static_cast<std::size_t>(unbalanced)];
    if (out.remedy() == steps::Remedy::Double) {
        const int twice = FirstStep(steps, TKind::DoubleRotation, static_cast<std::size_t>(unbalanced));
        return steps[static_cast<std::size_t>(twice)].double_kind() == steps::DoubleKind::LeftRight
            ? TRotationKind::LeftRight
            : TRotationKind::RightLeft;
    }
    const int rotated = FirstStep(steps, TKind::Rotated, static_cast<std::size_t>(unbalanced));
    return steps[static_cast<std::size_t>(rotated)].left() ? TRotationKind::Left : TRotationKind::Right;
}

bool IsDouble(TRotationKind kind)
{
    return kind == TRotationKind::LeftRight || kind == TRotationKind::RightLeft;
}

// The first node out of balance that a rotation mends, or -1.
int Unbalanced(const std::vector<TTreeStep>& steps)
{
    // An OutOfBalance step with the remedy None is passed over, as nothing is rotated for it.
    // Callers take -1 to mean that the operation needed no rotation.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == TKind::OutOfBalance && steps[i].remedy() != steps::Remedy::None)
            return static_cast<int>(i);
    return -1;
}

// The moves of an insertion by hand: the new node's place, each single rotation, the end; and
// for each, the step that makes it (none for the end).
struct TRealMove {
    TResponse::TMove move;
    // Stays -1 for the end, and GradeMoves tests for a negative step to know that there is no
    // frame to show for it.
    int step = -1;
};

// A double rotation counts as two moves, since it records two Rotated steps; its announcement is
// not a move. An insertion mended by a left-right rotation thus gives four: place, rotate left,
// rotate right, done.
std::vector<TRealMove> RealMoves(const std::vector<TTreeStep>& steps)
{
    std::vector<TRealMove> moves;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TTreeStep& step = steps[i];
        TResponse::TMove move;
        if (step.kind == TKind::Linked) {
            move.kind = TMoveKind::Place;
            move.place = { step.other, step.side() };
        } else if (step.kind == TKind::Rotated) {
            move.kind = step.left() ? TMoveKind::RotateLeft : TMoveKind::RotateRight;
            move.at = step.node;
        } else {
            continue;
        }
        moves.push_back({ move, static_cast<int>(i) });
    }
    // The end is a default-made TMove, so a move's default kind has to be Done for GradeMoves to
    // recognise it.
    moves.push_back({ TResponse::TMove {}, -1 });
    return moves;
}

// Where the student decides a rotation: from the node out of balance (or the double rotation's
// announcement) and the balance factors the rotation brings along, up to the rotation itself.
int DecisionOf(const std::vector<TTreeStep>& steps, int rotated)
{
    // Walks back over the steps that belong to the decision and returns the index of the first of
    // them. Used as a frame number, that index is the tree just before the decision. With a
    // balance change at step 2, OutOfBalance at 3 and Rotated at 4, the walk goes from 4 to 3 and
    // stops; frame 3 is the one step 2 made, so the student sees the updated balances but not yet
    // the announcement.
    int at = rotated;
    while (at > 0) {
        const TTreeStep& before = steps[static_cast<std::size_t>(at - 1)];
        const bool own = before.kind == TKind::OutOfBalance || before.kind == TKind::DoubleRotation || BroughtAlong(before);
        if (!own)
            break;
        --at;
    }
    return at;
}

// The announcement that tells a rotation: the double rotation it belongs to, or the node out of
// balance that a single one mends.
int AnnouncementOf(const std::vector<TTreeStep>& steps, int rotated)
{
    // Takes the nearest announcement before the rotation. If another Rotated step comes first, as
    // before the second half of a double rotation, the walk ends and the rotation's own index is
    // returned, so the feedback names the node of that rotation. Without the stop, an announcement
    // already dealt with could be quoted again.
    for (int at = rotated - 1; at >= 0; --at) {
        const TKind kind = steps[static_cast<std::size_t>(at)].kind;
        if (kind == TKind::DoubleRotation || kind == TKind::OutOfBalance)
            return at;
        if (kind == TKind::Rotated)
            break;
    }
    return rotated;
}

// ---- The questions ----

std::string KindWord(bool avl)
{
    return avl ? "AVL tree" : "binary search tree";
}

bool IsRemoval(TAction action)
{
    return action == TAction::Remove || action == TAction::RemoveBySuccessor;
}

// "Insert D into this AVL tree", "Remove D from this binary search tree".
std::string Change(const TQuestion& question)
{
    // Any action but Insert is worded as a removal, so this fits questions about insertions and
    // removals alone.
    return (question.action == TAction::Insert ? "Insert " + Name(question.item) + " into"
                                               : "Remove " + Name(question.item) + " from")
        + " this " + KindWord(question.avl);
}

// The steps changed by the mistake, then as many of the real ones after it as still fit the
// tree they leave.
std::vector<TTreeStep> Fitting(const TTreeState& before, std::vector<TTreeStep> changed,
    const std::vector<TTreeStep>& rest, std::size_t rest_from)
{
    // Replays the changed steps on a copy of the tree and gives up with an empty list if one of
    // them can't be applied; Inject takes that as no usable mistake. The real steps from rest_from
    // on are then added until the first that no longer fits, so the flawed lesson may end earlier
    // than the real one. rest_from has to be the first real step that the changed ones don't stand
    // for.
    TTreeCopy tree = before.tree;
    for (const TTreeStep& step : changed)
        if (!tree.Apply(step))
            return {};
    for (std::size_t i = rest_from; i < rest.size(); ++i) {
        if (!tree.Apply(rest[i]))
            break;
        changed.push_back(rest[i]);
    }
    return changed;
}

// Compares the frames by their sentences, which is what the student reads, and returns a frame
// number. When one lesson is the beginning of the other, the first frame past the shorter one
// counts: 4 and 6 frames, alike in the first 4, give 4. Lessons that read the same give -1.
int FirstDifference(const TLesson& real, const TLesson& shown)
{
    const std::size_t common = std::min(real.frames.size(), shown.frames.size());
    for (std::size_t i = 0; i < common; ++i)
        if (real.frames[i].sentence != shown.frames[i].sentence)
            return static_cast<int>(i);
    return real.frames.size() == shown.frames.size() ? -1 : static_cast<int>(common);
}

// The lesson of the question's operation played with the mistake in it: false when the
// operation has nothing the mistake could be made in.
bool Inject(TQuestion& question, TMistakeKind mistake)
{
    // Works on the question's recorded steps, which stay as they are; the flawed ones go into a
    // list of their own. Only question.shown, the answer and the texts are written, so the real
    // lesson remains at hand for comparing here and for grading later.
    const std::vector<TTreeStep>& steps = question.steps;
    const TTreeState before { true, question.avl, question.lesson.frames.front().tree };
    TWords words;
    if (mistake == TMistakeKind::OtherReplacement) {
        if (!IsRemoval(question.action))
            return false;
        const bool successor = question.action == TAction::RemoveBySuccessor;
        // This step is recorded when a neighbour's item takes the removed node's place. Without it
        // both removals do the same, and there would be no mistake to find.
        if (FirstStep(steps, successor ? TKind::SuccessorFound : TKind::PredecessorFound) < 0)
            return false;
        // The other removal, as the tree makes it.
        question.shown = Run(question.text, question.avl, successor ? TAction::Remove : TAction::RemoveBySuccessor,
            question.item).lesson;
        words("{other}", successor ? "predecessor" : "successor")("{convention}", successor ? "successor" : "predecessor");
    } else {
        const int unbalanced = Unbalanced(steps);
        if (unbalanced < 0)
            return false;
        const TRotationKind rotation = RotationOf(steps, unbalanced);
        const char node = steps[static_cast<std::size_t>(unbalanced)].node;
        words("{right}", Name(node));
        std::vector<TTreeStep> wrong;
        if (mistake == TMistakeKind::WrongNode) {
            if (IsDouble(rotation))
                return false;
            // The same rotation, at the parent of the node out of balance.
            const int rotated = FirstStep(steps, TKind::Rotated, static_cast<std::size_t>(unbalanced));
            // frames[rotated] is the tree just before the rotation, so the parent found is the one
            // the node has at that moment. The walk goes down from the root by comparing items as
            // unsigned char, so that items above 127 sort after the others whatever the sign of
            // char.
            const TTreeCopy& there = question.lesson.frames[static_cast<std::size_t>(rotated)].tree;
            char parent = '\0';
            for (const auto* at = there.Root(); at != nullptr && at->data != node;
                 at = static_cast<unsigned char>(node) < static_cast<unsigned char>(at->data) ? at->left : at->right)
                parent = at->data;
            // The node out of balance is the root, so there is no node above it to rotate at by
            // mistake.
            if (parent == '\0')
                return false;
            // Copies the steps up to and including the rotation, hence the + 1; the copy's last
            // step is then the rotation, and changing its node is the whole mistake.
            std::vector<TTreeStep> changed(steps.begin(), steps.begin() + rotated + 1);
            changed.back().node = parent;
            wrong = Fitting(before, std::move(changed), steps, static_cast<std::size_t>(rotated) + 1);
            words("{given}", Name(parent));
        } else if (mistake == TMistakeKind::StaleBalances) {
            // Drops the balance changes that rotations bring along, from the first node out of
            // balance on, and keeps all other steps. Nothing is tried on a tree here as Fitting
            // would do; whether the list makes a lesson is left to the faithful test below.
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (static_cast<int>(i) < unbalanced || !BroughtAlong(steps[i]))
                    wrong.push_back(steps[i]);
        } else {
            if (!IsDouble(rotation))
                return false;
            // The node out of balance rotated once, as if its child leaned its way.
            std::vector<TTreeStep> changed(steps.begin(), steps.begin() + unbalanced);
            TTreeStep single = steps[static_cast<std::size_t>(unbalanced)];
            single.how = static_cast<unsigned char>(steps::Remedy::Single);
            changed.push_back(single);
            // A double rotation is two Rotated steps, the second of them at the node out of
            // balance. That one is kept, and the announcement of the double rotation, the first
            // turn and whatever lies between are left out.
            const int first = FirstStep(steps, TKind::Rotated, static_cast<std::size_t>(unbalanced));
            const int second = FirstStep(steps, TKind::Rotated, static_cast<std::size_t>(first) + 1);
            changed.push_back(steps[static_cast<std::size_t>(second)]);
            wrong = Fitting(before, std::move(changed), steps, static_cast<std::size_t>(second) + 1);
        }
        if (wrong.empty())
            return false;
        TOperation shown = question.Operation();
        shown.steps = wrong;
        // The altered steps are explained from the same starting tree as the real lesson, so both
        // have the same frame 0 and can be compared frame by frame.
        question.shown = Explain(shown, before, true);
        if (!question.shown.faithful)
            return false;
    }
    question.first_wrong = FirstDifference(question.lesson, question.shown);
    // -1 means the two lessons read alike, so nobody could find the mistake. 0 would be the tree
    // before the operation, which no step made and so can't be a wrong step.
    if (question.first_wrong < 1)
        return false;
    const TInjectedRow& row = kInjected[static_cast<int>(mistake)];
    question.mistake = row.name;
    // The lesson shown takes the real one's title, the one the prompt quotes. With the other
    // replacement it was made by running another operation, so its own title need not agree with
    // the prompt.
    question.shown.title = question.lesson.title;
    question.answer.form = TAnswerForm::Step;
    question.answer.number = question.first_wrong;
    question.mistake_text = words.Fill(row.words);
    question.answer_text = "step " + std::to_string(question.first_wrong) + ": " + question.mistake_text;
    question.prompt = "This lesson of \xE2\x80\x9C" + question.lesson.title
        + "\xE2\x80\x9D has one mistake in it. Stop it at the first wrong step.";
    return true;
}

// The nodes whose balance factor (or size) the operation leaves changed, in the order first
// changed, the removed one aside.
std::string ChangedNodes(const TQuestion& question, bool balance)
{
    // Serves as a set that keeps its order: one character per node, looked up before another is
    // added.
    std::string changed;
    const TTreeCopy& after = question.lesson.frames.back().tree;
    const TTreeCopy& before = question.lesson.frames.front().tree;
    for (const TTreeStep& step : question.steps) {
        if (step.kind != (balance ? TKind::BalanceChanged : TKind::CountChanged) || changed.find(step.node) != std::string::npos)
            continue;
        const auto* now = after.Find(step.node);
        const auto* then = before.Find(step.node);
        // The first and the last tree are compared, not the steps. A node whose factor went from 0
        // to 1 and back to 0 is left out, since asking about it would have the old value as its
        // answer. A node just inserted is left out too, because it isn't in the first tree.
        if (now != nullptr && then != nullptr && (balance ? now->balance != then->balance : now->count != then->count))
            changed += step.node;
    }
    return changed;
}

// What a question of the kind asks of the operation's steps, and its answer from them.
bool Asked(TQuestion& question, const TQuestionSpec& spec)
{
    // Returns false when the operation gives nothing to ask about in this kind, and MakeQuestion
    // then drops the question, so an answer half filled at that point doesn't matter. The steps
    // and the lesson have to be in the question before the call.
    const std::vector<TTreeStep>& steps = question.steps;
    const std::string tree_word = KindWord(question.avl);
    TResponse& answer = question.answer;
    answer.form = RowOf(question.kind).form;
    switch (question.kind) {
    case TQuestionKind::Place: {
        const int linked = FirstStep(steps, TKind::Linked);
        // An insertion into an empty tree makes the new node the root; there is no parent and no
        // side to choose then.
        if (question.action != TAction::Insert || linked < 0 || steps[static_cast<std::size_t>(linked)].as_root())
            return false;
        answer.place = { steps[static_cast<std::size_t>(linked)].other, steps[static_cast<std::size_t>(linked)].side() };
        question.prompt = "Where does " + Name(question.item) + " go when it is inserted into this " + tree_word
            + "? Choose the empty place.";
        return true;
    }
    case TQuestionKind::Search:
        if (question.action != TAction::Find)
            return false;
        for (const TTreeStep& step : steps)
            if (step.kind == TKind::Compared)
                answer.items.push_back(step.node);
        question.prompt = "Search this " + tree_word + " for " + Name(question.item)
            + ". Choose the nodes the search compares " + Name(question.item) + " with, in order.";
        return !answer.items.empty();
    case TQuestionKind::Unbalanced:
    case TQuestionKind::Rotation: {
        const int unbalanced = Unbalanced(steps);
        if (!question.avl || unbalanced < 0)
            return false;
        // Both kinds are about the same step. The node is the answer for each, and only Rotation
        // fills in the rotation as well.
        const char node = steps[static_cast<std::size_t>(unbalanced)].node;
        answer.item = node;
        if (question.kind == TQuestionKind::Unbalanced) {
            question.prompt = Change(question) + ". Which node is the first found out of balance?";
        } else {
            answer.rotation = RotationOf(steps, unbalanced);
            question.prompt = Change(question) + ". Which rotation mends it, and at which node?";
        }
        return true;
    }
    case TQuestionKind::Balance:
    case TQuestionKind::Size: {
        const bool balance = question.kind == TQuestionKind::Balance;
        if (question.action != TAction::Insert && !IsRemoval(question.action))
            return false;
        const std::string changed = ChangedNodes(question, balance);
        // A node asked for by name is accepted only if the operation left its value changed; the
        // request is refused rather than turned to another node.
        if (changed.empty() || (spec.about != '\0' && changed.find(spec.about) == std::string::npos))
            return false;
        // The pick is drawn before it is known how many nodes change, so it is taken round: with
        // "MDF" changed, pick 7 gives 7 % 3 = 1, which is D.
        question.about = spec.about != '\0' ? spec.about : changed[static_cast<std::size_t>(spec.pick) % changed.size()];
        // Not null: ChangedNodes lists only nodes that it found in the last tree too.
        const auto* node = question.lesson.frames.back().tree.Find(question.about);
        answer.number = balance ? node->balance : node->count;
        question.prompt = Change(question) + ". What is " + Name(question.about) + "'s "
            + (balance ? "balance factor" : "subtree size") + " afterwards?";
        return true;
    }
    case TQuestionKind::Replacement: {
        const bool successor = question.action == TAction::RemoveBySuccessor;
        const int found = FirstStep(steps, successor ? TKind::SuccessorFound : TKind::PredecessorFound);
        // A removed node with fewer than two children has no such step, and so nothing to ask
        // here.
        if (!IsRemoval(question.action) || found < 0)
            return false;
        answer.item = steps[static_cast<std::size_t>(found)].other;
        question.prompt = Change(question) + ", a node with two children taking its "
            + (successor ? "successor" : "predecessor") + "'s item. Which item takes " + Name(question.item) + "'s place?";
        return true;
    }
    case TQuestionKind::Traversal: {
        // Maps the traversal actions to 0 to 3, and any other action falls outside that range and
        // is refused.
        const int order = static_cast<int>(question.action) - static_cast<int>(TAction::PreOrder);
        if (order < 0 || order > 3)
            return false;
        answer.items = Visits(steps);
        question.prompt = std::string("Choose the nodes of this ") + tree_word + " in the order a " + kOrderNames[order]
            + " traversal writes them out.";
        return true;
    }
    case TQuestionKind::Select:
        // The answer is taken from the lesson, and only if it is an item; the Rank case asks for a
        // number in the same way.
        if (question.action != TAction::Select || question.lesson.answer.kind != TAnswer::TKind::Item)
            return false;
        answer.item = question.lesson.answer.item;
        question.prompt = "Which item of this " + tree_word + " is the " + Smallest(question.k) + "? Choose its node.";
        return true;
    case TQuestionKind::Rank:
        if (question.action != TAction::Rank || question.lesson.answer.kind != TAnswer::TKind::Number)
            return false;
        answer.number = question.lesson.answer.number;
        question.prompt = "What is the rank of " + Name(question.item) + " in this " + tree_word
            + ", counting from 1 for the smallest item?";
        return true;
    case TQuestionKind::Insert:
        // An insertion that needs no rotation is refused, as it would leave nothing to do but
        // choose a place.
        if (!question.avl || question.action != TAction::Insert || Unbalanced(steps) < 0)
            return false;
        for (const TRealMove& move : RealMoves(steps))
            answer.moves.push_back(move.move);
        question.prompt = "Insert " + Name(question.item) + " into this AVL tree yourself: choose its place, then make "
            + "each rotation that rebalancing needs, then say you are done.";
        return true;
    case TQuestionKind::Mistake:
        return Inject(question, spec.mistake);
    }
    return false;
}

// ---- A set ----

// The set's own draws: which tree, which operation, which item, one after the other from the
// seed, so that the same settings give the same questions everywhere.
class TMaker {
public:
    // The engine is seeded once and shared by all draws of the set. The standard fixes
    // std::mt19937's sequence but not that of its distributions, which is why numbers come from
    // RandomBelow. A draw added, dropped or moved anywhere in this class changes the questions
    // that an existing seed gives from there on.
    explicit TMaker(const TExerciseSettings& settings) : settings_(settings), engine_(settings.seed) {}

    TQuestion Make(TQuestionKind kind, int number);

private:
    // A tree of the set's size, and the items that could join it.
    struct TText {
        std::string tree;
        std::string spare;
    };
    // One random text is cut in two, so tree and spare items come from the same draw: at size 7 it
    // asks for 15 items, the first 7 for the tree and the other 8 for insertions and failing
    // searches.
    TText NewText()
    {
        const std::string all = RandomText(settings_.size + kSpare, static_cast<std::uint32_t>(engine_()));
        const auto size = static_cast<std::size_t>(settings_.size);
        return { all.substr(0, size), all.substr(size) };
    }
    std::uint32_t Below(std::size_t bound) { return RandomBelow(engine_, static_cast<std::uint32_t>(bound)); }
    char AnyOf(const std::string& items) { return items[Below(items.size())]; }
    // The items from a place of the draw's on, and round.
    std::string Turned(const std::string& items)
    {
        // "ABCDE" turned from 2 is "CDEAB". Each item is still tried once, but the first one that
        // gives a question isn't always near the front of the text.
        const std::size_t start = Below(items.size());
        return items.substr(start) + items.substr(0, start);
    }
    // Takes the spec by value because it writes each candidate into it. The first item that makes
    // a question wins, and the rest aren't tried. A caller that passes a single item gets one
    // attempt on this tree.
    std::optional<TQuestion> Try(TQuestionSpec spec, const std::string& candidates)
    {
        for (const char item : candidates) {
            spec.item = item;
            if (std::optional<TQuestion> question = MakeQuestion(spec))
                return question;
        }
        return std::nullopt;
    }
    std::optional<TQuestion> Draw(TQuestionKind kind, TMistakeKind mistake);

    static constexpr int kSpare = 8;
    // After this many trees without a question of the kind wanted, Make asks for a search instead.
    static constexpr int kAttempts = 256;
    TExerciseSettings settings_;
    std::mt19937 engine_;
};

// Makes one new tree and tries one operation on it; nullopt means that none of the candidates gave
// a question, and Make then comes back for another tree. The text is drawn first in all cases,
// before the draws that belong to the kind.
std::optional<TQuestion> TMaker::Draw(TQuestionKind kind, TMistakeKind mistake)
{
    const TText text = NewText();
    TQuestionSpec spec;
    spec.kind = kind;
    spec.text = text.tree;
    // Kinds that are about balance get an AVL tree even when the settings ask for plain ones; the
    // settings decide for the others.
    spec.avl = RowOf(kind).avl_only || settings_.tree == TTreeKind::Avl;
    const TAction removal = RemovalAction(settings_.removal);
    switch (kind) {
    case TQuestionKind::Place:
        spec.action = TAction::Insert;
        return Try(spec, std::string(1, AnyOf(text.spare)));
    case TQuestionKind::Search:
        spec.action = TAction::Find;
        // Found or not, as often as each other.
        return Try(spec, std::string(1, Below(2) == 0 ? AnyOf(text.tree) : AnyOf(text.spare)));
    case TQuestionKind::Unbalanced:
    case TQuestionKind::Rotation:
    case TQuestionKind::Balance:
    case TQuestionKind::Size: {
        const bool insertion = Below(2) == 0;
        spec.action = insertion ? TAction::Insert : removal;
        // Drawn before the items are turned, and for all four kinds of this case, though only
        // Balance and Size read it. Moving or skipping it would change the questions a seed gives.
        spec.pick = static_cast<int>(Below(settings_.size));
        return Try(spec, Turned(insertion ? text.spare : text.tree));
    }
    case TQuestionKind::Replacement:
        spec.action = removal;
        return Try(spec, Turned(text.tree));
    case TQuestionKind::Traversal:
        spec.action = static_cast<TAction>(static_cast<int>(TAction::PreOrder) + static_cast<int>(Below(4)));
        // A traversal has no item, but Try runs once per candidate, so it is handed one zero
        // character; an empty string would give no attempt at all. The Select case does the same.
        return Try(spec, std::string(1, '\0'));
    case TQuestionKind::Select:
        spec.action = TAction::Select;
        // Below counts from 0 and k from 1, so a tree of 7 items gives k from 1 to 7.
        spec.k = 1 + static_cast<int>(Below(text.tree.size()));
        return Try(spec, std::string(1, '\0'));
    case TQuestionKind::Rank:
        spec.action = TAction::Rank;
        return Try(spec, std::string(1, AnyOf(text.tree)));
    case TQuestionKind::Insert:
        spec.action = TAction::Insert;
        return Try(spec, Turned(text.spare));
    case TQuestionKind::Mistake:
        spec.mistake = mistake;
        if (mistake == TMistakeKind::OtherReplacement) {
            spec.action = removal;
            return Try(spec, Turned(text.tree));
        }
        // The other three mistakes are made in a rotation. They therefore need an AVL tree
        // whatever the settings say, and an insertion that puts it out of balance.
        spec.avl = true;
        spec.action = TAction::Insert;
        return Try(spec, Turned(text.spare));
    }
    return std::nullopt;
}

TQuestion TMaker::Make(TQuestionKind kind, int number)
{
    // Drawn for all kinds, though only Mistake uses it. If the first is 2, the attempts go through
    // 2, 3, 0, 1 and round again, so a mistake that doesn't fit one tree gives way to the next
    // instead of being forced.
    const auto first = static_cast<int>(Below(kMistakeKinds));
    // A tree that gives no question of the kind (one without a node of two children, say) is
    // followed by another; the mistakes are taken in turn from a drawn one. Every kind finds
    // one within a few trees of the smallest size; a search, which any tree has, is the end of
    // the line should one not.
    for (int attempt = 0;; ++attempt) {
        const auto mistake = static_cast<TMistakeKind>((first + attempt) % kMistakeKinds);
        if (std::optional<TQuestion> question = Draw(attempt < kAttempts ? kind : TQuestionKind::Search, mistake)) {
            question->number = number;
            return std::move(*question);
        }
    }
}

// ---- Grading ----

// The feedback on a wrong answer: the mistake's words (from the table of the kind given), then
// the sentence of the step the answer departs at, and that step's line.
TFeedback Departs(const TQuestion& question, TQuestionKind kind, const char* mistake, const TWords& words, int step)
{
    // A step of -1 means that the mistake isn't tied to a step: the feedback then has the lead
    // words alone and no frame. The kind is given apart from the question because GradeMoves
    // grades a wrong place with the words of the Place kind. Since right isn't set, the caller
    // gets a wrong answer unless it changes that itself.
    TFeedback feedback;
    feedback.mistake = mistake;
    const std::string lead = words.Fill(MistakeOf(kind, mistake).words);
    feedback.frame = step >= 0 ? FrameOf(static_cast<std::size_t>(step)) : -1;
    const TLessonFrame* frame = feedback.frame >= 0 && static_cast<std::size_t>(feedback.frame) < question.lesson.frames.size()
        ? &question.lesson.frames[static_cast<std::size_t>(feedback.frame)]
        : nullptr;
    feedback.sentence = lead;
    if (frame != nullptr) {
        // The lesson's sentences carry no full stop, so it is added here; the mistake's words
        // bring their own.
        feedback.sentence += " " + frame->sentence + ".";
        feedback.line = frame->line;
    }
    return feedback;
}

TFeedback Right(const TQuestion& question)
{
    TFeedback feedback;
    feedback.right = true;
    feedback.sentence = "Right: " + question.answer_text + ".";
    return feedback;
}

// Which way from `node` a search for the target goes: an item, or an empty place.
Way WayTo(char node, char target, const TPlace* place)
{
    // At the place's own parent the side decides. Elsewhere the search has to head for that
    // parent. For the place left of F, a search at D goes right because F is larger, and at F it
    // goes left. Without a place the target item is what is sought, and Found is the right way at
    // its node.
    if (place != nullptr && place->parent == node)
        return place->side == Side::Left ? Way::Left : Way::Right;
    const char at = place != nullptr ? place->parent : target;
    if (at == node)
        return Way::Found;
    return static_cast<unsigned char>(at) < static_cast<unsigned char>(node) ? Way::Left : Way::Right;
}

// The first comparison of a search (Compared or SizeCompared steps) that sends it another way
// than towards the target; -1 when none does.
int Departure(const std::vector<TTreeStep>& steps, TKind kind, char target, const TPlace* place)
{
    // Follows the recorded search and asks at each comparison whether it would also lead to the
    // student's answer. The first no is where the answer and the algorithm part, the point the
    // feedback explains. With a place given, the target isn't looked at.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == kind && steps[i].way() != WayTo(steps[i].node, target, place))
            return static_cast<int>(i);
    return -1;
}

// A place for the new item, against the insertion's search (a question of its own, or the first
// move of an insertion by hand).
TFeedback GradePlace(const TQuestion& question, const TPlace& place, const TPlace& right)
{
    // Looks at the tree before the operation, where the right place is still empty; in the last
    // frame the new node would already fill it.
    const TTreeCopy& tree = question.lesson.frames.front().tree;
    const auto* parent = tree.Find(place.parent);
    TWords words;
    words("{item}", Name(question.item))("{given}", Name(place.parent));
    constexpr TQuestionKind kind = TQuestionKind::Place;
    // Tested before anything else: a parent that isn't in the tree or a link already taken is no
    // empty place, and no comparison of the search can explain it, so no step goes with it.
    if (parent == nullptr || (place.side == Side::Left ? parent->left : parent->right) != nullptr)
        return Departs(question, kind, "occupied", words, -1);
    if (place.parent == right.parent && place.side == right.side)
        return Right(question);
    const int step = Departure(question.steps, TKind::Compared, '\0', &place);
    // Where the search parts from the answer tells the two mistakes apart. At the chosen parent
    // itself, the parent is right and the side wrong; higher up, the search never comes to that
    // parent.
    const char departs_at = step >= 0 ? question.steps[static_cast<std::size_t>(step)].node : place.parent;
    if (departs_at == place.parent)
        return Departs(question, kind, "wrong_side", words, step);
    // Starts afresh because {given} has to be the node where the search departs, and words already
    // holds the chosen parent under that key.
    TWords at;
    at("{item}", Name(question.item))("{given}", Name(departs_at));
    return Departs(question, kind, "wrong_way", at, step);
}

TFeedback GradeNodes(const TQuestion& question, const std::vector<char>& given)
{
    const std::vector<char>& right = question.answer.items;
    if (given == right)
        return Right(question);
    TWords words;
    words("{item}", Name(question.item));
    // Counts how many nodes the answer gets right from the start. The lists aren't equal here, so
    // i is either the end of one of them or the first place where they differ, and the cases below
    // follow from that.
    std::size_t i = 0;
    while (i < given.size() && i < right.size() && given[i] == right[i])
        ++i;
    if (question.kind == TQuestionKind::Search) {
        // The comparisons, as steps.
        std::vector<int> compared;
        // Asked built the answer from the same Compared steps, so compared[n] is the step at
        // right[n].
        for (std::size_t s = 0; s < question.steps.size(); ++s)
            if (question.steps[s].kind == TKind::Compared)
                compared.push_back(static_cast<int>(s));
        const int last = static_cast<int>(question.steps.size()) - 1;
        // Also takes an empty answer. It has to come first, since the cases below look back at
        // index i - 1.
        if (i == 0 && !right.empty()) {
            words("{right}", Name(right[0]));
            return Departs(question, question.kind, "not_at_root", words, compared[0]);
        }
        if (i == given.size()) {
            // The comparison at the last node given, which sends the search on.
            words("{given}", Name(given.back()));
            return Departs(question, question.kind, "stopped_early", words, compared[i - 1]);
        }
        if (i == right.size()) {
            words("{given}", Name(right.back()));
            return Departs(question, question.kind, "too_far", words, last);
        }
        // With M, F, H right and M, F, C given, i is 2: F was still right, so the mistake lies in
        // the way taken from F. The step quoted is therefore the comparison at F, one before the
        // wrong node.
        words("{given}", Name(right[i - 1]));
        return Departs(question, question.kind, "wrong_way", words, compared[i - 1]);
    }
    // A traversal.
    std::vector<int> visited;
    for (std::size_t s = 0; s < question.steps.size(); ++s)
        if (question.steps[s].kind == TKind::Visited)
            visited.push_back(static_cast<int>(s));
    const int order = static_cast<int>(question.action) - static_cast<int>(TAction::PreOrder);
    // An answer of the right length may be another traversal done properly, which deserves better
    // words than the first wrong item. The other three are run on the same text and compared
    // whole. The lists differ and are equally long, so i is a valid index here.
    if (given.size() == right.size()) {
        for (int other = 0; other < 4; ++other) {
            if (other == order)
                continue;
            TRun run = Run(question.text, question.avl, static_cast<TAction>(static_cast<int>(TAction::PreOrder) + other), '\0');
            if (Visits(run.steps) != given)
                continue;
            words("{given_order}", kOrderNames[other])("{order}", kOrderNames[order])("{rule}", kOrderRules[order]);
            return Departs(question, question.kind, "other_order", words, visited[i]);
        }
    }
    if (i == given.size()) {
        words("{given}", given.empty() ? std::string("the start") : Name(given.back()));
        return Departs(question, question.kind, "too_short", words, visited[i]);
    }
    if (i == right.size()) {
        words("{right}", Name(right.back()));
        return Departs(question, question.kind, "too_long", words, visited.back());
    }
    // i counts from 0 and the sentence from 1: the first difference at index 2 is the 3rd item.
    words("{place}", Ordinal(static_cast<int>(i) + 1))("{right}", Name(right[i]))("{given}", Name(given[i]));
    return Departs(question, question.kind, "wrong_item", words, visited[i]);
}

TFeedback GradeUnbalanced(const TQuestion& question, char given)
{
    if (given == question.answer.item)
        return Right(question);
    const int unbalanced = Unbalanced(question.steps);
    TWords words;
    words("{given}", Name(given))("{right}", Name(question.answer.item))(
        "{from}", question.action == TAction::Insert ? "the new node" : "the place of the node removed");
    // Nodes already passed on the way back up come first. They were also compared on the way down,
    // so the looser search below would find them too and wrongly call them too high. The last
    // change before the imbalance is quoted, as it shows the balance the node had come to.
    for (int i = 0; i < unbalanced; ++i) {
        const TTreeStep& step = question.steps[static_cast<std::size_t>(i)];
        if (step.kind == TKind::BalanceChanged && step.node == given) {
            int last = i;
            for (int j = i + 1; j < unbalanced; ++j)
                if (question.steps[static_cast<std::size_t>(j)].kind == TKind::BalanceChanged
                    && question.steps[static_cast<std::size_t>(j)].node == given)
                    last = j;
            return Departs(question, question.kind, "in_balance", words, last);
        }
    }
    // The node takes part in a step before the imbalance, but its factor hadn't changed by then:
    // it lies further up, where rebalancing hasn't come yet. A node in none of these steps is off
    // the path.
    for (int i = 0; i < unbalanced; ++i)
        if (question.steps[static_cast<std::size_t>(i)].node == given)
            return Departs(question, question.kind, "too_high", words, unbalanced);
    return Departs(question, question.kind, "off_path", words, unbalanced);
}

TFeedback GradeRotation(const TQuestion& question, TRotationKind kind, char at)
{
    const int unbalanced = Unbalanced(question.steps);
    const TRotationKind right = question.answer.rotation;
    if (at == question.answer.item && kind == right)
        return Right(question);
    TWords words;
    words("{right}", Name(question.answer.item));
    // The node is judged before the kind of rotation, because the words on single, double and
    // mirrored ones speak of the right node and its child.
    if (at != question.answer.item)
        return Departs(question, question.kind, "wrong_node", words, unbalanced);
    // The child on the heavy side, as the tree stands when the node is found out of balance.
    const TTreeStep& out = question.steps[static_cast<std::size_t>(unbalanced)];
    // A positive factor means that the right side is the higher one. The child on that side
    // decides between a single and a double rotation, and the rotation at the node turns towards
    // the other side, so a node heavy on the right turns left.
    const auto* node = question.lesson.frames[static_cast<std::size_t>(FrameOf(static_cast<std::size_t>(unbalanced)))].tree.Find(out.node);
    const auto* child = node == nullptr ? nullptr : out.from > 0 ? node->right : node->left;
    words("{child}", child != nullptr ? Name(child->data) : std::string("its child"))("{heavy}", out.from > 0 ? "right" : "left")(
        "{turn}", out.from > 0 ? "left" : "right");
    if (IsDouble(right) && !IsDouble(kind))
        return Departs(question, question.kind, "single_for_double", words, unbalanced);
    if (!IsDouble(right) && IsDouble(kind))
        return Departs(question, question.kind, "double_for_single", words, unbalanced);
    // Node and number of rotations are right, so just the direction is left to be wrong: left for
    // right, or left-right for right-left.
    return Departs(question, question.kind, "mirrored", words, unbalanced);
}

TFeedback GradeNumber(const TQuestion& question, int given)
{
    if (given == question.answer.number)
        return Right(question);
    TWords words;
    words("{item}", Name(question.item))("{given}", Name(question.about));
    if (question.kind == TQuestionKind::Rank) {
        const int last = FirstStep(question.steps, TKind::Answered);
        // The feedback quotes the last step that added to the rank, or the answering step when
        // nothing was added.
        int ranked = last;
        for (int i = 0; i < last; ++i)
            if (question.steps[static_cast<std::size_t>(i)].kind == TKind::RankAdded)
                ranked = i;
        const int rank = question.answer.number;
        const int items = static_cast<int>(question.text.size());
        // One less than the rank is tested first because the cases can overlap: with 7 items and
        // rank 4, the answer 3 is both 4 - 1 and 7 - 4, and it is taken as counting from zero.
        // With rank 3, 2 is from zero, while 5 and 4 are from the largest, counting the item
        // itself or not.
        if (given == rank - 1)
            return Departs(question, question.kind, "from_zero", words, ranked);
        if (given == items - rank + 1 || given == items - rank)
            return Departs(question, question.kind, "from_largest", words, ranked);
        return Departs(question, question.kind, "wrong_value", words, ranked);
    }
    // A balance factor or a size: the steps that changed it, the last giving the answer.
    const bool balance = question.kind == TQuestionKind::Balance;
    const TKind kind = balance ? TKind::BalanceChanged : TKind::CountChanged;
    // The steps that changed the value in question, in order. The last one gives the right answer,
    // so its sentence is quoted whatever the mistake; the earlier ones hold values that stood for
    // a while.
    std::vector<int> changes;
    for (std::size_t i = 0; i < question.steps.size(); ++i)
        if (question.steps[i].kind == kind && question.steps[i].node == question.about)
            changes.push_back(static_cast<int>(i));
    const int last = changes.empty() ? -1 : changes.back();
    const auto* before = question.lesson.frames.front().tree.Find(question.about);
    const int was = before == nullptr ? 0 : balance ? before->balance : before->count;
    // The more telling mistakes go first. With a factor of 1 before and -1 after, the answer 1 is
    // the old value and also the wrong sign; it is taken as the old value.
    if (given == was)
        return Departs(question, question.kind, "before", words, last);
    for (const int change : changes)
        if (change != last && question.steps[static_cast<std::size_t>(change)].to == given)
            return Departs(question, question.kind, "before_rotation", words, last);
    if (balance && given == -question.answer.number)
        return Departs(question, question.kind, "sign", words, last);
    if (!balance && given == question.answer.number - 1)
        return Departs(question, question.kind, "without_itself", words, last);
    return Departs(question, question.kind, "wrong_value", words, last);
}

TFeedback GradeReplacement(const TQuestion& question, char given)
{
    if (given == question.answer.item)
        return Right(question);
    const bool successor = question.action == TAction::RemoveBySuccessor;
    const int found = FirstStep(question.steps, successor ? TKind::SuccessorFound : TKind::PredecessorFound);
    TWords words;
    // Filled for all three mistakes at once, as Fill passes over keys a row doesn't use. For a
    // predecessor the words say to go right from the left child, for a successor left from the
    // right child.
    words("{item}", Name(question.item))("{other}", successor ? "predecessor" : "successor")(
        "{convention}", successor ? "successor" : "predecessor")("{side}", successor ? "right" : "left")(
        "{extreme}", successor ? "smallest" : "largest")("{across}", successor ? "left" : "right");
    // The other neighbour, as the other removal finds it.
    TRun other = Run(question.text, question.avl, successor ? TAction::Remove : TAction::RemoveBySuccessor, question.item);
    // The other removal is run on the same tree just to learn its neighbour. The kinds of step are
    // swapped against those above, since that run follows the other convention.
    const int other_found = FirstStep(other.steps, successor ? TKind::PredecessorFound : TKind::SuccessorFound);
    if (other_found >= 0 && other.steps[static_cast<std::size_t>(other_found)].other == given)
        return Departs(question, question.kind, "other_neighbour", words, found);
    const auto* node = question.lesson.frames.front().tree.Find(question.item);
    // The child on the side where the replacement is sought. It is the answer itself when it has
    // no link across, but then the answer was right and never got here.
    const auto* child = node == nullptr ? nullptr : successor ? node->right : node->left;
    if (child != nullptr && child->data == given)
        return Departs(question, question.kind, "child", words, found);
    return Departs(question, question.kind, "wrong_node", words, found);
}

TFeedback GradeSelect(const TQuestion& question, char given)
{
    if (given == question.answer.item)
        return Right(question);
    // Compares the recorded search by sizes with the way to the node chosen. If none of its steps
    // leads elsewhere this is -1, and the step shown in the words is then the first one.
    const int step = Departure(question.steps, TKind::SizeCompared, given, nullptr);
    TWords words;
    words("{k}", Smallest(question.k))("{given}", Name(question.steps[static_cast<std::size_t>(std::max(step, 0))].node));
    // The neighbours of the answer in order, as the in-order traversal writes them out.
    const std::vector<char> order = Visits(Run(question.text, question.avl, TAction::InOrder, '\0').steps);
    // The position counts from 0, so the item chosen is the (at + 1)-th. For k = 3, position 3 is
    // the 4th item and position 1 the 2nd: the two that miss by one.
    const auto at = std::find(order.begin(), order.end(), given) - order.begin();
    if (at == question.k || at + 2 == question.k)
        return Departs(question, question.kind, "off_by_one", words, step);
    return Departs(question, question.kind, "wrong_way", words, step);
}

// Takes all moves made so far, not just the newest, and is called again as the list grows. A list
// that is right as far as it goes counts as right but not complete; the first wrong move decides
// the feedback, and those after it aren't looked at.
TFeedback GradeMoves(const TQuestion& question, const std::vector<TResponse::TMove>& moves)
{
    const std::vector<TRealMove> real = RealMoves(question.steps);
    // Compares what the kind of move uses: parent and side for a place, the node for a rotation,
    // nothing more for the end. The other fields may differ without harm.
    const auto same = [](const TResponse::TMove& a, const TResponse::TMove& b) {
        return a.kind == b.kind && (a.kind != TMoveKind::Place || (a.place.parent == b.place.parent && a.place.side == b.place.side))
            && ((a.kind != TMoveKind::RotateLeft && a.kind != TMoveKind::RotateRight) || a.at == b.at);
    };
    TFeedback feedback;
    std::size_t j = 0;
    while (j < moves.size() && j < real.size() && same(moves[j], real[j].move))
        ++j;
    // The frame the tree stands at after `made` right moves: before any, the tree as it was;
    // then the frame of the step just before the next rotation's decision; at the end, the last.
    const auto shown_after = [&](std::size_t made) {
        if (made == 0)
            return 0;
        // No rotation is left to decide, so the tree can be shown in its final state, the balance
        // changes after the last rotation included.
        if (made >= real.size() || real[made].step < 0)
            return static_cast<int>(question.lesson.frames.size()) - 1;
        return DecisionOf(question.steps, real[made].step);
    };
    if (j == moves.size()) {
        feedback.right = true;
        // Complete only with the final "done"; the right place and rotations without it still
        // leave the insertion open.
        feedback.complete = j == real.size();
        feedback.shown = shown_after(j);
        feedback.sentence = feedback.complete ? "Right: " + question.answer_text + "." : "Right.";
        // Quotes the step that the newest move stands for. Before any move and after the end there
        // is none.
        if (j > 0 && real[j - 1].step >= 0) {
            feedback.frame = FrameOf(static_cast<std::size_t>(real[j - 1].step));
            const TLessonFrame& frame = question.lesson.frames[static_cast<std::size_t>(feedback.frame)];
            feedback.line = frame.line;
            if (!feedback.complete)
                feedback.sentence = "Right: " + frame.sentence + ".";
        }
        return feedback;
    }
    const TResponse::TMove& given = moves[j];
    // Moves that go on after "done" have run past the list. They are held against the end once
    // more and so count as a needless rotation.
    const TRealMove expected = j < real.size() ? real[j] : real.back();
    TWords words;
    words("{item}", Name(question.item));
    if (expected.move.kind == TMoveKind::Place) {
        if (given.kind != TMoveKind::Place)
            feedback = Departs(question, question.kind, "place_first", words, expected.step);
        else
            feedback = GradePlace(question, given.place, expected.move.place);
    } else if (expected.move.kind == TMoveKind::Done) {
        feedback = Departs(question, question.kind, "needless_rotation", words, static_cast<int>(question.steps.size()) - 1);
    } else {
        const int told = AnnouncementOf(question.steps, expected.step);
        // The node named is that of the announcement, the one out of balance. When AnnouncementOf
        // returns the rotation itself, it is the node which that rotation is made at.
        words("{right}", Name(question.steps[static_cast<std::size_t>(told)].node));
        feedback = Departs(question, question.kind, given.kind == TMoveKind::Done ? "rotation_missing" : "wrong_rotation", words, told);
    }
    // Set last because Departs and GradePlace each return a feedback of their own, which replaced
    // the one above. The tree shown stays where the right moves have brought it, so the student
    // can go on from there.
    feedback.right = false;
    feedback.complete = false;
    feedback.shown = shown_after(j);
    return feedback;
}

TFeedback GradeStep(const TQuestion& question, int given)
{
    if (given == question.first_wrong)
        return Right(question);
    TFeedback feedback;
    if (given < question.first_wrong && given >= 0 && static_cast<std::size_t>(given) < question.shown.frames.size()) {
        // An earlier frame reads the same in both lessons, so it is quoted from the one the
        // student saw, with its number.
        const TLessonFrame& frame = question.shown.frames[static_cast<std::size_t>(given)];
        feedback.mistake = "too_early";
        feedback.sentence = std::string(MistakeOf(TQuestionKind::Mistake, "too_early").words) + " " + frame.sentence + ".";
        feedback.frame = given;
        feedback.line = frame.line;
        return feedback;
    }
    // Taken from the real lesson, since the one shown is wrong at this step: the feedback sets
    // what the algorithm does beside what the mistake is. Any number that isn't an earlier frame
    // ends up here.
    const TLessonFrame& right = question.lesson.frames[static_cast<std::size_t>(question.first_wrong)];
    TWords words;
    words("{step}", std::to_string(question.first_wrong))("{what}", question.mistake_text);
    feedback.mistake = "too_late";
    feedback.sentence = words.Fill(MistakeOf(TQuestionKind::Mistake, "too_late").words) + " The algorithm: " + right.sentence + ".";
    feedback.frame = question.first_wrong;
    feedback.line = right.line;
    return feedback;
}

TFeedback Graded(const TQuestion& question, const TResponse& response)
{
    const TAnswerForm form = RowOf(question.kind).form;
    // Tested before the kinds, because a grader reads just the fields of its own form, and the
    // others hold defaults that would be graded as if they were an answer.
    if (response.form != form) {
        TFeedback feedback;
        feedback.sentence = std::string("This question is answered with ") + AnswerFormName(form) + ", not with "
            + AnswerFormName(response.form) + ".";
        // An insertion by hand stays open after an answer of the wrong form, since it is made move
        // by move; the other kinds take one answer, and that was it.
        feedback.complete = form != TAnswerForm::Moves;
        return feedback;
    }
    switch (question.kind) {
    case TQuestionKind::Place:
        return GradePlace(question, response.place, question.answer.place);
    case TQuestionKind::Search:
    case TQuestionKind::Traversal:
        return GradeNodes(question, response.items);
    case TQuestionKind::Unbalanced:
        return GradeUnbalanced(question, response.item);
    case TQuestionKind::Rotation:
        return GradeRotation(question, response.rotation, response.item);
    case TQuestionKind::Balance:
    case TQuestionKind::Size:
    case TQuestionKind::Rank:
        return GradeNumber(question, response.number);
    case TQuestionKind::Replacement:
        return GradeReplacement(question, response.item);
    case TQuestionKind::Select:
        return GradeSelect(question, response.item);
    case TQuestionKind::Insert:
        return GradeMoves(question, response.moves);
    case TQuestionKind::Mistake:
        return GradeStep(question, response.number);
    }
    return {};
}

} // namespace

// ---- The public face ----

const TQuestionKindRow& RowOf(TQuestionKind kind)
{
    // A plain index; the static_assert on the table is what makes it right.
    return kQuestionKinds[static_cast<std::size_t>(kind)];
}

std::span<const TQuestionKindRow> QuestionKinds()
{
    // The span refers to the constant table itself, so it stays valid while the program runs.
    return kQuestionKinds;
}

const char* AnswerFormName(TAnswerForm form)
{
    return kFormNames[static_cast<int>(form)];
}

const char* RotationKindName(TRotationKind kind)
{
    return kRotationNames[static_cast<int>(kind)];
}

TOperation TQuestion::Operation() const
{
    // Puts the operation back together for LessonJson and for Inject, which swaps in its own
    // steps. No error is set, as MakeQuestion accepts only runs without one.
    TOperation operation;
    operation.action = action;
    operation.item = item;
    operation.number = k;
    operation.avl = avl;
    operation.steps = steps;
    return operation;
}

// ---- Settings and responses as texts ----

namespace {

// Stricter than a usual conversion: std::from_chars takes no leading space or plus sign, the test
// on end refuses "12x", and a number too large for long long is an error. The value may have been
// written even when this returns false, for instance when it is a number outside the limits.
bool ReadWhole(const std::string& text, long long low, long long high, long long& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && value >= low && value <= high;
}

// Empty parts are kept: "a,,b" gives three and an empty text gives one. Callers that allow several
// spaces or an empty list have to skip them.
std::vector<std::string> Split(const std::string& text, char apart)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(apart, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text as a problem quotes it: UTF-8, and not so long that it buries the sentence.
std::string Quoted(const std::string& text)
{
    const std::string shown = text.size() > 24 ? text.substr(0, 24) + "\xE2\x80\xA6" : text;
    return "\xE2\x80\x9C" + AnsiToUtf8(shown) + "\xE2\x80\x9D";
}

} // namespace

// Never fails as a whole: a word it can't use is reported with what is done instead, and the
// default stays. An empty word means that the default is wanted and isn't reported.
TExerciseSettings ReadExerciseSettings(const TExerciseWords& words, std::vector<TExerciseProblem>& problems)
{
    TExerciseSettings settings;
    if (!words.kinds.empty() && words.kinds != "all") {
        for (const std::string& part : Split(words.kinds, ',')) {
            // The name has to match exactly, since the parts aren't trimmed: in "size, rank" the
            // second part starts with a space and is reported as unknown.
            const auto row = std::find_if(std::begin(kQuestionKinds), std::end(kQuestionKinds),
                [&](const TQuestionKindRow& kind) { return part == kind.name; });
            if (row == std::end(kQuestionKinds)) {
                std::string known;
                for (const TQuestionKindRow& kind : kQuestionKinds)
                    known += (known.empty() ? "" : ", ") + std::string(kind.name);
                problems.push_back({ "No kind of question is called " + Quoted(part) + "; the kinds are " + known,
                    "it is left out" });
            } else if (std::find(settings.kinds.begin(), settings.kinds.end(), row->kind) == settings.kinds.end()) {
                // A kind named twice counts once, and the order given is kept, as it is the order
                // in which the set takes the kinds in turn.
                settings.kinds.push_back(row->kind);
            }
        }
    }
    // Also the way out when none of the names was known, so that a set has at least one kind to
    // draw from.
    if (settings.kinds.empty())
        for (const TQuestionKindRow& kind : kQuestionKinds)
            settings.kinds.push_back(kind.kind);
    if (words.tree == "avl")
        settings.tree = TTreeKind::Avl;
    else if (!words.tree.empty() && words.tree != "bst")
        problems.push_back({ "The kind of tree " + Quoted(words.tree) + " is neither bst nor avl", "binary search trees it is" });
    // Generic in the value, as the settings' numbers don't share one type. The text of what
    // happens instead is made from the settings before the call, while they still hold the default
    // it names.
    const auto whole = [&](const std::string& text, long long low, long long high, const std::string& what,
                           const std::string& instead, auto& value) {
        long long read = 0;
        if (text.empty())
            return;
        if (ReadWhole(text, low, high, read))
            value = static_cast<std::remove_reference_t<decltype(value)>>(read);
        else
            problems.push_back({ what + " " + Quoted(text) + " is not a whole number from " + std::to_string(low) + " to "
                    + std::to_string(high),
                instead });
    };
    whole(words.size, TExerciseSettings::kSmallest, TExerciseSettings::kLargest, "The size",
        "trees of " + std::to_string(settings.size) + " items it is", settings.size);
    whole(words.count, 1, TExerciseSettings::kMostQuestions, "The number of questions",
        std::to_string(settings.count) + " questions it is", settings.count);
    // The upper limit is 2^32 - 1, the largest seed that fits 32 bits.
    whole(words.seed, 0, 4294967295LL, "The seed", "the seed " + std::to_string(settings.seed) + " it is", settings.seed);
    if (words.removal == "successor")
        settings.removal = TRemoval::Successor;
    else if (!words.removal.empty() && words.removal != "predecessor")
        problems.push_back({ "The removal " + Quoted(words.removal) + " is neither predecessor nor successor",
            "the predecessor takes a removed node's place" });
    return settings;
}

// Reads the form that ResponseText writes. The response is cleared first but may be partly filled
// when this returns false, so it counts only when it returns true. Whether the answer suits the
// question isn't asked here; Graded does that.
bool ReadResponse(const std::string& text, TResponse& response, std::string& error)
{
    response = TResponse {};
    const std::size_t space = text.find(' ');
    // Without a space, find gives npos and the whole text is the form, so "moves" alone is read as
    // a form with nothing after it.
    const std::string form = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : text.substr(space + 1);
    // An item is one byte of the text, so the text has to be in the tree's own single-byte
    // encoding, not UTF-8, where a letter beyond ASCII would be two bytes and be refused.
    const auto item_of = [](const std::string& word, char& item) {
        if (word.size() != 1)
            return false;
        item = word[0];
        return true;
    };
    const auto place_of = [&](const std::string& words, TPlace& place) {
        const std::vector<std::string> parts = Split(Trimmed(words), ' ');
        if (parts.size() != 2 || !item_of(parts[0], place.parent) || (parts[1] != "left" && parts[1] != "right"))
            return false;
        place.side = parts[1] == "left" ? Side::Left : Side::Right;
        return true;
    };
    long long number = 0;
    bool read = false;
    if (form == "place") {
        response.form = TAnswerForm::Place;
        read = place_of(rest, response.place);
    } else if (form == "node") {
        response.form = TAnswerForm::Node;
        read = item_of(rest, response.item);
    } else if (form == "nodes") {
        response.form = TAnswerForm::Nodes;
        read = true;
        // Runs of spaces give empty words, which are skipped. No words at all is a valid answer:
        // an empty list, which GradeNodes then grades.
        for (const std::string& word : Split(rest, ' ')) {
            char item = '\0';
            if (word.empty())
                continue;
            if (!item_of(word, item))
                read = false;
            response.items.push_back(item);
        }
    } else if (form == "number" || form == "step") {
        response.form = form == "number" ? TAnswerForm::Number : TAnswerForm::Step;
        // The limits fit an int, so the cast below loses nothing. When the text isn't a number the
        // response is refused in the end, whatever was stored.
        read = ReadWhole(Trimmed(rest), -1000000, 1000000, number);
        response.number = static_cast<int>(number);
    } else if (form == "rotation") {
        response.form = TAnswerForm::Rotation;
        const std::vector<std::string> parts = Split(Trimmed(rest), ' ');
        const auto kind = parts.empty() ? std::end(kRotationNames)
                                        : std::find_if(std::begin(kRotationNames), std::end(kRotationNames),
                                            [&](const char* name) { return parts[0] == name; });
        read = parts.size() == 2 && kind != std::end(kRotationNames) && item_of(parts[1], response.item);
        // The position in the table is the enum's value.
        if (read)
            response.rotation = static_cast<TRotationKind>(kind - std::begin(kRotationNames));
    } else if (form == "moves") {
        response.form = TAnswerForm::Moves;
        read = true;
        for (const std::string& part : Split(rest, ',')) {
            // The spaces around commas don't matter, so "place D left, rotate right F" and the
            // same without the space after the comma read alike.
            const std::string move = Trimmed(part);
            TResponse::TMove made;
            if (move == "done") {
                made.kind = TMoveKind::Done;
            } else if (move.rfind("place ", 0) == 0) {
                made.kind = TMoveKind::Place;
                read = read && place_of(move.substr(6), made.place);
            } else if (move.rfind("rotate left ", 0) == 0 || move.rfind("rotate right ", 0) == 0) {
                // "rotate " is 7 characters, so the one at index 7 is the first of the direction.
                // The item starts behind "rotate left ", 12 characters, or "rotate right ", 13.
                const bool left = move[7] == 'l';
                made.kind = left ? TMoveKind::RotateLeft : TMoveKind::RotateRight;
                read = read && item_of(move.substr(left ? 12 : 13), made.at);
            } else if (!move.empty() || rest.find(',') != std::string::npos) {
                // Unknown words, or an empty part in a list with commas, as after a trailing one.
                // The plain "moves" has no comma and one empty part; it falls to the branch below
                // and gives an empty list, the state before the first move.
                read = false;
            } else {
                continue;
            }
            response.moves.push_back(made);
        }
    } else {
        error = "An answer starts with place, node, nodes, number, rotation, moves or step, not " + Quoted(form) + ".";
        return false;
    }
    if (!read) {
        error = "That is not an answer of the form " + form + ": " + Quoted(text) + ".";
        return false;
    }
    return true;
}

// Writes an answer as ReadResponse reads it, for example "moves place D left, rotate right F,
// done". Items go out as single bytes, so QuestionJson converts the text before it puts it in
// JSON.
std::string ResponseText(const TResponse& response)
{
    const auto place = [](const TPlace& at) { return std::string(1, at.parent) + ' ' + SideWord(at.side); };
    std::string text = AnswerFormName(response.form);
    switch (response.form) {
    case TAnswerForm::Place:
        return text + ' ' + place(response.place);
    case TAnswerForm::Node:
        return text + ' ' + response.item;
    case TAnswerForm::Nodes:
        for (const char item : response.items)
            text += std::string(" ") + item;
        return text;
    case TAnswerForm::Number:
    case TAnswerForm::Step:
        return text + ' ' + std::to_string(response.number);
    case TAnswerForm::Rotation:
        return text + ' ' + RotationKindName(response.rotation) + ' ' + response.item;
    case TAnswerForm::Moves:
        for (std::size_t i = 0; i < response.moves.size(); ++i) {
            const TResponse::TMove& move = response.moves[i];
            text += i == 0 ? " " : ", ";
            switch (move.kind) {
            case TMoveKind::Place:
                text += "place " + place(move.place);
                break;
            case TMoveKind::RotateLeft:
            case TMoveKind::RotateRight:
                text += std::string(move.kind == TMoveKind::RotateLeft ? "rotate left " : "rotate right ") + move.at;
                break;
            case TMoveKind::Done:
                text += "done";
                break;
            }
        }
        return text;
    }
    return text;
}

// The same answer put in words for a reader; this is what feedback repeats as given and what most
// questions keep as their answer's text. It isn't meant to be read back.
std::string ResponseWords(const TResponse& response)
{
    switch (response.form) {
    case TAnswerForm::Place:
        return SideWord(response.place.side) + " of " + Name(response.place.parent);
    case TAnswerForm::Node:
        return Name(response.item);
    case TAnswerForm::Nodes:
        return response.items.empty() ? std::string("none") : ItemsText(response.items);
    case TAnswerForm::Number:
        return Whole(response.number);
    case TAnswerForm::Rotation:
        return std::string(RotationKindName(response.rotation)) + " rotation at " + Name(response.item);
    case TAnswerForm::Moves: {
        // Cuts off the form's word, which leaves " place D left, ..." with its leading space, or
        // nothing when there are no moves; the space is dropped on the next line.
        const std::string words = ResponseText(response).substr(std::string_view("moves").size());
        return words.empty() ? std::string("no move") : words.substr(1);
    }
    case TAnswerForm::Step:
        return "step " + std::to_string(response.number);
    }
    return {};
}

// ---- Sets ----

std::optional<TQuestion> MakeQuestion(const TQuestionSpec& spec)
{
    // The one way to a question, for a set's random draws and for a spec given outright. nullopt
    // means that the operation recorded nothing, ended in an error or gives nothing to ask in this
    // kind. TMaker relies on that to try another item or tree.
    TRun run = Run(spec.text, spec.avl, spec.action, spec.item, spec.k);
    if (run.lesson.frames.empty() || !run.error.empty())
        return std::nullopt;
    TQuestion question;
    question.kind = spec.kind;
    question.text = spec.text;
    question.avl = spec.avl;
    question.action = spec.action;
    question.item = spec.item;
    question.k = spec.k;
    // Moved in before Asked is called, since it derives the answer from them and, for a Mistake,
    // the flawed lesson too.
    question.steps = std::move(run.steps);
    question.lesson = std::move(run.lesson);
    if (!Asked(question, spec))
        return std::nullopt;
    // A mistake's answer says what the mistake is as well.
    if (question.kind != TQuestionKind::Mistake)
        question.answer_text = ResponseWords(question.answer);
    return question;
}

TExerciseSet MakeExerciseSet(const TExerciseSettings& settings)
{
    TExerciseSet set;
    set.settings = settings;
    // Settings may also come from a caller without passing ReadExerciseSettings, so empty kinds
    // and numbers out of range are put right here as well. The set keeps the corrected values, and
    // its JSON tells what was really used.
    if (set.settings.kinds.empty())
        for (const TQuestionKindRow& kind : kQuestionKinds)
            set.settings.kinds.push_back(kind.kind);
    set.settings.size = std::clamp(set.settings.size, TExerciseSettings::kSmallest, TExerciseSettings::kLargest);
    set.settings.count = std::clamp(set.settings.count, 1, TExerciseSettings::kMostQuestions);
    TMaker maker(set.settings);
    set.questions.reserve(static_cast<std::size_t>(set.settings.count));
    // The kinds take turns: with three kinds and seven questions the first comes up three times
    // and the others twice. Questions are numbered from 1. One maker serves the whole set, so each
    // question depends on the draws made for those before it.
    for (int i = 0; i < set.settings.count; ++i)
        set.questions.push_back(maker.Make(set.settings.kinds[static_cast<std::size_t>(i) % set.settings.kinds.size()], i + 1));
    return set;
}

TExerciseSet MakeExerciseSet(const TExerciseWords& words)
{
    std::vector<TExerciseProblem> problems;
    // The problems are collected while the settings are read and moved into the set afterwards, so
    // a caller gets a usable set and the list of words that were set aside.
    TExerciseSet set = MakeExerciseSet(ReadExerciseSettings(words, problems));
    set.problems = std::move(problems);
    return set;
}

TFeedback Grade(const TQuestion& question, const TResponse& response)
{
    // What was given is added here in one place, so right, wrong and misformed answers all carry
    // it.
    TFeedback feedback = Graded(question, response);
    feedback.given = ResponseWords(response);
    return feedback;
}


// ---- As data ----

std::string TreeLayoutJson(const TTreeCopy& tree)
{
    // A drawing tree is built from the copy just to have the positions worked out, and goes away
    // once they are written.
    TVisualBSTree mirror(nullptr);
    mirror.build(tree.Root());
    return PictureLayoutJson(mirror);
}

std::string PictureLayoutJson(const TVisualBSTree& mirror)
{
    std::string nodes;
    std::string places;
    // Items are single bytes while JSON text is UTF-8, so each is converted before it is quoted;
    // the "code" field keeps the byte's own value.
    const auto item = [](char c) { return JsonString(AnsiToUtf8(std::string(1, c))); };
    // Takes itself as its first argument because a lambda has no name to call itself by. It goes
    // in order, left subtree, node, right subtree, so nodes come out sorted by item and the empty
    // places from left to right among them. The parent is handed down for the "parent" and "side"
    // fields and is null at the root.
    const auto visit = [&](const auto& self, const TVisualBSTNode* node, const TVisualBSTNode* parent) -> void {
        if (node == nullptr)
            return;
        self(self, node->left, node);
        const int x = node->centre_x();
        const int y = node->centre_y();
        nodes += (nodes.empty() ? "" : ", ") + std::string("{\"item\": ") + item(node->item->data)
            + ", \"code\": " + std::to_string(static_cast<unsigned char>(node->item->data))
            + ", \"parent\": " + (parent == nullptr ? std::string("null") : item(parent->item->data))
            + ", \"side\": " + (parent == nullptr ? "null" : parent->left == node ? "\"left\"" : "\"right\"")
            + ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y)
            + ", \"size\": " + std::to_string(node->item->count) + ", \"balance\": " + std::to_string(node->item->balance)
            + ", \"name\": " + JsonString("node " + Name(node->item->data) + ", size " + std::to_string(node->item->count)
                + ", balance factor " + (node->item->balance > 0 ? "+" : "") + Whole(node->item->balance)) + '}';
        // An empty place is drawn one level below its node and half a column to its side. A tree
        // of n nodes, n above 0, has n + 1 such places, one for each empty link; an empty tree has
        // none, so both lists are empty.
        const auto place = [&](bool left) {
            places += (places.empty() ? "" : ", ") + std::string("{\"parent\": ") + item(node->item->data)
                + ", \"side\": \"" + (left ? "left" : "right") + "\", \"x\": "
                + std::to_string(x + (left ? -1 : 1) * TVisualBSTNode::kColumnSpacing / 2)
                + ", \"y\": " + std::to_string(y + TVisualBSTNode::kLevelSpacing) + ", \"name\": "
                + JsonString("empty place " + SideWord(left ? Side::Left : Side::Right) + " of " + Name(node->item->data)) + '}';
        };
        if (node->left == nullptr)
            place(true);
        if (node->right == nullptr)
            place(false);
        self(self, node->right, node);
    };
    visit(visit, mirror.get_root(), nullptr);
    return "{\"nodes\": [" + nodes + "], \"places\": [" + places + "]}";
}

std::string QuestionJson(const TQuestion& question)
{
    // The form comes from the kind's row, so it can be told apart from an answer. The tree drawn
    // is frame 0, as the student has to see it before the operation.
    const TQuestionKindRow& row = RowOf(question.kind);
    const auto item = [](char c) { return JsonString(AnsiToUtf8(std::string(1, c))); };
    std::string out = "{\"number\": " + std::to_string(question.number) + ", \"kind\": \"" + row.name
        + "\", \"title\": " + JsonString(row.title) + ", \"form\": \"" + AnswerFormName(row.form) + "\", \"tree_kind\": \""
        + (question.avl ? "avl" : "bst") + "\", \"text\": " + JsonString(AnsiToUtf8(question.text))
        + ", \"prompt\": " + JsonString(question.prompt)
        + ", \"tree\": " + TreeLayoutJson(question.lesson.frames.front().tree);
    // Left out unless a node was singled out, as Balance and Size questions do.
    if (question.about != '\0')
        out += ", \"about\": " + item(question.about);
    // The answer goes out twice, in the form ReadResponse takes and in words, together with the
    // full lesson of the operation: whoever receives this data has the solution with it.
    out += ", \"answer\": " + JsonString(AnsiToUtf8(ResponseText(question.answer)))
        + ", \"answer_text\": " + JsonString(question.answer_text)
        + ", \"operation\": " + LessonJson(question.Operation(), question.lesson, std::string());
    // A Mistake question has two lessons: "operation" holds the right one and "shown" the flawed
    // one, which first differ at the frame "first_wrong".
    if (question.kind == TQuestionKind::Mistake)
        out += ", \"mistake\": " + JsonString(question.mistake) + ", \"mistake_text\": " + JsonString(question.mistake_text)
            + ", \"first_wrong\": " + std::to_string(question.first_wrong)
            + ", \"shown\": " + LessonJson(question.Operation(), question.shown, std::string());
    return out + '}';
}

std::string ExerciseSetJson(const TExerciseSet& set)
{
    const TExerciseSettings& settings = set.settings;
    std::string kinds;
    // Writes the kinds really used, by the names ReadExerciseSettings takes, so that the settings
    // shown can be given again to get the same set.
    for (const TQuestionKind kind : settings.kinds)
        kinds += (kinds.empty() ? "\"" : ", \"") + std::string(RowOf(kind).name) + '"';
    std::string out = "{\"settings\": {\"kinds\": [" + kinds + "], \"tree_kind\": \""
        + (settings.tree == TTreeKind::Avl ? "avl" : "bst") + "\", \"size\": " + std::to_string(settings.size)
        + ", \"count\": " + std::to_string(settings.count) + ", \"seed\": " + std::to_string(settings.seed)
        + ", \"removal\": \"" + (settings.removal == TRemoval::Successor ? "successor" : "predecessor") + "\"}, \"problems\": [";
    for (std::size_t i = 0; i < set.problems.size(); ++i)
        out += (i == 0 ? "" : ", ") + JsonString(set.problems[i].Text());
    out += "], \"questions\": [";
    for (std::size_t i = 0; i < set.questions.size(); ++i)
        out += (i == 0 ? "\n" : ",\n") + QuestionJson(set.questions[i]);
    return out + "\n]}";
}

std::string FeedbackJson(const TFeedback& feedback)
{
    // A negative number stands for none and becomes null: no frame to point at, or no tree to
    // show.
    const auto number = [](int value) { return value < 0 ? std::string("null") : std::to_string(value); };
    return std::string("{\"right\": ") + (feedback.right ? "true" : "false") + ", \"mistake\": "
        + (feedback.mistake.empty() ? std::string("null") : JsonString(feedback.mistake)) + ", \"sentence\": "
        + JsonString(feedback.sentence) + ", \"frame\": " + number(feedback.frame)
        + ", \"line\": " + (feedback.line < 0 ? std::string("null") : std::to_string(feedback.line + 1))
        + ", \"complete\": " + (feedback.complete ? "true" : "false") + ", \"shown\": " + number(feedback.shown)
        + ", \"given\": " + JsonString(feedback.given) + '}';
}
