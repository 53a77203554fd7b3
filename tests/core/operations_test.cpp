// Every row of the operations' table, run as a face runs it: by its name, as one request, through
// the core's one command, on a tree of every kind. Its lesson must be told from its own steps
// with its own listing for that kind, a query's last step must answer it, and its JSON must
// name the row and the kind and carry the answer. And every row of the tree kinds' table found
// again by its name and from a tree of its own making.
#include <gtest/gtest.h>

#include <string>

#include "LessonFace.h"
#include "LessonJson.h"
#include "Operations.h"

namespace {

using TAction = TOperation::TAction;

// The request a face would build for the row on the tree of kDigpenstuochly.
TRequest RequestFor(const TOperationKind& row)
{
    TRequest request { row.action };
    switch (row.argument) {
    case TOperationKind::TArgument::Item:
        // A new item for an insertion, one there is for everything else.
        request.item = row.needs == TOperationKind::TNeeds::AnyOrNone ? 'F' : 'G';
        break;
    case TOperationKind::TArgument::Number:
        request.number = 3;
        break;
    case TOperationKind::TArgument::Range:
        request.item = 'F';
        request.last = 'P';
        break;
    case TOperationKind::TArgument::None:
        break;
    }
    return request;
}

TEST(OperationRows, EveryRowIsFoundByItsNameAndValue)
{
    for (const TOperationKind& row : OperationKinds()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&KindOf(row.action), &row);
        EXPECT_EQ(FindOperation(row.name, row.value != nullptr ? row.value : ""), &row);
    }
    // With no value, the first row of the name: the removal this program has always made.
    EXPECT_EQ(FindOperation("remove")->action, TAction::Remove);
    EXPECT_EQ(FindOperation("traverse", "in")->action, TAction::InOrder);
    EXPECT_EQ(FindOperation("traverse", "sideways"), nullptr);
    EXPECT_EQ(FindOperation("fnid"), nullptr);
}

TEST(TreeKindRows, EveryKindIsFoundByItsNameAndFromItsTree)
{
    for (const TTreeKindRow& row : TreeKinds()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&TreeKindOf(row.kind), &row);
        EXPECT_EQ(FindTreeKind(row.name), &row);
        EXPECT_EQ(KindOf(*NewTree(row.kind)), row.kind);
        EXPECT_EQ(row.greatest_height == nullptr, row.greatest_name == nullptr) << "a bound has its name";
        TLessonBench bench;
        bench.core.Build("BAC", row.kind);
        EXPECT_EQ(bench.core.Kind(), row.kind);
    }
    EXPECT_EQ(FindTreeKind("AVL"), nullptr) << "names are written in lower case only";
    EXPECT_EQ(FindTreeKind(""), nullptr);
}

TEST(OperationRows, EveryRowRunsAsOneRequestAndTellsItsLesson)
{
    for (const TTreeKindRow& tree_kind : TreeKinds()) {
        for (const TOperationKind& row : OperationKinds()) {
            if (row.run == nullptr)
                continue; // a Build and a Clear are commands of their own
            SCOPED_TRACE(std::string(row.name) + (row.value != nullptr ? std::string(" ") + row.value : "") + " on a "
                + tree_kind.noun);
            EXPECT_NE(ListingOf(row.action, tree_kind.kind), steps::Listing::None);
            TLessonBench bench;
            bench.core.Build("DIGPENSTUOCHLY", tree_kind.kind);
            bench.core.SetRecording(true);
            bench.core.Run(RequestFor(row));
            if (row.needs == TOperationKind::TNeeds::TreeOfKind && row.of != tree_kind.kind) {
                EXPECT_FALSE(bench.core.CanRun(row.action));
                EXPECT_EQ(bench.core.HistorySize(), 0u) << "it needs a tree of another kind";
                continue;
            }
            EXPECT_TRUE(bench.core.CanRun(row.action));
            ASSERT_EQ(bench.core.HistorySize(), 1u);
            EXPECT_TRUE(bench.face.errors.empty());
            const TOperation operation = bench.core.Operation(0);
            EXPECT_EQ(operation.action, row.action);
            EXPECT_EQ(operation.kind, tree_kind.kind);
            const TLesson lesson = LessonOf(bench.core, 0);
            EXPECT_TRUE(lesson.faithful);
            EXPECT_EQ(lesson.kind, tree_kind.kind);
            EXPECT_EQ(lesson.listing, ListingOf(row.action, tree_kind.kind));
            ASSERT_GE(lesson.frames.size(), 2u) << "the tree before it and at least one step";
            for (const TLessonFrame& frame : lesson.frames)
                EXPECT_FALSE(frame.sentence.empty());
            const std::string json = LessonJson(operation, lesson, "");
            EXPECT_NE(json.find(std::string("\"kind\": \"") + row.name + '"'), std::string::npos) << json;
            EXPECT_NE(json.find(std::string("\"tree_kind\": \"") + tree_kind.name + '"'), std::string::npos) << json;
            if (row.field != nullptr) {
                EXPECT_NE(json.find(std::string("\"") + row.field + "\": \"" + row.value + '"'), std::string::npos)
                    << json;
            }
            if (!row.query) {
                EXPECT_EQ(json.find("\"result\""), std::string::npos) << json;
                continue;
            }
            EXPECT_EQ(std::string(lesson.frames.back().kind), "answered");
            EXPECT_NE(lesson.answer.kind, TAnswer::TKind::NotAQuery);
            EXPECT_NE(lesson.answer.kind, TAnswer::TKind::None) << "every query has an answer on this tree";
            EXPECT_NE(json.find("\"result\": "), std::string::npos) << json;
            EXPECT_EQ(json.find("\"result\": null"), std::string::npos) << json;
        }
    }
}

TEST(OperationRows, WithoutATreeOnlyAnInsertionRuns)
{
    for (const TOperationKind& row : OperationKinds()) {
        if (row.run == nullptr)
            continue;
        SCOPED_TRACE(row.name);
        TLessonBench bench;
        bench.core.SetRecording(true);
        bench.core.Run(RequestFor(row));
        const bool makes_a_tree = row.needs == TOperationKind::TNeeds::AnyOrNone;
        EXPECT_EQ(bench.core.HistorySize(), makes_a_tree ? 1u : 0u);
        EXPECT_EQ(bench.core.Tree() != nullptr, makes_a_tree);
        EXPECT_EQ(bench.core.CanRun(row.action), makes_a_tree);
    }
}

} // namespace
