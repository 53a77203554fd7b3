// What the question kinds share: running an operation as a face's command runs it (when a
// question is made, never when it is graded), reading the steps, finding the way to a node in
// the tree as it stood, and the feedback's two shapes: right, or departing at a step.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QuestionKinds.h"
#include "Texts.h"

namespace practice_grading {

using TAction = TOperation::TAction;
using TKind = steps::Kind;
using practice_text::TWords;

// ---- Running operations, when a question is made ----

// What the operation did to the tree of the text: its steps, what stopped it, if anything, and
// its lesson, with trees (none when only the steps are wanted: a lesson costs more than its run).
struct TRun {
    std::vector<TTreeStep> steps;
    std::string error;
    TLesson lesson;
};
TRun Run(const std::string& text, TTreeKind kind, const TRequest& request, bool lesson = true);
// Each request on the same tree, as a query leaves it (the queries change nothing): the steps.
std::vector<TRun> RunEach(const std::string& text, TTreeKind kind, const std::vector<TRequest>& requests, bool lesson = false);

// ---- The steps ----

// The frame a step made: the first frame is the tree before the operation.
inline int FrameOf(std::size_t step)
{
    return static_cast<int>(step) + 1;
}
int FirstStep(const std::vector<TTreeStep>& steps, TKind kind, std::size_t from = 0);
// The items a traversal writes out, as its Visited steps tell them.
std::vector<char> Visits(const std::vector<TTreeStep>& steps);
// How far the given items agree with the right ones, from the first.
std::size_t Agreeing(const std::vector<char>& given, const std::vector<char>& right);
// The first node out of balance that a rotation mends, or -1; and how many such nodes the
// operation rebalances.
int Unbalanced(const std::vector<TTreeStep>& steps);
int Rebalancings(const std::vector<TTreeStep>& steps);
// A balance factor that a rotation brings along, not one the way back up changes.
bool BroughtAlong(const TTreeStep& step);
// The rotation that mends the node out of balance at step `unbalanced`.
TRotationKind RotationOf(const std::vector<TTreeStep>& steps, int unbalanced);
inline bool IsDouble(TRotationKind kind)
{
    return kind == TRotationKind::LeftRight || kind == TRotationKind::RightLeft;
}

// ---- The tree before the operation ----

std::vector<TNodeLink> ShapeOf(const TTreeCopy& tree);
const TNodeLink* LinkOf(const std::vector<TNodeLink>& shape, char item);
// Which way from `node` the way to `target` goes, read from the shape: Found at the target
// itself (or, with a side, that side of it, for an empty place below it); none when `node` is
// not on the way.
std::optional<steps::Way> WayTowards(const std::vector<TNodeLink>& shape, char node, char target, const steps::Side* side);
// The first of the steps of that kind (comparisons of a search) that the step's own way sends
// elsewhere than towards the target; -1 when none does.
int Departure(const std::vector<TTreeStep>& steps, TKind kind, const std::vector<TNodeLink>& shape, char target,
    const steps::Side* side);

// ---- Words ----

inline std::string Name(char item)
{
    return ItemName(item);
}
std::string KindWord(TTreeKind kind);  // "AVL tree", "binary search tree"
bool IsRemoval(TAction action);
// "Insert D into this AVL tree", "Remove D from this binary search tree".
std::string Change(const TQuestion& question);
// "smallest", "2nd smallest", ...
std::string Smallest(int k);

// ---- Feedback ----

TFeedback Right(const TQuestion& question);
// The mistake's words, then the sentence of the real step the answer departs at (none for -1),
// and that step's line.
TFeedback Departs(const TQuestion& question, const TMistakeRow& mistake, const TWords& words, int step);

} // namespace practice_grading
