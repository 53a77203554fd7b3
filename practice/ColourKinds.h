// The kinds about a red-black tree's colouring: which case its fix-up takes where the lesson
// stops, a node's colour or black height after an insertion or a removal, whether a colouring
// that rotations by hand may have broken still holds, and an insertion made by hand. Each kind's mistakes, then its
// draw, its question and its grader (see QuestionKinds.h).
#pragma once

#include "QuestionKinds.h"

enum class TFixCaseMistake : unsigned char { GoesOn, LoopEnds, OtherCase, Count };
inline constexpr TMistakeRow kFixCaseMistakes[] = {
    Said(TFixCaseMistake::GoesOn, "goes_on", "The loop does not end at {x}: a case applies."),
    Said(TFixCaseMistake::LoopEnds, "loop_ends", "No case applies at {x}: the loop ends."),
    Said(TFixCaseMistake::OtherCase, "other_case", "{given} is for {when}."),
};
inline constexpr auto kFixCaseSaid = MistakeTable<TFixCaseMistake>(kFixCaseMistakes);

enum class TColourMistake : unsigned char { Before, Between, Unchanged, Count };
inline constexpr TMistakeRow kColourMistakes[] = {
    Said(TColourMistake::Before, "before", "That is {x}'s colour before the {change}."),
    Said(TColourMistake::Between, "between", "{x} is {given} for a while, but a later step turns it {right}."),
    Said(TColourMistake::Unchanged, "unchanged", "No step turns {x} {given}."),
};
inline constexpr auto kColourSaid = MistakeTable<TColourMistake>(kColourMistakes);

enum class TBlackHeightMistake : unsigned char { Before, Between, CountedItself, WithoutEmptyLink, WrongValue, Count };
inline constexpr TMistakeRow kBlackHeightMistakes[] = {
    Said(TBlackHeightMistake::Before, "before", "That is {x}'s black height before the {change}."),
    Said(TBlackHeightMistake::Between, "between", "That is {x}'s black height for a while, but a later step changes it again."),
    Said(TBlackHeightMistake::CountedItself, "counted_itself", "A node's black height does not count the node itself."),
    Said(TBlackHeightMistake::WithoutEmptyLink, "without_empty_link",
        "The empty link at the end of every way down counts as a black node too."),
    Said(TBlackHeightMistake::WrongValue, "wrong_value", "Not that black height."),
};
inline constexpr auto kBlackHeightSaid = MistakeTable<TBlackHeightMistake>(kBlackHeightMistakes);

enum class TValidMistake : unsigned char { Broken, Holds, OtherRule, OtherNode, NotBroken, Count };
inline constexpr TMistakeRow kValidMistakes[] = {
    Said(TValidMistake::Broken, "broken", "Not so: the colouring breaks a rule."),
    Said(TValidMistake::Holds, "holds", "Every rule holds here."),
    Said(TValidMistake::OtherRule, "other_rule", "{given} breaks another rule."),
    Said(TValidMistake::OtherNode, "other_node", "That rule is broken, but not at {given}."),
    Said(TValidMistake::NotBroken, "not_broken", "{given} breaks none of the rules."),
};
inline constexpr auto kValidSaid = MistakeTable<TValidMistake>(kValidMistakes);

// The node a fix-up's case is at, as its prompt and feedback name it: x, or the empty link that
// carries the extra black.
std::string FixUpAt(const TTreeStep& step);

// A wrong first move is graded as a place is (kPlaceMistakes).
enum class TRedBlackInsertMistake : unsigned char { PlaceFirst, NotDone, Done, OtherNode, OtherMove, Count };
inline constexpr TMistakeRow kRedBlackInsertMistakes[] = {
    Said(TRedBlackInsertMistake::PlaceFirst, "place_first", "First the new node goes in, red: choose its place."),
    Said(TRedBlackInsertMistake::NotDone, "not_done", "The insertion is not done yet."),
    Said(TRedBlackInsertMistake::Done, "done", "Every rule holds now: the insertion is done."),
    Said(TRedBlackInsertMistake::OtherNode, "other_node", "That move is the next one, but not at {given}."),
    Said(TRedBlackInsertMistake::OtherMove, "other_move", "The next move is not that one."),
};
inline constexpr auto kRedBlackInsertSaid = MistakeTable<TRedBlackInsertMistake>(kRedBlackInsertMistakes);

std::optional<TQuestion> DrawFixCase(TDraw& draw);
// The fix-up's case at one of its FixCase steps (the pick-th, round), the lesson stopped there.
bool AskFixCase(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeFixCase(const TQuestion& question, const TResponse& response);

std::optional<TQuestion> DrawColour(TDraw& draw);
// A node the operation recolours or makes: the node asked about, or the pick-th, round.
bool AskColour(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeColour(const TQuestion& question, const TResponse& response);

std::optional<TQuestion> DrawBlackHeight(TDraw& draw);
// A node whose black height the operation changes, as RBTree::colouring counts it on the
// lesson's trees: the node asked about, or the pick-th, round.
bool AskBlackHeight(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeBlackHeight(const TQuestion& question, const TResponse& response);

// An insertion by hand: the new node's place, then each recolouring and rotation as the tree
// made them, then the end; each move against the real one.
std::optional<TQuestion> DrawRedBlackInsert(TDraw& draw);
bool AskRedBlackInsert(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeRedBlackInsert(const TQuestion& question, const TResponse& response);

// The check of a colouring on the tree that the question's turns left.
std::optional<TQuestion> DrawValid(TDraw& draw);
bool AskValid(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeValid(const TQuestion& question, const TResponse& response);
