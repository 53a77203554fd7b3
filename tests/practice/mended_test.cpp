// Faults practice had, each by the case that showed it, with why the expected value tells the
// mended behaviour from the faulty one.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Exercise.h"
#include "LessonJson.h"
#include "PracticeFixtures.h"
#include "TreeBrackets.h"
#include "Windows1252.h"

using namespace practice_fixtures;

namespace {

using TAction = TOperation::TAction;
using K = TQuestionKind;

TQuestionAsk Ask(K kind, const std::string& text, TTreeKind tree, TAction action, char item)
{
    TQuestionAsk ask;
    ask.kind = kind;
    ask.text = text;
    ask.tree_kind = tree;
    ask.action = action;
    ask.item = item;
    return ask;
}

TQuestionAsk MistakeAsk(const std::string& text, TAction action, char item, TMistakeKind mistake)
{
    TQuestionAsk ask = Ask(K::Mistake, text, TTreeKind::Avl, action, item);
    ask.mistake = mistake;
    return ask;
}

// The shown lesson's frames from the first wrong one on: kind and the node each is about.
std::vector<std::string> FramesFromTheMistake(const TQuestion& question)
{
    std::vector<std::string> frames;
    for (std::size_t i = static_cast<std::size_t>(question.first_wrong); i < question.shown.frames.size(); ++i) {
        const TLessonFrame& frame = question.shown.frames[i];
        frames.push_back(std::string(frame.kind) + (frame.focus.empty() ? "" : " " + std::string(1, frame.focus[0])));
    }
    return frames;
}

// Every mistake question of sets on trees of both kinds, small and large.
std::vector<TQuestion> MistakeQuestions()
{
    std::vector<TQuestion> questions;
    for (const char* tree : { "bst", "avl" })
        for (const int size : { 4, 9, 25 })
            for (std::uint32_t seed = 1; seed <= 6; ++seed)
                for (TQuestion& question : SetOf("mistake", tree, seed, 8, size).questions)
                    questions.push_back(std::move(question));
    return questions;
}

} // namespace

// A removal whose way up rebalances twice (this Fibonacci tree of twelve loses I): the first
// rotation alone does not mend the tree, so no question may ask for "the" rotation that does.
TEST(Mended, ARotationIsAskedForOnlyWhereOneRebalancingMendsTheTree)
{
    const TQuestionAsk twice = Ask(K::Rotation, "ASCWZINEHVPT", TTreeKind::Avl, TAction::Remove, 'I');
    std::optional<TQuestion> question = MakeQuestion(twice);
    EXPECT_FALSE(question.has_value()) << question->prompt;
    // The first node out of balance is still a fair question there.
    TQuestionAsk first = twice;
    first.kind = K::Unbalanced;
    EXPECT_TRUE(MakeQuestion(first).has_value());

    for (const char* tree : { "bst", "avl" })
        for (std::uint32_t seed = 1; seed <= 30; ++seed)
            for (const TQuestion& asked : SetOf("rotation", tree, seed, 6, 20).questions) {
                int rebalanced = 0;
                for (const TTreeStep& step : asked.steps)
                    rebalanced += step.kind == steps::Kind::OutOfBalance;
                EXPECT_EQ(rebalanced, 1) << asked.prompt;
            }
}

// The lessons of the three rotation mistakes, on the fixtures, from the first wrong step to
// the end. Before, a rotation at the wrong node G came with the balance factors of the right
// rotation's nodes (C and B) and with their recounts; a single rotation for a double one came
// with one recount and no balance factor.
TEST(Mended, AMistakeLessonGoesOnAsTheAlgorithmDoesFromTheMistake)
{
    struct Case {
        TQuestionAsk ask;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        { MistakeAsk(kSingle, TAction::Insert, 'A', TMistakeKind::WrongNode),
            { "balance_changed G", "balance_changed C", "rotated G", "count_changed G", "count_changed C" } },
        { MistakeAsk(kSingle, TAction::Insert, 'A', TMistakeKind::StaleBalances),
            { "rotated C", "count_changed C", "count_changed B" } },
        { MistakeAsk(kDouble, TAction::Insert, 'C', TMistakeKind::StaleBalances),
            { "rotated D", "count_changed D", "count_changed C", "rotated B", "count_changed B", "count_changed C" } },
        { MistakeAsk(kDouble, TAction::Insert, 'C', TMistakeKind::SingleForDouble),
            { "out_of_balance B", "balance_changed B", "balance_changed D", "rotated B", "count_changed B",
                "count_changed D" } },
    };
    for (const Case& c : cases) {
        const TQuestion question = QuestionOf(c.ask);
        SCOPED_TRACE(question.mistake + " in " + question.lesson.title);
        EXPECT_EQ(FramesFromTheMistake(question), c.frames);
        EXPECT_TRUE(question.shown.faithful);
    }
    // The single rotation at B, made as rebalancing makes it: B left-heavy by one below D,
    // which is now right-heavy by two.
    const TQuestion single = QuestionOf(MistakeAsk(kDouble, TAction::Insert, 'C', TMistakeKind::SingleForDouble));
    const TTreeCopy& after = single.shown.frames.back().tree;
    EXPECT_EQ(brackets::items(after.Root()), "F(D(B(., C), .), M)");
    EXPECT_EQ(after.Find('B')->balance, 1);
    EXPECT_EQ(after.Find('D')->balance, -2);
}

// Every mistake lesson of many sets: the real lesson up to its first wrong step, every step of
// it fitting the tree it is shown on, and after a rotation's mistake, every balance factor
// brought along belonging to the rotation that follows it and every recount to the rotation
// before it, two each unless the mistake is to bring none.
TEST(Mended, EveryMistakeLessonDiffersFromTheRealOneInOneDecision)
{
    for (const TQuestion& question : MistakeQuestions()) {
        SCOPED_TRACE(question.mistake + " in " + question.lesson.title + " on " + question.text);
        ASSERT_TRUE(question.shown.faithful);
        const auto wrong = static_cast<std::size_t>(question.first_wrong);
        ASSERT_GT(wrong, 0u);
        for (std::size_t i = 0; i < wrong; ++i)
            EXPECT_EQ(question.shown.frames[i].sentence, question.lesson.frames[i].sentence);
        if (question.mistake == "other_replacement")
            continue;
        std::vector<char> rotated;
        int balances = 0;
        int recounts = 0;
        for (std::size_t i = wrong; i < question.shown.frames.size(); ++i) {
            const TLessonFrame& frame = question.shown.frames[i];
            const std::string kind = frame.kind;
            if (kind == "rotated") {
                EXPECT_EQ(balances, question.mistake == "stale_balances" ? 0 : 2);
                EXPECT_TRUE(rotated.empty() || recounts == 2);
                rotated = frame.focus;
                balances = recounts = 0;
            } else if (kind == "balance_changed") {
                ++balances;
                // Belongs to the rotation after it: its node is one the next rotation turns.
                bool next = false;
                for (std::size_t j = i + 1; j < question.shown.frames.size() && !next; ++j)
                    if (std::string(question.shown.frames[j].kind) == "rotated")
                        next = std::count(question.shown.frames[j].focus.begin(), question.shown.frames[j].focus.end(),
                                   frame.focus[0]) > 0;
                EXPECT_TRUE(next) << frame.sentence;
            } else if (kind == "count_changed") {
                ++recounts;
                EXPECT_TRUE(std::count(rotated.begin(), rotated.end(), frame.focus[0]) > 0) << frame.sentence;
            }
        }
        EXPECT_EQ(recounts, 2);
    }
}

// The tree after the operation in each lesson of the practice JSON, as the manual says (and as
// dendrix-render -t writes it); before, every one was empty.
TEST(Mended, EveryLessonOfThePracticeJsonHoldsItsTreeAfterTheOperation)
{
    const TExerciseSet set = SetOf("", "avl", 3, 24, 9);
    for (const TQuestion& question : set.questions) {
        const std::string json = QuestionJson(question);
        const auto tree_of = [](const TLesson& lesson) {
            return "\"tree\": " + JsonString(AnsiToUtf8(brackets::items(lesson.frames.back().tree.Root())));
        };
        const std::size_t operation = json.find("\"operation\": ");
        ASSERT_NE(operation, std::string::npos);
        EXPECT_NE(json.find(tree_of(question.lesson), operation), std::string::npos) << json;
        EXPECT_EQ(json.find("\"tree\": \"\""), std::string::npos) << json;
        if (question.kind == K::Mistake) {
            EXPECT_NE(json.find(tree_of(question.shown), json.find("\"shown\": ")), std::string::npos) << json;
        }
    }
}

TEST(Mended, ATraversalIsAskedForInGoodEnglish)
{
    const std::pair<TAction, const char*> orders[] = { { TAction::PreOrder, "in the order a pre-order traversal" },
        { TAction::InOrder, "in the order an in-order traversal" }, { TAction::PostOrder, "in the order a post-order traversal" },
        { TAction::LevelOrder, "in the order a level-order traversal" } };
    for (const auto& [order, words] : orders) {
        const TQuestion question = QuestionOf(Ask(K::Traversal, kSeven, TTreeKind::Plain, order, '\0'));
        EXPECT_NE(question.prompt.find(words), std::string::npos) << question.prompt;
    }
}

// The manual gives the sizes the program takes, not one below them.
TEST(Mended, TheManualGivesTheSizesASetTakes)
{
    std::ifstream file(DENDRIX_RENDER_MANUAL);
    ASSERT_TRUE(file.good()) << DENDRIX_RENDER_MANUAL;
    std::stringstream manual;
    manual << file.rdbuf();
    const std::string text = manual.str();
    const std::size_t size = text.find(".BI \\-\\-size");
    ASSERT_NE(size, std::string::npos);
    const std::string range = "items, " + std::to_string(TExerciseSettings::kSmallest) + " to "
        + std::to_string(TExerciseSettings::kLargest) + " (" + std::to_string(TExerciseSettings().size) + " if not given)";
    EXPECT_EQ(text.find(range, size), text.find("items,", size)) << range;
}

// A balance factor of +1 is written "+1", as the pictures and the steps write it, in the answer
// and in the answer given; a size keeps no sign.
TEST(Mended, ABalanceFactorKeepsItsSign)
{
    TQuestionAsk ask = Ask(K::Balance, "DBF", TTreeKind::Avl, TAction::Insert, 'G');
    ask.about = 'D';
    const TQuestion balance = QuestionOf(ask);
    EXPECT_EQ(balance.answer_text, "+1");
    const TFeedback right = Grade(balance, Read("number 1"));
    EXPECT_TRUE(right.right);
    EXPECT_EQ(right.given, "+1");
    EXPECT_EQ(right.sentence, "Right: +1.");
    EXPECT_EQ(Grade(balance, Read("number -1")).given, "\xE2\x88\x92" "1");
    EXPECT_EQ(Grade(balance, Read("number 0")).given, "0");

    ask.kind = K::Size;
    ask.about = 'F';
    EXPECT_EQ(QuestionOf(ask).answer_text, "2");
}

// On "MéZ", A goes right of é, which the tree orders before M and A (é is negative as a signed
// character). The place left of é departs at é itself; before, the grader compared bytes as
// unsigned and blamed the right step at M.
TEST(Mended, AWrongPlaceIsToldWhereTheSearchWentByItsOwnSteps)
{
    const TQuestion question = QuestionOf(Ask(K::Place, "M\xE9Z", TTreeKind::Plain, TAction::Insert, 'A'));
    EXPECT_EQ(ResponseText(question.answer), "place \xE9 right");
    EXPECT_TRUE(Grade(question, Read("place \xE9 right")).right);
    const TFeedback other_side = Grade(question, Read("place \xE9 left"));
    EXPECT_EQ(other_side.mistake, "wrong_side");
    EXPECT_EQ(PointedAt(question, other_side), "compared \xE9");
    const TFeedback wrong_way = Grade(question, Read("place Z left"));
    EXPECT_EQ(wrong_way.mistake, "wrong_way");
    EXPECT_EQ(PointedAt(question, wrong_way), "compared M");
}

// Grading reads the question and the response and nothing else: a question whose text is
// changed afterwards grades alike. Before, a traversal, a replacement and a select built trees of
// the text again to grade.
TEST(Mended, AGradeIsAFunctionOfTheQuestionAndTheResponse)
{
    for (const char* kinds : { "traversal", "replacement", "select" })
        for (std::uint32_t seed = 1; seed <= 8; ++seed)
            for (const TQuestion& question : SetOf(kinds, "bst", seed, 4, 12).questions) {
                TQuestion elsewhere = question;
                std::reverse(elsewhere.text.begin(), elsewhere.text.end());
                for (const char item : question.text) {
                    TResponse response = question.answer;
                    response.item = item;
                    if (!response.items.empty())
                        response.items = question.key.orders[static_cast<std::size_t>(item) % 4];
                    SCOPED_TRACE(question.prompt + ": " + ResponseText(response));
                    EXPECT_EQ(FeedbackJson(Grade(elsewhere, response)), FeedbackJson(Grade(question, response)));
                }
            }
}
