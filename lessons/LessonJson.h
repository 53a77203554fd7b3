// Lessons as data: an operation's lesson as one JSON object, for teachers' tools and exercise
// sheets to read. The fields:
//   title    the lesson's title, as the steps panel shows it
//   kind     "build", "clear", "insert", "remove", "rotate", "recompute", or a query's: "find",
//            "minimum", "maximum", "successor", "predecessor", "rank", "select", "traverse"
//   item     the item the operation is about (absent for those about none)
//   k        a select's k
//   direction  "left" or "right", for a rotation
//   replacement  "predecessor" or "successor", for a removal: whose item a node with two
//            children takes
//   order    "pre", "in", "post" or "level", for a traversal
//   tree_kind  the kind of tree, by its name: "bst" or "avl"
//   listing  the pseudocode, one string per line
//   steps    one object per step, in order: kind (the step's kind, e.g. "compared",
//            "rotated", or the lesson's own: "new_tree", "no_tree", "unchanged", "stopped"), line
//            (1-based in listing, or null), nodes (the items in focus), sentence (the words the
//            steps panel shows); for a traversal also output (the items written out so far)
//            and waiting (the open calls, root first, or the queue, front first)
//   tree     the tree after the operation in the X(L, R) notation, given by the caller
//   result   a query's answer: the item, the number (a rank), the sequence of items (a
//            traversal), or null when there is none
//   error    what stopped the operation, when something did
// Texts are UTF-8; each item is written as the character it is.
#pragma once

#include <string>

#include "Lesson.h"

std::string LessonJson(const TOperation& operation, const TLesson& lesson, const std::string& tree);
// The same with the tree the lesson's own last frame holds (a lesson made with its trees).
std::string LessonJson(const TOperation& operation, const TLesson& lesson);

// The text as a JSON string, quotes included; the text is UTF-8.
std::string JsonString(const std::string& utf8);
