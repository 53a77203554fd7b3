// A practice set as data (UTF-8 JSON), for the page and for teachers' tools: the settings, the
// problems, and each question with its kind, prompt, tree, operation, answer and the lesson that
// gives it; the feedback on an answer; and a tree laid out as the painter places it.
#pragma once

#include <string>
#include <vector>

#include "ExerciseSet.h"

class TVisualBSTree;

// A question's "tree" field: the nodes of the tree as the painter places them (x and y of each
// disc's centre, in the picture's pixels, with its size and balance factor) and the empty
// places under them, where a disc of a new node would go; each node with its parent's item and
// the side it hangs on (null for the root); and each node and place with its name for a screen
// reader ("node D, size 3, balance factor +1", the number below it named as the tree's kind
// names it; "empty place left of D").
std::string ExerciseSetJson(const TExerciseSet& set);
std::string QuestionJson(const TQuestion& question);
std::string TreeLayoutJson(const TTreeCopy& tree, TTreeKind kind);
// The same of a picture as its mirror stands (a node's "code" is its item's byte, 0 to 255).
std::string PictureLayoutJson(const TVisualBSTree& mirror, TTreeKind kind);
std::string FeedbackJson(const TFeedback& feedback);

// An empty place of a picture: the empty link on `side` of `parent`, and the centre of the disc
// a new node there would have, in the picture's pixels.
struct TEmptyPlace {
    TPlace place;
    int x = 0;
    int y = 0;
};
// Left to right, as the painter places them.
std::vector<TEmptyPlace> EmptyPlaces(const TVisualBSTree& mirror);
// A question about what a colouring breaks shows its tree without the marks that tell it: the
// ring round a red root and the "?" after unequal black heights go. The wide link from a red
// node to a red child stays: the painter draws it from the two colours themselves.
void HideBrokenRules(const TVisualBSTree& mirror);
// Whether the question is answered by choosing an empty place (as its first move, for some).
bool AsksForAPlace(const TQuestion& question);
