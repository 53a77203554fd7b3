// What the practice tests share: sets from an address's words, responses from their text,
// questions of a test's choosing, the step a feedback points at, and the trees the cases use.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Exercise.h"

namespace practice_fixtures {

inline TExerciseSet SetOf(const std::string& kinds, const std::string& tree, std::uint32_t seed, int count, int size = 9)
{
    TExerciseWords words;
    words.kinds = kinds;
    words.tree = tree;
    words.seed = std::to_string(seed);
    words.count = std::to_string(count);
    words.size = std::to_string(size);
    return MakeExerciseSet(words);
}

inline TResponse Read(const std::string& text)
{
    TResponse response;
    std::string error;
    EXPECT_TRUE(ReadResponse(text, response, error)) << text << ": " << error;
    return response;
}

// A question about an operation of the test's choosing.
inline TQuestion QuestionOf(const TQuestionAsk& ask)
{
    std::optional<TQuestion> question = MakeQuestion(ask);
    EXPECT_TRUE(question.has_value()) << RowOf(ask.kind).name << " on " << ask.text;
    return question.value_or(TQuestion {});
}

// The frame of the real lesson the feedback points at: its kind and the node it is about.
inline std::string PointedAt(const TQuestion& question, const TFeedback& feedback)
{
    if (feedback.frame < 0)
        return "none";
    const TLessonFrame& frame = question.lesson.frames.at(static_cast<std::size_t>(feedback.frame));
    return std::string(frame.kind) + (frame.focus.empty() ? std::string() : " " + std::string(1, frame.focus[0]));
}

// A perfect binary search tree of seven: M over F and T, over B H and P W.
inline constexpr const char* kSeven = "MFTBHPW";
// Inserting A makes C left-heavy by two under G: a single right rotation at C.
inline constexpr const char* kSingle = "GCKB";
// Inserting C under D makes B right-heavy with D leaning left: a right-left rotation at B.
inline constexpr const char* kDouble = "FBMD";

} // namespace practice_fixtures
