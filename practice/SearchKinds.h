// The kinds about a search and the queries: where a new item goes, the nodes a search
// compares, a traversal's order, the k-th smallest and a rank. Each kind's mistakes, then its
// draw, its question and its grader (see QuestionKinds.h).
#pragma once

#include "QuestionKinds.h"

// WrongSide is a departure at the very node the student chose as parent, WrongWay one at another
// node of the search. Count is no mistake but the number of them, which the table's check needs.
enum class TPlaceMistake : unsigned char { WrongSide, WrongWay, Occupied, Count };
inline constexpr TMistakeRow kPlaceMistakes[] = {
    Said(TPlaceMistake::WrongSide, "wrong_side", "{item} goes on the other side of {given}."),
    Said(TPlaceMistake::WrongWay, "wrong_way", "The search for {item}'s place does not go that way at {given}."),
    Said(TPlaceMistake::Occupied, "occupied", "{given} has a child there already: choose an empty place."),
};
// Indexed by this enum alone, so a grader that passes another kind's mistake does not compile.
inline constexpr auto kPlaceSaid = MistakeTable<TPlaceMistake>(kPlaceMistakes);

// NotAtRoot has nothing in common with the right sequence, while the others agree with it for at
// least one node. StoppedEarly is the start of the sequence, TooFar the whole of it with more
// after.
enum class TSearchMistake : unsigned char { NotAtRoot, WrongWay, StoppedEarly, TooFar, Count };
inline constexpr TMistakeRow kSearchMistakes[] = {
    Said(TSearchMistake::NotAtRoot, "not_at_root", "Every search starts at the root, {right}."),
    Said(TSearchMistake::WrongWay, "wrong_way", "The search for {item} does not go that way at {given}."),
    Said(TSearchMistake::StoppedEarly, "stopped_early", "The search goes on after {given}."),
    Said(TSearchMistake::TooFar, "too_far", "The search ends at {given}."),
};
inline constexpr auto kSearchSaid = MistakeTable<TSearchMistake>(kSearchMistakes);

// OtherOrder comes before the rest in the grader too: it needs the whole answer to match, while
// the others look at the first difference.
enum class TTraversalMistake : unsigned char { OtherOrder, WrongItem, TooShort, TooLong, Count };
inline constexpr TMistakeRow kTraversalMistakes[] = {
    Said(TTraversalMistake::OtherOrder, "other_order", "That is the {given_order} sequence; {order} {rule}."),
    Said(TTraversalMistake::WrongItem, "wrong_item", "The {place} item of the output is {right}, not {given}."),
    Said(TTraversalMistake::TooShort, "too_short", "The output goes on after {given}."),
    Said(TTraversalMistake::TooLong, "too_long", "The output ends at {right}."),
};
inline constexpr auto kTraversalSaid = MistakeTable<TTraversalMistake>(kTraversalMistakes);

// {given} in wrong_way is the node where the search turns away from the answer, not the node the
// student chose.
enum class TSelectMistake : unsigned char { OffByOne, WrongWay, Count };
inline constexpr TMistakeRow kSelectMistakes[] = {
    Said(TSelectMistake::OffByOne, "off_by_one", "k counts from 1: the smallest item is the 1st."),
    Said(TSelectMistake::WrongWay, "wrong_way", "The search for the {k} does not go that way at {given}."),
};
inline constexpr auto kSelectSaid = MistakeTable<TSelectMistake>(kSelectMistakes);

// WrongValue is what remains when the number fits neither of the two miscounts, so its words claim
// no cause.
enum class TRankMistake : unsigned char { FromZero, FromLargest, WrongValue, Count };
inline constexpr TMistakeRow kRankMistakes[] = {
    Said(TRankMistake::FromZero, "from_zero", "The rank counts {item} itself: the smallest item has rank 1."),
    Said(TRankMistake::FromLargest, "from_largest", "The rank counts the items smaller than {item}, not the larger."),
    Said(TRankMistake::WrongValue, "wrong_value", "Not that rank."),
};
// The rows hold constant text with placeholders; a grader fills {item} for each answer, so a new
// placeholder needs its value there as well.
inline constexpr auto kRankSaid = MistakeTable<TRankMistake>(kRankMistakes);

// Draw gives none when its candidate yields no question, and Ask gives false when the operation
// does not suit the kind. The same holds for the kinds below.
std::optional<TQuestion> DrawPlace(TDraw& draw);
bool AskPlace(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradePlace(const TQuestion& question, const TResponse& response);
// A place for the new item against the insertion's search: a Place question's answer, or the
// first move of an insertion by hand.
TFeedback GradePlaceAt(const TQuestion& question, const TPlace& place, const TPlace& right);

// Drawn for an item in the tree or for a spare one, so an unsuccessful search is asked about too.
std::optional<TQuestion> DrawSearch(TDraw& draw);
bool AskSearch(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeSearch(const TQuestion& question, const TResponse& response);

// The one kind here whose action varies: the draw picks one of four traversals, and Ask turns down
// any other action.
std::optional<TQuestion> DrawTraversal(TDraw& draw);
bool AskTraversal(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeTraversal(const TQuestion& question, const TResponse& response);

// Asks by k in place of an item, and is answered with a node.
std::optional<TQuestion> DrawSelect(TDraw& draw);
bool AskSelect(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeSelect(const TQuestion& question, const TResponse& response);

// The counterpart of Select: an item is given and its number, counted from 1, is the answer.
std::optional<TQuestion> DrawRank(TDraw& draw);
bool AskRank(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeRank(const TQuestion& question, const TResponse& response);
