// A practice set on paper: its questions as a LaTeX document for the students, each with its
// tree as the window draws it, and the answers with the steps that give them for the teacher.
// Both are whole documents for pdflatex that need only the tikz package, in plain ASCII, every
// text of the core's escaped for LaTeX. Without Qt.
#pragma once

#include <string>

#include "Exercise.h"

// The command line that makes the same set again, named at the head of both documents.
std::string ExerciseCommand(const TExerciseSettings& settings);

// The questions, numbered: each its kind's title, its prompt and the tree it asks about, and for
// a lesson with a mistake in it that lesson's steps, numbered as the answer counts them.
std::string ExerciseSheetTex(const TExerciseSet& set);

// Each question's answer in words, then the sentences of the real operation's steps, numbered;
// where the question asks for the first wrong step, the right one in its place stands out.
std::string ExerciseSolutionsTex(const TExerciseSet& set);
