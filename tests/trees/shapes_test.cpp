// The worked examples of both tree kinds, each written as a script of operations and the exact
// tree it must leave (and the floors, ceilings and ranges it must answer), followed by the error
// paths and the type contract the window relies on.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "AVLTree.h"
#include "BSTException.h"
#include "BSTree.h"
#include "QueryCheck.h"
#include "TreeChecker.h"
#include "TreeKind.h"

namespace {

using treecheck::Kind;
using treecheck::make_tree;

// Space-separated steps: "+ABC" inserts A, B and C in turn, "-B" removes B, "<A" rotates left
// at A, ">A" rotates right at A, "*" clears the tree.
void run_script(BSTree<char>& tree, std::string_view script)
{
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = std::min(script.find(' ', at), script.size());
        const std::string_view step = script.substr(at, end - at);
        at = end + 1;
        if (step.empty())
            continue;
        for (const char item : step.substr(1)) {
            switch (step[0]) {
            case '+': tree.insert(item); break;
            case '-': tree.remove(item); break;
            case '<': tree.rotate(item, 0); break;
            case '>': tree.rotate(item, 1); break;
            default: FAIL() << "unknown step " << step;
            }
        }
        if (step == "*")
            tree.clear();
    }
}

// Plain rotations leave an AVL tree's stored balance factors as they were, so from then on
// they need not describe the shape.
treecheck::Balances balances_after(Kind kind, std::string_view script)
{
    return treecheck::balances_for(kind, script.find_first_of("<>") != std::string_view::npos);
}

struct Example {
    const char* name;
    Kind kind;
    const char* script;
    const char* shape; // X(L, R); nullptr when only height and size are pinned down
    int height;
    int size;
    const char* nodes; // X(L, R) with item[count,balance]; nullptr when the checker alone will do
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

constexpr const char* kSample = "+DIGPENSTUOCHLY";

const Example kExamples[] = {
    // Plain tree.
    {"Plain_Empty", Kind::Plain, "", ".", -1, 0, "."},
    {"Plain_OneNode", Kind::Plain, "+Q", "Q", 0, 1, "Q[1,0]"},
    {"Plain_Sample", Kind::Plain, kSample, "D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))", 6, 14,
     "D[14,0](C[1,0], I[12,0](G[3,0](E[1,0], H[1,0]), P[8,0](N[3,0](L[1,0], O[1,0]), S[4,0](., T[3,0](., U[2,0](., "
     "Y[1,0]))))))"},
    {"Plain_AlphabetIsAChain", Kind::Plain, "+ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr, 25, 26, nullptr},
    // The predecessor's item moves up; the successor (C) would have given C(A, .).
    {"Plain_RemoveRootWithTwoChildren", Kind::Plain, "+BAC -B", "A(., C)", 1, 2, "A[2,0](., C[1,0])"},
    // D, the predecessor, has a left child of its own, which takes D's old place under B.
    {"Plain_RemoveWherePredecessorHasLeftChild", Kind::Plain, "+EBFADC -E", "D(B(A, C), F)", 2, 5,
     "D[5,0](B[3,0](A[1,0], C[1,0]), F[1,0])"},
    {"Plain_RemoveAbsent", Kind::Plain, "+BAC -Z", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Plain_RemoveLeaf", Kind::Plain, "+DBFAG -A", "D(B, F(., G))", 2, 4, "D[4,0](B[1,0], F[2,0](., G[1,0]))"},
    {"Plain_RemoveOnlyLeftChild", Kind::Plain, "+DBFAG -B", "D(A, F(., G))", 2, 4, "D[4,0](A[1,0], F[2,0](., G[1,0]))"},
    {"Plain_RemoveOnlyRightChild", Kind::Plain, "+DBFAG -F", "D(B(A, .), G)", 2, 4,
     "D[4,0](B[2,0](A[1,0], .), G[1,0])"},
    {"Plain_RemoveEverything", Kind::Plain, "+BAC -ABC", ".", -1, 0, "."},
    {"Plain_RotateRightAtRoot", Kind::Plain, "+BAC >B", "A(., B(., C))", 2, 3, "A[3,0](., B[2,0](., C[1,0]))"},
    {"Plain_RotateBackLeft", Kind::Plain, "+BAC >B <A", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    // Below the root the parent's link must be the one that changes.
    {"Plain_RotateLeftBelowRoot", Kind::Plain, "+DIGPENSTUOCHLY <S",
     "D(C, I(G(E, H), P(N(L, O), T(S, U(., Y)))))", 5, 14,
     "D[14,0](C[1,0], I[12,0](G[3,0](E[1,0], H[1,0]), P[8,0](N[3,0](L[1,0], O[1,0]), T[4,0](S[1,0], U[2,0](., "
     "Y[1,0])))))"},
    {"Plain_RotateLeftWithoutRightChild", Kind::Plain, "+BAC <A", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Plain_RotateRightWithoutLeftChild", Kind::Plain, "+BAC >C", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Plain_RotateAtAbsentItem", Kind::Plain, "+BAC <Z >Z", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    // chars compare signed: 0xE9 is -23, below 'A' (65).
    {"Plain_HighCharsSortFirst", Kind::Plain, "+A\xE9", "A(\xE9, .)", 1, 2, "A[2,0](\\xE9[1,0], .)"},
    {"Plain_ExtremeChars", Kind::Plain, "+\x7F\x80", "\x7F(\x80, .)", 1, 2, "\\x7F[2,0](\\x80[1,0], .)"},
    {"Plain_ClearThenReuse", Kind::Plain, "+DIGPENSTUOCHLY * +BA", "B(A, .)", 1, 2, "B[2,0](A[1,0], .)"},
    {"Plain_ClearEmpty", Kind::Plain, "*", ".", -1, 0, "."},

    // AVL tree: the four single and double rotations of insertion.
    {"Avl_Empty", Kind::Avl, "", ".", -1, 0, "."},
    {"Avl_OneNode", Kind::Avl, "+Q", "Q", 0, 1, "Q[1,0]"},
    {"Avl_InsertRightRight", Kind::Avl, "+ABC", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Avl_InsertLeftLeft", Kind::Avl, "+CBA", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Avl_InsertLeftRight", Kind::Avl, "+CAB", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Avl_InsertRightLeft", Kind::Avl, "+ACB", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Avl_Sample", Kind::Avl, kSample, "N(G(D(C, E), I(H, L)), S(P(O, .), U(T, Y)))", 3, 14,
     "N[14,0](G[7,0](D[3,0](C[1,0], E[1,0]), I[3,0](H[1,0], L[1,0])), S[6,0](P[2,-1](O[1,0], .), U[3,0](T[1,0], "
     "Y[1,0])))"},
    {"Avl_Alphabet", Kind::Avl, "+ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     "P(H(D(B(A, C), F(E, G)), L(J(I, K), N(M, O))), T(R(Q, S), X(V(U, W), Y(., Z))))", 4, 26, nullptr},
    // clear() leaves the path holding links into freed nodes: the next insertion must drop
    // them unread (the sanitizer build would catch a read).
    {"Avl_ClearThenReuse", Kind::Avl, "+DIGPENSTUOCHLY * +BA", "B(A, .)", 1, 2, "B[2,-1](A[1,0], .)"},

    // AVL removal.
    {"Avl_RemoveSampleRoot", Kind::Avl, "+DIGPENSTUOCHLY -N", "L(G(D(C, E), I(H, .)), S(P(O, .), U(T, Y)))", 3, 13,
     "L[13,0](G[6,0](D[3,0](C[1,0], E[1,0]), I[2,-1](H[1,0], .)), S[6,0](P[2,-1](O[1,0], .), U[3,0](T[1,0], Y[1,0])))"},
    {"Avl_RemoveAbsent", Kind::Avl, "+DIGPENSTUOCHLY -Z", "N(G(D(C, E), I(H, L)), S(P(O, .), U(T, Y)))", 3, 14,
     "N[14,0](G[7,0](D[3,0](C[1,0], E[1,0]), I[3,0](H[1,0], L[1,0])), S[6,0](P[2,-1](O[1,0], .), U[3,0](T[1,0], "
     "Y[1,0])))"},
    {"Avl_BeforeRightHeavyRemoval", Kind::Avl, "+BADE", "B(A, D(., E))", 2, 4, "B[4,1](A[1,0], D[2,1](., E[1,0]))"},
    {"Avl_RemoveMakesRightHeavy", Kind::Avl, "+BADE -A", "D(B, E)", 1, 3, "D[3,0](B[1,0], E[1,0])"},
    {"Avl_BeforeLeftLeftRemoval", Kind::Avl, "+CBDA", "C(B(A, .), D)", 2, 4, "C[4,-1](B[2,-1](A[1,0], .), D[1,0])"},
    {"Avl_RemoveMakesLeftLeft", Kind::Avl, "+CBDA -D", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    {"Avl_BeforeLeftRightRemoval", Kind::Avl, "+CADB", "C(A(., B), D)", 2, 4, "C[4,-1](A[2,1](., B[1,0]), D[1,0])"},
    {"Avl_RemoveMakesLeftRight", Kind::Avl, "+CADB -D", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
    // Removing J rotates at K, which shortens H's right side, so H rotates as well.
    {"Avl_BeforeTwoLevelRemoval", Kind::Avl, "+HEKCGJLBDFMA", "H(E(C(B(A, .), D), G(F, .)), K(J, L(., M)))", 4, 12,
     "H[12,-1](E[7,-1](C[4,-1](B[2,-1](A[1,0], .), D[1,0]), G[2,-1](F[1,0], .)), K[4,1](J[1,0], L[2,1](., M[1,0])))"},
    {"Avl_RemovalRotatesAtTwoLevels", Kind::Avl, "+HEKCGJLBDFMA -J", "E(C(B(A, .), D), H(G(F, .), L(K, M)))", 3, 11,
     "E[11,0](C[4,-1](B[2,-1](A[1,0], .), D[1,0]), H[6,0](G[2,-1](F[1,0], .), L[3,0](K[1,0], M[1,0])))"},
    {"Avl_RemoveRootWithOnlyRightChild", Kind::Avl, "+AB -A", "B", 0, 1, "B[1,0]"},
    {"Avl_RemoveRootWithOnlyLeftChild", Kind::Avl, "+BA -B", "A", 0, 1, "A[1,0]"},
    {"Avl_RemoveOnlyNode", Kind::Avl, "+A -A", ".", -1, 0, "."},

    // A plain rotation in an AVL tree keeps the stored balance factors: N really leans +1 now.
    {"Avl_PlainRotationKeepsBalances", Kind::Avl, "+DIGPENSTUOCHLY >N",
     "G(D(C, E), N(I(H, L), S(P(O, .), U(T, Y))))", 4, 14,
     "G[14,0](D[3,0](C[1,0], E[1,0]), N[10,0](I[3,0](H[1,0], L[1,0]), S[6,0](P[2,-1](O[1,0], .), U[3,0](T[1,0], "
     "Y[1,0]))))"},
    {"Avl_ImpossibleRotations", Kind::Avl, "+BAC <A >C <Z", "B(A, C)", 1, 3, "B[3,0](A[1,0], C[1,0])"},
};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, LeaveTheExpectedTree)
{
    const Example& example = GetParam();
    SCOPED_TRACE(example.script);
    const auto tree = make_tree(example.kind);
    run_script(*tree, example.script);

    const auto report = treecheck::check(*tree, balances_after(example.kind, example.script));
    EXPECT_TRUE(report.ok()) << report.text();
    if (example.shape != nullptr) {
        EXPECT_EQ(treecheck::shape(tree->get_root()), example.shape);
    }
    if (example.nodes != nullptr) {
        EXPECT_EQ(treecheck::dump(tree->get_root()), example.nodes);
    }
    EXPECT_EQ(tree->height(), example.height);
    EXPECT_EQ(tree->size(), example.size);
    EXPECT_EQ(tree->get_root() == nullptr, example.size == 0);
}

// Every shape above, rotated ones and high chars included, asked for the floor and ceiling of
// every char and for the items between any two of its items' neighbours.
TEST_P(Examples, AnswerFloorCeilingAndRangeAsTheModel)
{
    const auto tree = make_tree(GetParam().kind);
    run_script(*tree, GetParam().script);
    querycheck::Checker<char> checker(*tree);
    querycheck::ask_all(checker);
    for (const std::string& problem : checker.problems())
        ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(BothKinds, Examples, ::testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

struct DuplicateCase {
    Kind kind;
    const char* message;
};

class Duplicates : public ::testing::TestWithParam<DuplicateCase> {};

// O lies deep in both sample trees and the AVL sample has a node at -1 on the way to it, so a
// search that bumped counts or balances on its way down would show.
TEST_P(Duplicates, ThrowAndLeaveTheTreeAsItWas)
{
    const auto tree = make_tree(GetParam().kind);
    run_script(*tree, kSample);
    const std::string before = treecheck::dump(tree->get_root());

    for (const char item : std::string("ODY")) {
        SCOPED_TRACE(std::string("duplicate ") + item);
        try {
            tree->insert(item);
            ADD_FAILURE() << "no exception";
        } catch (const BSTException& error) {
            EXPECT_EQ(error.error_code(), 0);
            EXPECT_STREQ(error.what(), GetParam().message);
        }
        EXPECT_EQ(treecheck::dump(tree->get_root()), before);
    }
    const auto report = treecheck::check(*tree, balances_after(GetParam().kind, ""));
    EXPECT_TRUE(report.ok()) << report.text();
}

// The AVL tree's path keeps the failed search's links; the next insertion must not retrace
// them. Compared against the same tree built without the failed insertion in between.
TEST_P(Duplicates, DoNotDisturbTheNextInsertion)
{
    const auto tree = make_tree(GetParam().kind);
    run_script(*tree, kSample);
    EXPECT_THROW(tree->insert('O'), BSTException);
    tree->insert('M');

    const auto fresh = make_tree(GetParam().kind);
    run_script(*fresh, std::string(kSample) + "M");
    EXPECT_EQ(treecheck::dump(tree->get_root()), treecheck::dump(fresh->get_root()));
    const auto report = treecheck::check(*tree, balances_after(GetParam().kind, ""));
    EXPECT_TRUE(report.ok()) << report.text();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, Duplicates,
                         ::testing::Values(DuplicateCase{Kind::Plain, "insert_item: Duplicate value"},
                                           DuplicateCase{Kind::Avl, "insert_item2: Duplicate value"}),
                         [](const auto& info) { return std::string(treecheck::kind_name(info.param.kind)); });

TEST(Contract, IntTreesOfBothKindsHoldTheSameItems)
{
    BSTree<int> plain;
    AVLTree<int> avl;
    for (int item = -63; item <= 63; ++item) {
        plain.insert(item * 7);
        avl.insert(item * 7);
    }
    const auto plain_report = treecheck::check(plain, treecheck::Balances::AllZero);
    const auto avl_report = treecheck::check(avl, treecheck::Balances::True);
    ASSERT_TRUE(plain_report.ok()) << plain_report.text();
    ASSERT_TRUE(avl_report.ok()) << avl_report.text();
    EXPECT_EQ(plain_report.in_order, avl_report.in_order);
    EXPECT_EQ(plain.size(), 127);
    EXPECT_EQ(avl.size(), 127);
    EXPECT_EQ(plain.height(), 126);
    EXPECT_EQ(avl.height(), 6); // 127 ascending items fill a perfect tree

    EXPECT_THROW(plain.insert(0), BSTException);
    EXPECT_THROW(avl.insert(0), BSTException);
    for (int item = -63; item <= 63; item += 2) {
        plain.remove(item * 7);
        avl.remove(item * 7);
    }
    EXPECT_EQ(treecheck::check(plain, treecheck::Balances::AllZero).in_order,
              treecheck::check(avl, treecheck::Balances::True).in_order);
    EXPECT_TRUE(treecheck::check(avl, treecheck::Balances::True).ok());
    EXPECT_EQ(avl.size(), 63);
}

// The window holds either kind through a base pointer: inserting must reach the AVL version
// and deleting must run the AVL destructor (LSan catches the path's blocks otherwise).
TEST(Contract, AvlTreeWorksThroughBasePointer)
{
    static_assert(std::has_virtual_destructor_v<BSTree<char>>);
    std::unique_ptr<BSTree<char>> tree = std::make_unique<AVLTree<char>>();
    run_script(*tree, "+ABC");
    EXPECT_EQ(treecheck::shape(tree->get_root()), "B(A, C)");
    tree->remove('A');
    tree->remove('B');
    EXPECT_EQ(treecheck::dump(tree->get_root()), "C[1,0]");
    tree.reset();
}

TEST(Contract, ExceptionIsAStdExceptionAndCopiesWhole)
{
    static_assert(std::is_base_of_v<std::exception, BSTException>);
    std::unique_ptr<BSTException> original = std::make_unique<BSTException>(1, "make_node: Out of memory");
    const BSTException copy = *original;
    original.reset();
    EXPECT_EQ(copy.error_code(), 1);
    EXPECT_STREQ(copy.what(), "make_node: Out of memory");

    try {
        throw copy;
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "make_node: Out of memory");
        const auto* tree_error = dynamic_cast<const BSTException*>(&error);
        ASSERT_NE(tree_error, nullptr);
        EXPECT_EQ(tree_error->error_code(), 1);
    }
}

} // namespace
