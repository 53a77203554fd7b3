// "Find the mistake" on a red-black tree: the real lesson of an insertion or a removal played
// with exactly one mistake in its fix-up, made by a red-black tree that takes the wrong step
// with the tree's own recolouring, case and rotation, so that every step shown is one the tree
// reports; the student stops it at the first wrong step (Mistakes.h grades it).
#pragma once

#include "QuestionKinds.h"

// The mistakes a red-black lesson is played with, and what each is, in the words of the
// feedback that names it.
inline constexpr TMistakeRow kFixUpPlayed[] = {
    Said(TFixUpMistake::BlackUncleRecoloured, "black_uncle_recoloured",
        "case 1's recolouring is made at {x}, though its uncle {uncle} is black"),
    Said(TFixUpMistake::RootLeftRed, "root_left_red",
        "the insertion ends with its root {root} red, where the root always turns black"),
    Said(TFixUpMistake::RotatedAtParent, "rotated_at_parent",
        "case 3 rotates at {x}'s parent {parent}, where the rotation is due at its grandparent {grand}"),
    Said(TFixUpMistake::OtherDoubleBlackCase, "other_double_black_case",
        "case 2 is taken at {x}, though its sibling {sibling}'s child {nephew} is red"),
};
inline constexpr auto kFixUpPlayedSaid = MistakeTable<TFixUpMistake>(kFixUpPlayed);

// An insertion for the insertion's mistakes, a removal (as the set removes) for the removal's.
std::optional<TQuestion> DrawFixUpMistake(TDraw& draw);
// The fix-up's mistake of the ask (fix_up_mistake), on a red-black tree.
bool AskFixUpMistake(TQuestion& question, const TQuestionAsk& ask);
