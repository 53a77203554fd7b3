#include "Mistakes.h"

#include <algorithm>
#include <iterator>

#include "AVLTree.h"
#include "FixUpMistakes.h"
#include "Grading.h"
#include "TreeStepLog.h"

using namespace practice_grading;

namespace {

using steps::Line;

// The AVL tree as a lesson's frame holds it, made to take the one wrong turn with the tree's
// own rotations, so that every step it reports is one the algorithm makes.
class TMistakenTree : public AVLTree<char> {
public:
    explicit TMistakenTree(const TTreeCopy& tree) { assign(tree.Root()); }

    // The single rotation rebalancing makes, at the node holding the item, turning left or
    // right, with the balance factors brought along or without. False, and nothing done, when
    // the node or the child that would come up is missing.
    bool Rotate(char item, bool left, bool balances, steps::Line chosen)
    {
        BinTreeNode** link = LinkTo(item);
        if (*link == nullptr || (left ? (*link)->right : (*link)->left) == nullptr)
            return false;
        with_watch([&](auto watch) {
            if (balances && left)
                avl_rotate_left(link, watch, chosen);
            else if (balances)
                avl_rotate_right(link, watch, chosen);
            else if (left)
                rotate_left(link, watch, { steps::Line::RotateLinks, steps::Line::RotateRecount });
            else
                rotate_right(link, watch, { steps::Line::RotateLinks, steps::Line::RotateRecount });
        });
        return true;
    }

    // The item of the node's parent; none for the root or an absent item.
    char ParentOf(char item)
    {
        BinTreeNode** link = LinkTo(item);
        if (*link == nullptr || link == root_link())
            return '\0';
        BinTreeNode* parent = get_root();
        while (parent->left != *link && parent->right != *link)
            parent = item < parent->data ? parent->left : parent->right;
        return parent->data;
    }

    // The child that rebalancing turns first in a double rotation: on the heavy side.
    char ChildOf(char item, bool right)
    {
        const BinTreeNode* node = *LinkTo(item);
        const BinTreeNode* child = node == nullptr ? nullptr : right ? node->right : node->left;
        return child == nullptr ? '\0' : child->data;
    }

private:
    // The search the tree's own algorithms make, comparing as they compare.
    BinTreeNode** LinkTo(char item)
    {
        BinTreeNode** link = root_link();
        while (*link != nullptr && !((*link)->data == item))
            link = item < (*link)->data ? &(*link)->left : &(*link)->right;
        return link;
    }
};

// The steps of the real operation up to its decision, then those the mistaken tree reports as
// it takes the wrong turn from the tree at that decision: none when the mistake cannot be made.
std::vector<TTreeStep> Mistaken(const TQuestion& question, TMistakeKind mistake, TWords& words)
{
    const std::vector<TTreeStep>& steps = question.steps;
    const auto unbalanced = static_cast<std::size_t>(Unbalanced(steps));
    const TTreeStep& out = steps[unbalanced];
    const bool twice = out.remedy() == steps::Remedy::Double;
    const bool right_heavy = out.from > 0;
    const Line chosen = right_heavy ? Line::RebalanceLeft : Line::RebalanceRight;
    // The decision: the node found out of balance, and a double rotation's announcement.
    const std::size_t decided = unbalanced + (twice && mistake == TMistakeKind::StaleBalances ? 1 : 0);
    std::vector<TTreeStep> played(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(decided) + 1);
    TMistakenTree tree(question.lesson.frames[static_cast<std::size_t>(FrameOf(decided))].tree);
    std::vector<TTreeStep> made;
    bool done = false;
    {
        TreeStepLog<char> log(made);
        tree.set_step_log(&log);
        switch (mistake) {
        case TMistakeKind::WrongNode: {
            const char parent = tree.ParentOf(out.node);
            words("{given}", Name(parent));
            done = !twice && parent != '\0' && tree.Rotate(parent, right_heavy, true, chosen);
            break;
        }
        case TMistakeKind::StaleBalances:
            if (twice)
                done = tree.Rotate(tree.ChildOf(out.node, right_heavy), !right_heavy, false, chosen);
            done = (done || !twice) && tree.Rotate(out.node, right_heavy, false, chosen);
            break;
        case TMistakeKind::SingleForDouble:
            // The node out of balance rotated once, as if its child leaned its way.
            played.back().how = static_cast<unsigned char>(steps::Remedy::Single);
            done = twice && tree.Rotate(out.node, right_heavy, true, chosen);
            break;
        default:
            break;
        }
        tree.set_step_log(nullptr);
        log.finish();
        done = done && !log.failed();
    }
    if (!done)
        return {};
    played.insert(played.end(), made.begin(), made.end());
    return played;
}

int FirstDifference(const TLesson& real, const TLesson& shown)
{
    const std::size_t common = std::min(real.frames.size(), shown.frames.size());
    for (std::size_t i = 0; i < common; ++i)
        if (real.frames[i].sentence != shown.frames[i].sentence)
            return static_cast<int>(i);
    return real.frames.size() == shown.frames.size() ? -1 : static_cast<int>(common);
}

// The lesson played with the mistake: false when the operation has nothing it could be made in.
bool Play(TQuestion& question, TMistakeKind mistake, TWords& words)
{
    if (mistake == TMistakeKind::OtherReplacement) {
        const bool successor = question.action == TAction::RemoveBySuccessor;
        if (!IsRemoval(question.action)
            || FirstStep(question.steps, successor ? TKind::SuccessorFound : TKind::PredecessorFound) < 0)
            return false;
        // The other removal, as the tree makes it.
        question.shown = Run(question.text, question.tree_kind,
            { successor ? TAction::Remove : TAction::RemoveBySuccessor, question.item, 0 }).lesson;
        words("{other}", successor ? "predecessor" : "successor")("{convention}", successor ? "successor" : "predecessor");
        return true;
    }
    // The rotations' mistakes, in an insertion: the one rebalancing is its end.
    if (question.tree_kind != TTreeKind::Avl || question.action != TAction::Insert || Unbalanced(question.steps) < 0)
        return false;
    words("{right}", Name(question.steps[static_cast<std::size_t>(Unbalanced(question.steps))].node));
    const std::vector<TTreeStep> played = Mistaken(question, mistake, words);
    if (played.empty())
        return false;
    question.shown = PlayedLesson(question, played);
    return question.shown.faithful;
}

} // namespace

TLesson PlayedLesson(const TQuestion& question, const std::vector<TTreeStep>& steps)
{
    TOperation shown = question.Operation();
    shown.steps = steps;
    return Explain(shown, { true, question.tree_kind, question.lesson.frames.front().tree }, true);
}

bool AskFirstWrong(TQuestion& question, const TMistakeRow& mistake, const TWords& words)
{
    question.first_wrong = FirstDifference(question.lesson, question.shown);
    if (question.first_wrong < 1 || !question.shown.faithful)
        return false;
    question.mistake = mistake.name;
    question.shown.title = question.lesson.title;
    question.answer.number = question.first_wrong;
    question.mistake_text = words.Fill(mistake.words);
    // A lesson that stops too soon is stopped at its end, after its last step.
    const bool stops = static_cast<std::size_t>(question.first_wrong) == question.shown.frames.size();
    question.answer_text = (stops ? "its end, after step " + std::to_string(question.first_wrong - 1)
                                  : "step " + std::to_string(question.first_wrong))
        + ": " + question.mistake_text;
    question.prompt = "This lesson of \xE2\x80\x9C" + question.lesson.title
        + "\xE2\x80\x9D has one mistake in it. Stop it at the first wrong step, or at its end if it stops too soon.";
    return true;
}

namespace {

std::optional<TQuestion> DrawRotationOrReplacement(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Mistake);
    ask.mistake = draw.Mistake();
    if (ask.mistake == TMistakeKind::OtherReplacement) {
        ask.action = draw.Removal();
        return TDraw::Try(ask, draw.Turned(draw.Tree()));
    }
    ask.tree_kind = TTreeKind::Avl;
    ask.action = TAction::Insert;
    return TDraw::Try(ask, draw.Turned(draw.Spare()));
}

bool AskRotationOrReplacement(TQuestion& question, const TQuestionAsk& ask)
{
    TWords words;
    if (ask.mistake == TMistakeKind::Count || !Play(question, ask.mistake, words))
        return false;
    return AskFirstWrong(question, kPlayedSaid[ask.mistake], words);
}

// How a lesson with a mistake is drawn and asked on each kind of tree a set can be of, in the
// kinds' order.
struct TPlayedOn {
    TTreeKind tree;
    std::optional<TQuestion> (*draw)(TDraw& draw);
    bool (*ask)(TQuestion& question, const TQuestionAsk& ask);
};
constexpr TPlayedOn kPlayedOn[] = {
    { TTreeKind::Plain, DrawRotationOrReplacement, AskRotationOrReplacement },
    { TTreeKind::Avl, DrawRotationOrReplacement, AskRotationOrReplacement },
    { TTreeKind::RedBlack, DrawFixUpMistake, AskFixUpMistake },
};

constexpr bool InTreeKindOrder()
{
    for (std::size_t i = 0; i < std::size(kPlayedOn); ++i)
        if (static_cast<std::size_t>(kPlayedOn[i].tree) != i)
            return false;
    return std::size(kPlayedOn) == kTreeKinds;
}
static_assert(InTreeKindOrder(), "a way to play a mistake on every kind of tree, in the kinds' order");

const TPlayedOn& PlayedOn(TTreeKind tree)
{
    return kPlayedOn[static_cast<std::size_t>(tree)];
}

} // namespace

std::optional<TQuestion> DrawMistake(TDraw& draw)
{
    return PlayedOn(draw.Ask(TQuestionKind::Mistake).tree_kind).draw(draw);
}

bool AskMistake(TQuestion& question, const TQuestionAsk& ask)
{
    return PlayedOn(question.tree_kind).ask(question, ask);
}

TFeedback GradeMistake(const TQuestion& question, const TResponse& response)
{
    const int given = response.number;
    if (given == question.first_wrong)
        return Right(question);
    TFeedback feedback;
    if (given < question.first_wrong && given >= 0 && static_cast<std::size_t>(given) < question.shown.frames.size()) {
        const TLessonFrame& frame = question.shown.frames[static_cast<std::size_t>(given)];
        feedback.mistake = kStepSaid[TStepMistake::TooEarly].name;
        feedback.sentence = std::string(kStepSaid[TStepMistake::TooEarly].words) + " " + frame.sentence + ".";
        feedback.frame = given;
        feedback.line = frame.line;
        return feedback;
    }
    const TLessonFrame& right = question.lesson.frames[static_cast<std::size_t>(question.first_wrong)];
    TWords words;
    words("{step}", std::to_string(question.first_wrong))("{what}", question.mistake_text);
    feedback.mistake = kStepSaid[TStepMistake::TooLate].name;
    feedback.sentence = words.Fill(kStepSaid[TStepMistake::TooLate].words) + " The algorithm: " + right.sentence + ".";
    feedback.frame = question.first_wrong;
    feedback.line = right.line;
    return feedback;
}
