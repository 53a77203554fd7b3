// The pseudocode of the trees' algorithms, as a student reads it beside the lesson: every line
// a named constant, its text in one table, and one listing per operation and tree kind. The
// algorithms name the line of each step they report (TreeStep.h), so the lit line is the one
// the code ran, and a listing cannot drift from its algorithm without the tests noticing.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

namespace steps {

enum class Line : unsigned char {
    None,

    BuildNew,
    BuildInsert,
    ClearAll,

    BstInsertHead,
    BstInsertLink,
    BstInsertLeft,
    BstInsertRight,
    BstInsertDuplicate,
    BstInsertCount,

    AvlInsertHead,
    AvlInsertDown,
    AvlInsertRaise,
    AvlInsertStep,
    AvlInsertDuplicate,
    AvlInsertLink,
    AvlInsertUp,
    AvlInsertBalance,
    AvlInsertUnbalanced,

    BstRemoveHead,
    BstRemoveAbsent,
    BstRemoveLeft,
    BstRemoveRight,
    BstRemoveFound,
    BstRemoveOneChild,
    BstRemoveTwoChildren,
    BstRemovePredecessor,
    BstRemoveCount,

    AvlRemoveHead,
    AvlRemoveDown,
    AvlRemoveLower,
    AvlRemoveStep,
    AvlRemoveAbsent,
    AvlRemoveFound,
    AvlRemoveOneChild,
    AvlRemoveTwoChildren,
    AvlRemovePredecessor,
    AvlRemoveUp,
    AvlRemoveBalance,
    AvlRemoveUnbalanced,

    // Shared by the AVL insertion and removal.
    RebalanceHead,
    RebalanceRightLeft,
    RebalanceLeft,
    RebalanceLeftRight,
    RebalanceRight,
    RotateHead,
    RotateBalances,
    RotateLinks,
    RotateRecount,

    RotateLeftHead,
    RotateLeftAbsent,
    RotateLeftChild,
    RotateLeftLinks,
    RotateLeftRecount,

    RotateRightHead,
    RotateRightAbsent,
    RotateRightChild,
    RotateRightLinks,
    RotateRightRecount,

    RecomputeHead,
    RecomputeEach,
    RecomputeSet,
};

struct LineText {
    Line line;
    const char* text;
    // A heading names a procedure or opens a loop: no step runs it, so no step lights it.
    bool heading;
};

// UTF-8: − (minus), ≠, ± and → as themselves.
inline constexpr LineText kLineTexts[] = {
    { Line::None, "", true },

    { Line::BuildNew, "build: a new, empty tree of the kind chosen;", true },
    { Line::BuildInsert, "  the text's items go in one by one", true },
    { Line::ClearAll, "clear: the tree and all its nodes go", true },

    { Line::BstInsertHead, "insert x, starting at the root:", true },
    { Line::BstInsertLink, "  no node here: a new node x goes here; done", false },
    { Line::BstInsertLeft, "  x < node: insert x into the left subtree", false },
    { Line::BstInsertRight, "  x > node: insert x into the right subtree", false },
    { Line::BstInsertDuplicate, "  x = node: x is already in the tree; stop", false },
    { Line::BstInsertCount, "  back up: node's size + 1", false },

    { Line::AvlInsertHead, "insert x:", true },
    { Line::AvlInsertDown, "  from the root down, while there is a node and x \xE2\x89\xA0 node:", true },
    { Line::AvlInsertRaise, "    node's size + 1", false },
    { Line::AvlInsertStep, "    x < node: go left; x > node: go right", false },
    { Line::AvlInsertDuplicate, "  x = node: already in the tree; give the sizes back; stop", false },
    { Line::AvlInsertLink, "  a new node x goes here", false },
    { Line::AvlInsertUp, "  back up from x's parent, one node at a time, until a balance becomes 0:", true },
    { Line::AvlInsertBalance, "    balance \xE2\x88\x92 1 coming from the left, + 1 from the right", false },
    { Line::AvlInsertUnbalanced, "    balance \xC2\xB1" "2: rebalance the node; done", false },

    { Line::BstRemoveHead, "remove x, starting at the root:", true },
    { Line::BstRemoveAbsent, "  no node here: x is not in the tree; done", false },
    { Line::BstRemoveLeft, "  x < node: remove x from the left subtree", false },
    { Line::BstRemoveRight, "  x > node: remove x from the right subtree", false },
    { Line::BstRemoveFound, "  x = node: found it", false },
    { Line::BstRemoveOneChild, "    at most one child: the child takes its place; free the node", false },
    { Line::BstRemoveTwoChildren, "    two children: P, the largest item on its left, is its predecessor;", false },
    { Line::BstRemovePredecessor, "      P's item goes into the node, then P is removed from the left subtree", false },
    { Line::BstRemoveCount, "  back up: node's size \xE2\x88\x92 1 if a node was freed below it", false },

    { Line::AvlRemoveHead, "remove x:", true },
    { Line::AvlRemoveDown, "  from the root down, while there is a node and x \xE2\x89\xA0 node:", true },
    { Line::AvlRemoveLower, "    node's size \xE2\x88\x92 1", false },
    { Line::AvlRemoveStep, "    x < node: go left; x > node: go right", false },
    { Line::AvlRemoveAbsent, "  no node: x is not in the tree; give the sizes back; done", false },
    { Line::AvlRemoveFound, "  x = node: found it", false },
    { Line::AvlRemoveOneChild, "    at most one child: the child takes its place; free the node", false },
    { Line::AvlRemoveTwoChildren, "    two children: P, the largest item on its left, is its predecessor;", false },
    { Line::AvlRemovePredecessor, "      on down to P, free P's node, and P's item goes into the node", false },
    { Line::AvlRemoveUp, "  back up from the freed node's parent, one node at a time, until a balance ends \xC2\xB1" "1:",
        false },
    { Line::AvlRemoveBalance, "    balance + 1 coming from the left, \xE2\x88\x92 1 from the right", false },
    { Line::AvlRemoveUnbalanced, "    balance \xC2\xB1" "2: rebalance the node", false },

    { Line::RebalanceHead, "rebalance A:", true },
    { Line::RebalanceRightLeft,
        "  A is +2, its right child \xE2\x88\x92" "1: rotate right at the child, then left at A", false },
    { Line::RebalanceLeft, "  A is +2: rotate left at A", false },
    { Line::RebalanceLeftRight,
        "  A is \xE2\x88\x92" "2, its left child +1: rotate left at the child, then right at A", false },
    { Line::RebalanceRight, "  A is \xE2\x88\x92" "2: rotate right at A", false },
    { Line::RotateHead, "rotate at A, B being the child that comes up:", true },
    { Line::RotateBalances, "  A's and B's balance factors brought along", false },
    { Line::RotateLinks, "  B takes A's place, A goes down, B's inner subtree moves over to A", false },
    { Line::RotateRecount, "  A's size, then B's, counted again", false },

    { Line::RotateLeftHead, "rotate left at x:", true },
    { Line::RotateLeftAbsent, "  x not in the tree: no rotation", false },
    { Line::RotateLeftChild, "  x needs a right child B to come up; none: no rotation", false },
    { Line::RotateLeftLinks, "  B takes x's place, x becomes B's left child, B's left subtree becomes x's right", false },
    { Line::RotateLeftRecount, "  x's size, then B's, counted again; balance factors stay as they were", false },

    { Line::RotateRightHead, "rotate right at x:", true },
    { Line::RotateRightAbsent, "  x not in the tree: no rotation", false },
    { Line::RotateRightChild, "  x needs a left child B to come up; none: no rotation", false },
    { Line::RotateRightLinks, "  B takes x's place, x becomes B's right child, B's right subtree becomes x's left", false },
    { Line::RotateRightRecount, "  x's size, then B's, counted again; balance factors stay as they were", false },

    { Line::RecomputeHead, "recompute the balance factors:", true },
    { Line::RecomputeEach, "  at every node, its children first:", true },
    { Line::RecomputeSet, "    balance factor = height of the right subtree \xE2\x88\x92 height of the left", false },
};

constexpr bool lines_in_order()
{
    for (std::size_t i = 0; i < std::size(kLineTexts); ++i)
        if (static_cast<std::size_t>(kLineTexts[i].line) != i)
            return false;
    return true;
}
static_assert(lines_in_order(), "the table holds every line, in the order of Line");
static_assert(static_cast<std::size_t>(Line::RecomputeSet) + 1 == std::size(kLineTexts), "a text for every line");

inline const LineText& line_text(Line line)
{
    return kLineTexts[static_cast<std::size_t>(line)];
}

enum class Listing : unsigned char {
    None,
    Build,
    Clear,
    BstInsert,
    AvlInsert,
    BstRemove,
    AvlRemove,
    RotateLeft,
    RotateRight,
    Recompute,
};

namespace listings {

using L = Line;

inline constexpr Line kBuild[] = { L::BuildNew, L::BuildInsert };
inline constexpr Line kClear[] = { L::ClearAll };
inline constexpr Line kBstInsert[] = {
    L::BstInsertHead, L::BstInsertLink, L::BstInsertLeft, L::BstInsertRight, L::BstInsertDuplicate, L::BstInsertCount,
};
inline constexpr Line kAvlInsert[] = {
    L::AvlInsertHead, L::AvlInsertDown, L::AvlInsertRaise, L::AvlInsertStep, L::AvlInsertDuplicate,
    L::AvlInsertLink, L::AvlInsertUp, L::AvlInsertBalance, L::AvlInsertUnbalanced,
    L::RebalanceHead, L::RebalanceRightLeft, L::RebalanceLeft, L::RebalanceLeftRight, L::RebalanceRight,
    L::RotateHead, L::RotateBalances, L::RotateLinks, L::RotateRecount,
};
inline constexpr Line kBstRemove[] = {
    L::BstRemoveHead, L::BstRemoveAbsent, L::BstRemoveLeft, L::BstRemoveRight, L::BstRemoveFound,
    L::BstRemoveOneChild, L::BstRemoveTwoChildren, L::BstRemovePredecessor, L::BstRemoveCount,
};
inline constexpr Line kAvlRemove[] = {
    L::AvlRemoveHead, L::AvlRemoveDown, L::AvlRemoveLower, L::AvlRemoveStep, L::AvlRemoveAbsent,
    L::AvlRemoveFound, L::AvlRemoveOneChild, L::AvlRemoveTwoChildren, L::AvlRemovePredecessor,
    L::AvlRemoveUp, L::AvlRemoveBalance, L::AvlRemoveUnbalanced,
    L::RebalanceHead, L::RebalanceRightLeft, L::RebalanceLeft, L::RebalanceLeftRight, L::RebalanceRight,
    L::RotateHead, L::RotateBalances, L::RotateLinks, L::RotateRecount,
};
inline constexpr Line kRotateLeft[] = {
    L::RotateLeftHead, L::RotateLeftAbsent, L::RotateLeftChild, L::RotateLeftLinks, L::RotateLeftRecount,
};
inline constexpr Line kRotateRight[] = {
    L::RotateRightHead, L::RotateRightAbsent, L::RotateRightChild, L::RotateRightLinks, L::RotateRightRecount,
};
inline constexpr Line kRecompute[] = { L::RecomputeHead, L::RecomputeEach, L::RecomputeSet };

} // namespace listings

inline std::span<const Line> listing(Listing which)
{
    switch (which) {
    case Listing::None:
        break;
    case Listing::Build:
        return listings::kBuild;
    case Listing::Clear:
        return listings::kClear;
    case Listing::BstInsert:
        return listings::kBstInsert;
    case Listing::AvlInsert:
        return listings::kAvlInsert;
    case Listing::BstRemove:
        return listings::kBstRemove;
    case Listing::AvlRemove:
        return listings::kAvlRemove;
    case Listing::RotateLeft:
        return listings::kRotateLeft;
    case Listing::RotateRight:
        return listings::kRotateRight;
    case Listing::Recompute:
        return listings::kRecompute;
    }
    return {};
}

// Where the line stands in the listing, from 0; -1 when it is not one of its lines.
inline int line_index(Listing which, Line line)
{
    const std::span<const Line> lines = listing(which);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return static_cast<int>(i);
    return -1;
}

} // namespace steps
