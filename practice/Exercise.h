// Practice: questions about one operation on one tree, each answered by what the real algorithm
// did. A question is made by running the operation through the core, as a face's command would,
// and keeping its lesson: the answer key is read from the lesson's steps, and a wrong answer is
// graded against them, so that the feedback names the step where the answer departs from the
// algorithm, that step's own sentence and its line of the pseudocode.
//
// A set is n questions of chosen kinds, drawn from one seed: the same settings give the same
// questions on every machine and in every browser (the draws are the engine's own numbers and
// RandomText's, never a standard library's distribution).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "DendrixCore.h"
#include "Lesson.h"

class TVisualBSTree;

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
    Mistake,      // a lesson played with one mistake in it: the first wrong step
};

// How a question is answered, and so how a face takes the answer: an empty place, one node,
// nodes in order, a number, a rotation and its node, moves one at a time, a step of a lesson.
enum class TAnswerForm : unsigned char { Place, Node, Nodes, Number, Rotation, Moves, Step };

// The four ways an AVL tree is rebalanced: named after the rotations, in the order made.
enum class TRotationKind : unsigned char { Left, Right, LeftRight, RightLeft };

// The kinds, as data: the name an address and a command line use, the title, the form of the
// answer, and whether the question is always on an AVL tree.
struct TQuestionKindRow {
    TQuestionKind kind;
    const char* name;
    const char* title;
    TAnswerForm form;
    bool avl_only;
};
const TQuestionKindRow& RowOf(TQuestionKind kind);
std::span<const TQuestionKindRow> QuestionKinds();
const char* AnswerFormName(TAnswerForm form);
const char* RotationKindName(TRotationKind kind);  // "left", "right", "left-right", "right-left"

// What a set is drawn from.
struct TExerciseSettings {
    std::vector<TQuestionKind> kinds;  // taken in turn; every kind when none is given
    TTreeKind tree = TTreeKind::Plain; // for the kinds that are not always on an AVL tree
    int size = 9;                      // items in each tree
    int count = 10;                    // questions
    std::uint32_t seed = 1;
    TRemoval removal = TRemoval::Predecessor;  // whose item a removed node with two children takes

    // The smallest AVL tree that an insertion can make rotate has four items.
    static constexpr int kSmallest = 4;
    static constexpr int kLargest = 40;
    static constexpr int kMostQuestions = 50;
};

// The settings as an address or a command line writes them, each a text: the kinds apart by
// commas ("search,rotation"), "bst" or "avl", the size, the count, the seed, "predecessor" or
// "successor". An empty text leaves the default. A text that does not fit leaves the default
// too, and `problems` gets what was wrong with it and what is taken instead.
struct TExerciseWords {
    std::string kinds;
    std::string tree;
    std::string size;
    std::string count;
    std::string seed;
    std::string removal;
};
// "The size “x” is not a whole number from 4 to 40", "trees of 9 items it is": a face that goes
// on with the default says both (Text()), one that refuses the words the first alone.
struct TExerciseProblem {
    std::string wrong;
    std::string instead;
    std::string Text() const { return wrong + ": " + instead + "."; }
};
TExerciseSettings ReadExerciseSettings(const TExerciseWords& words, std::vector<TExerciseProblem>& problems);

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
    // Moves: the places, rotations and the end, in the order made.
    struct TMove {
        enum class TKind : unsigned char { Place, RotateLeft, RotateRight, Done };
        TKind kind = TKind::Done;
        TPlace place;
        char at = '\0';
    };
    std::vector<TMove> moves;
};

// A response as a face writes it, in 8-bit ANSI, items as themselves:
//   "place D left", "node D", "nodes D G K", "number -1", "rotation left-right G", "step 7",
//   "moves place D right, rotate left F, rotate right G, done".
// False, with the reason, when the text is none of these.
bool ReadResponse(const std::string& text, TResponse& response, std::string& error);
std::string ResponseText(const TResponse& response);
// The response in the words an answer key uses ("left of D", "D G K", "left-right rotation at
// G", "−1"), for a face that shows a student's answer beside the right one (UTF-8).
std::string ResponseWords(const TResponse& response);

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

struct TQuestion {
    TQuestionKind kind = TQuestionKind::Search;
    int number = 0;            // from 1
    bool avl = false;
    std::string text;          // the tree's items in the order they went in
    std::string prompt;        // what the student is asked (UTF-8, as the lessons' sentences)
    TOperation::TAction action = TOperation::TAction::Find;
    char item = '\0';          // what the operation is about
    int k = 0;                 // a Select's
    char about = '\0';         // the node a Balance or Size question asks about
    TLesson lesson;            // the real operation's, with its trees
    std::vector<TTreeStep> steps;  // the real operation's steps
    TResponse answer;          // the right answer
    std::string answer_text;   // in words (UTF-8)
    // A Mistake question's lesson, as played with the mistake, and its first wrong step.
    TLesson shown;
    int first_wrong = -1;
    std::string mistake;       // the mistake's name
    std::string mistake_text;  // and what it is, in words (UTF-8)

    // The real operation, its steps those above.
    TOperation Operation() const;
};

struct TExerciseSet {
    TExerciseSettings settings;
    std::vector<TExerciseProblem> problems;  // why the words were not all taken as they stood
    std::vector<TQuestion> questions;
};

TExerciseSet MakeExerciseSet(const TExerciseSettings& settings);

// The mistakes a "find the mistake" lesson is played with: a rotation at the wrong node (the
// parent of the node out of balance), the balance factors not brought along by a rotation, a
// single rotation where a double one is needed, and the other neighbour taking a removed node's
// place than the set's convention says.
enum class TMistakeKind : unsigned char { WrongNode, StaleBalances, SingleForDouble, OtherReplacement };

// One question about an operation the caller chooses, on the tree of the text (its items
// inserted in order) of the kind: the operation (an insertion or a removal for the kinds about
// a change, the query for the others, a traversal's order by its action), its item, a Select's
// k, the node a Balance or Size question asks about (or, for none, the pick-th of those whose
// value changes, round), and the mistake of a Mistake question, which is played in the lesson of
// an insertion (or of a removal, for OtherReplacement).
struct TQuestionSpec {
    TQuestionKind kind = TQuestionKind::Search;
    std::string text;
    bool avl = true;
    TOperation::TAction action = TOperation::TAction::Find;
    char item = '\0';
    int k = 0;
    char about = '\0';
    int pick = 0;
    TMistakeKind mistake = TMistakeKind::WrongNode;
};
// None when the operation gives no such question: no rotation where one is asked about, no node
// with two children removed, an item already there for a place, an unchanged node asked about, a
// mistake that has nothing to be made in.
std::optional<TQuestion> MakeQuestion(const TQuestionSpec& spec);
// The same from the words, the problems kept in the set.
TExerciseSet MakeExerciseSet(const TExerciseWords& words);

// The answer graded against the question's steps.
TFeedback Grade(const TQuestion& question, const TResponse& response);

// As data (UTF-8 JSON), for the page and for teachers' tools: the settings, the problems, and
// each question with its kind, prompt, tree, operation, answer and the lesson that gives it.
// A question's "tree" field: the nodes of the tree as the painter places them (x and y of each
// disc's centre, in the picture's pixels, with its size and balance factor) and the empty
// places under them, where a disc of a new node would go; each node with its parent's item and
// the side it hangs on (null for the root); and each node and place with its name for a screen
// reader ("node D, size 3, balance factor +1", "empty place left of D").
std::string ExerciseSetJson(const TExerciseSet& set);
std::string QuestionJson(const TQuestion& question);
std::string TreeLayoutJson(const TTreeCopy& tree);
// The same of a picture as its mirror stands (a node's "code" is its item's byte, 0 to 255).
std::string PictureLayoutJson(const TVisualBSTree& mirror);
std::string FeedbackJson(const TFeedback& feedback);
