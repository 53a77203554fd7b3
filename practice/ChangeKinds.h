// The kinds about a change of the tree: the first node out of balance, the rotation that mends
// it, a balance factor or a subtree size afterwards, the item that replaces a removed node, and
// an AVL insertion made by hand. Each kind's mistakes, then its draw, its question and its
// grader (see QuestionKinds.h).
#pragma once

#include "QuestionKinds.h"

enum class TUnbalancedMistake : unsigned char { TooHigh, InBalance, OffPath, Count };
inline constexpr TMistakeRow kUnbalancedMistakes[] = {
    Said(TUnbalancedMistake::TooHigh, "too_high",
        "The lowest node out of balance is {right}: rebalancing starts from {from} upward."),
    Said(TUnbalancedMistake::InBalance, "in_balance", "{given} stays in balance."),
    Said(TUnbalancedMistake::OffPath, "off_path",
        "Only the nodes on the way from {from} up to the root change their balance factors."),
};
inline constexpr auto kUnbalancedSaid = MistakeTable<TUnbalancedMistake>(kUnbalancedMistakes);

enum class TRotationMistake : unsigned char { WrongNode, SingleForDouble, DoubleForSingle, Mirrored, Count };
inline constexpr TMistakeRow kRotationMistakes[] = {
    Said(TRotationMistake::WrongNode, "wrong_node", "The rotation is made at the lowest node out of balance, {right}."),
    Said(TRotationMistake::SingleForDouble, "single_for_double",
        "{child} leans the other way from {right}: this needs a double rotation."),
    Said(TRotationMistake::DoubleForSingle, "double_for_single",
        "{child} leans the same way as {right}: one single rotation mends it."),
    Said(TRotationMistake::Mirrored, "mirrored",
        "{right} is heavy on the {heavy}: the rotation that mends it turns {turn} at {right}."),
};
inline constexpr auto kRotationSaid = MistakeTable<TRotationMistake>(kRotationMistakes);

enum class TBalanceMistake : unsigned char { Before, BeforeRotation, Sign, WrongValue, Count };
inline constexpr TMistakeRow kBalanceMistakes[] = {
    Said(TBalanceMistake::Before, "before", "That is {given}'s balance factor before the change."),
    Said(TBalanceMistake::BeforeRotation, "before_rotation",
        "That is {given}'s balance factor before the rotation, which changes it again."),
    Said(TBalanceMistake::Sign, "sign", "The balance factor is the right subtree's height minus the left's."),
    Said(TBalanceMistake::WrongValue, "wrong_value", "Not that value."),
};
inline constexpr auto kBalanceSaid = MistakeTable<TBalanceMistake>(kBalanceMistakes);

enum class TSizeMistake : unsigned char { Before, BeforeRotation, WithoutItself, WrongValue, Count };
inline constexpr TMistakeRow kSizeMistakes[] = {
    Said(TSizeMistake::Before, "before", "That is {given}'s size before the change."),
    Said(TSizeMistake::BeforeRotation, "before_rotation", "That is {given}'s size before the rotation counts it again."),
    Said(TSizeMistake::WithoutItself, "without_itself", "A subtree's size counts {given} itself too."),
    Said(TSizeMistake::WrongValue, "wrong_value", "Not that value."),
};
inline constexpr auto kSizeSaid = MistakeTable<TSizeMistake>(kSizeMistakes);

enum class TReplacementMistake : unsigned char { OtherNeighbour, Child, WrongNode, Count };
inline constexpr TMistakeRow kReplacementMistakes[] = {
    Said(TReplacementMistake::OtherNeighbour, "other_neighbour", "That is the {other}; this set takes the {convention}."),
    Said(TReplacementMistake::Child, "child",
        "The {side} child is not always the {extreme} item on the {side}: go {across} from it as far as the links go."),
    Said(TReplacementMistake::WrongNode, "wrong_node", "That node does not take {item}'s place."),
};
inline constexpr auto kReplacementSaid = MistakeTable<TReplacementMistake>(kReplacementMistakes);

// A wrong first move is graded as a place is (kPlaceMistakes).
enum class TInsertMistake : unsigned char { PlaceFirst, RotationMissing, NeedlessRotation, WrongRotation, Count };
inline constexpr TMistakeRow kInsertMistakes[] = {
    Said(TInsertMistake::PlaceFirst, "place_first", "First the new node goes in: choose its place."),
    Said(TInsertMistake::RotationMissing, "rotation_missing", "{right} is out of balance: the insertion is not done yet."),
    Said(TInsertMistake::NeedlessRotation, "needless_rotation", "Every node is in balance now: the insertion is done."),
    Said(TInsertMistake::WrongRotation, "wrong_rotation", "The next rotation is not that one."),
};
inline constexpr auto kInsertSaid = MistakeTable<TInsertMistake>(kInsertMistakes);

// An insertion or a removal (as the set removes) of a spare item or of one of the tree's.
std::optional<TQuestion> DrawChange(TDraw& draw, TQuestionKind kind);
std::optional<TQuestion> DrawUnbalanced(TDraw& draw);
std::optional<TQuestion> DrawRotation(TDraw& draw);
std::optional<TQuestion> DrawBalance(TDraw& draw);
std::optional<TQuestion> DrawSize(TDraw& draw);

bool AskUnbalanced(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeUnbalanced(const TQuestion& question, const TResponse& response);

bool AskRotation(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeRotation(const TQuestion& question, const TResponse& response);

// A Balance or Size question: the node asked about and its value afterwards.
bool AskValue(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeBalance(const TQuestion& question, const TResponse& response);
TFeedback GradeSize(const TQuestion& question, const TResponse& response);

std::optional<TQuestion> DrawReplacement(TDraw& draw);
bool AskReplacement(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeReplacement(const TQuestion& question, const TResponse& response);

std::optional<TQuestion> DrawInsert(TDraw& draw);
bool AskInsert(TQuestion& question, const TQuestionAsk& ask);
TFeedback GradeInsert(const TQuestion& question, const TResponse& response);

// An insertion by hand, move by move against the real moves (question.key.moves, the end last):
// right while the moves made are the first real ones, the tree shown the one where the next is
// to be made; otherwise the first that departs, as `wrong` tells it (not right, not complete).
using TWrongMove = TFeedback (*)(const TQuestion& question, const TResponse::TMove& given, const TRealMove& expected);
TFeedback GradeMoves(const TQuestion& question, const TResponse& response, TWrongMove wrong);
