// Lessons as data: an operation's lesson as one JSON object, for teachers' tools and exercise
// sheets to read. The fields:
//   title    the lesson's title, as the steps panel shows it
//   kind     "build", "clear", "insert", "remove", "rotate" or "recompute"
//   item     the item the operation is about (absent for build, clear and recompute)
//   direction  "left" or "right", for a rotation
//   tree_kind  "bst" or "avl"
//   listing  the pseudocode, one string per line
//   steps    one object per step, in order: kind (the step's kind, e.g. "compared",
//            "rotated", or the lesson's own: "new_tree", "no_tree", "unchanged", "stopped"), line
//            (1-based in listing, or null), nodes (the items in focus), sentence (the words the
//            steps panel shows)
//   tree     the tree after the operation in the X(L, R) notation, given by the caller
//   error    what stopped the operation, when something did
// Texts are UTF-8; each item is written as the character it is.
#pragma once

#include <string>

#include "Lesson.h"

std::string LessonJson(const TOperation& operation, const TLesson& lesson, const std::string& tree);

// The text as a JSON string, quotes included; the text is UTF-8.
std::string JsonString(const std::string& utf8);
