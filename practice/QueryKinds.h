// The kinds about the queries that look beside an item: its floor or its ceiling, answered with
// a node, and the items of a range, answered with their nodes in order. Each kind's mistakes,
// then its draw, its question and its grader (see QuestionKinds.h).
#pragma once

#include "QuestionKinds.h"

// A floor's and a ceiling's: the other one, an item beyond the one asked about, or one short of
// the nearest.
enum class TNearestMistake : unsigned char { OtherSide, Beyond, NotNearest, Count };
inline constexpr TMistakeRow kNearestMistakes[] = {
    Said(TNearestMistake::OtherSide, "other_side", "That is the {other} of {item}; the {what} is the {rule}."),
    Said(TNearestMistake::Beyond, "beyond", "{given} lies {beyond} {item}: the {what} never does."),
    Said(TNearestMistake::NotNearest, "not_nearest",
        "{given} is not {beyond} {item}, but {right} is nearer to it: the search passes {given} and goes on."),
};
inline constexpr auto kNearestSaid = MistakeTable<TNearestMistake>(kNearestMistakes);

enum class TRangeMistake : unsigned char { Outside, OutOfOrder, TooShort, TooLong, Count };
inline constexpr TMistakeRow kRangeMistakes[] = {
    Said(TRangeMistake::Outside, "outside", "{given} lies outside {low} to {high}."),
    Said(TRangeMistake::OutOfOrder, "out_of_order",
        "The items come out in order, the smallest first: the {place} is {right}, not {given}."),
    Said(TRangeMistake::TooShort, "too_short", "The items from {low} to {high} go on after {given}."),
    Said(TRangeMistake::TooLong, "too_long", "The items from {low} to {high} end at {right}."),
};
inline constexpr auto kRangeSaid = MistakeTable<TRangeMistake>(kRangeMistakes);

std::optional<TQuestion> DrawFloor(TDraw& draw);
std::optional<TQuestion> DrawCeiling(TDraw& draw);
// A floor's or a ceiling's question and grade, by its operation.
bool AskNearest(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeNearest(const TQuestion& question, const TResponse& response);

std::optional<TQuestion> DrawRange(TDraw& draw);
bool AskRange(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeRange(const TQuestion& question, const TResponse& response);
