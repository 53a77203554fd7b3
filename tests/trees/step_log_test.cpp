// Worked examples of what a tree writes into its step log: each row builds a small tree without
// a log, attaches one for a single operation and holds the steps it reports, in order, to the
// sequence worked out by hand. The exhaustive replay (tests/exhaustive) shows that the steps
// rebuild the tree; these rows pin down the ones that rebuild nothing (comparisons, cases,
// markers) and the order a lesson will show them in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BSTException.h"
#include "Operations.h"
#include "StepLogging.h"
#include "TreeKind.h"

namespace {

using treecheck::Kind;

using TAction = TOperation::TAction;

struct Example {
    const char* name;
    Kind kind;
    const char* build;
    TAction action;  // run as its row runs it
    char item;
    std::vector<std::string> steps;
};

void PrintTo(const Example& example, std::ostream* out)
{
    *out << example.name;
}

const Example kExamples[] = {
    // The search raises each count on its way down; the retrace turns A's +1 into +2.
    {"SingleLeftRotation", Kind::Avl, "AB", TAction::Insert, 'C',
        {"count A 2->3", "at A for C: right", "count B 1->2", "at B for C: right", "link C right of B",
            "balance B 0->1", "balance A 1->2", "A out of balance 2", "balance A 2->0", "balance B 1->0",
            "rotate left at A", "count A 3->1", "count B 2->3"}},
    {"SingleRightRotation", Kind::Avl, "CB", TAction::Insert, 'A',
        {"count C 2->3", "at C for A: left", "count B 1->2", "at B for A: left", "link A left of B", "balance B 0->-1",
            "balance C -1->-2", "C out of balance -2", "balance C -2->0", "balance B -1->0", "rotate right at C",
            "count C 3->1", "count B 2->3"}},
    // A double rotation is its two single rotations, announced as one.
    {"LeftRightDoubleRotation", Kind::Avl, "CA", TAction::Insert, 'B',
        {"count C 2->3", "at C for B: left", "count A 1->2", "at A for B: right", "link B right of A", "balance A 0->1",
            "balance C -1->-2", "C out of balance -2", "left-right double rotation at C", "balance A 1->0",
            "balance B 0->-1", "rotate left at A", "count A 2->1", "count B 1->2", "balance C -2->0", "balance B -1->0",
            "rotate right at C", "count C 3->1", "count B 2->3"}},
    {"RightLeftDoubleRotation", Kind::Avl, "AC", TAction::Insert, 'B',
        {"count A 2->3", "at A for B: right", "count C 1->2", "at C for B: left", "link B left of C", "balance C 0->-1",
            "balance A 1->2", "A out of balance 2", "right-left double rotation at A", "balance C -1->0",
            "balance B 0->1", "rotate right at C", "count C 2->1", "count B 1->2", "balance A 2->0", "balance B 1->0",
            "rotate left at A", "count A 3->1", "count B 2->3"}},
    {"FirstItemBecomesTheRoot", Kind::Plain, "", TAction::Insert, 'A', {"link A as root"}},

    // A plain tree lowers its counts only as the removal unwinds.
    {"RemovingALeaf", Kind::Plain, "DBF", TAction::Remove, 'F',
        {"at D for F: right", "at F for F: found", "remove F", "F: leaf", "free F", "count D 3->2"}},
    {"RemovingANodeWithOneChild", Kind::Plain, "DBFG", TAction::Remove, 'F',
        {"at D for F: right", "at F for F: found", "remove F", "F: only right child", "free F", "count D 4->3"}},
    // The predecessor's item is copied in first, then its node is searched for and freed; the
    // last count change already names the node by the item it took.
    {"RemovingANodeWithTwoChildren", Kind::Plain, "DBFAC", TAction::Remove, 'D',
        {"at D for D: found", "remove D", "D: two children", "predecessor of D: C", "copy C over D",
            "at B for C: right", "at C for C: found", "remove C", "C: leaf", "free C", "count B 3->2", "count C 5->4"}},
    // An AVL tree copies the item in only once the predecessor's node is gone, then retraces.
    {"AvlRemovingANodeWithTwoChildren", Kind::Avl, "DBFAC", TAction::Remove, 'D',
        {"at D for D: found", "remove D", "D: two children", "predecessor of D: C", "count D 5->4", "count B 3->2",
            "at B for C: right", "at C for C: found", "remove C", "C: leaf", "free C", "copy C over D",
            "retrace B from right", "balance B 0->-1"}},
    {"AvlRemovalThatRotates", Kind::Avl, "DBFAC", TAction::Remove, 'F',
        {"count D 5->4", "at D for F: right", "at F for F: found", "remove F", "F: leaf", "free F",
            "retrace D from right", "balance D -1->-2", "D out of balance -2", "balance D -2->-1", "balance B 0->1",
            "rotate right at D", "count D 4->2", "count B 3->4"}},
    // The counts an AVL search lowered on its way are given back when it finds nothing.
    {"AvlRemovingAnAbsentItem", Kind::Avl, "DBF", TAction::Remove, 'G',
        {"count D 3->2", "at D for G: right", "count F 1->0", "at F for G: right", "count D 2->3", "count F 0->1",
            "G not found"}},
    {"RemovingAnAbsentItem", Kind::Plain, "DBF", TAction::Remove, 'E', {"at D for E: right", "at F for E: left",
        "E not found"}},

    {"Duplicate", Kind::Plain, "DBF", TAction::Insert, 'B', {"at D for B: left", "at B for B: found", "duplicate B"}},
    {"AvlDuplicate", Kind::Avl, "DBF", TAction::Insert, 'B',
        {"count D 3->4", "at D for B: left", "at B for B: found", "duplicate B", "count D 4->3"}},

    // A free rotation moves no balance factor, also in an AVL tree.
    {"FreeRotation", Kind::Avl, "DBF", TAction::RotateRight, 'D',
        {"free rotation right at D", "rotate right at D", "count D 3->2", "count B 1->3"}},
    {"RotationWithoutTheChildToMoveUp", Kind::Plain, "DBF", TAction::RotateLeft, 'B',
        {"cannot rotate left at B: missing child"}},
    {"RotationAtAnAbsentItem", Kind::Avl, "DBF", TAction::RotateRight, 'X', {"cannot rotate right at X: absent"}},
};

class WorkedExamples : public testing::TestWithParam<Example> { };

TEST_P(WorkedExamples, ReportTheirStepsInOrder)
{
    const Example& example = GetParam();
    auto tree = treecheck::make_tree(example.kind);
    for (const char* item = example.build; *item != '\0'; ++item)
        tree->insert(*item);
    std::vector<TreeStep<char>> steps;
    TreeStepLog<char> log(steps);
    tree->set_step_log(&log);
    try {
        KindOf(example.action).run(*tree, { example.action, example.item });
    } catch (const BSTException& error) {
        EXPECT_EQ(error.error_code(), BSTException::DuplicateValue) << error.what();
    }
    tree->set_step_log(nullptr);
    log.finish();
    EXPECT_FALSE(log.failed());
    EXPECT_EQ(logged::texts(steps), example.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WorkedExamples, testing::ValuesIn(kExamples), [](const auto& info) { return std::string(info.param.name); });

// The core attaches its log for one operation and detaches it afterwards.
TEST(StepLog, DetachedWritesNothingMore)
{
    for (Kind kind : treecheck::kBothKinds) {
        auto tree = treecheck::make_tree(kind);
        std::vector<TreeStep<char>> steps;
        TreeStepLog<char> log(steps);
        tree->set_step_log(&log);
        tree->insert('B');
        tree->set_step_log(nullptr);
        tree->insert('A');
        tree->insert('C');
        tree->rotate('B', 0);
        tree->remove('C');
        log.finish();
        EXPECT_EQ(logged::texts(steps), std::vector<std::string>{"link B as root"}) << treecheck::kind_name(kind);
    }
}

} // namespace
