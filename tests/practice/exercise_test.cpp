// Practice: questions made from the real operation's steps, and answers graded against them,
// on trees of every kind and size and on items of any byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Exercise.h"
#include "PracticeFixtures.h"

using namespace practice_fixtures;

namespace {

using TAction = TOperation::TAction;
using K = TQuestionKind;
using TMoveKind = TResponse::TMove::TKind;

std::vector<char> Candidates(const TQuestion& question)
{
    std::vector<char> items(question.text.begin(), question.text.end());
    items.push_back('\x01'); // in no tree
    return items;
}

std::vector<TResponse::TMove> MovesAt(const std::vector<char>& items)
{
    std::vector<TResponse::TMove> moves { TResponse::TMove {} };
    for (const char item : items) {
        for (const auto side : { steps::Side::Left, steps::Side::Right })
            moves.push_back({ TMoveKind::Place, { item, side }, '\0' });
        moves.push_back({ TMoveKind::RotateLeft, {}, item });
        moves.push_back({ TMoveKind::RotateRight, {}, item });
        moves.push_back({ TMoveKind::Recolour, {}, item });
    }
    return moves;
}

// Responses of the question's form: around its answer, and across its tree.
std::vector<TResponse> Sweep(const TQuestion& question)
{
    const std::vector<char> items = Candidates(question);
    std::vector<TResponse> sweep { question.answer };
    TResponse response = question.answer;
    const auto add = [&] { sweep.push_back(response); };
    switch (question.answer.form) {
    case TAnswerForm::Place:
        for (const char item : items)
            for (const auto side : { steps::Side::Left, steps::Side::Right }) {
                response.place = { item, side };
                add();
            }
        break;
    case TAnswerForm::Node:
    case TAnswerForm::Rotation:
        for (const char item : items)
            for (const auto kind : { TRotationKind::Left, TRotationKind::Right, TRotationKind::LeftRight, TRotationKind::RightLeft }) {
                response.item = item;
                response.rotation = kind;
                add();
            }
        break;
    case TAnswerForm::Nodes: {
        const std::vector<char>& right = question.answer.items;
        for (std::size_t n = 0; n <= right.size(); ++n) {
            response.items.assign(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(n));
            add();
        }
        for (const std::size_t at : { std::size_t { 0 }, std::size_t { 1 }, right.size() - 1 })
            for (const char item : items) {
                response.items = right;
                if (at < right.size())
                    response.items[at] = item;
                add();
                response.items = right;
                response.items.push_back(item);
                add();
            }
        for (const std::vector<char>& order : question.key.orders) {
            response.items = order;
            add();
            response.items.assign(order.rbegin(), order.rend());
            add();
        }
        break;
    }
    case TAnswerForm::Number:
    case TAnswerForm::Step:
        for (int number = -4; number <= static_cast<int>(question.text.size()) + 4; ++number) {
            response.number = number;
            add();
        }
        response.number = -question.answer.number;
        add();
        break;
    case TAnswerForm::Choice:
        for (int choice = 0; choice < static_cast<int>(TChoice::Count); ++choice) {
            response.choice = static_cast<TChoice>(choice);
            for (const char item : items) {
                response.item = item;
                add();
                if (!ChoiceNamesNode(response.choice))
                    break;
            }
        }
        break;
    case TAnswerForm::Moves:
        for (std::size_t made = 0; made <= question.answer.moves.size(); ++made)
            for (const TResponse::TMove& next : MovesAt(items)) {
                response.moves.assign(question.answer.moves.begin(), question.answer.moves.begin() + static_cast<std::ptrdiff_t>(made));
                add();
                response.moves.push_back(next);
                add();
            }
        break;
    }
    return sweep;
}

bool Prefix(const std::vector<TResponse::TMove>& moves, const TResponse& answer)
{
    TResponse made = answer;
    made.moves = moves;
    TResponse whole = answer;
    whole.moves.resize(std::min(whole.moves.size(), moves.size()));
    return moves.size() <= answer.moves.size() && ResponseText(made) == ResponseText(whole);
}

// Right exactly when the response is the answer; otherwise a named mistake at a step of the
// lesson, in the words of that step and with its line.
void ExpectRightExactlyForTheAnswer(const TQuestion& question)
{
    for (const TResponse& response : Sweep(question)) {
        const TFeedback feedback = Grade(question, response);
        const bool answer = ResponseText(response) == ResponseText(question.answer)
            || std::any_of(question.key.others.begin(), question.key.others.end(),
                [&](const TResponse& other) { return ResponseText(response) == ResponseText(other); });
        SCOPED_TRACE(ResponseText(response) + ": " + feedback.sentence);
        EXPECT_FALSE(feedback.sentence.empty());
        if (question.answer.form == TAnswerForm::Moves) {
            EXPECT_EQ(feedback.right, Prefix(response.moves, question.answer));
            EXPECT_EQ(feedback.right && feedback.complete, answer);
        } else {
            EXPECT_EQ(feedback.right, answer);
            EXPECT_TRUE(feedback.complete);
        }
        if (feedback.right)
            continue;
        EXPECT_FALSE(feedback.mistake.empty());
        const bool early = question.answer.form == TAnswerForm::Step && feedback.mistake == "too_early";
        const std::vector<TLessonFrame>& frames = early ? question.shown.frames : question.lesson.frames;
        ASSERT_LT(feedback.frame, static_cast<int>(frames.size()));
        if (feedback.frame >= 0) {
            const TLessonFrame& frame = frames[static_cast<std::size_t>(feedback.frame)];
            EXPECT_NE(feedback.sentence.find(frame.sentence), std::string::npos);
            EXPECT_EQ(feedback.line, frame.line);
        }
    }
}

// The questions of the kind that operations on the tree of the text give: insertions of the
// spare items, removals of its own (both ways), searches for both, every traversal, select and
// rank, each mistake.
std::vector<TQuestion> QuestionsOn(TQuestionKind kind, const std::string& text, const std::string& spare, TTreeKind tree)
{
    std::vector<TQuestionAsk> asks;
    const auto ask = [&](TAction action, char item, int k = 0, TMistakeKind mistake = TMistakeKind::WrongNode) {
        TQuestionAsk made;
        made.kind = kind;
        made.text = text;
        made.tree_kind = tree;
        made.action = action;
        made.item = item;
        made.k = k;
        made.mistake = mistake;
        asks.push_back(made);
    };
    for (int mistake = 0; mistake < kMistakeKinds; ++mistake) {
        for (const char item : spare) {
            ask(TAction::Insert, item, 0, static_cast<TMistakeKind>(mistake));
            ask(TAction::Find, item);
        }
        for (const char item : text) {
            ask(TAction::Remove, item, 0, static_cast<TMistakeKind>(mistake));
            ask(TAction::RemoveBySuccessor, item, 0, static_cast<TMistakeKind>(mistake));
            ask(TAction::Find, item);
            ask(TAction::Rank, item);
        }
    }
    for (int mistake = 0; mistake < static_cast<int>(TFixUpMistake::Count); ++mistake) {
        for (const char item : spare) {
            ask(TAction::Insert, item);
            asks.back().fix_up_mistake = static_cast<TFixUpMistake>(mistake);
        }
        for (const char item : text) {
            ask(TAction::Remove, item);
            asks.back().fix_up_mistake = static_cast<TFixUpMistake>(mistake);
        }
    }
    // The check of the colouring as built, and after a rotation by hand at each node.
    ask(TAction::CheckColouring, '\0');
    for (const char item : text)
        for (const bool left : { true, false }) {
            ask(TAction::CheckColouring, '\0');
            asks.back().turns = { { item, left } };
        }
    for (const TAction order : { TAction::PreOrder, TAction::InOrder, TAction::PostOrder, TAction::LevelOrder })
        ask(order, '\0');
    for (int k = 1; k <= static_cast<int>(text.size()); ++k)
        ask(TAction::Select, '\0', k);
    for (const char item : text + spare) {
        ask(TAction::Floor, item);
        ask(TAction::Ceiling, item);
    }
    // A range from every item to every other, both ways round.
    for (const char low : text + spare)
        for (const char high : text + spare) {
            ask(TAction::Range, low);
            asks.back().last = high;
        }
    std::vector<TQuestion> questions;
    for (const TQuestionAsk& asked : asks)
        if (std::optional<TQuestion> question = MakeQuestion(asked))
            questions.push_back(std::move(*question));
    return questions;
}

} // namespace

TEST(ExerciseSettings, WordsThatFitAreTakenAndEachThatDoesNotIsSaid)
{
    std::vector<TExerciseProblem> problems;
    TExerciseSettings settings = ReadExerciseSettings(
        { "search,rotation,search", "bst", "12", "5", "4294967295", "successor" }, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.kinds, (std::vector<K> { K::Search, K::Rotation }));
    EXPECT_EQ(settings.tree, TTreeKind::Plain);
    EXPECT_EQ(settings.size, 12);
    EXPECT_EQ(settings.count, 5);
    EXPECT_EQ(settings.seed, 4294967295u);
    EXPECT_EQ(settings.removal, TRemoval::Successor);

    settings = ReadExerciseSettings({ "search,nonsense", "red-black", "3", "x", "-1", "left" }, problems);
    const TExerciseSettings defaults;
    EXPECT_EQ(settings.kinds, (std::vector<K> { K::Search }));
    EXPECT_EQ(settings.tree, defaults.tree);
    EXPECT_EQ(settings.size, defaults.size);
    EXPECT_EQ(settings.count, defaults.count);
    EXPECT_EQ(settings.seed, defaults.seed);
    EXPECT_EQ(settings.removal, defaults.removal);
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_NE(problems[0].wrong.find("nonsense"), std::string::npos) << problems[0].wrong;
    EXPECT_EQ(problems[2].Text(), "The size \xE2\x80\x9C" "3\xE2\x80\x9D is not a whole number from 4 to 40: trees of 9 items it is.");

    for (const char* every : { "", "all" }) {
        problems.clear();
        settings = ReadExerciseSettings({ every, "", "", "", "", "" }, problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(settings.kinds.size(), QuestionKinds().size()) << "every kind for \"" << every << '"';
        EXPECT_EQ(settings.tree, TTreeKind::Plain);
    }
}

TEST(ExerciseSet, TheSameSettingsGiveTheSameSetAndAnotherSeedAnother)
{
    EXPECT_EQ(ExerciseSetJson(SetOf("", "avl", 42, 24)), ExerciseSetJson(SetOf("", "avl", 42, 24)));
    EXPECT_NE(ExerciseSetJson(SetOf("", "avl", 42, 24)), ExerciseSetJson(SetOf("", "avl", 43, 24)));
    // The first questions of a longer set are those of the shorter one.
    const TExerciseSet short_set = SetOf("", "bst", 7, 3);
    const TExerciseSet long_set = SetOf("", "bst", 7, 12);
    for (std::size_t i = 0; i < short_set.questions.size(); ++i)
        EXPECT_EQ(QuestionJson(short_set.questions[i]), QuestionJson(long_set.questions[i]));
}

// The set of one link, as kept in the file the page's tests check the page's set against: the
// same words make the same questions here as in a browser.
TEST(ExerciseSet, OneLinksSetIsTheOneOnRecord)
{
    std::ifstream file(DENDRIX_PRACTICE_SET);
    ASSERT_TRUE(file.good()) << DENDRIX_PRACTICE_SET;
    std::vector<std::string> kept;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#')
            kept.push_back(line);
    std::vector<std::string> made;
    for (const TQuestion& question : MakeExerciseSet(TExerciseWords { "all", "avl", "9", "12", "42", "" }).questions)
        made.push_back(std::string(RowOf(question.kind).name) + '|' + question.text + '|' + ResponseText(question.answer));
    EXPECT_EQ(made, kept);
}

// Every kind, on random trees of every kind and of every size: a question of the kind asked for,
// its lesson the real operation's, and every response of a sweep around its answer and across
// its tree graded right exactly when it is the answer (an insertion by hand: right while its
// moves are the answer's first ones, and complete when they are all of them).
TEST(ExerciseSet, EveryKindOnEveryTreeIsRightExactlyWhenTheAnswerIs)
{
    for (const TTreeKindRow& kind : TreeKinds())
        for (int size = TExerciseSettings::kSmallest; size <= TExerciseSettings::kLargest; ++size)
            for (std::uint32_t seed = 1; seed <= 2; ++seed) {
                const char* tree = kind.name;
                const TExerciseSet set = SetOf("", tree, seed + static_cast<std::uint32_t>(size), static_cast<int>(QuestionKinds().size()), size);
                for (std::size_t i = 0; i < set.questions.size(); ++i) {
                    const TQuestion& question = set.questions[i];
                    SCOPED_TRACE(question.prompt + " (" + tree + ", size " + std::to_string(size) + ", seed "
                        + std::to_string(seed + static_cast<std::uint32_t>(size)) + ")");
                    EXPECT_EQ(question.kind, QuestionKinds()[i].kind);
                    EXPECT_EQ(question.text.size(), static_cast<std::size_t>(size));
                    EXPECT_TRUE(question.lesson.faithful);
                    EXPECT_EQ(question.lesson.frames.size(), question.steps.size() + 1);
                    if (question.kind == K::Select) {
                        EXPECT_EQ(question.answer.item, question.lesson.answer.item);
                    }
                    ExpectRightExactlyForTheAnswer(question);
                }
            }
}

// Items above 127, which the tree orders as negative (before ASCII): every kind on a text of
// them, graded as on any other, a wrong place told at the comparison of the real search where
// the way to it leaves the search's way.
TEST(ExerciseSet, EveryKindOnItemsAbove127)
{
    const std::string text = "\xE9M\xC4Z\xB5K\xF6" "B\xE0";
    const std::string spare = "\xA1\xD0" "A\xFEQ\x80";
    for (const TTreeKindRow& tree : TreeKinds())
        for (const TQuestionKindRow& kind : QuestionKinds()) {
            if (kind.only && *kind.only != tree.kind)
                continue;
            SCOPED_TRACE(std::string(kind.name) + " (" + tree.name + ")");
            const std::vector<TQuestion> questions = QuestionsOn(kind.kind, text, spare, tree.kind);
            ASSERT_FALSE(questions.empty());
            for (const TQuestion& question : questions) {
                SCOPED_TRACE(question.prompt);
                ExpectRightExactlyForTheAnswer(question);
                if (question.kind != K::Place)
                    continue;
                for (const char parent : text)
                    for (const auto side : { steps::Side::Left, steps::Side::Right }) {
                        const TFeedback feedback = Grade(question, Read(std::string("place ") + parent + (side == steps::Side::Left ? " left" : " right")));
                        if (feedback.right || feedback.mistake == "occupied")
                            continue;
                        // Told at a comparison of the real search: at the node given, when the
                        // search goes the other way there, and otherwise where it leaves the way there.
                        const TLessonFrame& at = question.lesson.frames.at(static_cast<std::size_t>(feedback.frame));
                        EXPECT_STREQ(at.kind, "compared");
                        EXPECT_EQ(feedback.mistake, at.focus.front() == parent ? "wrong_side" : "wrong_way") << feedback.sentence;
                        if (parent == question.answer.place.parent) {
                            EXPECT_EQ(feedback.mistake, "wrong_side") << feedback.sentence;
                        }
                    }
            }
        }
}

// Each recognised wrong answer, named, and pointed at the step where it departs from the real
// algorithm: the kind of that step and the node it is about.
TEST(ExerciseGrading, EachRecognisedMistakeIsNamedAtTheStepItDepartsAt)
{
    struct Case {
        TQuestionAsk ask;
        const char* response;
        const char* mistake; // "" for a right answer
        const char* step;
    };
    const Case cases[] = {
        // K goes right of H: M, then F, then H.
        { { K::Place, kSeven, TTreeKind::Plain, TAction::Insert, 'K' }, "place H right", "", "none" },
        { { K::Place, kSeven, TTreeKind::Plain, TAction::Insert, 'K' }, "place H left", "wrong_side", "compared H" },
        { { K::Place, kSeven, TTreeKind::Plain, TAction::Insert, 'K' }, "place B right", "wrong_way", "compared F" },
        { { K::Place, kSeven, TTreeKind::Plain, TAction::Insert, 'K' }, "place M left", "occupied", "none" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'K' }, "nodes M F H", "", "none" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'K' }, "nodes F H", "not_at_root", "compared M" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'K' }, "nodes M F", "stopped_early", "compared F" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'K' }, "nodes M T", "wrong_way", "compared M" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'K' }, "nodes M F H B", "too_far", "answered" },
        { { K::Search, kSeven, TTreeKind::Plain, TAction::Find, 'H' }, "nodes M F H", "", "none" },
        // A under B makes C −2 below G.
        { { K::Unbalanced, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "node C", "", "none" },
        { { K::Unbalanced, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "node G", "too_high", "out_of_balance C" },
        { { K::Unbalanced, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "node B", "in_balance", "balance_changed B" },
        { { K::Unbalanced, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "node K", "off_path", "out_of_balance C" },
        { { K::Rotation, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "rotation right C", "", "none" },
        { { K::Rotation, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "rotation right G", "wrong_node", "out_of_balance C" },
        { { K::Rotation, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "rotation left C", "mirrored", "out_of_balance C" },
        { { K::Rotation, kSingle, TTreeKind::Avl, TAction::Insert, 'A' }, "rotation left-right C", "double_for_single", "out_of_balance C" },
        { { K::Rotation, kDouble, TTreeKind::Avl, TAction::Insert, 'C' }, "rotation right-left B", "", "none" },
        { { K::Rotation, kDouble, TTreeKind::Avl, TAction::Insert, 'C' }, "rotation left B", "single_for_double", "out_of_balance B" },
        { { K::Rotation, kDouble, TTreeKind::Avl, TAction::Insert, 'C' }, "rotation left-right B", "mirrored", "out_of_balance B" },
        // C: −1, then −2, then 0 once rotated; D gains a right child, +1.
        { { K::Balance, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number 0", "", "none" },
        { { K::Balance, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number -1", "before", "balance_changed C" },
        { { K::Balance, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number -2", "before_rotation", "balance_changed C" },
        { { K::Balance, "DBF", TTreeKind::Avl, TAction::Insert, 'G', 0, 'D' }, "number -1", "sign", "balance_changed D" },
        { { K::Balance, "DBF", TTreeKind::Avl, TAction::Insert, 'G', 0, 'D' }, "number 2", "wrong_value", "balance_changed D" },
        // C: 2, raised to 3 on the way down, counted again as 1.
        { { K::Size, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number 1", "", "none" },
        { { K::Size, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number 2", "before", "count_changed C" },
        { { K::Size, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number 3", "before_rotation", "count_changed C" },
        { { K::Size, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, 'C' }, "number 0", "without_itself", "count_changed C" },
        { { K::Replacement, kSeven, TTreeKind::Plain, TAction::Remove, 'M' }, "node H", "", "none" },
        { { K::Replacement, kSeven, TTreeKind::Plain, TAction::Remove, 'M' }, "node P", "other_neighbour", "predecessor_found M" },
        { { K::Replacement, kSeven, TTreeKind::Plain, TAction::Remove, 'M' }, "node F", "child", "predecessor_found M" },
        { { K::Replacement, kSeven, TTreeKind::Plain, TAction::Remove, 'M' }, "node W", "wrong_node", "predecessor_found M" },
        { { K::Replacement, kSeven, TTreeKind::Avl, TAction::RemoveBySuccessor, 'M' }, "node P", "", "none" },
        { { K::Replacement, kSeven, TTreeKind::Avl, TAction::RemoveBySuccessor, 'M' }, "node H", "other_neighbour", "successor_found M" },
        { { K::Replacement, kSeven, TTreeKind::Avl, TAction::RemoveBySuccessor, 'M' }, "node T", "child", "successor_found M" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::PreOrder }, "nodes M F B H T P W", "", "none" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::PreOrder }, "nodes B F H M P T W", "other_order", "visited M" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::LevelOrder }, "nodes B H F P W T M", "other_order", "visited M" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::PreOrder }, "nodes M F B", "too_short", "visited H" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::PreOrder }, "nodes M F B H T W P", "wrong_item", "visited P" },
        { { K::Traversal, kSeven, TTreeKind::Plain, TAction::PreOrder }, "nodes M F B H T P W M", "too_long", "visited W" },
        // The 5th smallest is P: right at M with k = 1, then left at T.
        { { K::Select, kSeven, TTreeKind::Plain, TAction::Select, '\0', 5 }, "node P", "", "none" },
        { { K::Select, kSeven, TTreeKind::Plain, TAction::Select, '\0', 5 }, "node M", "off_by_one", "size_compared M" },
        { { K::Select, kSeven, TTreeKind::Plain, TAction::Select, '\0', 5 }, "node T", "off_by_one", "size_compared T" },
        { { K::Select, kSeven, TTreeKind::Plain, TAction::Select, '\0', 5 }, "node B", "wrong_way", "size_compared M" },
        { { K::Rank, kSeven, TTreeKind::Plain, TAction::Rank, 'P' }, "number 5", "", "none" },
        { { K::Rank, kSeven, TTreeKind::Plain, TAction::Rank, 'P' }, "number 4", "from_zero", "rank_added P" },
        { { K::Rank, kSeven, TTreeKind::Plain, TAction::Rank, 'P' }, "number 3", "from_largest", "rank_added P" },
        { { K::Rank, kSeven, TTreeKind::Plain, TAction::Rank, 'P' }, "number 9", "wrong_value", "rank_added P" },
        // The floor of K is H, its ceiling M: the search goes left at M and right at F and H.
        { { K::Floor, kSeven, TTreeKind::Plain, TAction::Floor, 'K' }, "node H", "", "none" },
        { { K::Floor, kSeven, TTreeKind::Plain, TAction::Floor, 'K' }, "node M", "other_side", "compared M" },
        { { K::Floor, kSeven, TTreeKind::Plain, TAction::Floor, 'K' }, "node P", "beyond", "compared M" },
        { { K::Floor, kSeven, TTreeKind::Plain, TAction::Floor, 'K' }, "node F", "not_nearest", "compared F" },
        { { K::Floor, kSeven, TTreeKind::Plain, TAction::Floor, 'K' }, "node B", "not_nearest", "compared F" },
        { { K::Ceiling, kSeven, TTreeKind::Plain, TAction::Ceiling, 'K' }, "node M", "", "none" },
        { { K::Ceiling, kSeven, TTreeKind::Plain, TAction::Ceiling, 'K' }, "node H", "other_side", "compared H" },
        { { K::Ceiling, kSeven, TTreeKind::Plain, TAction::Ceiling, 'K' }, "node T", "not_nearest", "compared M" },
        { { K::Ceiling, kSeven, TTreeKind::Plain, TAction::Ceiling, 'K' }, "node F", "beyond", "compared F" },
        // From C to N: F H M; B is left out at its own node, P at its, W with T's right subtree.
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes F H M", "", "none" },
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes F H", "too_short", "visited M" },
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes B F H M", "outside", "compared B" },
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes F H M P", "outside", "compared P" },
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes F H M W", "outside", "compared T" },
        { { K::Range, kSeven, TTreeKind::Plain, TAction::Range, 'C', 0, '\0', 0, TMistakeKind::WrongNode, 'N' }, "nodes F M H", "out_of_order", "visited H" },
        // A form the question does not take.
        { { K::Rank, kSeven, TTreeKind::Plain, TAction::Rank, 'P' }, "node P", "", "none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RowOf(c.ask.kind).name) + " on " + c.ask.text + ": " + c.response);
        const TQuestion question = QuestionOf(c.ask);
        const TFeedback feedback = Grade(question, Read(c.response));
        const bool answer_form = Read(c.response).form == RowOf(c.ask.kind).form;
        EXPECT_EQ(feedback.right, std::string(c.mistake).empty() && answer_form) << feedback.sentence;
        EXPECT_EQ(feedback.mistake, c.mistake) << feedback.sentence;
        EXPECT_EQ(PointedAt(question, feedback), c.step) << feedback.sentence;
        if (feedback.frame >= 0) {
            // The words end with the step's own sentence, and its line is the step's.
            const TLessonFrame& frame = question.lesson.frames[static_cast<std::size_t>(feedback.frame)];
            EXPECT_NE(feedback.sentence.find(frame.sentence), std::string::npos) << feedback.sentence;
            EXPECT_EQ(feedback.line, frame.line);
        }
    }
}

// An insertion by hand, move by move: each move against the real one, the tree shown after a
// right move being the real lesson's where the next decision is to be made.
TEST(ExerciseGrading, AnInsertionByHandIsJudgedMoveByMove)
{
    const TQuestion question = QuestionOf({ K::Insert, kSingle, TTreeKind::Avl, TAction::Insert, 'A' });
    EXPECT_EQ(ResponseText(question.answer), "moves place B left, rotate right C, done");
    struct Case {
        const char* moves;
        bool right;
        bool complete;
        const char* mistake;
    };
    const Case cases[] = {
        { "moves place B left", true, false, "" },
        { "moves place B left, rotate right C", true, false, "" },
        { "moves place B left, rotate right C, done", true, true, "" },
        { "moves place B right", false, false, "wrong_side" },
        { "moves rotate right C", false, false, "place_first" },
        { "moves place B left, done", false, false, "rotation_missing" },
        { "moves place B left, rotate left C", false, false, "wrong_rotation" },
        { "moves place B left, rotate right C, rotate left B", false, false, "needless_rotation" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        const TFeedback feedback = Grade(question, Read(c.moves));
        EXPECT_EQ(feedback.right, c.right) << feedback.sentence;
        EXPECT_EQ(feedback.complete, c.complete);
        EXPECT_EQ(feedback.mistake, c.mistake);
        ASSERT_GE(feedback.shown, 0);
        ASSERT_LT(static_cast<std::size_t>(feedback.shown), question.lesson.frames.size());
    }
    const auto shown = [&](const char* moves) {
        return question.lesson.frames[static_cast<std::size_t>(Grade(question, Read(moves)).shown)].tree;
    };
    // Placed: A is in, and C has been found two levels heavier on the left, not yet rotated.
    const TTreeCopy placed = shown("moves place B left");
    ASSERT_NE(placed.Find('A'), nullptr);
    EXPECT_EQ(placed.Find('C')->balance, -2);
    EXPECT_EQ(placed.Find('G')->left, placed.Find('C'));
    // Rotated: B has come up under G; a wrong move leaves the tree where it was.
    EXPECT_EQ(shown("moves place B left, rotate right C").Find('G')->left->data, 'B');
    EXPECT_EQ(shown("moves place B left, rotate left C").Find('G')->left->data, 'C');
}

// A lesson with a mistake in it: the same as the real one up to the first wrong step, which is
// the answer; a step before it is right, one after it is too late.
TEST(ExerciseGrading, TheFirstWrongStepOfALessonWithAMistake)
{
    struct Case {
        TQuestionAsk ask;
        const char* mistake;
        const char* wrong_kind; // of the shown lesson's first wrong step
    };
    const Case cases[] = {
        { { K::Mistake, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, '\0', 0, TMistakeKind::WrongNode }, "wrong_node", "balance_changed" },
        { { K::Mistake, kSingle, TTreeKind::Avl, TAction::Insert, 'A', 0, '\0', 0, TMistakeKind::StaleBalances }, "stale_balances", "rotated" },
        { { K::Mistake, kDouble, TTreeKind::Avl, TAction::Insert, 'C', 0, '\0', 0, TMistakeKind::SingleForDouble }, "single_for_double", "out_of_balance" },
        { { K::Mistake, kSeven, TTreeKind::Plain, TAction::Remove, 'M', 0, '\0', 0, TMistakeKind::OtherReplacement }, "other_replacement", "removal_case" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mistake);
        const TQuestion question = QuestionOf(c.ask);
        EXPECT_EQ(question.mistake, c.mistake);
        const auto wrong = static_cast<std::size_t>(question.first_wrong);
        ASSERT_GT(wrong, 0u);
        ASSERT_LT(wrong, question.shown.frames.size());
        for (std::size_t i = 0; i < wrong; ++i)
            EXPECT_EQ(question.shown.frames[i].sentence, question.lesson.frames[i].sentence);
        EXPECT_NE(question.shown.frames[wrong].sentence, question.lesson.frames[wrong].sentence);
        EXPECT_STREQ(question.shown.frames[wrong].kind, c.wrong_kind);
        EXPECT_TRUE(question.shown.faithful);

        EXPECT_TRUE(Grade(question, Read("step " + std::to_string(wrong))).right);
        const TFeedback early = Grade(question, Read("step 1"));
        EXPECT_EQ(early.mistake, "too_early");
        EXPECT_EQ(early.frame, 1);
        const TFeedback late = Grade(question, Read("step " + std::to_string(question.shown.frames.size() - 1)));
        EXPECT_EQ(late.mistake, "too_late");
        EXPECT_EQ(late.frame, question.first_wrong);
        EXPECT_NE(late.sentence.find(question.mistake_text), std::string::npos) << late.sentence;
    }
    // An operation with nothing the mistake could be made in gives no such question.
    TQuestionAsk ask;
    ask.kind = K::Mistake;
    ask.text = kSeven;
    ask.action = TAction::Insert;
    ask.item = 'A';
    ask.mistake = TMistakeKind::WrongNode;
    EXPECT_FALSE(MakeQuestion(ask).has_value());
}

TEST(ExerciseResponse, TextsAreReadBackAsWrittenAndOthersAreRefused)
{
    for (const char* text : { "place D left", "node D", "nodes D G K", "nodes", "number -1", "rotation left-right G",
             "step 7", "moves place D right, rotate left F, rotate right G, done" })
        EXPECT_EQ(ResponseText(Read(text)), text);
    for (const char* text : { "", "node", "node DG", "place D up", "number 1.5", "rotation sideways G", "moves fly",
             "moves place D left,, done", "nodes DG", "guess D" }) {
        TResponse response;
        std::string error;
        EXPECT_FALSE(ReadResponse(text, response, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
