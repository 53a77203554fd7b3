// Practice: questions about one operation on one tree, each answered by what the real algorithm
// did. A question is made by running the operation through the core, as a face's command would,
// and keeping its lesson: the answer key is read from the lesson's steps, and a wrong answer is
// graded against them, so that the feedback names the step where the answer departs from the
// algorithm, that step's own sentence and its line of the pseudocode.
//
// The one header the faces include: the questions and responses (Question.h, Response.h), the
// kinds (QuestionKinds.h), the sets (ExerciseSet.h) and their JSON (ExerciseJson.h).
#pragma once

#include "ExerciseJson.h"
#include "ExerciseSet.h"
#include "Question.h"
#include "QuestionKinds.h"
#include "Response.h"
