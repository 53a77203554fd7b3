// Lessons and the history, through the core as a face drives it: the sentences and pseudocode
// lines of worked examples, the queries' answers and a traversal's output and waiting nodes, the
// trees a lesson shows, taking commands back and making them again (passing over queries), stale
// balance factors, and a core that does not record behaving as it always has.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "AVLTree.h"
#include "LessonFace.h"
#include "TreeChecker.h"

namespace {

// Writes the core's live tree as text, so that trees can be compared as strings. The dump gives a
// node's size and balance factor in brackets, as in B[2,-1](A[1,0], .), so a wrong factor shows up
// as well as a wrong shape. A missing tree has words of its own, so that it is not taken for an
// empty one with a null root.
std::string TreeText(const TDendrixCore& core)
{
    return core.Tree() != nullptr ? treecheck::dump(core.Tree()->get_root()) : "(no tree)";
}

// The same text for a state worked out from the history, with exists in the part the null pointer
// plays in TreeText. The two functions must agree on the wording for a missing tree, because the
// tests compare the result of one directly with that of the other.
std::string StateText(const TTreeState& state)
{
    return state.exists ? treecheck::dump(state.tree.Root()) : "(no tree)";
}

// A tree of the kind, built from the items with the core's help (recording off).
void BuildTree(TLessonBench& bench, bool plain, const std::string& text)
{
    // Build takes no arguments and finds the kind and the items on the face, so both are set first
    // and stay set afterwards. The text left there is also the items box that a following Letter
    // looks in. Some tests call this with recording on; then the new tree and each insertion
    // become operations of the history, so that "DBF" makes four.
    bench.face.plain = plain;
    bench.face.text = text;
    bench.Build();
}

void Rotate(TLessonBench& bench, char item, bool left)
{
    // The bench takes the direction from the face, so it has to be set before the call. It stays
    // there, and a later rotation must set its own.
    bench.face.left = left;
    bench.RotateAt(item);
}

// ---- Worked examples ----

using TCommand = std::function<void(TLessonBench&)>;

using L = steps::Line;

// A frame as the test expects it: the listing's line it lights, by name, and its sentence; for a
// traversal also its output so far and the nodes waiting (the open calls or the queue), in order.
struct TExpectedFrame {
    L line;
    const char* sentence;
    // Both defaults let an operation that is no traversal be written with two values, and they are
    // still checked: FrameText prints whatever output or waiting nodes a lesson gives, so stray
    // ones would make the texts differ.
    const char* output = "";
    const char* waiting = "";
};

// The line by its text, so that a failure shows which line of the pseudocode is meant.
std::string FrameText(L line, const std::string& sentence, const std::string& output, const std::string& waiting)
{
    std::string text = (line == L::None ? std::string("(no line)") : steps::line_text(line).text) + ": " + sentence;
    // The bracket appears as soon as one of the two has something in it. A traversal's opening
    // frame has neither, so it prints like any other; once the pre-order of B A C has written B
    // out, the text ends in [output B, waiting B].
    if (!output.empty() || !waiting.empty())
        text += " [output " + output + ", waiting " + waiting + "]";
    return text;
}

std::string Letters(std::span<const char> items)
{
    return { items.begin(), items.end() };
}

// A lesson's answer in a few words: "item E", "number 1", "sequence BAC", "none", or nothing for
// an operation that is no query.
std::string AnswerText(const TAnswer& answer)
{
    // NotAQuery and None give different texts: an insertion must leave the answer blank, while a
    // query that finds nothing, such as the successor of the largest item, must say so.
    switch (answer.kind) {
    case TAnswer::TKind::NotAQuery:
        return "";
    case TAnswer::TKind::Item:
        return std::string("item ") + answer.item;
    case TAnswer::TKind::Number:
        return "number " + std::to_string(answer.number);
    case TAnswer::TKind::Sequence:
        return "sequence " + Letters(answer.sequence);
    case TAnswer::TKind::None:
        return "none";
    }
    // Reached only if kind holds a value that none of the cases names. The question mark matches
    // no expected answer, so such a lesson fails its test.
    return "?";
}

// One row of the table: how to make the tree, the command under test and what its lesson must say.
// The commands are held as functions because they run later, on the bench of whichever test takes
// the row, and three tests take each one.
struct TWorkedExample {
    const char* name;
    bool plain;
    const char* text;     // what Build makes the tree of
    TCommand prepare;     // run before recording starts; may be empty
    TCommand command;     // the one recorded operation the lesson explains
    const char* title;
    std::vector<TExpectedFrame> frames;
    // The default is the text AnswerText gives for NotAQuery, so rows for insertions, removals and
    // rotations may leave it out and are still checked to have no answer.
    const char* answer = "";  // a query's, as AnswerText writes it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TWorkedExample. Without it a failing row would be printed as the bytes of the struct.
void PrintTo(const TWorkedExample& example, std::ostream* out)
{
    *out << example.name;
}

// Returns the command instead of running it, with the item captured by value because the lambda
// runs after this call is over. It goes straight to the core rather than through Letter, which
// chooses between insertion and removal by the items box, so the duplicate rows can insert an item
// that is there already.
TCommand Insert(char item)
{
    return [item](TLessonBench& bench) { bench.core.InsertItem(item); };
}

// Leaves the way of removal to the core's default. The rows for nodes with two children show what
// that is: the predecessor, the largest item on the left, takes the place of the removed one.
TCommand Remove(char item)
{
    return [item](TLessonBench& bench) { bench.core.RemoveItem(item); };
}

TCommand RotateAt(char item, bool left)
{
    return [item, left](TLessonBench& bench) { Rotate(bench, item, left); };
}

TCommand Recompute()
{
    return [](TLessonBench& bench) { bench.core.Run({ TOperation::TAction::Recompute }); };
}

// Names the removal outright, where Remove leaves it to the default, so the smallest item on the
// right moves up. When D leaves "DBFEG" that is E, found by going right to F and then left.
TCommand RemoveBySuccessor(char item)
{
    return [item](TLessonBench& bench) { bench.core.RemoveItem(item, TRemoval::Successor); };
}

TCommand Query(TOperation::TAction query, char item = '\0')
{
    return [query, item](TLessonBench& bench) { bench.core.Run({ query, item }); };
}

// k is the third value, after an item that a Select has no use for, so a null character fills the
// item's place. The range is not checked here, which lets the rows ask for 0 and for 15 in a tree
// of 14.
TCommand Select(int k)
{
    return [k](TLessonBench& bench) { bench.core.Run({ TOperation::TAction::Select, '\0', k }); };
}

// D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y)))))) as a plain tree.
const char* const kDigpenstuochly = "DIGPENSTUOCHLY";

// Built on the first call, when the commands are made but not run. The tests compare whole lists
// of frames, so a row must name all of them in order. An AVL insertion raises sizes on the way
// down, before it knows whether the item is new, so in AvlDuplicate D goes from 3 to 4 and back to
// 3. An AVL removal lowers them likewise: in AvlRemoveAbsent F goes from 1 to 0 and back to 1. A
// plain removal counts down after the node is freed.
const std::vector<TWorkedExample>& WorkedExamples()
{
    // A single rotation shows its case's line with the first balance factor it brings along;
    // in a double rotation the marker shows the case, and the second rotation, at A, is then
    // the single rotation that case's second half is.
    static const std::vector<TWorkedExample> examples = {
        { "AvlSingleLeft", false, "AB", {}, Insert('C'), "Insert C into the AVL tree",
            {
                { L::AvlInsertHead, "Insert C: search for its place from the root" },
                { L::AvlInsertRaise, "A's size: 2 → 3, one more node below it if C is new" },
                { L::AvlInsertStep, "C > A: go right" },
                { L::AvlInsertRaise, "B's size: 1 → 2, one more node below it if C is new" },
                { L::AvlInsertStep, "C > B: go right" },
                { L::AvlInsertLink, "No node here: C becomes B's right child" },
                { L::AvlInsertBalance, "B's balance factor: 0 → +1, its right side a level taller" },
                { L::AvlInsertBalance, "A's balance factor: +1 → +2, its right side a level taller" },
                { L::AvlInsertUnbalanced, "A is out of balance (+2): rotate left at A" },
                { L::RebalanceLeft, "For the rotation: A's balance factor +2 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor +1 → 0" },
                { L::RotateLinks, "Rotate left at A: B comes up in its place, A becomes B's left child" },
                { L::RotateRecount, "A's size counted again: 3 → 1" },
                { L::RotateRecount, "B's size counted again: 2 → 3" },
            } },
        { "AvlSingleRight", false, "CB", {}, Insert('A'), "Insert A into the AVL tree",
            {
                { L::AvlInsertHead, "Insert A: search for its place from the root" },
                { L::AvlInsertRaise, "C's size: 2 → 3, one more node below it if A is new" },
                { L::AvlInsertStep, "A < C: go left" },
                { L::AvlInsertRaise, "B's size: 1 → 2, one more node below it if A is new" },
                { L::AvlInsertStep, "A < B: go left" },
                { L::AvlInsertLink, "No node here: A becomes B's left child" },
                { L::AvlInsertBalance, "B's balance factor: 0 → −1, its left side a level taller" },
                { L::AvlInsertBalance, "C's balance factor: −1 → −2, its left side a level taller" },
                { L::AvlInsertUnbalanced, "C is out of balance (−2): rotate right at C" },
                { L::RebalanceRight, "For the rotation: C's balance factor −2 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor −1 → 0" },
                { L::RotateLinks, "Rotate right at C: B comes up in its place, C becomes B's right child" },
                { L::RotateRecount, "C's size counted again: 3 → 1" },
                { L::RotateRecount, "B's size counted again: 2 → 3" },
            } },
        { "AvlLeftRight", false, "CA", {}, Insert('B'), "Insert B into the AVL tree",
            {
                { L::AvlInsertHead, "Insert B: search for its place from the root" },
                { L::AvlInsertRaise, "C's size: 2 → 3, one more node below it if B is new" },
                { L::AvlInsertStep, "B < C: go left" },
                { L::AvlInsertRaise, "A's size: 1 → 2, one more node below it if B is new" },
                { L::AvlInsertStep, "B > A: go right" },
                { L::AvlInsertLink, "No node here: B becomes A's right child" },
                { L::AvlInsertBalance, "A's balance factor: 0 → +1, its right side a level taller" },
                { L::AvlInsertBalance, "C's balance factor: −1 → −2, its left side a level taller" },
                { L::AvlInsertUnbalanced, "C is out of balance (−2): its left child leans the other way, so a double rotation" },
                { L::RebalanceLeftRight, "Left-right double rotation at C: first left at A, then right at C" },
                { L::RotateBalances, "For the rotation: A's balance factor +1 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor 0 → −1" },
                { L::RotateLinks, "Rotate left at A: B comes up in its place, A becomes B's left child" },
                { L::RotateRecount, "A's size counted again: 2 → 1" },
                { L::RotateRecount, "B's size counted again: 1 → 2" },
                { L::RebalanceRight, "For the rotation: C's balance factor −2 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor −1 → 0" },
                { L::RotateLinks, "Rotate right at C: B comes up in its place, C becomes B's right child" },
                { L::RotateRecount, "C's size counted again: 3 → 1" },
                { L::RotateRecount, "B's size counted again: 2 → 3" },
            } },
        { "AvlRightLeft", false, "AC", {}, Insert('B'), "Insert B into the AVL tree",
            {
                { L::AvlInsertHead, "Insert B: search for its place from the root" },
                { L::AvlInsertRaise, "A's size: 2 → 3, one more node below it if B is new" },
                { L::AvlInsertStep, "B > A: go right" },
                { L::AvlInsertRaise, "C's size: 1 → 2, one more node below it if B is new" },
                { L::AvlInsertStep, "B < C: go left" },
                { L::AvlInsertLink, "No node here: B becomes C's left child" },
                { L::AvlInsertBalance, "C's balance factor: 0 → −1, its left side a level taller" },
                { L::AvlInsertBalance, "A's balance factor: +1 → +2, its right side a level taller" },
                { L::AvlInsertUnbalanced, "A is out of balance (+2): its right child leans the other way, so a double rotation" },
                { L::RebalanceRightLeft, "Right-left double rotation at A: first right at C, then left at A" },
                { L::RotateBalances, "For the rotation: C's balance factor −1 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor 0 → +1" },
                { L::RotateLinks, "Rotate right at C: B comes up in its place, C becomes B's right child" },
                { L::RotateRecount, "C's size counted again: 2 → 1" },
                { L::RotateRecount, "B's size counted again: 1 → 2" },
                { L::RebalanceLeft, "For the rotation: A's balance factor +2 → 0" },
                { L::RotateBalances, "For the rotation: B's balance factor +1 → 0" },
                { L::RotateLinks, "Rotate left at A: B comes up in its place, A becomes B's left child" },
                { L::RotateRecount, "A's size counted again: 3 → 1" },
                { L::RotateRecount, "B's size counted again: 2 → 3" },
            } },
        { "PlainRemoveLeaf", true, "DBF", {}, Remove('B'), "Remove B from the BST",
            {
                { L::BstRemoveHead, "Remove B: search for it from the root" },
                { L::BstRemoveLeft, "B < D: go left" },
                { L::BstRemoveFound, "B = B: found it" },
                { L::BstRemoveFound, "B is the node to remove" },
                { L::BstRemoveOneChild, "B is a leaf: it is simply unlinked" },
                { L::BstRemoveOneChild, "B's node is freed" },
                { L::BstRemoveCount, "D's size: 3 → 2, one node fewer below it" },
            } },
        { "PlainRemoveOneChild", true, "DBFG", {}, Remove('F'), "Remove F from the BST",
            {
                { L::BstRemoveHead, "Remove F: search for it from the root" },
                { L::BstRemoveRight, "F > D: go right" },
                { L::BstRemoveFound, "F = F: found it" },
                { L::BstRemoveFound, "F is the node to remove" },
                { L::BstRemoveOneChild, "F has only a right child, G, which takes its place" },
                { L::BstRemoveOneChild, "F's node is freed" },
                { L::BstRemoveCount, "D's size: 4 → 3, one node fewer below it" },
            } },
        // The predecessor is removed by the same recursion, so its "found" is the found line again.
        { "PlainRemoveTwoChildren", true, "DBFAC", {}, Remove('B'), "Remove B from the BST",
            {
                { L::BstRemoveHead, "Remove B: search for it from the root" },
                { L::BstRemoveLeft, "B < D: go left" },
                { L::BstRemoveFound, "B = B: found it" },
                { L::BstRemoveFound, "B is the node to remove" },
                { L::BstRemoveTwoChildren, "B has two children: the largest item on its left will take its place" },
                { L::BstRemoveTwoChildren, "The predecessor of B is A, the rightmost node of its left subtree" },
                { L::BstRemovePredecessor, "A is copied into B's node; its own node goes next" },
                { L::BstRemoveFound, "A = A: here is the predecessor's node" },
                { L::BstRemovePredecessor, "A is the predecessor: its node goes" },
                { L::BstRemovePredecessor, "A is a leaf: it is simply unlinked" },
                { L::BstRemovePredecessor, "A's node is freed" },
                { L::BstRemoveCount, "A's size: 3 → 2, one node fewer below it" },
                { L::BstRemoveCount, "D's size: 5 → 4, one node fewer below it" },
            } },
        { "AvlRemoveLeaf", false, "DBF", {}, Remove('B'), "Remove B from the AVL tree",
            {
                { L::AvlRemoveHead, "Remove B: search for it from the root" },
                { L::AvlRemoveLower, "D's size: 3 → 2, one node fewer below it if B is found" },
                { L::AvlRemoveStep, "B < D: go left" },
                { L::AvlRemoveFound, "B = B: found it" },
                { L::AvlRemoveFound, "B is the node to remove" },
                { L::AvlRemoveOneChild, "B is a leaf: it is simply unlinked" },
                { L::AvlRemoveOneChild, "B's node is freed" },
                { L::AvlRemoveUp, "Back up at D, coming from its left subtree" },
                { L::AvlRemoveBalance, "D's balance factor: 0 → +1, its left side a level lower" },
            } },
        { "AvlRemoveOneChild", false, "DBFG", {}, Remove('F'), "Remove F from the AVL tree",
            {
                { L::AvlRemoveHead, "Remove F: search for it from the root" },
                { L::AvlRemoveLower, "D's size: 4 → 3, one node fewer below it if F is found" },
                { L::AvlRemoveStep, "F > D: go right" },
                { L::AvlRemoveFound, "F = F: found it" },
                { L::AvlRemoveFound, "F is the node to remove" },
                { L::AvlRemoveOneChild, "F has only a right child, G, which takes its place" },
                { L::AvlRemoveOneChild, "F's node is freed" },
                { L::AvlRemoveUp, "Back up at D, coming from its right subtree" },
                { L::AvlRemoveBalance, "D's balance factor: +1 → 0, its right side a level lower" },
            } },
        { "AvlRemoveTwoChildren", false, "DBFAC", {}, Remove('B'), "Remove B from the AVL tree",
            {
                { L::AvlRemoveHead, "Remove B: search for it from the root" },
                { L::AvlRemoveLower, "D's size: 5 → 4, one node fewer below it if B is found" },
                { L::AvlRemoveStep, "B < D: go left" },
                { L::AvlRemoveFound, "B = B: found it" },
                { L::AvlRemoveFound, "B is the node to remove" },
                { L::AvlRemoveTwoChildren, "B has two children: the largest item on its left will take its place" },
                { L::AvlRemoveTwoChildren, "The predecessor of B is A, the rightmost node of its left subtree" },
                { L::AvlRemovePredecessor, "B's size: 3 → 2, one node fewer below it" },
                { L::AvlRemovePredecessor, "A = A: here is the predecessor's node" },
                { L::AvlRemovePredecessor, "A is the predecessor: its node goes" },
                { L::AvlRemovePredecessor, "A is a leaf: it is simply unlinked" },
                { L::AvlRemovePredecessor, "A's node is freed" },
                { L::AvlRemovePredecessor, "A is copied into B's node, which it now holds" },
                { L::AvlRemoveUp, "Back up at A, coming from its left subtree" },
                { L::AvlRemoveBalance, "A's balance factor: 0 → +1, its left side a level lower" },
            } },
        { "AvlRemoveRebalances", false, "DBFG", {}, Remove('B'), "Remove B from the AVL tree",
            {
                { L::AvlRemoveHead, "Remove B: search for it from the root" },
                { L::AvlRemoveLower, "D's size: 4 → 3, one node fewer below it if B is found" },
                { L::AvlRemoveStep, "B < D: go left" },
                { L::AvlRemoveFound, "B = B: found it" },
                { L::AvlRemoveFound, "B is the node to remove" },
                { L::AvlRemoveOneChild, "B is a leaf: it is simply unlinked" },
                { L::AvlRemoveOneChild, "B's node is freed" },
                { L::AvlRemoveUp, "Back up at D, coming from its left subtree" },
                { L::AvlRemoveBalance, "D's balance factor: +1 → +2, its left side a level lower" },
                { L::AvlRemoveUnbalanced, "D is out of balance (+2): rotate left at D" },
                { L::RebalanceLeft, "For the rotation: D's balance factor +2 → 0" },
                { L::RotateBalances, "For the rotation: F's balance factor +1 → 0" },
                { L::RotateLinks, "Rotate left at D: F comes up in its place, D becomes F's left child" },
                { L::RotateRecount, "D's size counted again: 3 → 1" },
                { L::RotateRecount, "F's size counted again: 2 → 3" },
            } },
        { "PlainDuplicate", true, "DBF", {}, Insert('B'), "Insert B into the BST",
            {
                { L::BstInsertHead, "Insert B: search for its place from the root" },
                { L::BstInsertLeft, "B < D: go left" },
                { L::BstInsertDuplicate, "B = B: B is already in the tree" },
                { L::BstInsertDuplicate, "Duplicate value: B is not inserted a second time" },
                { L::None, "Stopped: B is in the tree already; the tree is as it was before" },
            } },
        { "AvlDuplicate", false, "DBF", {}, Insert('B'), "Insert B into the AVL tree",
            {
                { L::AvlInsertHead, "Insert B: search for its place from the root" },
                { L::AvlInsertRaise, "D's size: 3 → 4, one more node below it if B is new" },
                { L::AvlInsertStep, "B < D: go left" },
                { L::AvlInsertDuplicate, "B = B: B is already in the tree" },
                { L::AvlInsertDuplicate, "Duplicate value: B is not inserted a second time; the sizes raised on the way are given back" },
                { L::AvlInsertDuplicate, "D's size goes back: 4 → 3" },
                { L::None, "Stopped: B is in the tree already; the tree is as it was before" },
            } },
        { "PlainRemoveAbsent", true, "DBF", {}, Remove('E'), "Remove E from the BST",
            {
                { L::BstRemoveHead, "Remove E: search for it from the root" },
                { L::BstRemoveRight, "E > D: go right" },
                { L::BstRemoveLeft, "E < F: go left" },
                { L::BstRemoveAbsent, "E is not in the tree: nothing changes" },
            } },
        { "AvlRemoveAbsent", false, "DBF", {}, Remove('E'), "Remove E from the AVL tree",
            {
                { L::AvlRemoveHead, "Remove E: search for it from the root" },
                { L::AvlRemoveLower, "D's size: 3 → 2, one node fewer below it if E is found" },
                { L::AvlRemoveStep, "E > D: go right" },
                { L::AvlRemoveLower, "F's size: 1 → 0, one node fewer below it if E is found" },
                { L::AvlRemoveStep, "E < F: go left" },
                { L::AvlRemoveAbsent, "E is not in the tree: D's size goes back: 2 → 3" },
                { L::AvlRemoveAbsent, "E is not in the tree: F's size goes back: 0 → 1" },
                { L::AvlRemoveAbsent, "E is not in the tree: nothing changes" },
            } },
        { "RotateAbsentItem", false, "DBF", {}, RotateAt('X', true), "Rotate left at X",
            {
                { L::RotateLeftHead, "Rotate left at X" },
                { L::RotateLeftAbsent, "X is not in the tree: there is nothing to rotate" },
            } },
        { "RotateMissingChild", true, "DBF", {}, RotateAt('B', false), "Rotate right at B",
            {
                { L::RotateRightHead, "Rotate right at B" },
                { L::RotateRightChild, "B has no left child to come up: it cannot rotate right" },
            } },
        { "FreeRotation", false, "DBFAC", {}, RotateAt('D', false), "Rotate right at D",
            {
                { L::RotateRightHead, "Rotate right at D" },
                { L::RotateRightChild, "D has a left child, B: rotate right at D; no balance factor is touched" },
                { L::RotateRightLinks, "Rotate right at D: B comes up in its place, D becomes B's right child, and C moves over to D" },
                { L::RotateRightRecount, "D's size counted again: 5 → 3" },
                { L::RotateRightRecount, "B's size counted again: 3 → 5" },
            } },
        // B(A, D(C, F)) after the rotation: D is level now, B's right side one taller.
        { "RecomputeAfterFreeRotation", false, "DBFAC", RotateAt('D', false), Recompute(),
            "Recompute the balance factors",
            {
                { L::RecomputeHead, "Set every balance factor to the true difference of its subtrees' heights" },
                { L::RecomputeSet, "D's balance factor was −1; its subtrees' heights differ by 0" },
                { L::RecomputeSet, "B's balance factor was 0; its subtrees' heights differ by +1" },
            } },
        // The queries change nothing; each ends in its answer.
        { "FindFound", true, kDigpenstuochly, {}, Query(TOperation::TAction::Find, 'E'), "Find E in the BST",
            {
                { L::FindHead, "Find E: search for it from the root" },
                { L::FindRight, "E > D: go right" },
                { L::FindLeft, "E < I: go left" },
                { L::FindLeft, "E < G: go left" },
                { L::FindFound, "E = E: found it" },
                { L::FindFound, "Found: E is in the tree" },
            },
            "item E" },
        { "FindAbsent", true, kDigpenstuochly, {}, Query(TOperation::TAction::Find, 'F'), "Find F in the BST",
            {
                { L::FindHead, "Find F: search for it from the root" },
                { L::FindRight, "F > D: go right" },
                { L::FindLeft, "F < I: go left" },
                { L::FindLeft, "F < G: go left" },
                { L::FindRight, "F > E: go right" },
                { L::FindAbsent, "No node here: F is not in the tree; the search ends at E's empty right link" },
            },
            "none" },
        { "SuccessorLeftmostOfRightSubtree", true, kDigpenstuochly, {}, Query(TOperation::TAction::Successor, 'I'), "Successor of I in the BST",
            {
                { L::SuccHead, "The successor of I, the next larger item: search for I from the root" },
                { L::SuccRight, "I > D: go right" },
                { L::SuccFound, "I = I: found it" },
                { L::SuccDown, "I has a right child, P: go there, then left as far as the links go" },
                { L::SuccDown, "P has a left child, N: go left" },
                { L::SuccDown, "N has a left child, L: go left" },
                { L::SuccDown, "L has no left child: the successor of I is L, the leftmost node of I's right subtree" },
            },
            "item L" },
        { "SuccessorNearestAncestor", true, kDigpenstuochly, {}, Query(TOperation::TAction::Successor, 'H'), "Successor of H in the BST",
            {
                { L::SuccHead, "The successor of H, the next larger item: search for H from the root" },
                { L::SuccRight, "H > D: go right" },
                { L::SuccLeft, "H < I: I may be H's successor; go left" },
                { L::SuccRight, "H > G: go right" },
                { L::SuccFound, "H = H: found it" },
                { L::SuccUp, "H has no right child: its successor is I, the last node where the search went left" },
            },
            "item I" },
        { "SuccessorOfTheLargest", true, kDigpenstuochly, {}, Query(TOperation::TAction::Successor, 'Y'), "Successor of Y in the BST",
            {
                { L::SuccHead, "The successor of Y, the next larger item: search for Y from the root" },
                { L::SuccRight, "Y > D: go right" },
                { L::SuccRight, "Y > I: go right" },
                { L::SuccRight, "Y > P: go right" },
                { L::SuccRight, "Y > S: go right" },
                { L::SuccRight, "Y > T: go right" },
                { L::SuccRight, "Y > U: go right" },
                { L::SuccFound, "Y = Y: found it" },
                { L::SuccUp, "Y has no right child and the search never went left: Y is the largest item and has no successor" },
            },
            "none" },
        { "PredecessorOfAnAbsentItem", true, kDigpenstuochly, {}, Query(TOperation::TAction::Predecessor, 'Q'), "Predecessor of Q in the BST",
            {
                { L::PredHead, "The predecessor of Q, the next smaller item: search for Q from the root" },
                { L::PredRight, "Q > D: D may be Q's predecessor; go right" },
                { L::PredRight, "Q > I: I may be Q's predecessor; go right" },
                { L::PredRight, "Q > P: P may be Q's predecessor; go right" },
                { L::PredLeft, "Q < S: go left" },
                { L::PredAbsent, "No node here: Q is not in the tree, so it has no predecessor; the search ends at S's empty left link" },
            },
            "none" },
        { "SelectAtTheRoot", true, kDigpenstuochly, {}, Select(2), "Select the 2nd smallest item of the BST",
            {
                { L::SelectHead, "The 2nd smallest item: the subtree sizes on the way down tell where it is" },
                { L::SelectFound, "k = 2, and D's left subtree holds 1 item: 2 = 1 + 1, so it is D" },
                { L::SelectFound, "The 2nd smallest item is D" },
            },
            "item D" },
        { "SelectDeep", true, kDigpenstuochly, {}, Select(5), "Select the 5th smallest item of the BST",
            {
                { L::SelectHead, "The 5th smallest item: the subtree sizes on the way down tell where it is" },
                { L::SelectRight, "k = 5, and D's left subtree holds 1 item: 5 > 1 + 1, so skip it and D: k = 5 − 2 = 3, go right" },
                { L::SelectLeft, "k = 3, and I's left subtree holds 3 items: 3 ≤ 3, so the item is in it: go left" },
                { L::SelectRight, "k = 3, and G's left subtree holds 1 item: 3 > 1 + 1, so skip it and G: k = 3 − 2 = 1, go right" },
                { L::SelectFound, "k = 1, and H's left subtree holds no item: 1 = 0 + 1, so it is H" },
                { L::SelectFound, "The 5th smallest item is H" },
            },
            "item H" },
        { "SelectZero", true, kDigpenstuochly, {}, Select(0), "Select the 0th smallest item of the BST",
            {
                { L::SelectHead, "The 0th smallest item: the subtree sizes on the way down tell where it is" },
                { L::SelectRange, "k = 0 is out of range: the tree holds 14 items, so k goes from 1 to 14" },
            },
            "none" },
        { "SelectPastTheEnd", true, kDigpenstuochly, {}, Select(15), "Select the 15th smallest item of the BST",
            {
                { L::SelectHead, "The 15th smallest item: the subtree sizes on the way down tell where it is" },
                { L::SelectRange, "k = 15 is out of range: the tree holds 14 items, so k goes from 1 to 14" },
            },
            "none" },
        { "RankOfTheMinimum", true, kDigpenstuochly, {}, Query(TOperation::TAction::Rank, 'C'), "Rank of C in the BST",
            {
                { L::RankHead, "The rank of C: 1 + how many items are smaller, counted with the subtree sizes on the way down" },
                { L::RankLeft, "C < D: go left" },
                { L::RankFound, "C = C: found it" },
                { L::RankFound, "C, with nothing on its left, makes the rank: r = 0 + 1 = 1" },
                { L::RankFound, "The rank of C is 1: it is the smallest item" },
            },
            "number 1" },
        { "RankOfAnAbsentItem", true, kDigpenstuochly, {}, Query(TOperation::TAction::Rank, 'F'), "Rank of F in the BST",
            {
                { L::RankHead, "The rank of F: 1 + how many items are smaller, counted with the subtree sizes on the way down" },
                { L::RankRight, "F > D: go right" },
                { L::RankRight, "D and the 1 item in its left subtree come before F: r = 0 + 2 = 2" },
                { L::RankLeft, "F < I: go left" },
                { L::RankLeft, "F < G: go left" },
                { L::RankRight, "F > E: go right" },
                { L::RankRight, "E, with nothing on its left, comes before F: r = 2 + 1 = 3" },
                { L::RankAbsent, "No node here: F is not in the tree, so it has no rank; the search ends at E's empty right link" },
            },
            "none" },
        { "BacPlainPreOrder", true, "BAC", {}, Query(TOperation::TAction::PreOrder), "Pre-order traversal of the BST",
            {
                { L::PreHead, "Pre-order: every node is written out before its subtrees, the left one first", "", "" },
                { L::PreStart, "traverse(B): start at the root", "", "B" },
                { L::PreVisit, "Write B out: the 1st item of the output", "B", "B" },
                { L::PreLeft, "traverse(A), B's left child", "B", "BA" },
                { L::PreVisit, "Write A out: the 2nd item of the output", "BA", "BA" },
                { L::PreReturn, "traverse(A) is done: back to B", "BA", "B" },
                { L::PreRight, "traverse(C), B's right child", "BA", "BC" },
                { L::PreVisit, "Write C out: the 3rd item of the output", "BAC", "BC" },
                { L::PreReturn, "traverse(C) is done: back to B", "BAC", "B" },
                { L::PreReturn, "traverse(B) is done: that was the whole tree", "BAC", "" },
                { L::PreStart, "The pre-order is B A C", "BAC", "" },
            },
            "sequence BAC" },
        { "BacPlainInOrder", true, "BAC", {}, Query(TOperation::TAction::InOrder), "In-order traversal of the BST",
            {
                { L::InHead, "In-order: every node is written out between its left and its right subtree, so the items come out sorted", "", "" },
                { L::InStart, "traverse(B): start at the root", "", "B" },
                { L::InLeft, "traverse(A), B's left child", "", "BA" },
                { L::InVisit, "Write A out: the 1st item of the output", "A", "BA" },
                { L::InReturn, "traverse(A) is done: back to B", "A", "B" },
                { L::InVisit, "Write B out: the 2nd item of the output", "AB", "B" },
                { L::InRight, "traverse(C), B's right child", "AB", "BC" },
                { L::InVisit, "Write C out: the 3rd item of the output", "ABC", "BC" },
                { L::InReturn, "traverse(C) is done: back to B", "ABC", "B" },
                { L::InReturn, "traverse(B) is done: that was the whole tree", "ABC", "" },
                { L::InStart, "The in-order is A B C", "ABC", "" },
            },
            "sequence ABC" },
        { "BacPlainPostOrder", true, "BAC", {}, Query(TOperation::TAction::PostOrder), "Post-order traversal of the BST",
            {
                { L::PostHead, "Post-order: every node is written out after its subtrees, the left one first", "", "" },
                { L::PostStart, "traverse(B): start at the root", "", "B" },
                { L::PostLeft, "traverse(A), B's left child", "", "BA" },
                { L::PostVisit, "Write A out: the 1st item of the output", "A", "BA" },
                { L::PostReturn, "traverse(A) is done: back to B", "A", "B" },
                { L::PostRight, "traverse(C), B's right child", "A", "BC" },
                { L::PostVisit, "Write C out: the 2nd item of the output", "AC", "BC" },
                { L::PostReturn, "traverse(C) is done: back to B", "AC", "B" },
                { L::PostVisit, "Write B out: the 3rd item of the output", "ACB", "B" },
                { L::PostReturn, "traverse(B) is done: that was the whole tree", "ACB", "" },
                { L::PostStart, "The post-order is A C B", "ACB", "" },
            },
            "sequence ACB" },
        { "BacPlainLevelOrder", true, "BAC", {}, Query(TOperation::TAction::LevelOrder), "Level-order traversal of the BST",
            {
                { L::LevelHead, "Level order: the nodes level by level from the root, each level from left to right, through a queue", "", "" },
                { L::LevelStart, "The queue starts with the root, B", "", "B" },
                { L::LevelVisit, "Take B out of the queue and write it out: the 1st item of the output", "B", "" },
                { L::LevelLeft, "A, B's left child, joins the end of the queue", "B", "A" },
                { L::LevelRight, "C, B's right child, joins the end of the queue", "B", "AC" },
                { L::LevelVisit, "Take A out of the queue and write it out: the 2nd item of the output", "BA", "C" },
                { L::LevelVisit, "Take C out of the queue and write it out: the 3rd item of the output", "BAC", "" },
                { L::LevelDone, "The level order is B A C", "BAC", "" },
            },
            "sequence BAC" },
        { "PlainRemoveBySuccessor", true, "DBFEG", {}, RemoveBySuccessor('D'), "Remove D from the BST, by its successor",
            {
                { L::BstRemoveHead, "Remove D: search for it from the root" },
                { L::BstRemoveFound, "D = D: found it" },
                { L::BstRemoveFound, "D is the node to remove" },
                { L::BstRemoveSuccessorTwo, "D has two children: the smallest item on its right will take its place" },
                { L::BstRemoveSuccessorTwo, "The successor of D is E, the leftmost node of its right subtree" },
                { L::BstRemoveSuccessorMove, "E is copied into D's node; its own node goes next" },
                { L::BstRemoveLeft, "E < F: go left" },
                { L::BstRemoveFound, "E = E: here is the successor's node" },
                { L::BstRemoveSuccessorMove, "E is the successor: its node goes" },
                { L::BstRemoveSuccessorMove, "E is a leaf: it is simply unlinked" },
                { L::BstRemoveSuccessorMove, "E's node is freed" },
                { L::BstRemoveCount, "F's size: 3 → 2, one node fewer below it" },
                { L::BstRemoveCount, "E's size: 5 → 4, one node fewer below it" },
            },
            "" },
        { "AvlRemoveBySuccessor", false, "DBFEG", {}, RemoveBySuccessor('D'), "Remove D from the AVL tree, by its successor",
            {
                { L::AvlRemoveHead, "Remove D: search for it from the root" },
                { L::AvlRemoveFound, "D = D: found it" },
                { L::AvlRemoveFound, "D is the node to remove" },
                { L::AvlRemoveSuccessorTwo, "D has two children: the smallest item on its right will take its place" },
                { L::AvlRemoveSuccessorTwo, "The successor of D is E, the leftmost node of its right subtree" },
                { L::AvlRemoveSuccessorMove, "D's size: 5 → 4, one node fewer below it" },
                { L::AvlRemoveSuccessorMove, "F's size: 3 → 2, one node fewer below it" },
                { L::AvlRemoveStep, "E < F: go left" },
                { L::AvlRemoveSuccessorMove, "E = E: here is the successor's node" },
                { L::AvlRemoveSuccessorMove, "E is the successor: its node goes" },
                { L::AvlRemoveSuccessorMove, "E is a leaf: it is simply unlinked" },
                { L::AvlRemoveSuccessorMove, "E's node is freed" },
                { L::AvlRemoveSuccessorMove, "E is copied into D's node, which it now holds" },
                { L::AvlRemoveUp, "Back up at F, coming from its left subtree" },
                { L::AvlRemoveBalance, "F's balance factor: 0 → +1, its left side a level lower" },
            },
            "" },
    };
    return examples;
}

// GoogleTest makes a new fixture for each test and row, so Run starts from a bench with no tree
// and no history. It has to run once in a test: recording is still on when it returns, and a
// second call would record its Build too and break the count of one operation.
class WorkedExampleTest : public ::testing::TestWithParam<TWorkedExample> {
protected:
    // Makes the example's tree, records its command, and returns its lesson; the tree's dump
    // before and after the command go into before_ and after_.
    TLesson Run()
    {
        const TWorkedExample& example = GetParam();
        BuildTree(bench_, example.plain, example.text);
        // A row with {} here holds an empty function, which tests as false; calling it would throw
        // std::bad_function_call. The one row that prepares something rotates freely first, so
        // that Recompute finds balance factors to mend.
        if (example.prepare)
            example.prepare(bench_);
        // Recording has to begin after the preparation and before the command. The history then
        // starts from the tree as it stands, and the command is operation 0, the one LessonOf is
        // asked for below.
        bench_.core.SetRecording(true);
        // Taken as text, because the command changes the tree in place and a pointer kept from
        // here would show the changed tree or a freed node.
        before_ = TreeText(bench_.core);
        example.command(bench_);
        after_ = TreeText(bench_.core);
        // One operation also when the command is refused: inserting an item twice or removing an
        // absent one still leaves a record to explain. EXPECT is used because ASSERT returns
        // without a value, which a function returning a lesson cannot do.
        EXPECT_EQ(bench_.core.HistorySize(), 1u);
        return LessonOf(bench_.core, 0);
    }

    TLessonBench bench_;
    std::string before_;
    std::string after_;
};

// Turns the lesson's frames and the row's into strings with the same FrameText and compares the
// lists whole, so a missing, extra or misplaced frame fails as well as a wrong word.
TEST_P(WorkedExampleTest, SaysWhatTheTreeDoesLineByLine)
{
    const TLesson lesson = Run();
    EXPECT_EQ(lesson.title, GetParam().title);
    std::vector<std::string> frames;
    for (const TLessonFrame& frame : lesson.frames) {
        frames.push_back(FrameText(frame.code_line, frame.sentence, Letters(lesson.Output(frame)), Letters(lesson.Waiting(frame))));
        EXPECT_LT(frame.line, static_cast<int>(lesson.code.size())) << frame.sentence;
        // frame.line is a position in this lesson's listing, while code_line names the line
        // itself. The two must agree, or a face going by the position would light another line
        // than the one the sentence belongs to.
        EXPECT_EQ(frame.line, steps::line_index(lesson.listing, frame.code_line)) << frame.sentence;
    }
    std::vector<std::string> expected;
    for (const TExpectedFrame& frame : GetParam().frames)
        expected.push_back(FrameText(frame.line, frame.sentence, frame.output, frame.waiting));
    EXPECT_EQ(frames, expected);
}

TEST_P(WorkedExampleTest, GivesAQueryItsAnswer)
{
    const TLesson lesson = Run();
    EXPECT_EQ(AnswerText(lesson.answer), GetParam().answer);
    // Checked both ways round: the pre-, in-, post- and level-order rows must set the flag, and
    // the other rows, item and number queries included, must leave it off.
    EXPECT_EQ(lesson.traversal, lesson.answer.kind == TAnswer::TKind::Sequence);
}

// Ties the first and the last of the lesson's own trees to the live tree. For a refused insertion,
// a query or a rotation that cannot be done the two dumps are equal, so the last frame must be
// back at the starting tree.
TEST_P(WorkedExampleTest, FramesRunFromTheTreeBeforeToTheTreeAfter)
{
    const TLesson lesson = Run();
    ASSERT_FALSE(lesson.frames.empty());
    EXPECT_TRUE(lesson.faithful);
    EXPECT_TRUE(lesson.exists);
    EXPECT_EQ(lesson.kind, GetParam().plain ? TTreeKind::Plain : TTreeKind::Avl);
    // Dumps compare sizes and balance factors too, so a step left out of the record, such as one
    // size counted down, is caught even when the shape is right.
    EXPECT_EQ(treecheck::dump(lesson.frames.front().tree.Root()), before_);
    EXPECT_EQ(treecheck::dump(lesson.frames.back().tree.Root()), after_);
}

// The generator names each test after its row. GoogleTest accepts letters, digits and underscores
// there and wants no name twice, so a new row needs a name of that form that is not yet used.
INSTANTIATE_TEST_SUITE_P(Lessons, WorkedExampleTest, ::testing::ValuesIn(WorkedExamples()),
    [](const ::testing::TestParamInfo<TWorkedExample>& info) { return std::string(info.param.name); });

// On a larger tree, each traversal's answer is its whole sequence; frame by frame its output
// grows by one item exactly where a node is written out, and the nodes waiting change only
// where a call starts or returns (the recursion's, innermost last) or where a node joins or
// leaves the queue (front first), none left at the end.
TEST(LessonTest, TraversalsWriteOutTheirSequenceOneNodeAtATime)
{
    struct TCase {
        TOperation::TAction query;
        const char* sequence;
        const char* last;
    };
    // The four orders of one tree can be held against each other: the in-order is sorted, the
    // pre-order and the level order begin with the root D, and the post-order ends with it.
    const TCase cases[] = {
        { TOperation::TAction::PreOrder, "DCIGEHPNLOSTUY", "The pre-order is D C I G E H P N L O S T U Y" },
        { TOperation::TAction::InOrder, "CDEGHILNOPSTUY", "The in-order is C D E G H I L N O P S T U Y" },
        { TOperation::TAction::PostOrder, "CEHGLONYUTSPID", "The post-order is C E H G L O N Y U T S P I D" },
        { TOperation::TAction::LevelOrder, "DCIGPEHNSLOTUY", "The level order is D C I G P E H N S L O T U Y" },
    };
    TLessonBench bench;
    // Built before recording starts, so the four queries are operations 0 to 3 and HistorySize() -
    // 1 is the one just run.
    BuildTree(bench, true, kDigpenstuochly);
    bench.core.SetRecording(true);
    for (const TCase& test : cases) {
        bench.core.Run({ test.query });
        const TLesson lesson = LessonOf(bench.core, bench.core.HistorySize() - 1, false);
        SCOPED_TRACE(lesson.title);
        EXPECT_TRUE(lesson.traversal);
        EXPECT_EQ(AnswerText(lesson.answer), std::string("sequence ") + test.sequence);
        ASSERT_FALSE(lesson.frames.empty());
        EXPECT_EQ(lesson.frames.back().sentence, test.last);
        EXPECT_EQ(Letters(lesson.Output(lesson.frames.back())), test.sequence);
        EXPECT_TRUE(lesson.Waiting(lesson.frames.back()).empty());
        // Level order keeps its waiting nodes in a queue, the other three in a stack of open
        // calls. This decides which end a node leaves from, and whether writing a node out also
        // takes it off: in a recursion its call is still open then.
        const bool level = test.query == TOperation::TAction::LevelOrder;
        for (std::size_t i = 1; i < lesson.frames.size(); ++i) {
            const TLessonFrame& was = lesson.frames[i - 1];
            const TLessonFrame& frame = lesson.frames[i];
            SCOPED_TRACE(frame.sentence);
            const std::string kind = frame.kind;
            // The expected output is the previous frame's, with the focused item added if a node
            // was just written out; in other frames it must stay as it was. In the in-order, CD
            // becomes CDE in the frame that writes E out. at(0) throws if a step names no item,
            // instead of reading past the end.
            std::string output = Letters(lesson.Output(was));
            if (kind == "visited")
                output += frame.focus.at(0);
            EXPECT_EQ(Letters(lesson.Output(frame)), output);
            std::string waiting = Letters(lesson.Waiting(was));
            if (kind == "called" || kind == "queued") {
                // A call that starts and a node that joins the queue both go on at the end, so one
                // branch serves the stack and the queue.
                waiting += frame.focus.at(0);
            } else if (kind == "returned" || (kind == "visited" && level)) {
                // front, back and the erase below need a node to be there; size() - 1 of an empty
                // string would wrap round to a huge position.
                ASSERT_FALSE(waiting.empty());
                // Checks which node leaves before removing it. With BA waiting, a return must be
                // A's, the innermost call; with AC in the queue, the visit must be A's, the front,
                // and C is left.
                EXPECT_EQ(level ? waiting.front() : waiting.back(), frame.focus.at(0)) << "leaves the nodes waiting";
                waiting.erase(level ? 0 : waiting.size() - 1, 1);
            }
            EXPECT_EQ(Letters(lesson.Waiting(frame)), waiting);
        }
    }
}

// A Build and a Clear are operations of their own: the old tree goes, a new empty one comes.
TEST(LessonTest, BuildAndClearAreOperationsOfTheirOwn)
{
    TLessonBench bench;
    BuildTree(bench, true, "QM");
    bench.core.SetRecording(true);
    BuildTree(bench, false, "BA");
    bench.core.Clear();

    ASSERT_EQ(bench.core.HistorySize(), 4u); // a new tree, B, A, the Clear
    EXPECT_EQ(bench.core.Operation(0).action, TOperation::TAction::NewTree);
    EXPECT_EQ(bench.core.Operation(0).kind, TTreeKind::Avl);
    EXPECT_EQ(bench.core.Operation(3).action, TOperation::TAction::Clear);

    const TLesson build = LessonOf(bench.core, 0);
    // The operation is only the change of trees: the items B and A are inserted by operations 1
    // and 2, so its last frame is an empty tree.
    ASSERT_EQ(build.frames.size(), 2u);
    EXPECT_EQ(build.title, "Build a new AVL tree");
    // Q counts two nodes, itself and M. Its balance factor is 0 although its left side is taller,
    // because a plain tree leaves the factors at 0; in the AVL tree below, B has -1 for the same
    // shape, right height minus left, 0 - 1.
    EXPECT_EQ(treecheck::dump(build.frames.front().tree.Root()), "Q[2,0](M[1,0], .)");
    EXPECT_EQ(build.frames.back().tree.Root(), nullptr);

    const TLesson clear = LessonOf(bench.core, 3);
    // After a Clear there is no tree, not an empty one, and the lesson says so through exists. Its
    // first frame still shows what was cleared.
    EXPECT_FALSE(clear.exists);
    ASSERT_FALSE(clear.frames.empty());
    EXPECT_EQ(treecheck::dump(clear.frames.front().tree.Root()), "B[2,-1](A[1,0], .)");
    EXPECT_EQ(clear.frames.back().tree.Root(), nullptr);

    // The history holds operations 0 to 3, so 4 is the first index past its end; it must give a
    // lesson with no frames, which a caller can test for.
    EXPECT_TRUE(LessonOf(bench.core, 4).frames.empty()) << "no such operation";
}

// ---- The history ----

struct TPoint {
    // How many operations stand, which is also the index of the next one to redo. It identifies
    // the point; the tree and the text are what must be found there.
    std::size_t applied;
    std::string tree;
    std::string text;
};

TPoint PointOf(const TLessonBench& bench)
{
    return { bench.core.Applied(), TreeText(bench.core), bench.face.text };
}

// The checks are EXPECTs, so a wrong point reports all of its differences. They sit on the same
// lines for all callers, so the loops put a SCOPED_TRACE around the call.
void ExpectAt(const TLessonBench& bench, const TPoint& point)
{
    EXPECT_EQ(bench.core.Applied(), point.applied);
    EXPECT_EQ(TreeText(bench.core), point.tree);
    EXPECT_EQ(bench.face.text, point.text);
}

// Every command of a session, each with its tree and text; then the whole session undone and
// redone, one operation at a time.
class HistoryTest : public ::testing::Test {
protected:
    // Runs one session of six commands, which make nine operations: the Build four, a new tree and
    // D, B and F, and the other five one each. So points_ holds the applied counts 4, 5, 6, 7, 8
    // and 9. The tests use these numbers as they stand, so adding or moving a command here means
    // changing them too.
    void SetUp() override
    {
        bench_.core.SetRecording(true);
        Command([&] { BuildTree(bench_, false, "DBF"); });
        Command([&] { bench_.Letter('A'); });  // joins the text and the tree
        // The same Letter that inserted A removes B, because B is in the text: DBFA becomes DFA,
        // and the tree becomes D(A, F).
        Command([&] { bench_.Letter('B'); });  // leaves both
        // With rotate set, Letter rotates at the item instead of editing the text. D(A, F) turns
        // into A(., D(., F)) and the stored factors stay at 0, which gives the Recompute that
        // follows something to do.
        Command([&] {
            bench_.face.rotate = true;
            bench_.face.left = false;
            bench_.Letter('D');
            // Has to be switched off again, or the letter E that a later test clicks would ask for
            // a rotation.
            bench_.face.rotate = false;
        });
        Command([&] { bench_.core.Run({ TOperation::TAction::Recompute }); });
        Command([&] { bench_.core.Clear(); });
        // A command that failed would leave the points out of step with the numbers in the tests.
        // ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(bench_.face.errors.empty());
    }

    void Command(const std::function<void()>& command)
    {
        command();
        points_.push_back(PointOf(bench_));
    }

    // The tree after the first `count` operations, from the commands alone: within the Build,
    // its first items inserted.
    TPoint Expected(std::size_t count) const
    {
        for (const TPoint& point : points_)
            if (point.applied == count)
                return point;
        // Only the Build has operations between two commands: before it no tree, then its new
        // tree and an insertion per item. The text is the one Build read throughout.
        EXPECT_LT(count, points_.front().applied);
        // No tree, but already the text: the Build read the items box without changing it, so
        // undoing the Build leaves DBF there.
        if (count == 0)
            return { 0, "(no tree)", "DBF" };
        // Made with the tree class itself, so the expected value inside the Build does not come
        // from the history under test.
        AVLTree<char> tree;
        // Operation 0 makes the tree, so count operations hold count - 1 insertions: a count of 3
        // inserts D and B, and a count of 1 leaves the tree empty.
        for (std::size_t i = 1; i < count; ++i)
            tree.insert("DBF"[i - 1]);
        return { count, treecheck::dump(tree.get_root()), "DBF" };
    }

    TLessonBench bench_;
    std::vector<TPoint> points_;
};

TEST_F(HistoryTest, EachCommandIsTheOperationsItMade)
{
    std::vector<TOperation> history;
    for (std::size_t i = 0; i < bench_.core.HistorySize(); ++i)
        history.push_back(bench_.core.Operation(i));
    ASSERT_EQ(history.size(), 9u);
    using TAction = TOperation::TAction;
    const TAction actions[] = { TAction::NewTree, TAction::Insert, TAction::Insert, TAction::Insert, TAction::Insert,
        TAction::Remove, TAction::RotateRight, TAction::Recompute, TAction::Clear };
    for (std::size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(history[i].action, actions[i]) << "operation " << i;
    // Operation 4 is the letter A. It keeps the text from before as well as after, one for each
    // direction the history can move in.
    EXPECT_TRUE(history[4].edits_text);
    EXPECT_EQ(history[4].text_before, "DBF");
    EXPECT_EQ(history[4].text_after, "DBFA");
    EXPECT_TRUE(history[5].edits_text);
    EXPECT_FALSE(history[6].edits_text);
    EXPECT_EQ(bench_.core.Applied(), history.size());
    // Nine operations have ten points around and between them, so the loop includes history.size()
    // itself.
    for (std::size_t i = 0; i <= history.size(); ++i)
        EXPECT_EQ(StateText(bench_.core.StateAfter(i)), Expected(i).tree) << "after " << i;
}

TEST_F(HistoryTest, UndoesEverythingAndRedoesItAgain)
{
    const std::size_t size = bench_.core.HistorySize();
    // Undo takes one operation at a time here because the session has no queries for it to pass
    // over. count is where the core stands before the step, so count - 1 is where it must stand
    // after.
    for (std::size_t count = size; count > 0; --count) {
        SCOPED_TRACE("undoing to " + std::to_string(count - 1));
        ASSERT_TRUE(bench_.core.Undo());
        ExpectAt(bench_, Expected(count - 1));
    }
    EXPECT_FALSE(bench_.core.Undo());
    ExpectAt(bench_, Expected(0));

    for (std::size_t count = 1; count <= size; ++count) {
        SCOPED_TRACE("redoing to " + std::to_string(count));
        ASSERT_TRUE(bench_.core.Redo());
        ExpectAt(bench_, Expected(count));
    }
    EXPECT_FALSE(bench_.core.Redo());
    // size itself is the end and a valid point; size + 1 is the first that is not.
    EXPECT_FALSE(bench_.core.GoTo(size + 1));
    ExpectAt(bench_, points_.back());
    EXPECT_TRUE(bench_.face.errors.empty());
}

TEST_F(HistoryTest, GoesStraightToAnyPoint)
{
    // From the end straight into the middle of the Build: a tree with D alone, and the text DBF
    // that the Build read.
    ASSERT_TRUE(bench_.core.GoTo(2));
    ExpectAt(bench_, Expected(2));
    ASSERT_TRUE(bench_.core.GoTo(7)); // past both letters at once: the latest text
    ExpectAt(bench_, Expected(7));
    ASSERT_TRUE(bench_.core.GoTo(4)); // back past the removal only
    ExpectAt(bench_, Expected(4));
    EXPECT_FALSE(bench_.core.GoTo(100));
    ExpectAt(bench_, Expected(4));
}

TEST_F(HistoryTest, ANewCommandDropsWhatCouldBeRedone)
{
    ASSERT_TRUE(bench_.core.GoTo(6)); // after the letters, before the rotation
    // E is not in the text DFA, so the letter inserts it. Three operations could still be redone,
    // the rotation, the recomputing and the Clear; they go, and E becomes the seventh after the
    // six that stood.
    bench_.Letter('E');
    EXPECT_EQ(bench_.face.text, "DFAE");
    ASSERT_EQ(bench_.core.HistorySize(), 7u);
    EXPECT_EQ(bench_.core.Applied(), 7u);
    EXPECT_EQ(bench_.core.Operation(bench_.core.HistorySize() - 1).action, TOperation::TAction::Insert);
    EXPECT_EQ(bench_.core.Operation(bench_.core.HistorySize() - 1).item, 'E');
    EXPECT_FALSE(bench_.core.Redo());
    // Point 7 used to be the state after the rotation. If the core had kept that state, it would
    // come back here in place of the tree with E.
    EXPECT_EQ(StateText(bench_.core.StateAfter(7)), TreeText(bench_.core));

    ASSERT_TRUE(bench_.core.Undo());
    ExpectAt(bench_, Expected(6));
}

// The core keeps the last state it made, and the one before a Build's last insertion, to start
// from: whatever it kept, the state after any point, asked for in any order, is the history
// replayed from its start. The change taken back after its lesson was made is dropped by the
// next command, which a state kept past that point would survive.
TEST(HistoryStatesTest, AnyPointAskedForInAnyOrderIsTheReplayFromTheStart)
{
    TLessonBench bench;
    bench.core.SetRecording(true);
    // The reference: starts from a state with no tree and applies the operations one by one, using
    // none of the states the core keeps. This works because recording began before there was a
    // tree, so the history starts from nothing as well.
    const auto replayed = [&](std::size_t count) {
        TTreeState state;
        for (std::size_t i = 0; i < count; ++i)
            ApplyOperation(state, bench.core.Operation(i));
        return StateText(state);
    };
    const auto expectEveryPoint = [&](const char* when) {
        SCOPED_TRACE(when);
        // The first loop below decrements in its condition, so it covers size down to 0 without
        // the unsigned count wrapping below zero.
        const std::size_t size = bench.core.HistorySize();
        // From the end to the start, then every third point from the start: states kept later
        // and earlier than the one asked for.
        for (std::size_t count = size + 1; count-- > 0;)
            EXPECT_EQ(StateText(bench.core.StateAfter(count)), replayed(count)) << "after " << count;
        // Three passes, from 0, 1 and 2, touch all the points between them. Within a pass the
        // points go forward by three, and a new pass jumps back to the start.
        for (std::size_t first = 0; first < 3; ++first)
            for (std::size_t count = first; count <= size; count += 3)
                EXPECT_EQ(StateText(bench.core.StateAfter(count)), replayed(count)) << "after " << count;
    };

    BuildTree(bench, false, "DIGPENSTUOCHLY");
    // The last insertion's lesson starts from the tree before it: H, L, then Y in.
    EXPECT_EQ(LessonOf(bench.core, bench.core.HistorySize() - 1).frames.front().tree.Size(), 13);
    // The end must also match the live tree. replayed reads the same operations as the core, so an
    // operation recorded wrongly would fool both of them, and this is what catches it.
    EXPECT_EQ(StateText(bench.core.StateAfter(bench.core.HistorySize())), TreeText(bench.core));
    bench.Letter('A');
    Rotate(bench, 'G', false);
    expectEveryPoint("after a Build, a letter and a rotation");

    ASSERT_TRUE(bench.core.Undo());
    ASSERT_TRUE(bench.core.Undo());
    // The lesson is thrown away: it is asked for so that the core makes the states around
    // operation 16, which has just been taken back. The letter B then puts its own operation at 15
    // and drops both of the old ones.
    LessonOf(bench.core, bench.core.HistorySize() - 1);
    bench.Letter('B');
    expectEveryPoint("after two changes taken back and another made");
    EXPECT_EQ(StateText(bench.core.StateAfter(bench.core.HistorySize())), TreeText(bench.core));

    // A Build stopped by a repeated item, and a plain one.
    BuildTree(bench, false, "HELLO");
    BuildTree(bench, true, "MGTBKQ");
    // The second L of HELLO was refused but still has an operation, one that changes nothing, so
    // the points before and after it show the same tree.
    expectEveryPoint("after a Build that stopped and a plain one");
    EXPECT_EQ(StateText(bench.core.StateAfter(bench.core.HistorySize())), TreeText(bench.core));
}

// At its limit the history drops its oldest half, and the points after it move down, the state
// kept with them. Letters going in and out by turns, A B C in then out, make a tree of six
// states, which the half dropped (2,048 operations) does not bring round again: a point that
// kept its old number would show another tree.
TEST(HistoryStatesTest, ThePointsLeftAfterTheOldestWentKeepTheirStates)
{
    TLessonBench bench;
    bench.core.SetRecording(true);
    BuildTree(bench, true, "MGT");
    // The loop is steered by the history's size, and i picks the letter. A, B and C go in, then
    // the same three go out, because by then they are in the text.
    for (std::size_t i = 0; bench.core.HistorySize() < TDendrixCore::kHistoryLimit; ++i)
        bench.Letter("ABC"[i % 3]);
    // The number of operations dropped, and so the amount a remaining point moves down. 2,048 is
    // 341 × 6 + 2, so a point that kept its old number would be two letters off in the cycle of
    // six.
    constexpr std::size_t kDropped = TDendrixCore::kHistoryLimit / 2;
    // The first point that survives, which becomes 0 and has no operation before it any more; two
    // shortly after it; and one near the end, just before the last letter.
    const std::size_t points[] = { kDropped, kDropped + 1, kDropped + 5, TDendrixCore::kHistoryLimit - 1 };
    std::vector<std::string> before;
    // Taken before the next letter, while the old numbers still hold.
    for (const std::size_t point : points)
        before.push_back(StateText(bench.core.StateAfter(point)));
    // The history is full, so this letter drops the older half and then adds itself: 4,096 - 2,048
    // + 1 = 2,049 operations.
    bench.Letter('A');
    ASSERT_EQ(bench.core.HistorySize(), TDendrixCore::kHistoryLimit - kDropped + 1);
    for (std::size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(StateText(bench.core.StateAfter(points[i] - kDropped)), before[i]) << "after " << points[i];
    EXPECT_EQ(StateText(bench.core.StateAfter(bench.core.HistorySize())), TreeText(bench.core));
}

// Turning recording on starts the history from the tree as it stands.
TEST(HistoryStartTest, StartsFromTheTreeAsItStands)
{
    TLessonBench bench;
    BuildTree(bench, false, "MGT");
    const std::string built = TreeText(bench.core);
    bench.core.SetRecording(true);
    bench.Letter('A');
    ASSERT_TRUE(bench.core.Undo());
    EXPECT_EQ(TreeText(bench.core), built);
    // The dump does not name the kind, so it is checked apart.
    EXPECT_EQ(bench.core.Kind(), TTreeKind::Avl);
    EXPECT_EQ(bench.face.text, "MGT");
    // The Build came before recording, so the history's start is the built tree and there is no
    // going back past it.
    EXPECT_FALSE(bench.core.Undo());

    // A stands ready to be redone at this moment; switching recording off must forget it together
    // with the rest of the history.
    bench.core.SetRecording(false);
    EXPECT_EQ(bench.core.HistorySize(), 0u);
    EXPECT_FALSE(bench.core.Redo());
}

// Queries change nothing, so Undo and Redo pass over them: Undo takes back the last change
// before the queries that follow it, Redo makes the next change after them again. The queries
// after the last change are there to step through, not to redo.
TEST(HistoryQueriesTest, UndoAndRedoPassOverQueries)
{
    TLessonBench bench;
    bench.core.SetRecording(true);
    BuildTree(bench, false, "DB");             // 0 a new tree, 1 D, 2 B
    bench.core.Run({ TOperation::TAction::Find, 'D' });       // 3
    bench.core.InsertItem('A');                // 4
    bench.core.Run({ TOperation::TAction::Minimum, '\0' });   // 5
    bench.core.Run({ TOperation::TAction::Select, 'X', 2 });  // 6: the item is no Select's
    ASSERT_EQ(bench.core.HistorySize(), 7u);
    ASSERT_TRUE(bench.face.errors.empty());
    const TOperation select = bench.core.Operation(6);
    EXPECT_EQ(select.action, TOperation::TAction::Select);
    EXPECT_EQ(select.number, 2);
    EXPECT_EQ(select.item, '\0');
    EXPECT_EQ(bench.core.Operation(3).item, 'D');
    EXPECT_EQ(StateText(bench.core.StateAfter(4)), StateText(bench.core.StateAfter(3)));
    EXPECT_EQ(StateText(bench.core.StateAfter(7)), StateText(bench.core.StateAfter(5)));

    struct TMove {
        bool undo;
        bool moves;
        std::size_t applied;
    };
    // The core starts with all 7 applied. A count of 4 means that operations 0 to 3 stand, so the
    // Find before A's insertion is still applied when A has gone. Redo from 2 stops at 3, right
    // after B, and leaves the Find ahead of it until the next redo.
    const TMove moves[] = {
        { true, true, 4 },   // the queries 5 and 6 passed over, A taken back; the find stays
        { true, true, 2 },   // the find passed over, B taken back
        { false, true, 3 },  // B again
        { false, true, 5 },  // the find passed over, A again
        { false, false, 5 }, // only queries are left
        { true, true, 4 },
    };
    for (const TMove& move : moves) {
        SCOPED_TRACE(std::string(move.undo ? "undo" : "redo") + " to " + std::to_string(move.applied));
        // The conditional makes one of the two calls, whose result is compared with what the row
        // expects. The fifth row expects a refusal and the same count of 5 as before it.
        EXPECT_EQ(move.undo ? bench.core.Undo() : bench.core.Redo(), move.moves);
        EXPECT_EQ(bench.core.Applied(), move.applied);
        EXPECT_EQ(TreeText(bench.core), StateText(bench.core.StateAfter(move.applied)));
    }
    EXPECT_EQ(bench.core.HistorySize(), 7u);
}

TEST(HistoryQueriesTest, QueriesAloneHaveNothingToUndoAndNoTreeNothingToAsk)
{
    TLessonBench bench;
    BuildTree(bench, true, "BAC");
    bench.core.SetRecording(true);
    bench.core.Run({ TOperation::TAction::Find, 'A' });
    bench.core.Run({ TOperation::TAction::InOrder, '\0' });
    ASSERT_EQ(bench.core.HistorySize(), 2u);
    // Undo finds no change to take back and must not stop halfway: both queries stay applied.
    EXPECT_FALSE(bench.core.Undo());
    EXPECT_EQ(bench.core.Applied(), 2u);
    // GoTo counts operations of any sort, so it can stand before a query, where Undo would not go.
    // From there Redo has only queries ahead and stays at 0.
    ASSERT_TRUE(bench.core.GoTo(0));
    EXPECT_FALSE(bench.core.Redo());
    EXPECT_EQ(bench.core.Applied(), 0u);

    // Takes the tree away. The size is read after it, so the check below is about the Minimum
    // alone.
    bench.core.Clear();
    const std::size_t size = bench.core.HistorySize();
    bench.core.Run({ TOperation::TAction::Minimum, '\0' });
    EXPECT_EQ(bench.core.HistorySize(), size);
    EXPECT_TRUE(bench.face.errors.empty());
}

// The history keeps a Select's k whole, so the lesson's title and its steps name the k asked.
TEST(HistoryQueriesTest, ASelectFarOutOfRangeKeepsItsK)
{
    TLessonBench bench;
    BuildTree(bench, true, "BAC");
    bench.core.SetRecording(true);
    // Neither number fits into 16 bits, so a history that kept k in a field that narrow would show
    // another k here.
    bench.core.Run({ TOperation::TAction::Select, '\0', 100000 });
    bench.core.Run({ TOperation::TAction::Select, '\0', -100000 });
    ASSERT_EQ(bench.core.HistorySize(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TOperation select = bench.core.Operation(i);
        const TLesson lesson = LessonOf(bench.core, i, false);
        SCOPED_TRACE(lesson.title);
        EXPECT_EQ(select.number, i == 0 ? 100000 : -100000);
        // The minus sign is U+2212, written as its UTF-8 bytes. The literal is split after it
        // because a hex escape takes in all the hex digits that follow, so the digits of 100000
        // would become part of the last byte's escape.
        EXPECT_NE(lesson.title.find(i == 0 ? "100000th" : "\xE2\x88\x92" "100000th"), std::string::npos);
        ASSERT_FALSE(select.steps.empty());
        EXPECT_EQ(select.steps.back().from, select.number);
        EXPECT_EQ(lesson.frames.back().sentence, std::string(i == 0 ? "k = 100000" : "k = \xE2\x88\x92" "100000")
                + " is out of range: the tree holds 3 items, so k goes from 1 to 3");
    }
}

// ---- Stale balance factors ----

TEST(StaleBalancesTest, AFreeRotationLeavesThemAndRecomputingMendsThem)
{
    TLessonBench bench;
    BuildTree(bench, false, "DBFAC");
    EXPECT_TRUE(StaleBalances(bench.core.Tree()->get_root()).empty());
    bench.core.SetRecording(true);
    // Gives B(A, D(C, F)) and touches no factor. D keeps -1 although both its sides are now 1
    // high, and B keeps 0 although its right side is 2 high and its left 1: two stale factors.
    Rotate(bench, 'D', false);
    const auto stale = StaleBalances(bench.core.Tree()->get_root());
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[0]->data, 'D'); // children first
    EXPECT_EQ(stale[1]->data, 'B');

    bench.core.Run({ TOperation::TAction::Recompute });
    EXPECT_TRUE(StaleBalances(bench.core.Tree()->get_root()).empty());
    EXPECT_TRUE(treecheck::check(*bench.core.Tree(), treecheck::Balances::Any).ok());
    ASSERT_EQ(bench.core.HistorySize(), 2u);
    const TOperation recompute = bench.core.Operation(bench.core.HistorySize() - 1);
    EXPECT_EQ(recompute.action, TOperation::TAction::Recompute);
    // One step for each stale node and none for A, C and F, whose factors were true already. Only
    // the size of stale is used here, as its nodes have been mended since.
    ASSERT_EQ(recompute.steps.size(), stale.size());
    for (const TTreeStep& step : recompute.steps)
        EXPECT_EQ(step.kind, steps::Kind::BalanceChanged);

    // The shape is the rotation's: only the balance factors differ, and undoing gives them back.
    ASSERT_TRUE(bench.core.Undo());
    // Undo has to restore the factors that were stored, stale as they were, and not the true ones,
    // or this point would show a tree the rotation did not leave.
    EXPECT_EQ(StaleBalances(bench.core.Tree()->get_root()).size(), 2u);
}

TEST(StaleBalancesTest, APlainTreeHasNoneAndRecomputingDoesNothing)
{
    TLessonBench bench;
    BuildTree(bench, true, "DBFAC");
    bench.core.SetRecording(true);
    Rotate(bench, 'D', false);
    // In an AVL tree this same rotation leaves two factors to mend. A plain tree does not keep
    // them, so the dump must come out of the recomputing unchanged.
    const std::string rotated = TreeText(bench.core);

    bench.core.Run({ TOperation::TAction::Recompute });
    EXPECT_EQ(TreeText(bench.core), rotated);
    // The rotation alone. Recomputing did nothing, so it must not leave an operation whose undoing
    // would show no effect.
    EXPECT_EQ(bench.core.HistorySize(), 1u);
}

// ---- Recording off ----

// The same session on two cores, one recording: the window must not tell them apart.
TEST(RecordingOffTest, KeepsNoHistoryAndTheCommandsDoAsTheyDid)
{
    TLessonBench plain;
    TLessonBench recording;
    // The one difference between the two benches. It is set before the session, so the recording
    // core goes through all the commands, the first Build included, with the history on.
    recording.core.SetRecording(true);
    EXPECT_FALSE(plain.core.Recording());

    // Functions, so that the same command can run on both benches. H is in the text and goes out,
    // E is not and goes in. The rest takes in the cases that end early or have little to work on:
    // a refused duplicate, a Build that stops partway, the removal of an absent item, a Clear, and
    // a letter with no tree to go into.
    const std::vector<std::function<void(TLessonBench&)>> session = {
        [](TLessonBench& bench) { BuildTree(bench, false, "KDRBHMTAX"); },
        [](TLessonBench& bench) { bench.Letter('H'); },
        [](TLessonBench& bench) { bench.Letter('E'); },
        [](TLessonBench& bench) { Rotate(bench, 'K', true); },
        [](TLessonBench& bench) { bench.core.Run({ TOperation::TAction::Recompute }); },
        [](TLessonBench& bench) { bench.core.InsertItem('K'); }, // a duplicate
        [](TLessonBench& bench) { BuildTree(bench, true, "QWERTYQ"); }, // stops at the second Q
        [](TLessonBench& bench) { bench.core.RemoveItem('Z'); },
        [](TLessonBench& bench) { bench.core.Clear(); },
        [](TLessonBench& bench) { bench.Letter('P'); }, // a plain tree for it
    };
    for (std::size_t i = 0; i < session.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        session[i](plain);
        session[i](recording);
        // Compared after each command, so a difference is reported at the command that made it and
        // not at the end of the session.
        EXPECT_EQ(TreeText(plain.core), TreeText(recording.core));
        EXPECT_EQ(plain.core.Kind(), recording.core.Kind());
        EXPECT_EQ(plain.face.text, recording.face.text);
        // The errors pile up over the session, so the whole lists are compared each time: same
        // messages, same order, same number.
        EXPECT_EQ(plain.face.errors, recording.face.errors);
        // For the recording bench the history must agree with the live tree too, after refused
        // commands as well as after those that changed something.
        EXPECT_EQ(StateText(recording.core.StateAfter(recording.core.Applied())), TreeText(recording.core));
    }
    // A core that does not record answers like one with an empty history: no operations, a lesson
    // without frames, nothing to undo or redo.
    EXPECT_EQ(plain.core.HistorySize(), 0u);
    EXPECT_EQ(plain.core.Applied(), 0u);
    EXPECT_TRUE(LessonOf(plain.core, 0).frames.empty());
    EXPECT_FALSE(plain.core.Undo());
    EXPECT_FALSE(plain.core.Redo());
    // Makes sure the comparison meant something: had recording not been on, the two sessions would
    // have agreed anyway.
    EXPECT_NE(recording.core.HistorySize(), 0u);
}

} // namespace
