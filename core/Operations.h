// Every operation a face can ask of the current tree, as data: one row each in one table, with
// its name, what it takes, how it is run on the tree, its listings and its words. A face asks
// for an operation with one request (the row's action and what it is about), the core runs any
// request the same way, and the history, the lessons and the JSON take the rest from the row.
// A new operation is its algorithm in trees/, its listing, a row here and its sentences.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BSTree.h"
#include "TreeKinds.h"
#include "TreeListings.h"
#include "TreeStep.h"

// What kind of failure stopped an operation: an item already in the tree, no memory, or any
// other exception.
enum class TFailureCause { Repeated, NoMemory, Other };

// One step as a tree reported it (see TreeStep.h for what each kind means).
using TTreeStep = TreeStep<char>;

// One command's change of the tree, as the history tells it (see TDendrixCore::Operation).
struct TOperation {
    // One per row of the operations' table, in its order.
    enum class TAction : unsigned char {
        NewTree,  // a Build's start: a new, empty tree (of the operation's kind)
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
        Floor,    // the largest item <= the item
        Ceiling,  // the smallest item >= the item
        Range,    // the items from the item to the last, in order
        CheckColouring,  // every rule of a red-black tree's colouring looked at
    };
    TAction action = TAction::Insert;
    char item = '\0';
    char last = '\0';  // a range's upper end
    int number = 0;  // a Select's k
    TTreeKind kind = TTreeKind::Plain;  // of the tree it made or ran on
    std::span<const TTreeStep> steps;  // as the tree reported them
    std::string error;  // what stopped it, as the messages list shows it
    TFailureCause cause = TFailureCause::Other;  // of that error
    // A letter button edits the text before the tree: the text before and after.
    bool edits_text = false;
    std::string text_before;
    std::string text_after;
};

// An operation asked for: the row's action and what it is about. The settings an operation
// takes (the removal convention, a traversal's order, a rotation's direction) choose its row.
struct TRequest {
    TOperation::TAction action = TOperation::TAction::Find;
    char item = '\0';  // an operation about an item, or a range's lower end
    int number = 0;    // a Select's k
    char last = '\0';  // a range's upper end
};

// What the tree's own call returned: a query's node (null for none), a rank, a traversal's
// items. The core and the lessons take every answer from the steps the tree reported; the tests
// hold the two to each other.
struct TReturned {
    const BSTree<char>::BinTreeNode* node = nullptr;
    int number = 0;
    std::vector<char> items;
};

// How a row's operation is run on the current tree.
using TRunOnTree = TReturned (*)(BSTree<char>& tree, const TRequest& request);

// What each kind of operation is, as data: its name as a face and the JSON form of a lesson
// write it, and the name and value of the one field more that tells it from its kind's others
// (a rotation's direction, a removal's replacement, a traversal's order); its title and the
// sentence of its lesson's first frame (where "{item}" stands for its item, "{last}" for a
// range's upper end, "{k}" for its number as an ordinal and "{kind}" for the kind of tree); what
// it is about, its listing on each kind of tree, whether it is a query, what it needs of the
// tree, and how it runs.
struct TOperationKind {
    enum class TArgument : unsigned char { None, Item, Number, Range };
    // A query and a change of a tree need one; an insertion makes a plain one where there is
    // none; a recount of the balance factors needs a tree of one kind, an AVL tree (`of`).
    enum class TNeeds : unsigned char { Tree, AnyOrNone, TreeOfKind };
    TOperation::TAction action;
    const char* name;
    const char* field;  // null for none
    const char* value;
    const char* title;
    const char* opening;
    TArgument argument;
    // One per kind of tree, in the order of TTreeKind.
    std::array<steps::Listing, kTreeKinds> listings;
    bool query;
    TNeeds needs;
    // Null for a Build's new tree and a Clear, which are the commands of their own.
    TRunOnTree run;
    TTreeKind of = TTreeKind::Plain;  // the kind a TreeOfKind operation needs
};

// Every row, in the order of TAction.
std::span<const TOperationKind> OperationKinds();
const TOperationKind& KindOf(TOperation::TAction action);
// The row of that name and, for a name that several rows share, the value of the field that
// tells them apart ("remove" "successor", "traverse" "level"); with no value, the first of
// them. None for a name or value no row has.
const TOperationKind* FindOperation(std::string_view name, std::string_view value = {});
// Whether the operation is about an item (an insertion, a removal, a rotation, most queries),
// about a number (a Select's k), or about two items, a range's ends.
bool HasItem(TOperation::TAction action);
bool HasNumber(TOperation::TAction action);
bool HasRange(TOperation::TAction action);
// Whether the operation only asks, changing nothing.
bool IsQuery(TOperation::TAction action);
// The listing of the operation on a tree of that kind.
steps::Listing ListingOf(TOperation::TAction action, TTreeKind kind);
// The operation as the messages name it: its row's name, capitalised ("Find").
std::string OperationName(TOperation::TAction action);

// The request for the operation with its argument as a face's one box for it gives it, in
// 8-bit ANSI: the item of an operation about an item (exactly one character, whichever it is,
// a space too), a Select's k (a whole number in decimal digits, a minus sign before it allowed,
// spaces around it ignored), or a range's two ends with a hyphen between them ("C-K", "--A"). The others take none, and the text is not read. None,
// with the line the messages list shows, when the text does not give what the operation needs.
std::optional<TRequest> ReadRequest(TOperation::TAction action, const std::string& text, std::string& error);
