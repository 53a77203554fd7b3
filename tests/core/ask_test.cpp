// A query as a face's one box for x or k hands it over: the text read as the item or the k the
// query needs, what is wrong with it told in the messages list, and a traversal's lesson naming
// what its frames hold.
#include <gtest/gtest.h>

#include <string>

#include "DendrixCore.h"
#include "LessonFace.h"

namespace {

struct TArgumentCase {
    TQuery query;
    std::string text;
    bool fits;
    char item;        // when it fits and the query is about an item
    int k;            // when it fits and the query is a Select
    std::string error;  // when it does not fit
};

TEST(ReadQueryArgument, ReadsTheItemOrTheNumberTheQueryNeeds)
{
    const TArgumentCase cases[] = {
        { TQuery::Find, "E", true, 'E', 0, "" },
        { TQuery::Rank, " ", true, ' ', 0, "" },
        { TQuery::Successor, std::string(1, '\0'), true, '\0', 0, "" },
        { TQuery::Predecessor, "7", true, '7', 0, "" },
        { TQuery::Find, "", false, 0, 0, "Find needs one item, one character" },
        { TQuery::Successor, "AB", false, 0, 0, "Successor needs one item, one character, not 2" },
        { TQuery::Select, "5", true, 0, 5, "" },
        { TQuery::Select, "  12 ", true, 0, 12, "" },
        { TQuery::Select, "-3", true, 0, -3, "" },
        { TQuery::Select, "0", true, 0, 0, "" },
        { TQuery::Select, "", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TQuery::Select, "x", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TQuery::Select, "5x", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TQuery::Select, "+5", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TQuery::Select, "2.5", false, 0, 0, "Select needs k, a whole number such as 3: the k-th smallest item is asked for" },
        { TQuery::Select, "99999999999", false, 0, 0, "Select needs a smaller k: no tree holds that many items" },
        // The others take nothing, and whatever the box holds does not matter.
        { TQuery::Minimum, "not read", true, 0, 0, "" },
        { TQuery::LevelOrder, "", true, 0, 0, "" },
    };
    for (const TArgumentCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        char item = '?';
        int k = -99;
        std::string error;
        EXPECT_EQ(ReadQueryArgument(c.query, c.text, item, k, error), c.fits);
        EXPECT_EQ(error, c.error);
        if (c.fits && c.query == TQuery::Select) {
            EXPECT_EQ(k, c.k);
        } else if (c.fits && c.query != TQuery::Minimum && c.query != TQuery::LevelOrder) {
            EXPECT_EQ(item, c.item);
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
    core_.Ask(TQuery::Minimum, "");
    EXPECT_EQ(errors_, std::vector<std::string> { "There is no tree to ask: build one first" });
    EXPECT_EQ(core_.HistorySize(), 0u);

    core_.Build("BAC", TTreeKind::Plain);
    const std::size_t built = core_.HistorySize();
    errors_.clear();
    core_.Ask(TQuery::Rank, "AB");
    core_.Ask(TQuery::Select, "two");
    EXPECT_EQ(errors_, (std::vector<std::string> { "Rank needs one item, one character, not 2",
                           "Select needs k, a whole number such as 3: the k-th smallest item is asked for" }));
    EXPECT_EQ(core_.HistorySize(), built);
}

TEST_F(AskTest, AFittingArgumentIsAskedAsTheQueryItself)
{
    core_.Build("BAC", TTreeKind::Plain);
    core_.Ask(TQuery::Select, " 3 ");
    core_.Ask(TQuery::Predecessor, "B");
    EXPECT_TRUE(errors_.empty());
    const std::size_t last = core_.HistorySize() - 1;
    const TLesson select = core_.Lesson(last - 1, false);
    EXPECT_EQ(select.title, "Select the 3rd smallest item of the BST");
    EXPECT_EQ(select.answer.kind, TAnswer::TKind::Item);
    EXPECT_EQ(select.answer.item, 'C');
    const TLesson predecessor = core_.Lesson(last, false);
    EXPECT_EQ(predecessor.answer.item, 'A');
}

TEST_F(AskTest, ATraversalsLessonNamesItsOutputAndWhatWaits)
{
    core_.Build("BAC", TTreeKind::Avl);
    // query, the name of what waits ("" for a lesson with neither)
    const std::pair<TQuery, const char*> rows[] = {
        { TQuery::PreOrder, "Waiting (calls)" },
        { TQuery::InOrder, "Waiting (calls)" },
        { TQuery::PostOrder, "Waiting (calls)" },
        { TQuery::LevelOrder, "Queue" },
        { TQuery::Maximum, "" },
    };
    for (const auto& [query, waiting] : rows) {
        core_.Ask(query, "");
        const TLesson lesson = core_.Lesson(core_.HistorySize() - 1, false);
        SCOPED_TRACE(lesson.title);
        EXPECT_EQ(std::string(lesson.waiting_name), waiting);
        EXPECT_EQ(std::string(lesson.output_name), *waiting == '\0' ? "" : "Output");
        EXPECT_EQ(lesson.traversal, *waiting != '\0');
    }
}

} // namespace
