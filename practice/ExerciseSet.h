// A practice set: n questions of chosen kinds, drawn from one seed, so that the same settings
// give the same questions on every machine and in every browser (the draws are the engine's
// own numbers and RandomText's, never a standard library's distribution). The settings come as
// the words of an address or a command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DendrixCore.h"
#include "Question.h"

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

struct TExerciseSet {
    TExerciseSettings settings;
    std::vector<TExerciseProblem> problems;  // why the words were not all taken as they stood
    std::vector<TQuestion> questions;
};

TExerciseSet MakeExerciseSet(const TExerciseSettings& settings);
// The same from the words, the problems kept in the set.
TExerciseSet MakeExerciseSet(const TExerciseWords& words);
