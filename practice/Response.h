// A student's response as text: what a face writes into an address or a fuzzer's input, and
// the words an answer key and the feedback use.
#pragma once

#include <string>

#include "Question.h"

const char* AnswerFormName(TAnswerForm form);        // "place", "node", ...
const char* RotationKindName(TRotationKind kind);    // "left", "right", "left-right", "right-left"
// A named choice: its name as a response writes it ("uncle_red"), its label as a face offers it
// ("Case 1: the uncle is red"), its words in an answer ("case 1, the uncle red"), and whether it
// is answered with a node (a rule broken, at the node that breaks it).
const char* ChoiceName(TChoice choice);
const char* ChoiceLabel(TChoice choice);
const char* ChoiceWords(TChoice choice);
bool ChoiceNamesNode(TChoice choice);

// A response as a face writes it, in 8-bit ANSI, items as themselves:
//   "place D left", "node D", "nodes D G K", "number -1", "rotation left-right G", "step 7",
//   "moves place D right, rotate left F, rotate right G, done", "moves place A left, recolour B, done",
//   "choice uncle_red",
//   "choice red_child D".
// False, with the reason, when the text is none of these.
bool ReadResponse(const std::string& text, TResponse& response, std::string& error);
std::string ResponseText(const TResponse& response);
// The response in the words an answer key uses ("left of D", "D G K", "left-right rotation at
// G", "−1", "a red node with a red child at D"), for a face that shows a student's answer beside the right one (UTF-8). A signed
// number is written with its sign either way, as the pictures write a balance factor ("+1").
std::string ResponseWords(const TResponse& response, bool signed_number = false);
