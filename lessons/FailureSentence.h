// What stopped a command, in the page's own words: the item it stopped at, and for a Build the
// character's place in the text and what the tree holds now. The window keeps the library's
// line (TFailure::line); every face that speaks for itself takes its sentence from here.
#pragma once

#include <string>

#include "DendrixCore.h"

// In UTF-8, the item as the lessons name it (a control character as its control picture).
std::string FailureSentence(const TFailure& failure);
// The last frame of a lesson whose operation failed: what stopped it, in UTF-8.
std::string StoppedSentence(const TOperation& operation);
