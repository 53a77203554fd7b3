// A query as a face's one box for x or k hands it over: the text read as the item or the k the
// query needs, what is wrong with it told in the messages list, and a traversal's lesson naming
// what its frames hold.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DendrixCore.h"
#include "LessonFace.h"

namespace {

using TAction = TOperation::TAction;

struct TArgumentCase {
    TOperation::TAction action;
    std::string text;
    bool fits;
    char item;        // when it fits and the query is about an item
    int k;            // when it fits and the query is a Select
    std::string error;  // when it does not fit
};

TEST(ReadRequest, ReadsTheItemOrTheNumberTheOperationNeeds)
{
    const TArgumentCase cases[] = {
        { TAction::Find, "E", true, 'E', 0, "" },
        { TAction::Rank, " ", true, ' ', 0, "" },
        { TAction::Successor, std::string(1, '\0'), true, '\0', 0, "" },
        { TAction::Predecessor, "7", true, '7', 0, "" },
        { TAction::Find, "", false, 0, 0, "Find needs one item, one character" },
        { TAction::Successor, "AB", false, 0, 0, "Successor needs one item, one character, not 2" },
        { TAction::Select, "5", true, 0, 5, "" },
        { TAction::Select, "  12 ", true, 0, 12, "" },
        { TAction::Select, "-3", true, 0, -3, "" },
        { TAction::Select, "0", true, 0, 0, "" },
        { TAction::Select, "", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TAction::Select, "x", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TAction::Select, "5x", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TAction::Select, "+5", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TAction::Select, "2.5", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TAction::Select, "99999999999", false, 0, 0, "Select needs a smaller k: no tree holds that many items" },
        // The others take nothing, and whatever the box holds does not matter.
        { TAction::Minimum, "not read", true, 0, 0, "" },
        { TAction::LevelOrder, "", true, 0, 0, "" },
    };
    for (const TArgumentCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        std::string error;
        const std::optional<TRequest> request = ReadRequest(c.action, c.text, error);
        ASSERT_EQ(request.has_value(), c.fits);
        EXPECT_EQ(error, c.error);
        if (request) {
            EXPECT_EQ(request->action, c.action);
            EXPECT_EQ(request->number, c.k);
            EXPECT_EQ(request->item, c.item);
        }
    }
}

class AskTest : public ::testing::Test {
protected:
    void SetUp() override { bench_.core.SetRecording(true); }

    TLessonBench bench_;
    TDendrixCore& core_ = bench_.core;
    std::vector<std::string>& errors_ = bench_.face.errors;
};

TEST_F(AskTest, WithoutATreeOrWithAnArgumentThatDoesNotFitNothingIsAsked)
{
    core_.Ask(TAction::Minimum, "");
    EXPECT_EQ(errors_, std::vector<std::string> { "There is no tree to ask: build one first" });
    EXPECT_EQ(core_.HistorySize(), 0u);

    core_.Build("BAC", TTreeKind::Plain);
    const std::size_t built = core_.HistorySize();
    errors_.clear();
    core_.Ask(TAction::Rank, "AB");
    core_.Ask(TAction::Select, "two");
    EXPECT_EQ(errors_, (std::vector<std::string> { "Rank needs one item, one character, not 2",
                           "Select needs k, a whole number such as 3: the k-th smallest item is asked for" }));
    EXPECT_EQ(core_.HistorySize(), built);
}

TEST_F(AskTest, AFittingArgumentIsAskedAsTheQueryItself)
{
    core_.Build("BAC", TTreeKind::Plain);
    core_.Ask(TAction::Select, " 3 ");
    core_.Ask(TAction::Predecessor, "B");
    EXPECT_TRUE(errors_.empty());
    const std::size_t last = core_.HistorySize() - 1;
    const TLesson select = LessonOf(core_, last - 1, false);
    EXPECT_EQ(select.title, "Select the 3rd smallest item of the BST");
    EXPECT_EQ(select.answer.kind, TAnswer::TKind::Item);
    EXPECT_EQ(select.answer.item, 'C');
    const TLesson predecessor = LessonOf(core_, last, false);
    EXPECT_EQ(predecessor.answer.item, 'A');
}

TEST_F(AskTest, ATraversalsLessonNamesItsOutputAndWhatWaits)
{
    core_.Build("BAC", TTreeKind::Avl);
    // query, the name of what waits ("" for a lesson with neither)
    const std::pair<TAction, const char*> rows[] = {
        { TAction::PreOrder, "Waiting (calls)" },
        { TAction::InOrder, "Waiting (calls)" },
        { TAction::PostOrder, "Waiting (calls)" },
        { TAction::LevelOrder, "Queue" },
        { TAction::Maximum, "" },
    };
    for (const auto& [query, waiting] : rows) {
        core_.Ask(query, "");
        const TLesson lesson = LessonOf(core_, core_.HistorySize() - 1, false);
        SCOPED_TRACE(lesson.title);
        EXPECT_EQ(std::string(lesson.waiting_name), waiting);
        EXPECT_EQ(std::string(lesson.output_name), *waiting == '\0' ? "" : "Output");
        EXPECT_EQ(lesson.traversal, *waiting != '\0');
    }
}

} // namespace
