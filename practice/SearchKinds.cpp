/*
 * Makes and grades the questions whose answers are read off the steps of a search or a walk. For
 * each kind, Draw picks an action with its item or k, Ask takes a question that already holds the
 * operation's steps and fills in answer, key and prompt, and Grade compares a response with them.
 * Ask puts into the key what a grader will need beyond the answer, such as the tree's shape or the
 * other orders, so grading runs no tree. A grader returns Right, or picks one row of its mistakes
 * and gives Departs the row, the words for its placeholders and the step to show.
 */
#include "SearchKinds.h"

#include <algorithm>
#include <iterator>

#include "Grading.h"

using namespace practice_grading;

namespace {

// This table, the two after it and kOrderActions share one index from 0 to 3, which is also the
// index into the key's orders. A change of order must be made in all four.
const char* const kOrderNames[] = { "pre-order", "in-order", "post-order", "level-order" };
// "a pre-order traversal", "an in-order traversal".
const char* const kOrderArticles[] = { "a", "an", "a", "a" };
// Each completes the sentence "{order} {rule}." of the other_order feedback, so it starts with a
// verb and has no full stop.
const char* const kOrderRules[] = {
    "visits a node before its subtrees",
    "visits a node between its left and its right subtree",
    "visits a node after its subtrees",
    "visits the nodes level by level, each from left to right",
};

// The traversals' rows, in the order of the names above.
constexpr TAction kOrderActions[] = { TAction::PreOrder, TAction::InOrder, TAction::PostOrder, TAction::LevelOrder };

// The action's index, or 4 when it is no traversal, since find then returns the end of the table.
// Callers that may meet another action must test for that.
int OrderOf(TAction action)
{
    return static_cast<int>(std::find(std::begin(kOrderActions), std::end(kOrderActions), action) - std::begin(kOrderActions));
}

// The order must be from 0 to 3; nothing is checked here.
TAction OrderAction(int order)
{
    return kOrderActions[order];
}

// The steps of that kind, by their places among the steps.
std::vector<int> StepsOf(const std::vector<TTreeStep>& steps, TKind kind)
{
    // The places come out in rising order, so entry i belongs to the i-th item of an answer
    // collected from the same kind of step. The graders below index by that.
    std::vector<int> found;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == kind)
            found.push_back(static_cast<int>(i));
    return found;
}

} // namespace

// ---- Place ----

std::optional<TQuestion> DrawPlace(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Place);
    ask.action = TAction::Insert;
    // A spare item is not in the tree, so its insertion has a new place to ask about. It is the
    // one candidate, and when it gives no question there is none.
    return TDraw::Try(ask, std::string(1, draw.AnyOf(draw.Spare())));
}

// The answer comes from the insertion's own Linked step: the node it hangs the item on, and the
// side.
bool AskPlace(TQuestion& question, const TQuestionAsk&)
{
    const int linked = FirstStep(question.steps, TKind::Linked);
    // An item linked as the root has no parent to name, so the insertion into an empty tree gives
    // no question.
    if (question.action != TAction::Insert || linked < 0 || question.steps[static_cast<std::size_t>(linked)].as_root())
        return false;
    const TTreeStep& link = question.steps[static_cast<std::size_t>(linked)];
    question.answer.place = { link.other, link.side() };
    // The shape is that of the lesson's first frame, so that places are judged on the tree as the
    // lesson opens and not as the insertion leaves it.
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    question.prompt = "Where does " + Name(question.item) + " go when it is inserted into this " + KindWord(question.tree_kind)
        + "? Choose the empty place.";
    return true;
}

// Tells three mistakes apart: a place that is taken, the wrong side of a node, and a wrong turn at
// a node on the way. The right place is a parameter because the first move of an insertion by hand
// is graded here too.
TFeedback GradePlaceAt(const TQuestion& question, const TPlace& place, const TPlace& right)
{
    const TNodeLink* parent = LinkOf(question.key.shape, place.parent);
    TWords words;
    words("{item}", Name(question.item));
    // The test for null must come first, as the rest reads the parent's links. A taken place is an
    // error of its own, whatever the search does, so it has no step to show.
    if (parent == nullptr || (place.side == steps::Side::Left ? parent->left : parent->right)) {
        words("{given}", Name(place.parent));
        return Departs(question, kPlaceSaid[TPlaceMistake::Occupied], words, -1);
    }
    if (place.parent == right.parent && place.side == right.side)
        return Right(question);
    // The side is passed as well as the parent, so that a right parent with the wrong side still
    // counts as a departure.
    const int step = Departure(question.steps, TKind::Compared, question.key.shape, place.parent, &place.side);
    // Without a step the given parent itself is blamed. Say E belongs left of F: an answer right
    // of F is blamed on F, the node given, and is wrong_side; if the step found is at another node
    // D, it is wrong_way at D.
    const char departs_at = step >= 0 ? question.steps[static_cast<std::size_t>(step)].node : place.parent;
    words("{given}", Name(departs_at));
    return Departs(question, kPlaceSaid[departs_at == place.parent ? TPlaceMistake::WrongSide : TPlaceMistake::WrongWay],
        words, step);
}

// The place in the answer is the one AskPlace read from the Linked step.
TFeedback GradePlace(const TQuestion& question, const TResponse& response)
{
    return GradePlaceAt(question, response.place, question.answer.place);
}

// ---- Search ----

std::optional<TQuestion> DrawSearch(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Search);
    ask.action = TAction::Find;
    // Found or not, as often as each other.
    const bool found = draw.Below(2) == 0;
    return TDraw::Try(ask, std::string(1, draw.AnyOf(found ? draw.Tree() : draw.Spare())));
}

// The answer is the node of each comparison, in the order made. A search that compares nothing, as
// in an empty tree, gives no question, and GradeSearch counts on that when it reads the first
// item.
bool AskSearch(TQuestion& question, const TQuestionAsk&)
{
    if (question.action != TAction::Find)
        return false;
    for (const TTreeStep& step : question.steps)
        if (step.kind == TKind::Compared)
            question.answer.items.push_back(step.node);
    question.prompt = "Search this " + KindWord(question.tree_kind) + " for " + Name(question.item)
        + ". Choose the nodes the search compares " + Name(question.item) + " with, in order.";
    return !question.answer.items.empty();
}

// The mistake follows from how many items agree before the first difference. Take D F E as right:
// B is not_at_root, D F is stopped_early, D F E G is too_far, and D B is wrong_way at D, the last
// node that agreed.
TFeedback GradeSearch(const TQuestion& question, const TResponse& response)
{
    const std::vector<char>& given = response.items;
    const std::vector<char>& right = question.answer.items;
    if (given == right)
        return Right(question);
    const std::vector<int> compared = StepsOf(question.steps, TKind::Compared);
    const std::size_t i = Agreeing(given, right);
    TWords words;
    words("{item}", Name(question.item));
    // This has to be the first test: it also takes the empty answer, which has no last node, and
    // it keeps i - 1 below from falling under zero.
    if (i == 0) {
        words("{right}", Name(right[0]));
        return Departs(question, kSearchSaid[TSearchMistake::NotAtRoot], words, compared[0]);
    }
    if (i == given.size()) {
        // The comparison at the last node given, which sends the search on.
        words("{given}", Name(given.back()));
        return Departs(question, kSearchSaid[TSearchMistake::StoppedEarly], words, compared[i - 1]);
    }
    if (i == right.size()) {
        words("{given}", Name(right.back()));
        // All the comparisons were given and more, so the step shown is the last of the whole
        // search, where it ends.
        return Departs(question, kSearchSaid[TSearchMistake::TooFar], words, static_cast<int>(question.steps.size()) - 1);
    }
    words("{given}", Name(right[i - 1]));
    return Departs(question, kSearchSaid[TSearchMistake::WrongWay], words, compared[i - 1]);
}

// ---- Traversal ----

std::optional<TQuestion> DrawTraversal(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Traversal);
    ask.action = OrderAction(static_cast<int>(draw.Below(4)));
    // A traversal needs no item, but Try goes through candidates, so it gets one null character to
    // try once.
    return TDraw::Try(ask, std::string(1, '\0'));
}

// Besides the right sequence, this runs the other three traversals on the same tree and keeps all
// four in the key, by order.
bool AskTraversal(TQuestion& question, const TQuestionAsk&)
{
    const int order = OrderOf(question.action);
    if (order < 0 || order > 3)
        return false;
    question.answer.items = Visits(question.steps);
    // The other orders, as the tree's own traversals write them, for an answer in one of them.
    std::vector<TRequest> others;
    for (int other = 0; other < 4; ++other)
        if (other != order)
            others.push_back({ OrderAction(other), '\0', 0 });
    // The runs are matched with the requests by place, so the request tells which slot of the key
    // each one fills.
    const std::vector<TRun> runs = RunEach(question.text, question.tree_kind, others);
    for (std::size_t run = 0; run < runs.size(); ++run)
        question.key.orders[static_cast<std::size_t>(OrderOf(others[run].action))] = Visits(runs[run].steps);
    question.key.orders[static_cast<std::size_t>(order)] = question.answer.items;
    question.prompt = std::string("Choose the nodes of this ") + KindWord(question.tree_kind) + " in the order "
        + kOrderArticles[order] + " " + kOrderNames[order] + " traversal writes them out.";
    return true;
}

// An answer in another order is looked for before the first difference is judged, since it would
// otherwise be called a wrong item.
TFeedback GradeTraversal(const TQuestion& question, const TResponse& response)
{
    const std::vector<char>& given = response.items;
    const std::vector<char>& right = question.answer.items;
    if (given == right)
        return Right(question);
    const std::vector<int> visited = StepsOf(question.steps, TKind::Visited);
    const std::size_t i = Agreeing(given, right);
    const int order = OrderOf(question.action);
    TWords words;
    // Small trees can give two orders the same sequence. The right answer has already returned, so
    // a match here is a real mistake; if two other orders match, the first in the table is named.
    // Both sequences list the same nodes and differ somewhere, so i is a valid place.
    for (int other = 0; other < 4; ++other)
        if (other != order && given == question.key.orders[static_cast<std::size_t>(other)]) {
            words("{given_order}", kOrderNames[other])("{order}", kOrderNames[order])("{rule}", kOrderRules[order]);
            return Departs(question, kTraversalSaid[TTraversalMistake::OtherOrder], words, visited[i]);
        }
    // The answer is right as far as it goes, and the step is the next visit, which it lacks. An
    // empty answer has no last item, hence "the start".
    if (i == given.size()) {
        words("{given}", given.empty() ? std::string("the start") : Name(given.back()));
        return Departs(question, kTraversalSaid[TTraversalMistake::TooShort], words, visited[i]);
    }
    if (i == right.size()) {
        words("{right}", Name(right.back()));
        return Departs(question, kTraversalSaid[TTraversalMistake::TooLong], words, visited.back());
    }
    // Places are counted from 1 for the reader: with A B C right and A C B given, i is 1 and the
    // feedback says that the 2nd item is B, not C.
    words("{place}", Ordinal(static_cast<int>(i) + 1))("{right}", Name(right[i]))("{given}", Name(given[i]));
    return Departs(question, kTraversalSaid[TTraversalMistake::WrongItem], words, visited[i]);
}

// ---- Select ----

std::optional<TQuestion> DrawSelect(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Select);
    ask.action = TAction::Select;
    // Below gives a number under the tree's size, so k runs from 1 to the size.
    ask.k = 1 + static_cast<int>(draw.Below(draw.Tree().size()));
    return TDraw::Try(ask, std::string(1, '\0'));
}

bool AskSelect(TQuestion& question, const TQuestionAsk&)
{
    // The operation must have answered with an item; an answer of another kind leaves nothing to
    // choose.
    if (question.action != TAction::Select || question.lesson.answer.kind != TAnswer::TKind::Item)
        return false;
    question.answer.item = question.lesson.answer.item;
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    // The answer's neighbours in order, as the tree's in-order traversal writes them out.
    const std::vector<char> order = Visits(Run(question.text, question.tree_kind, { TAction::InOrder, '\0', 0 }, false).steps);
    // The neighbours show an answer that is off by one. Ranks count from 1 and the list from 0:
    // with items A to G and k = 3, the ranks 2 and 4 give B and D. At either end of the order one
    // rank falls outside and is left out.
    for (const int rank : { question.k - 1, question.k + 1 })
        if (rank >= 1 && rank <= static_cast<int>(order.size()))
            question.key.near.push_back(order[static_cast<std::size_t>(rank - 1)]);
    question.prompt = "Which item of this " + KindWord(question.tree_kind) + " is the " + Smallest(question.k) + "? Choose its node.";
    return true;
}

TFeedback GradeSelect(const TQuestion& question, const TResponse& response)
{
    const char given = response.item;
    if (given == question.answer.item)
        return Right(question);
    // Select turns by subtree sizes, so the departure is sought among the SizeCompared steps. The
    // answer is a node and not a place below it, so there is no side to pass.
    const int step = Departure(question.steps, TKind::SizeCompared, question.key.shape, given, nullptr);
    TWords words;
    // When no step is found the first one lends its node to the words, as -1 must not be an index;
    // Departs still gets the -1.
    words("{k}", Smallest(question.k))("{given}", Name(question.steps[static_cast<std::size_t>(std::max(step, 0))].node));
    // A neighbour in order is off_by_one wherever it lies in the tree, even if the search for it
    // also turned the wrong way.
    const bool beside = std::find(question.key.near.begin(), question.key.near.end(), given) != question.key.near.end();
    return Departs(question, kSelectSaid[beside ? TSelectMistake::OffByOne : TSelectMistake::WrongWay], words, step);
}

// ---- Rank ----

std::optional<TQuestion> DrawRank(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Rank);
    ask.action = TAction::Rank;
    // The item comes from the tree itself, so it has a rank to ask for.
    return TDraw::Try(ask, std::string(1, draw.AnyOf(draw.Tree())));
}

bool AskRank(TQuestion& question, const TQuestionAsk&)
{
    if (question.action != TAction::Rank || question.lesson.answer.kind != TAnswer::TKind::Number)
        return false;
    question.answer.number = question.lesson.answer.number;
    // The rank's last addition, or its answer when nothing was added.
    const int answered = FirstStep(question.steps, TKind::Answered);
    // Starts at the answering step and moves to the last RankAdded before it, so the feedback
    // shows the sum being completed. The smallest item may have no addition at all, and then the
    // answering step stays.
    question.key.step = answered;
    for (int i = 0; i < answered; ++i)
        if (question.steps[static_cast<std::size_t>(i)].kind == TKind::RankAdded)
            question.key.step = i;
    question.prompt = "What is the rank of " + Name(question.item) + " in this " + KindWord(question.tree_kind)
        + ", counting from 1 for the smallest item?";
    return true;
}

// Recognises two ways of miscounting by their values. With 7 items and rank 3, 2 is from_zero, and
// 5 or 4 is from_largest: the place from the top, or the number of larger items.
TFeedback GradeRank(const TQuestion& question, const TResponse& response)
{
    const int given = response.number;
    const int rank = question.answer.number;
    if (given == rank)
        return Right(question);
    // Each character of the question's text counts as one item.
    const int items = static_cast<int>(question.text.size());
    TWords words;
    words("{item}", Name(question.item));
    // The values can coincide, and the first test wins: with 7 items and rank 4, 3 is both one too
    // few and the number of larger items, and is called from_zero.
    const TRankMistake mistake = given == rank - 1                                ? TRankMistake::FromZero
                                 : given == items - rank + 1 || given == items - rank ? TRankMistake::FromLargest
                                                                                      : TRankMistake::WrongValue;
    return Departs(question, kRankSaid[mistake], words, question.key.step);
}
