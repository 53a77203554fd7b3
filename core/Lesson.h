// Lessons: what a tree did during one operation, step by step, in words a student reads.
//
// While recording, the core attaches a step log (TreeStepLog) to its tree for each operation
// and keeps the steps the tree writes down (TTreeStep), nothing more: a few bytes per step.
// The trees a lesson shows are made only when it is shown, by replaying those steps on a copy
// of the tree before the operation (TTreeCopy), and the steps are the tree's own, reported from
// inside its algorithms, so the pictures cannot disagree with what the tree did.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BSTree.h"
#include "TreeListings.h"
#include "TreeStep.h"
#include "TreeStepLog.h"

// One step as a tree reported it (see TreeStep.h for what each kind means).
using TTreeStep = TreeStep<char>;

// A tree of the same nodes as a BSTree<char> (so that the painter's mirror can be made of it),
// that only a lesson changes: by applying the steps a real tree reported, one at a time.
class TTreeCopy {
public:
    using TNode = BSTree<char>::BinTreeNode;

    TTreeCopy() = default;
    explicit TTreeCopy(const TNode* root);

    const TNode* Root() const;
    // The node holding the item, or null.
    const TNode* Find(char item) const;
    int Height() const;
    int Size() const;  // the nodes reachable from the root

    // Makes the change the step reports (steps that change nothing are accepted as they are).
    // False when the step does not fit this tree (a node it names is missing, a field does not
    // hold what the step says it held): the copy is then not the real tree's any more.
    bool Apply(const TTreeStep& step);

private:
    // The nodes: copies share them until one is changed, which then makes its own (so a copy
    // costs little, and the frames of a query, which changes nothing, share one tree). The node
    // the step means is found by the item: a plain removal copies the replacement's item (the
    // predecessor's or the successor's) into the removed node before the replacement's node
    // goes, so for a moment two nodes hold the item, and the one to free is the one with at most
    // one child.
    struct TShape;
    static std::size_t Index(char item) { return static_cast<unsigned char>(item); }

    std::shared_ptr<TShape> shape_;
};

// One command's change of the tree, as the history tells it (see TDendrixCore::Operation).
struct TOperation {
    enum class TAction : unsigned char {
        NewTree,  // a Build's start: a new, empty tree (avl says which kind)
        Insert,
        Remove,   // a node with two children takes its predecessor's item
        RotateLeft,
        RotateRight,
        Recompute,  // every balance factor set to its true value
        Clear,      // no tree any more
        RemoveBySuccessor,  // a node with two children takes its successor's item
        // The queries, which change nothing.
        Find,
        Minimum,
        Maximum,
        Successor,
        Predecessor,
        Rank,
        Select,  // the k-th smallest, k the number
        PreOrder,
        InOrder,
        PostOrder,
        LevelOrder,
    };
    TAction action = TAction::Insert;
    char item = '\0';
    int number = 0;  // a Select's k
    bool avl = false;  // the kind of the tree it made or ran on
    std::span<const TTreeStep> steps;  // as the tree reported them
    std::string error;  // what stopped it, as the messages list shows it
    // A letter button edits the text before the tree: the text before and after.
    bool edits_text = false;
    std::string text_before;
    std::string text_after;
};

// The state a tree is in between operations.
struct TTreeState {
    bool exists = false;
    bool avl = false;
    TTreeCopy tree;
};

// The state after the operation, from the state before it: false if a step does not fit.
bool ApplyOperation(TTreeState& state, const TOperation& operation);

// What the student sees of one step: the sentence, the line of the pseudocode it runs (its
// place in the listing from 0, -1 for none, and the line itself), the kind of step (a tree
// step's kind name, or the lesson's own for the frames before and after the steps), the nodes it
// is about, the nodes the search has passed, and the tree as the step left it. Texts are UTF-8;
// each item stands as itself, a space or control character as its control picture.
//
// A traversal's frames also hold its output so far and the nodes still waiting: the open
// calls of the recursion, the root's first, or the queue, its front first.
struct TLessonFrame {
    std::string sentence;
    int line = -1;
    steps::Line code_line = steps::Line::None;
    const char* kind = "";
    std::vector<char> focus;
    std::vector<char> path;
    TTreeCopy tree;
    std::vector<char> output;
    std::vector<char> waiting;
};

// What a query answered, as its last step (Answered) reported it: an item, a number (a rank),
// the sequence of a traversal, or nothing (an absent item, a k out of range, no successor).
struct TAnswer {
    enum class TKind : unsigned char { NotAQuery, Item, Number, Sequence, None };
    TKind kind = TKind::NotAQuery;
    char item = '\0';
    int number = 0;
    std::vector<char> sequence;
};

struct TLesson {
    std::string title;              // "Insert C into the AVL tree"
    std::vector<std::string> code;  // the pseudocode, one line each
    steps::Listing listing = steps::Listing::None;
    bool avl = false;
    bool exists = false;            // whether there is a tree to show at all
    // The tree before the operation, then one frame per step; the last is the tree after it.
    std::vector<TLessonFrame> frames;
    bool faithful = true;           // false if a step did not fit its tree (never, unless broken)
    bool trees = true;              // whether the frames hold their trees (see Explain)
    bool traversal = false;         // whether the frames hold an output and the nodes waiting
    // What a face calls a traversal's output and the nodes still waiting: "Output", and
    // "Waiting (calls)" for the open calls of a recursive order or "Queue" for the level
    // order's; empty for other lessons.
    const char* output_name = "";
    const char* waiting_name = "";
    TAnswer answer;                 // a query's
};

// Without trees, the frames' trees are left empty: the words alone cost far less.
TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees = true);

// What each kind of operation is, as data (one row each, in Lesson.cpp): its name as the JSON
// form of a lesson writes it, and the name and value of the one field more that tells it from
// its kind's others (a rotation's direction, a removal's replacement, a traversal's order);
// its title and the sentence of its lesson's first frame (where "{item}" stands for its item,
// "{k}" for its number as an ordinal and "{kind}" for the kind of tree); what it is about, its
// listing on each kind of tree, and whether it is a query. A new kind of operation is a row
// more.
struct TOperationKind {
    enum class TArgument : unsigned char { None, Item, Number };
    TOperation::TAction action;
    const char* name;
    const char* field;  // null for none
    const char* value;
    const char* title;
    const char* opening;
    TArgument argument;
    steps::Listing plain;
    steps::Listing avl;
    bool query;
};
const TOperationKind& KindOf(TOperation::TAction action);
// Whether the operation is about an item (an insertion, a removal, a rotation, most queries),
// or about a number (a Select's k).
bool HasItem(TOperation::TAction action);
bool HasNumber(TOperation::TAction action);
// Whether the operation only asks, changing nothing.
bool IsQuery(TOperation::TAction action);
// The listing of the operation on a tree of that kind.
steps::Listing ListingOf(TOperation::TAction action, bool avl);

// A traversal's frame in words, for a face that shows them as text: its output so far
// ("Output: D C I"), and the nodes waiting, the open calls root first ("Waiting (calls): D I")
// or the level order's queue front first ("Queue: G P").
std::string OutputLine(const TLesson& lesson, const TLessonFrame& frame);
std::string WaitingLine(const TLesson& lesson, const TLessonFrame& frame);

// The item as the lesson's texts write it.
std::string ItemName(char item);
// The items as the lesson's texts write them, a space between each two ("D C I").
std::string ItemsText(const std::vector<char>& items);
// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st; a negative one with the minus sign.
std::string Ordinal(int number);
// The number as the lesson's texts write it: a negative one with the minus sign (U+2212).
std::string Whole(int number);

// The nodes under root whose stored balance factor differs from their true height difference,
// as a plain rotation leaves them in an AVL tree.
std::vector<const BSTree<char>::BinTreeNode*> StaleBalances(const BSTree<char>::BinTreeNode* root);
