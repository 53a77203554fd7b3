// Practice: questions made from the real operation's steps, and answers graded against them.
#include <gtest/gtest.h>

#include <cstdio>

#include "Exercise.h"

namespace {

// The count goes in as text like the other words, since MakeExerciseSet takes its input that way;
// the tests here leave kinds empty and pass the tree and the seed.
TExerciseSet SetOf(const std::string& kinds, const std::string& tree, const std::string& seed, int count = 24)
{
    TExerciseWords words;
    words.kinds = kinds;
    words.tree = tree;
    words.seed = seed;
    words.count = std::to_string(count);
    return MakeExerciseSet(words);
}

} // namespace

TEST(ExerciseSet, TheSameSeedGivesTheSameSet)
{
    EXPECT_EQ(ExerciseSetJson(SetOf("", "avl", "42")), ExerciseSetJson(SetOf("", "avl", "42")));
    // A generator that ignored its seed would pass the line above, so a neighbouring seed must
    // give a different set.
    EXPECT_NE(ExerciseSetJson(SetOf("", "avl", "42")), ExerciseSetJson(SetOf("", "avl", "43")));
}

TEST(ExerciseSet, EveryRightAnswerIsAccepted)
{
    for (const char* tree : { "bst", "avl" })
        for (int seed = 1; seed <= 20; ++seed)
            for (const TQuestion& question : SetOf("", tree, std::to_string(seed)).questions) {
                // The trace names the failing question, as one expectation serves them all.
                SCOPED_TRACE(ResponseText(question.answer) + " for " + question.prompt);
                EXPECT_TRUE(Grade(question, question.answer).right);
            }
}

TEST(ExerciseProbe, DISABLED_Json)
{
    std::fputs(ExerciseSetJson(SetOf("", "avl", "42", 12)).c_str(), stdout);
}
