/*
 * Runs requests on a core that records them, then reads the step logs they leave: where a step of
 * some kind first stands, which node goes out of balance, which rotation mends it. A tree copy is
 * flattened by ShapeOf into a list of links, and WayTowards and Departure climb that list by
 * parent item to check a search's path. Right and Departs turn an outcome into feedback. Positions
 * are indexes into the steps, with -1 for none, and a lesson's frames run one ahead of them.
 */
#include "Grading.h"

namespace practice_grading {

// RunEach returns one run for each request, so front() exists even when the core recorded nothing;
// the run is then empty.
TRun Run(const std::string& text, TTreeKind kind, const TRequest& request, bool lesson)
{
    std::vector<TRun> runs = RunEach(text, kind, { request }, lesson);
    return std::move(runs.front());
}

std::vector<TRun> RunEach(const std::string& text, TTreeKind kind, const std::vector<TRequest>& requests, bool lesson)
{
    TQuietFace face;
    TDendrixCore core(face);
    core.Build(text, kind);
    core.SetRecording(true);
    std::vector<TRun> runs(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // A change of the tree is the last request: it is asked of the tree as built.
        core.Run(requests[i]);
        // Entry i of the history is taken as request i's. A request that leaves no entry ends the
        // loop, and its run and the later ones stay empty.
        if (core.HistorySize() <= i)
            break;
        const TOperation operation = core.Operation(i);
        runs[i].steps.assign(operation.steps.begin(), operation.steps.end());
        runs[i].error = operation.error;
        if (lesson)
            runs[i].lesson = LessonOf(core, i);
    }
    return runs;
}

int FirstStep(const std::vector<TTreeStep>& steps, TKind kind, std::size_t from)
{
    for (std::size_t i = from; i < steps.size(); ++i)
        if (steps[i].kind == kind)
            return static_cast<int>(i);
    return -1;
}

std::vector<char> Visits(const std::vector<TTreeStep>& steps)
{
    std::vector<char> items;
    for (const TTreeStep& step : steps)
        if (step.kind == TKind::Visited)
            items.push_back(step.node);
    return items;
}

// A B D against A B C D gives 2. A short answer that is right so far gives its own length, so only
// the sizes tell whether it is complete.
std::size_t Agreeing(const std::vector<char>& given, const std::vector<char>& right)
{
    std::size_t i = 0;
    while (i < given.size() && i < right.size() && given[i] == right[i])
        ++i;
    return i;
}

int Unbalanced(const std::vector<TTreeStep>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == TKind::OutOfBalance && steps[i].remedy() != steps::Remedy::None)
            return static_cast<int>(i);
    return -1;
}

int Rebalancings(const std::vector<TTreeStep>& steps)
{
    int count = 0;
    for (const TTreeStep& step : steps)
        count += step.kind == TKind::OutOfBalance && step.remedy() != steps::Remedy::None;
    return count;
}

// Decided by exclusion: a balance change reported at any line but these three counts as the
// rotation's.
bool BroughtAlong(const TTreeStep& step)
{
    using steps::Line;
    return step.kind == TKind::BalanceChanged && step.line != Line::AvlInsertBalance && step.line != Line::AvlRemoveBalance
        && step.line != Line::RecomputeSet;
}

// `unbalanced` must be an index that Unbalanced found, not -1, and the log must hold the rotation
// after it. Searching from there passes over earlier rotations.
TRotationKind RotationOf(const std::vector<TTreeStep>& steps, int unbalanced)
{
    const auto from = static_cast<std::size_t>(unbalanced);
    // The announcement names the double rotation; the first Rotated step would tell only one of
    // its halves.
    if (steps[from].remedy() == steps::Remedy::Double) {
        const int twice = FirstStep(steps, TKind::DoubleRotation, from);
        return steps[static_cast<std::size_t>(twice)].double_kind() == steps::DoubleKind::LeftRight ? TRotationKind::LeftRight
                                                                                                   : TRotationKind::RightLeft;
    }
    const int rotated = FirstStep(steps, TKind::Rotated, from);
    return steps[static_cast<std::size_t>(rotated)].left() ? TRotationKind::Left : TRotationKind::Right;
}

namespace {

// Writes a node before its subtrees. The root gets parent '\0' and side Left as mere fillers, so
// readers must test `root` first.
void Link(std::vector<TNodeLink>& shape, const TTreeCopy::TNode* node, const TTreeCopy::TNode* parent)
{
    if (node == nullptr)
        return;
    TNodeLink link;
    link.item = node->data;
    link.root = parent == nullptr;
    link.parent = parent == nullptr ? '\0' : parent->data;
    link.side = parent != nullptr && parent->right == node ? steps::Side::Right : steps::Side::Left;
    link.left = node->left != nullptr;
    link.right = node->right != nullptr;
    shape.push_back(link);
    Link(shape, node->left, node);
    Link(shape, node->right, node);
}

} // namespace

std::vector<TNodeLink> ShapeOf(const TTreeCopy& tree)
{
    std::vector<TNodeLink> shape;
    Link(shape, tree.Root(), nullptr);
    return shape;
}

const TNodeLink* LinkOf(const std::vector<TNodeLink>& shape, char item)
{
    for (const TNodeLink& link : shape)
        if (link.item == item)
            return &link;
    return nullptr;
}

// With M at the root, C its left child and E right of C, the way from M to E climbs E, C, M and
// arrives from the left: Left. From C it is Right. An absent target gives none.
std::optional<steps::Way> WayTowards(const std::vector<TNodeLink>& shape, char node, char target, const steps::Side* side)
{
    const auto way = [](steps::Side to) { return to == steps::Side::Left ? steps::Way::Left : steps::Way::Right; };
    if (node == target)
        return side != nullptr ? way(*side) : steps::Way::Found;
    // Up from the target: the way down passes `node` on the side the climb arrives from.
    for (const TNodeLink* at = LinkOf(shape, target); at != nullptr && !at->root; at = LinkOf(shape, at->parent))
        if (at->parent == node)
            return way(at->side);
    return std::nullopt;
}

int Departure(const std::vector<TTreeStep>& steps, TKind kind, const std::vector<TNodeLink>& shape, char target,
    const steps::Side* side)
{
    // A node off the path has no way, which differs from every way, so a comparison there counts
    // as a departure too.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == kind && WayTowards(shape, steps[i].node, target, side) != steps[i].way())
            return static_cast<int>(i);
    return -1;
}

std::string KindWord(TTreeKind kind)
{
    return TreeKindOf(kind).noun;
}

bool IsRemoval(TAction action)
{
    return action == TAction::Remove || action == TAction::RemoveBySuccessor;
}

std::string Change(const TQuestion& question)
{
    return (question.action == TAction::Insert ? "Insert " + Name(question.item) + " into"
                                               : "Remove " + Name(question.item) + " from")
        + " this " + KindWord(question.tree_kind);
}

std::string Smallest(int k)
{
    return k == 1 ? std::string("smallest") : Ordinal(k) + " smallest";
}

TFeedback Right(const TQuestion& question)
{
    TFeedback feedback;
    feedback.right = true;
    feedback.sentence = "Right: " + question.answer_text + ".";
    return feedback;
}

// Step 4 is told by frame 5. For -1, or a frame the lesson does not hold, the feedback is the
// mistake's words alone, without a line.
TFeedback Departs(const TQuestion& question, const TMistakeRow& mistake, const TWords& words, int step)
{
    TFeedback feedback;
    feedback.mistake = mistake.name;
    feedback.sentence = words.Fill(mistake.words);
    feedback.frame = step >= 0 ? FrameOf(static_cast<std::size_t>(step)) : -1;
    if (feedback.frame >= 0 && static_cast<std::size_t>(feedback.frame) < question.lesson.frames.size()) {
        const TLessonFrame& frame = question.lesson.frames[static_cast<std::size_t>(feedback.frame)];
        feedback.sentence += " " + frame.sentence + ".";
        feedback.line = frame.line;
    }
    return feedback;
}

} // namespace practice_grading
