/*
 * Makes and grades practice questions about one insertion into, or removal from, a search tree.
 * The Draw functions choose an action and a tree. The Ask functions then read the recorded steps
 * and frames, where the first frame holds the tree before the operation and the last the tree
 * after it, and either fill in the prompt, the answer and the key or return false. The Grade
 * functions need that key: they compare the response with the answer, and otherwise use the key to
 * choose the mistake that explains it and the step to point at. Insertion by hand is graded move
 * by move through GradeMoves, which takes the explanation of a wrong move as a function.
 */
#include "ChangeKinds.h"

#include "Grading.h"
#include "SearchKinds.h"

using namespace practice_grading;

namespace {

using TMoveKind = TResponse::TMove::TKind;

std::string From(const TQuestion& question)
{
    return question.action == TAction::Insert ? "the new node" : "the place of the node removed";
}

// The nodes whose balance factor (or size) the operation leaves changed, in the order first
// changed, the removed one aside.
std::string ChangedNodes(const TQuestion& question, bool balance)
{
    std::string changed;
    const TTreeCopy& after = question.lesson.frames.back().tree;
    const TTreeCopy& before = question.lesson.frames.front().tree;
    for (const TTreeStep& step : question.steps) {
        // The items gathered so far double as the set of nodes already accepted, so a node that
        // changes several times is listed once, at its first change.
        if (step.kind != (balance ? TKind::BalanceChanged : TKind::CountChanged) || changed.find(step.node) != std::string::npos)
            continue;
        // The comparison is between the first and last frames, so a node that changed on the way
        // but ended where it began is left out. The node just inserted drops out too, being absent
        // from the first tree. AskValue relies on each node returned being present in both trees.
        const auto* now = after.Find(step.node);
        const auto* then = before.Find(step.node);
        if (now != nullptr && then != nullptr && (balance ? now->balance != then->balance : now->count != then->count))
            changed += step.node;
    }
    return changed;
}

// Where the student decides a rotation: from the node out of balance (or the double rotation's
// announcement) and the balance factors the rotation brings along, up to the rotation itself.
int DecisionOf(const std::vector<TTreeStep>& steps, int rotated)
{
    int at = rotated;
    while (at > 0) {
        const TTreeStep& before = steps[static_cast<std::size_t>(at - 1)];
        // The step before is examined, so the result is the first step of the unbroken run that
        // leads up to the rotation. With OutOfBalance at 5, DoubleRotation at 6 and Rotated at 7,
        // the result is 5; with no such step just before, it is the rotation's own index.
        if (before.kind != TKind::OutOfBalance && before.kind != TKind::DoubleRotation && !BroughtAlong(before))
            break;
        --at;
    }
    return at;
}

// The announcement that tells a rotation: the double rotation it belongs to, or the node out of
// balance that a single one mends.
int AnnouncementOf(const std::vector<TTreeStep>& steps, int rotated)
{
    // Searching backwards makes the nearest announcement win: with OutOfBalance at 5,
    // DoubleRotation at 6 and Rotated at 7, the result is 6, not 5.
    for (int at = rotated - 1; at >= 0; --at) {
        const TKind kind = steps[static_cast<std::size_t>(at)].kind;
        if (kind == TKind::DoubleRotation || kind == TKind::OutOfBalance)
            return at;
        // An earlier rotation ends the search, since an announcement beyond it has already been
        // claimed. If another Rotated follows at 8, it meets the one at 7 and gets its own index,
        // 8.
        if (kind == TKind::Rotated)
            break;
    }
    return rotated;
}

// The moves of the insertion as it was made: the new node's place, each single rotation, the
// end; each with the step that makes it and the frame shown while it is the next to make.
std::vector<TRealMove> RealMoves(const std::vector<TTreeStep>& steps, int last_frame)
{
    std::vector<TRealMove> moves;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TTreeStep& step = steps[i];
        TRealMove real;
        real.step = static_cast<int>(i);
        // Only linking the node and rotating are moves the student makes; steps of other kinds are
        // skipped, but still count in the step index stored with each move.
        if (step.kind == TKind::Linked) {
            real.move.kind = TMoveKind::Place;
            real.move.place = { step.other, step.side() };
        } else if (step.kind == TKind::Rotated) {
            real.move.kind = step.left() ? TMoveKind::RotateLeft : TMoveKind::RotateRight;
            real.move.at = step.node;
            real.shown = DecisionOf(steps, real.step);
            real.told = AnnouncementOf(steps, real.step);
        } else {
            continue;
        }
        moves.push_back(real);
    }
    // The end has no step of its own, so its kind and step keep the defaults of TRealMove. Because
    // it is appended whatever the steps hold, the list is never empty, which GradeMoves needs when
    // it calls back() on it.
    TRealMove done;
    done.shown = last_frame;
    moves.push_back(done);
    return moves;
}

// Compares just the fields that matter for the kind: parent and side for a place, the node for a
// rotation, nothing further for the end.
bool SameMove(const TResponse::TMove& a, const TResponse::TMove& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == TMoveKind::Place)
        return a.place.parent == b.place.parent && a.place.side == b.place.side;
    return a.kind == TMoveKind::Done || a.at == b.at;
}

// A balance factor's or a size's answer: the value before the change, one it took on the way,
// or another.
struct TValueGuess {
    bool before = false;
    bool between = false;
};

// Both flags can be set at once, when a value on the way equals the value before. The graders test
// before first, so that explanation wins.
TValueGuess Guessed(const TQuestion& question, int given)
{
    TValueGuess guess;
    guess.before = given == question.key.before;
    for (const int value : question.key.between)
        guess.between = guess.between || value == given;
    return guess;
}

} // namespace

// ---- Draws ----

std::optional<TQuestion> DrawChange(TDraw& draw, TQuestionKind kind)
{
    TQuestionAsk ask = draw.Ask(kind);
    const bool insertion = draw.Below(2) == 0;
    ask.action = insertion ? TAction::Insert : draw.Removal();
    // AskValue reduces the pick modulo the number of changed nodes, which is not known until the
    // operation has been run.
    ask.pick = static_cast<int>(draw.Below(static_cast<std::size_t>(draw.Size())));
    // An insertion is drawn from Spare and a removal from Tree, so the choice of action has to
    // come before the tree.
    return TDraw::Try(ask, draw.Turned(insertion ? draw.Spare() : draw.Tree()));
}

std::optional<TQuestion> DrawUnbalanced(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::Unbalanced);
}

std::optional<TQuestion> DrawRotation(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::Rotation);
}

std::optional<TQuestion> DrawBalance(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::Balance);
}

std::optional<TQuestion> DrawSize(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::Size);
}

std::optional<TQuestion> DrawReplacement(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Replacement);
    ask.action = draw.Removal();
    return TDraw::Try(ask, draw.Turned(draw.Tree()));
}

std::optional<TQuestion> DrawInsert(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Insert);
    ask.action = TAction::Insert;
    return TDraw::Try(ask, draw.Turned(draw.Spare()));
}

// ---- Unbalanced ----

bool AskUnbalanced(TQuestion& question, const TQuestionAsk&)
{
    // A negative index means that no node was found out of balance, so there is nothing to ask;
    // the test has to come before the index is used on the steps.
    const int unbalanced = Unbalanced(question.steps);
    if (question.tree_kind != TTreeKind::Avl || unbalanced < 0)
        return false;
    question.key.step = unbalanced;
    question.answer.item = question.steps[static_cast<std::size_t>(unbalanced)].node;
    question.prompt = Change(question) + ". Which node is the first found out of balance?";
    return true;
}

TFeedback GradeUnbalanced(const TQuestion& question, const TResponse& response)
{
    const char given = response.item;
    if (given == question.answer.item)
        return Right(question);
    const int unbalanced = question.key.step;
    TWords words;
    words("{given}", Name(given))("{right}", Name(question.answer.item))("{from}", From(question));
    // A node whose balance factor the way up changed, and left within bounds: its last change.
    int changed = -1;
    // Tells apart two wrong answers whose balance factor did not change before the discovery: a
    // node some earlier step names is TooHigh, one that no earlier step names is OffPath.
    bool passed = false;
    for (int i = 0; i < unbalanced; ++i) {
        const TTreeStep& step = question.steps[static_cast<std::size_t>(i)];
        if (step.kind == TKind::BalanceChanged && step.node == given)
            changed = i;
        passed = passed || step.node == given;
    }
    // A changed balance factor is the more telling fact, so it is tested first, and the feedback
    // points at that change instead of at the step that found the imbalance.
    if (changed >= 0)
        return Departs(question, kUnbalancedSaid[TUnbalancedMistake::InBalance], words, changed);
    return Departs(question, kUnbalancedSaid[passed ? TUnbalancedMistake::TooHigh : TUnbalancedMistake::OffPath], words,
        unbalanced);
}

// ---- Rotation ----

bool AskRotation(TQuestion& question, const TQuestionAsk&)
{
    const int unbalanced = Unbalanced(question.steps);
    // Where the way up rebalances twice, no one rotation mends the tree: no such question.
    if (question.tree_kind != TTreeKind::Avl || unbalanced < 0 || Rebalancings(question.steps) != 1)
        return false;
    const TTreeStep& out = question.steps[static_cast<std::size_t>(unbalanced)];
    question.key.step = unbalanced;
    question.answer.item = out.node;
    question.answer.rotation = RotationOf(question.steps, unbalanced);
    // The child on the heavy side, as the tree stands when the node is found out of balance.
    const auto* node = question.lesson.frames[static_cast<std::size_t>(FrameOf(static_cast<std::size_t>(unbalanced)))].tree.Find(out.node);
    // A positive balance factor means the right side is the heavy one. A missing node or child is
    // kept as '\0', for which GradeRotation writes \"its child\".
    const auto* child = node == nullptr ? nullptr : out.from > 0 ? node->right : node->left;
    question.key.child = child != nullptr ? child->data : '\0';
    question.prompt = Change(question) + ". Which rotation mends it, and at which node?";
    return true;
}

TFeedback GradeRotation(const TQuestion& question, const TResponse& response)
{
    const TRotationKind right = question.answer.rotation;
    if (response.item == question.answer.item && response.rotation == right)
        return Right(question);
    const int unbalanced = question.key.step;
    TWords words;
    words("{right}", Name(question.answer.item));
    // The node is judged before the rotation, so a response wrong in both is told only about the
    // node.
    if (response.item != question.answer.item)
        return Departs(question, kRotationSaid[TRotationMistake::WrongNode], words, unbalanced);
    // A right-heavy node, with a factor of 2 for example, gives \"right\" for the heavy side and
    // \"left\" for the turn that mends it.
    const bool right_heavy = question.steps[static_cast<std::size_t>(unbalanced)].from > 0;
    words("{child}", question.key.child != '\0' ? Name(question.key.child) : std::string("its child"))(
        "{heavy}", right_heavy ? "right" : "left")("{turn}", right_heavy ? "left" : "right");
    // With the node right and the rotation wrong, the first two cases cover a single and a double
    // taken for each other. What remains has the right number of turns in the wrong direction.
    const TRotationMistake mistake = IsDouble(right) && !IsDouble(response.rotation) ? TRotationMistake::SingleForDouble
        : !IsDouble(right) && IsDouble(response.rotation)                            ? TRotationMistake::DoubleForSingle
                                                                                     : TRotationMistake::Mirrored;
    return Departs(question, kRotationSaid[mistake], words, unbalanced);
}

// ---- Balance and Size ----

bool AskValue(TQuestion& question, const TQuestionAsk& ask)
{
    // Balance and Size share this function: the question's kind selects which field of the node
    // and which kind of step are read throughout.
    const bool balance = question.kind == TQuestionKind::Balance;
    if (question.action != TAction::Insert && !IsRemoval(question.action))
        return false;
    const std::string changed = ChangedNodes(question, balance);
    // A node asked for by name must be among the changed ones. The empty case has to be refused
    // here, as the modulo below would otherwise divide by zero.
    if (changed.empty() || (ask.about != '\0' && changed.find(ask.about) == std::string::npos))
        return false;
    // With three changed nodes, a pick of 7 gives 7 % 3 = 1, the second of them.
    question.about = ask.about != '\0' ? ask.about : changed[static_cast<std::size_t>(ask.pick) % changed.size()];
    // Neither pointer is tested for null, because ChangedNodes lists only nodes found in both the
    // first and the last tree.
    const auto* after = question.lesson.frames.back().tree.Find(question.about);
    const auto* before = question.lesson.frames.front().tree.Find(question.about);
    question.answer.number = balance ? after->balance : after->count;
    question.key.before = balance ? before->balance : before->count;
    // The values the steps gave it on the way, the last giving the answer.
    const TKind kind = balance ? TKind::BalanceChanged : TKind::CountChanged;
    for (std::size_t i = 0; i < question.steps.size(); ++i)
        if (question.steps[i].kind == kind && question.steps[i].node == question.about) {
            // Each new change pushes the previous one's value, so the last value never enters
            // between. A factor going from 1 to 2 and then to 0 leaves before = 1, between = {2}
            // and the answer 0. This needs key.step to be negative when the loop starts.
            if (question.key.step >= 0)
                question.key.between.push_back(question.steps[static_cast<std::size_t>(question.key.step)].to);
            question.key.step = static_cast<int>(i);
        }
    question.prompt = Change(question) + ". What is " + Name(question.about) + "'s "
        + (balance ? "balance factor" : "subtree size") + " afterwards?";
    return true;
}

TFeedback GradeBalance(const TQuestion& question, const TResponse& response)
{
    const int given = response.number;
    if (given == question.answer.number)
        return Right(question);
    TWords words;
    words("{given}", Name(question.about));
    const TValueGuess guess = Guessed(question, given);
    // The order decides where explanations overlap: with 1 before and -1 as the answer, a response
    // of 1 is reported as Before, not as Sign. An answer of 0 cannot reach the Sign case, since
    // its negation was already accepted as right.
    const TBalanceMistake mistake = guess.before ? TBalanceMistake::Before
        : guess.between                          ? TBalanceMistake::BeforeRotation
        : given == -question.answer.number       ? TBalanceMistake::Sign
                                                 : TBalanceMistake::WrongValue;
    return Departs(question, kBalanceSaid[mistake], words, question.key.step);
}

TFeedback GradeSize(const TQuestion& question, const TResponse& response)
{
    const int given = response.number;
    if (given == question.answer.number)
        return Right(question);
    TWords words;
    words("{given}", Name(question.about));
    const TValueGuess guess = Guessed(question, given);
    // Before is tested ahead of WithoutItself because an insertion often makes them the same
    // number: for a size going from 4 to 5, a response of 4 is the old size. For one going from 6
    // to 5, the same response means the node left itself out.
    const TSizeMistake mistake = guess.before ? TSizeMistake::Before
        : guess.between                       ? TSizeMistake::BeforeRotation
        : given == question.answer.number - 1 ? TSizeMistake::WithoutItself
                                              : TSizeMistake::WrongValue;
    return Departs(question, kSizeSaid[mistake], words, question.key.step);
}

// ---- Replacement ----

bool AskReplacement(TQuestion& question, const TQuestionAsk&)
{
    const bool successor = question.action == TAction::RemoveBySuccessor;
    // Remove takes the predecessor and RemoveBySuccessor the successor, so the action decides
    // which step to look for. Without that step no item was moved into the node's place, and the
    // question is refused.
    const int found = FirstStep(question.steps, successor ? TKind::SuccessorFound : TKind::PredecessorFound);
    if (!IsRemoval(question.action) || found < 0)
        return false;
    question.answer.item = question.steps[static_cast<std::size_t>(found)].other;
    question.key.step = found;
    // The other neighbour, as the other removal finds it.
    const TRun other = Run(question.text, question.tree_kind,
        { successor ? TAction::Remove : TAction::RemoveBySuccessor, question.item, 0 }, false);
    const int other_found = FirstStep(other.steps, successor ? TKind::PredecessorFound : TKind::SuccessorFound);
    // Kept as '\0' when the other removal finds no neighbour, which GradeReplacement checks before
    // comparing.
    question.key.other = other_found >= 0 ? other.steps[static_cast<std::size_t>(other_found)].other : '\0';
    const auto* node = question.lesson.frames.front().tree.Find(question.item);
    // The child on the side where the search for the neighbour begins. It may itself be the
    // answer; GradeReplacement accepts the right item before it looks at the child.
    const auto* child = node == nullptr ? nullptr : successor ? node->right : node->left;
    question.key.child = child != nullptr ? child->data : '\0';
    question.prompt = Change(question) + ", a node with two children taking its " + (successor ? "successor" : "predecessor")
        + "'s item. Which item takes " + Name(question.item) + "'s place?";
    return true;
}

TFeedback GradeReplacement(const TQuestion& question, const TResponse& response)
{
    const char given = response.item;
    if (given == question.answer.item)
        return Right(question);
    const bool successor = question.action == TAction::RemoveBySuccessor;
    TWords words;
    // These words describe the search: the successor is the smallest item of the right subtree,
    // reached by going left, and the predecessor is its mirror image.
    words("{item}", Name(question.item))("{other}", successor ? "predecessor" : "successor")(
        "{convention}", successor ? "successor" : "predecessor")("{side}", successor ? "right" : "left")(
        "{extreme}", successor ? "smallest" : "largest")("{across}", successor ? "left" : "right");
    // The tests against '\0' keep a response without an item from matching a neighbour or child
    // that does not exist.
    const TReplacementMistake mistake = question.key.other != '\0' && given == question.key.other
        ? TReplacementMistake::OtherNeighbour
        : question.key.child != '\0' && given == question.key.child ? TReplacementMistake::Child
                                                                    : TReplacementMistake::WrongNode;
    return Departs(question, kReplacementSaid[mistake], words, question.key.step);
}

// ---- An insertion by hand ----

bool AskInsert(TQuestion& question, const TQuestionAsk&)
{
    // Insertions that never leave a node out of balance are refused, so the exercise calls for
    // rebalancing and not just for a place.
    if (question.tree_kind != TTreeKind::Avl || question.action != TAction::Insert || Unbalanced(question.steps) < 0)
        return false;
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    question.key.moves = RealMoves(question.steps, static_cast<int>(question.lesson.frames.size()) - 1);
    // The answer holds the bare moves, while the key keeps the step, frame and announcement that
    // grading needs for each.
    for (const TRealMove& move : question.key.moves)
        question.answer.moves.push_back(move.move);
    question.prompt = "Insert " + Name(question.item) + " into this AVL tree yourself: choose its place, then make "
        + "each rotation that rebalancing needs, then say you are done.";
    return true;
}

namespace {

// Chooses the explanation by the move that was due, and only then by the one given.
TFeedback WrongAvlMove(const TQuestion& question, const TResponse::TMove& given, const TRealMove& expected)
{
    TWords words;
    words("{item}", Name(question.item));
    if (expected.move.kind == TMoveKind::Place)
        return given.kind != TMoveKind::Place ? Departs(question, kInsertSaid[TInsertMistake::PlaceFirst], words, expected.step)
                                              : GradePlaceAt(question, given.place, expected.move.place);
    // Whatever is given once the end is due counts as a needless rotation, including moves after
    // the end, for which GradeMoves passes the last real move.
    if (expected.move.kind == TMoveKind::Done)
        return Departs(question, kInsertSaid[TInsertMistake::NeedlessRotation], words, static_cast<int>(question.steps.size()) - 1);
    // Names the node of the announcing step, which for the second turn of a double rotation is the
    // rotation itself, as AnnouncementOf returns it.
    words("{right}", Name(question.steps[static_cast<std::size_t>(expected.told)].node));
    return Departs(question,
        kInsertSaid[given.kind == TMoveKind::Done ? TInsertMistake::RotationMissing : TInsertMistake::WrongRotation], words,
        expected.told);
}

} // namespace

TFeedback GradeInsert(const TQuestion& question, const TResponse& response)
{
    return GradeMoves(question, response, WrongAvlMove);
}

// Accepts a partial list of moves, so it can be called after each one. The key's moves must not be
// empty.
TFeedback GradeMoves(const TQuestion& question, const TResponse& response, TWrongMove wrong)
{
    const std::vector<TResponse::TMove>& moves = response.moves;
    const std::vector<TRealMove>& real = question.key.moves;
    // Counts the leading moves that agree with the real ones; grading stops at the first that
    // differs, and later moves are not looked at.
    std::size_t j = 0;
    while (j < moves.size() && j < real.size() && SameMove(moves[j], real[j].move))
        ++j;
    // The tree shown after the right moves made: where the next decision is to be taken.
    const int shown = j < real.size() ? real[j].shown : real.back().shown;
    TFeedback feedback;
    // Every move given was right, though more may be due. If the real moves are place, rotate and
    // done, a response with just the place gives j = 1: right, not complete, and showing the frame
    // for the rotation. An empty response is also right and incomplete.
    if (j == moves.size()) {
        feedback.right = true;
        feedback.complete = j == real.size();
        feedback.sentence = feedback.complete ? "Right: " + question.answer_text + "." : "Right.";
        // Points at the frame of the last move made. The test on j covers the empty response, and
        // the test on step covers the end, which has no step to show.
        if (j > 0 && real[j - 1].step >= 0) {
            feedback.frame = FrameOf(static_cast<std::size_t>(real[j - 1].step));
            const TLessonFrame& frame = question.lesson.frames[static_cast<std::size_t>(feedback.frame)];
            feedback.line = frame.line;
            if (!feedback.complete)
                feedback.sentence = "Right: " + frame.sentence + ".";
        }
        feedback.shown = shown;
        return feedback;
    }
    feedback = wrong(question, moves[j], j < real.size() ? real[j] : real.back());
    // Set after the call, so the verdict and the frame shown do not depend on what the supplied
    // function returns. The frame is the one for the move still due, from which the student can
    // try again.
    feedback.right = false;
    feedback.complete = false;
    feedback.shown = shown;
    return feedback;
}
