#include "FixUpMistakes.h"

#include "ColourKinds.h"
#include "Grading.h"
#include "Mistakes.h"
#include "RBTree.h"
#include "TreeStepLog.h"

using namespace practice_grading;

namespace {

using steps::FixCase;
using steps::Line;

// The red-black tree as a lesson's frame holds it, made to take one wrong step of a fix-up with
// the tree's own helpers, from the case the real fix-up reported where it chose: the step after
// which the real lesson and this one part.
class TMistakenRedBlackTree : public RBTree<char> {
public:
    explicit TMistakenRedBlackTree(const TTreeCopy& tree) { assign(tree.Root()); }

    // Case 1 at the insertion's x, where the real case says its uncle is black.
    void RecolourAsUncleRed(const TTreeStep& real)
    {
        BinTreeNode* parent = NodeOf(real.other);
        BinTreeNode* grandparent = NodeOf(real.third);
        BinTreeNode* uncle = NodeOf(real.fourth);
        with_watch([&](auto watch) {
            if (watch)
                report_case(watch, Line::RbInsertUncleRed, FixCase::UncleRed, Mirror(real), NodeOf(real.node), parent,
                    grandparent, uncle);
            recolour(parent, false, watch, Line::RbInsertUncleRed);
            recolour(uncle, false, watch, Line::RbInsertUncleRed);
            recolour(grandparent, true, watch, Line::RbInsertUncleRed);
        });
    }

    // Case 3's rotation at the parent, turning the way the grandparent's would: it brings x up.
    void RotateAtParent(const TTreeStep& real)
    {
        with_watch([&](auto watch) { rotate_bringing_up(LinkTo(real.other), real.mirror(), watch, Line::RbInsertRotate); });
    }

    // Case 2 of a removal where the real case found a red nephew: the sibling turns red.
    void TakeBlackNephews(const TTreeStep& real)
    {
        BinTreeNode* sibling = NodeOf(real.third);
        with_watch([&](auto watch) {
            if (watch)
                report_case(watch, Line::RbRemoveBlackNephews, FixCase::BlackNephews, Mirror(real),
                    real.no_node() ? nullptr : NodeOf(real.node), NodeOf(real.other), sibling, nullptr);
            recolour(sibling, true, watch, Line::RbRemoveBlackNephews);
        });
    }

private:
    static unsigned char Mirror(const TTreeStep& step) { return step.mirror() ? steps::kMirror : 0; }

    // The search the tree's own algorithms make, comparing as they compare.
    BinTreeNode** LinkTo(char item)
    {
        BinTreeNode** link = root_link();
        while (*link != nullptr && !((*link)->data == item))
            link = item < (*link)->data ? &(*link)->left : &(*link)->right;
        return link;
    }
    BinTreeNode* NodeOf(char item) { return *LinkTo(item); }
};

// The first FixCase step of one of the cases, or -1.
int FirstCase(const std::vector<TTreeStep>& steps, std::initializer_list<FixCase> cases, bool with_uncle = false)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == TKind::FixCase && (!with_uncle || !steps[i].no_fourth()))
            for (const FixCase which : cases)
                if (steps[i].fix_case() == which)
                    return static_cast<int>(i);
    return -1;
}

// The real steps before `from`, then those the mistaken tree reports as it takes the wrong step
// from the tree they left; none when the tree's log failed.
template <typename Wrong>
std::vector<TTreeStep> Diverted(const TQuestion& question, std::size_t from, const Wrong& wrong)
{
    std::vector<TTreeStep> played(question.steps.begin(), question.steps.begin() + static_cast<std::ptrdiff_t>(from));
    TMistakenRedBlackTree tree(question.lesson.frames[from].tree);
    std::vector<TTreeStep> made;
    TreeStepLog<char> log(made);
    tree.set_step_log(&log);
    wrong(tree);
    tree.set_step_log(nullptr);
    log.finish();
    if (log.failed())
        return {};
    played.insert(played.end(), made.begin(), made.end());
    return played;
}

// The steps of the operation played with the mistake: none when it has nothing the mistake could
// be made in.
std::vector<TTreeStep> Played(const TQuestion& question, TFixUpMistake mistake, TWords& words)
{
    const std::vector<TTreeStep>& steps = question.steps;
    const bool insertion = question.action == TAction::Insert;
    switch (mistake) {
    case TFixUpMistake::BlackUncleRecoloured: {
        const int at = FirstCase(steps, { FixCase::InnerGrandchild, FixCase::OuterGrandchild }, true);
        if (!insertion || at < 0)
            return {};
        const TTreeStep& real = steps[static_cast<std::size_t>(at)];
        words("{x}", Name(real.node))("{uncle}", Name(real.fourth));
        return Diverted(question, static_cast<std::size_t>(at), [&](TMistakenRedBlackTree& tree) { tree.RecolourAsUncleRed(real); });
    }
    case TFixUpMistake::RootLeftRed: {
        // The lesson stops before its last step, which turns the root black.
        if (!insertion || steps.empty() || steps.back().kind != TKind::Recoloured || steps.back().line != Line::RbInsertRoot)
            return {};
        words("{root}", Name(steps.back().node));
        return std::vector<TTreeStep>(steps.begin(), steps.end() - 1);
    }
    case TFixUpMistake::RotatedAtParent: {
        const int at = FirstCase(steps, { FixCase::OuterGrandchild });
        if (!insertion || at < 0)
            return {};
        const TTreeStep& real = steps[static_cast<std::size_t>(at)];
        // Case 3's recolouring is made as it should be; its rotation is the mistake.
        std::size_t rotation = static_cast<std::size_t>(at) + 1;
        while (rotation < steps.size() && steps[rotation].kind == TKind::Recoloured && steps[rotation].line == Line::RbInsertOuter)
            ++rotation;
        words("{x}", Name(real.node))("{parent}", Name(real.other))("{grand}", Name(real.third));
        return Diverted(question, rotation, [&](TMistakenRedBlackTree& tree) { tree.RotateAtParent(real); });
    }
    case TFixUpMistake::OtherDoubleBlackCase: {
        const int at = FirstCase(steps, { FixCase::NearRed, FixCase::FarRed });
        if (!IsRemoval(question.action) || at < 0)
            return {};
        const TTreeStep& real = steps[static_cast<std::size_t>(at)];
        words("{x}", FixUpAt(real))("{sibling}", Name(real.third))("{nephew}", Name(real.fourth));
        return Diverted(question, static_cast<std::size_t>(at), [&](TMistakenRedBlackTree& tree) { tree.TakeBlackNephews(real); });
    }
    case TFixUpMistake::Count:
        break;
    }
    return {};
}

} // namespace

std::optional<TQuestion> DrawFixUpMistake(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Mistake);
    ask.fix_up_mistake = static_cast<TFixUpMistake>(draw.Below(static_cast<std::size_t>(TFixUpMistake::Count)));
    const bool removal = ask.fix_up_mistake == TFixUpMistake::OtherDoubleBlackCase;
    ask.action = removal ? draw.Removal() : TAction::Insert;
    return TDraw::Try(ask, draw.Turned(removal ? draw.Tree() : draw.Spare()));
}

bool AskFixUpMistake(TQuestion& question, const TQuestionAsk& ask)
{
    if (question.tree_kind != TTreeKind::RedBlack)
        return false;
    TWords words;
    const std::vector<TTreeStep> played = Played(question, ask.fix_up_mistake, words);
    if (played.empty())
        return false;
    question.shown = PlayedLesson(question, played);
    return AskFirstWrong(question, kFixUpPlayedSaid[ask.fix_up_mistake], words);
}
