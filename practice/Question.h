// A question about one operation on one tree, as practice makes it: what is asked, the answer
// read from the steps the real algorithm took, and everything a grade compares a response
// with, found when the question is made, so that grading reads the question and the response
// and nothing else. The responses a student gives and the feedback on them are here too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Lesson.h"

// What a question asks.
enum class TQuestionKind : unsigned char {
    Place,        // where a new item goes: the empty place under the right node
    Search,       // the nodes the search for an item compares, in order
    Unbalanced,   // after an AVL insertion or removal: the first node out of balance
    Rotation,     // which rotation mends it, and at which node
    Balance,      // a node's balance factor after an AVL operation
    Size,         // a node's subtree size after an operation
    Replacement,  // removing a node with two children: the item that takes its place
    Traversal,    // the nodes in one of the four orders
    Select,       // the k-th smallest item
    Rank,         // an item's rank
    Insert,       // an AVL insertion made by hand: the new node's place, then each rotation
    Mistake,      // a lesson played with one mistake in it (in its fix-up, on a red-black tree): the first wrong step
    // After the others, so that a set of the others drawn from a seed stays what it was.
    Floor,        // the largest item not above an item
    Ceiling,      // the smallest item not below an item
    Range,        // the items from one item to another, in order
    // The red-black tree's, after those.
    FixCase,      // a red-black fix-up stopped where it chooses its case: which case applies
    Colour,       // a node's colour after a red-black insertion or removal
    BlackHeight,  // a node's black height after a red-black insertion or removal
    Valid,        // a colouring a rotation may have broken: does it hold, or which rule breaks where
    RedBlackInsert,  // a red-black insertion made by hand: the place, then each recolouring and rotation
    Count
};

// How a question is answered, and so how a face takes the answer: an empty place, one node,
// nodes in order, a number, a rotation and its node, moves one at a time, a step of a lesson,
// one of the question's named choices (with a node, for the choices that name one).
enum class TAnswerForm : unsigned char { Place, Node, Nodes, Number, Rotation, Moves, Step, Choice };

// The named choices a question may offer: the cases of a red-black insertion's fix-up and the end
// of its loop, those of a removal's, a colour, and whether a colouring holds or which of its
// rules a node breaks.
enum class TChoice : unsigned char {
    UncleRed,
    InnerGrandchild,
    OuterGrandchild,
    InsertionEnds,
    SiblingRed,
    BlackNephews,
    NearRed,
    FarRed,
    RemovalEnds,
    Red,
    Black,
    Holds,
    RedRoot,
    RedChild,
    UnequalHeights,
    Count
};

// The four ways an AVL tree is rebalanced: named after the rotations, in the order made.
enum class TRotationKind : unsigned char { Left, Right, LeftRight, RightLeft };

// The mistakes a "find the mistake" lesson is played with: a rotation at the wrong node (the
// parent of the node out of balance), the balance factors not brought along by a rotation, a
// single rotation where a double one is needed, and the other neighbour taking a removed node's
// place than the set's convention says.
enum class TMistakeKind : unsigned char { WrongNode, StaleBalances, SingleForDouble, OtherReplacement, Count };
inline constexpr int kMistakeKinds = static_cast<int>(TMistakeKind::Count);

// The mistakes a red-black lesson is played with: case 1's recolouring where the uncle is
// black, the root left red at the end of an insertion, case 3's rotation made at the parent
// where the grandparent is due, and a removal's case 2 taken where a nephew is red.
enum class TFixUpMistake : unsigned char { BlackUncleRecoloured, RootLeftRed, RotatedAtParent, OtherDoubleBlackCase, Count };

// A rotation made by hand before the question's operation, as a student's letter button makes
// one: the node and the way it turns.
struct TTurn {
    char at = '\0';
    bool left = true;
};

// An empty place: the empty link on `side` of the node holding `parent`.
struct TPlace {
    char parent = '\0';
    steps::Side side = steps::Side::Left;
};

// A student's answer, or a move of one, in the form of its question.
struct TResponse {
    TAnswerForm form = TAnswerForm::Node;
    TPlace place;
    char item = '\0';
    std::vector<char> items;
    int number = 0;
    TRotationKind rotation = TRotationKind::Left;
    TChoice choice = TChoice::Holds;  // with `item` for a choice that names a node
    // Moves: the places, rotations, recolourings and the end, in the order made.
    struct TMove {
        enum class TKind : unsigned char { Place, RotateLeft, RotateRight, Done, Recolour };
        TKind kind = TKind::Done;
        TPlace place;
        char at = '\0';
    };
    std::vector<TMove> moves;
};

// The feedback on an answer (or on the last of the moves made).
struct TFeedback {
    bool right = false;
    // The recognised mistake's name ("" for none), and the words: what is wrong with the answer
    // followed by the sentence of the step it departs at, or what the right answer is (UTF-8).
    std::string mistake;
    std::string sentence;
    // The step of the real lesson the answer departs at (its frame, -1 for none) and that
    // step's line (its place in the listing, -1 for none).
    int frame = -1;
    int line = -1;
    // The answer graded, in words (see ResponseWords).
    std::string given;
    // Moves: whether the insertion is complete, and the frame of the real lesson to show now.
    bool complete = true;
    int shown = -1;
};

// A node of the tree before the operation, as the graders find their way to it: its parent
// (none for the root), the side it hangs on, and which children it has.
struct TNodeLink {
    char item = '\0';
    char parent = '\0';
    bool root = false;
    steps::Side side = steps::Side::Left;
    bool left = false;
    bool right = false;
};

// A move of an insertion by hand as the real insertion made it: the step that makes it (none
// for the end), the frame the practice view shows once it is made (the tree where the next
// decision is to be taken), and the step that tells the rotation (its double rotation's
// announcement, or the node out of balance).
struct TRealMove {
    TResponse::TMove move;
    int step = -1;
    int shown = 0;
    int told = -1;
};

// What a grade compares a response with beyond the right answer, found when the question is
// made; each kind fills what it needs and leaves the rest.
struct TAnswerKey {
    // The tree before the operation, node by node: the way to any node is read here, never by
    // comparing items again.
    std::vector<TNodeLink> shape;
    // The step the answer is read from: the node found out of balance, the replacement found,
    // the last change of the value asked about, the rank's last addition; -1 for none.
    int step = -1;
    // A traversal's sequence in each of the four orders (the one asked for among them).
    std::array<std::vector<char>, 4> orders;
    // The other neighbour of a removed node; the removed node's child on its convention's side,
    // or the child on the heavy side of the node out of balance.
    char other = '\0';
    char child = '\0';
    // A select's items one rank below and above the answer.
    std::vector<char> near;
    // A floor's or a ceiling's: the other of the two, if the item has it, and the items that do
    // not lie beyond the item (not above it for a floor, not below it for a ceiling).
    std::vector<char> other_nearest;
    std::vector<char> within;
    // The value asked about before the operation, and those it took on the way before the last.
    int before = 0;
    std::vector<int> between;
    // An insertion by hand: every move, the end last.
    std::vector<TRealMove> moves;
    // Answers as right as the answer itself (another rule that a broken colouring breaks).
    std::vector<TResponse> others;
    // A check of a colouring: each rule broken, at its node, with the step that tells it.
    struct TBroken {
        TChoice rule = TChoice::Holds;
        char node = '\0';
        int step = -1;
    };
    std::vector<TBroken> broken;
};

struct TQuestion {
    TQuestionKind kind = TQuestionKind::Search;
    int number = 0;            // from 1
    TTreeKind tree_kind = TTreeKind::Plain;
    std::string text;          // the tree's items in the order they went in
    std::string prompt;        // what the student is asked (UTF-8, as the lessons' sentences)
    TOperation::TAction action = TOperation::TAction::Find;
    char item = '\0';          // what the operation is about
    char last = '\0';          // a Range's upper end
    int k = 0;                 // a Select's
    char about = '\0';         // the node a Balance or Size question asks about
    TLesson lesson;            // the real operation's, with its trees
    std::vector<TTreeStep> steps;  // the real operation's steps
    // The rotations made by hand on the tree of the text before the operation, in order.
    std::vector<TTurn> turns;
    // The frame of the real lesson the question is asked at (the tree before its operation, or
    // the tree where the steps stop before the one asked about), and the choices it offers.
    int at = 0;
    std::vector<TChoice> options;
    // Whether the question's picture keeps to itself what the colouring breaks, which it asks;
    // whether its moves recolour nodes.
    bool unmarked = false;
    bool recolours = false;
    TResponse answer;          // the right answer
    std::string answer_text;   // in words (UTF-8)
    TAnswerKey key;
    // A Mistake question's lesson, as played with the mistake, and its first wrong step.
    TLesson shown;
    int first_wrong = -1;
    std::string mistake;       // the mistake's name
    std::string mistake_text;  // and what it is, in words (UTF-8)

    // The real operation, its steps those above.
    TOperation Operation() const;
};

// One question about an operation the caller chooses, on the tree of the text (its items
// inserted in order) of the kind: the operation (an insertion or a removal for the kinds about
// a change, the query for the others, a traversal's order by its action), its item, a Select's
// k, the node a Balance or Size question asks about (or, for none, the pick-th of those whose
// value changes, round), and the mistake of a Mistake question, which is played in the lesson of
// an insertion (or of a removal, for OtherReplacement).
struct TQuestionAsk {
    TQuestionKind kind = TQuestionKind::Search;
    std::string text;
    TTreeKind tree_kind = TTreeKind::Avl;
    TOperation::TAction action = TOperation::TAction::Find;
    char item = '\0';
    int k = 0;
    char about = '\0';
    int pick = 0;
    TMistakeKind mistake = TMistakeKind::WrongNode;
    char last = '\0';  // a Range's upper end
    TFixUpMistake fix_up_mistake = TFixUpMistake::BlackUncleRecoloured;  // a Mistake's on a red-black tree
    std::vector<TTurn> turns {};  // made on the tree before the operation
};
