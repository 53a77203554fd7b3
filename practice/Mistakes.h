// The "find the mistake" kind: the real lesson of an operation played with exactly one mistake
// in it, every step after the mistake being what the algorithm does from the tree the mistake
// left, and the student stops it at the first wrong step. Which mistakes are played depends on
// the set's kind of tree: a red-black tree's are its fix-up's (FixUpMistakes.h).
#pragma once

#include "QuestionKinds.h"
#include "Texts.h"

// The mistakes a lesson is played with, and what each is, in the words of the feedback that
// names it.
inline constexpr TMistakeRow kPlayedMistakes[] = {
    Said(TMistakeKind::WrongNode, "wrong_node",
        "the rotation is made at {given}, not at the lowest node out of balance, {right}"),
    Said(TMistakeKind::StaleBalances, "stale_balances",
        "the rotation leaves the balance factors as they were, where they must be brought along"),
    Said(TMistakeKind::SingleForDouble, "single_for_double", "a single rotation at {right} where a double one is needed"),
    Said(TMistakeKind::OtherReplacement, "other_replacement",
        "the {other} takes the removed node's place, where this set takes the {convention}"),
};
inline constexpr auto kPlayedSaid = MistakeTable<TMistakeKind>(kPlayedMistakes);

// What a step answered says.
enum class TStepMistake : unsigned char { TooEarly, TooLate, Count };
inline constexpr TMistakeRow kStepMistakes[] = {
    Said(TStepMistake::TooEarly, "too_early", "That step is right."),
    Said(TStepMistake::TooLate, "too_late", "The lesson went wrong before that, at step {step}: {what}."),
};
inline constexpr auto kStepSaid = MistakeTable<TStepMistake>(kStepMistakes);

// The lesson of the question's operation told from the steps given (the real ones up to the
// mistake, then the mistaken tree's own), on the tree before it.
TLesson PlayedLesson(const TQuestion& question, const std::vector<TTreeStep>& steps);
// The question about the lesson shown (question.shown): its first step that differs from the
// real lesson's is the answer, or its end where it stops before the real one does; the mistake
// named by its row, in its words. False when the lesson shows no wrong step.
bool AskFirstWrong(TQuestion& question, const TMistakeRow& mistake, const practice_text::TWords& words);

std::optional<TQuestion> DrawMistake(TDraw& draw);
// The rotations' mistakes are played in an insertion into an AVL tree (whose one rebalancing
// ends it), the other replacement in a removal, a fix-up's on a red-black tree.
bool AskMistake(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeMistake(const TQuestion& question, const TResponse& response);
