// The pseudocode of the trees' algorithms, as a student reads it beside the lesson: every line
// a named constant, its text in one table, and one listing per operation and tree kind. The
// algorithms name the line of each step they report (TreeStep.h), so the lit line is the one
// the code ran, and a listing cannot drift from its algorithm without the tests noticing.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

namespace steps {

// Turns a step that an algorithm reports into text at a place in a listing. A Line value is a
// direct index into kLineTexts, and a Listing value a direct index into kListings, whose spans put
// the lines of one procedure in reading order. One line may stand in several listings, so its
// place is looked up per listing with line_index, while line_text gives the same words everywhere.
// The enumerators are numbered from 0 without gaps, and each table has to follow its enum's order.
// All the data is constant, so the functions can be called in any order.
enum class Line : unsigned char {
    // Value 0, with an empty text. It stands in none of the listings, so line_index gives -1 for
    // it whichever listing is asked.
    None,

    // This line, BuildInsert and ClearAll are all headings in the table: a build is shown through
    // the insertions it makes, not through lines of its own.
    BuildNew,
    BuildInsert,
    ClearAll,

    // This listing is worded as a recursion, so the sizes are counted on the way back up. A
    // duplicate stops before any size has changed, and nothing has to be given back.
    BstInsertHead,
    BstInsertLink,
    BstInsertLeft,
    BstInsertRight,
    BstInsertDuplicate,
    // Belongs to the way back, after the new node is linked: each node above it grows by one.
    BstInsertCount,

    // Unlike the plain insertion above, this one is worded as a loop that raises the sizes on the
    // way down, which is why its duplicate line has to give them back.
    AvlInsertHead,
    AvlInsertDown,
    AvlInsertRaise,
    AvlInsertStep,
    AvlInsertDuplicate,
    AvlInsertLink,
    // A heading, while its counterpart AvlRemoveUp is not: the climb after an insertion is shown
    // only by the balance lines below it.
    AvlInsertUp,
    AvlInsertBalance,
    AvlInsertUnbalanced,

    // The sizes fall on the way back, and only if a node was freed below, so a search for an
    // absent item leaves them alone.
    BstRemoveHead,
    BstRemoveAbsent,
    BstRemoveLeft,
    BstRemoveRight,
    BstRemoveFound,
    BstRemoveOneChild,
    BstRemoveTwoChildren,
    // The predecessor has no right child, being the largest item on the left, so the second
    // removal cannot meet two children again.
    BstRemovePredecessor,
    BstRemoveCount,

    // Lowers the sizes before it is known whether x is there, so AvlRemoveAbsent has to undo them.
    AvlRemoveHead,
    AvlRemoveDown,
    AvlRemoveLower,
    AvlRemoveStep,
    AvlRemoveAbsent,
    AvlRemoveFound,
    AvlRemoveOneChild,
    AvlRemoveTwoChildren,
    AvlRemovePredecessor,
    // Not a heading, so a step may light it. The climb ends at a balance of +1 or -1 because a
    // node that was level before still has its old height: its other side is as tall as it was.
    AvlRemoveUp,
    AvlRemoveBalance,
    AvlRemoveUnbalanced,

    // Shared by the AVL insertion and removal.
    RebalanceHead,
    // The double rotations come before the single ones because the single lines test A alone. With
    // A at +2 and its right child at -1, both this line and RebalanceLeft would fit, and the first
    // match is the one meant.
    RebalanceRightLeft,
    RebalanceLeft,
    RebalanceLeftRight,
    RebalanceRight,
    // One wording serves both directions: A is the node that goes down and B the child that comes
    // up, on either side.
    RotateHead,
    RotateBalances,
    RotateLinks,
    // A comes first because it ends up below B, and B's size includes A's. If A keeps a subtree of
    // 1 and takes over an inner one of 1, A counts 3; with 2 nodes on its outer side, B then
    // counts 3 + 2 + 1 = 6.
    RotateRecount,

    // The rotation asked for by itself, which may find nothing to turn. A red-black fix-up passes
    // its own line to rotate_left or rotate_right instead, so that its rotations are told in the
    // fix-up's listing.
    RotateLeftHead,
    RotateLeftAbsent,
    RotateLeftChild,
    RotateLeftLinks,
    // The balance factors are left as they were, so after such a rotation they may no longer match
    // the heights until they are recomputed.
    RotateLeftRecount,

    // The mirror of the left rotation, line for line, with the left child coming up.
    RotateRightHead,
    RotateRightAbsent,
    RotateRightChild,
    RotateRightLinks,
    RotateRightRecount,

    // The children come first because a node's height is one more than the taller of its subtrees,
    // so both must be known before its own factor can be set.
    RecomputeHead,
    RecomputeEach,
    RecomputeSet,

    // The removals that take the successor's item, where they differ from those above.
    BstRemoveSuccessorTwo,
    // These lines stand apart from the predecessor's lines in the enum but take their places in
    // the successor listings. The enum's order only has to match kLineTexts; reading order is set
    // by each listing.
    BstRemoveSuccessorMove,
    AvlRemoveSuccessorTwo,
    AvlRemoveSuccessorMove,

    // The four lines below the heading exclude one another: at each link exactly one of them
    // holds.
    FindHead,
    FindAbsent,
    FindLeft,
    FindRight,
    FindFound,

    // No item is compared here, as order alone puts the smallest at the end of the left links.
    MinHead,
    MinEmpty,
    MinLeft,
    MinFound,

    MaxHead,
    MaxEmpty,
    MaxRight,
    MaxFound,

    // The search remembers the last node where it turned left, the nearest larger item above x. In
    // 5(2, 8), the successor of 2 is 5, as 2 has no right child and the search turned left at 5; 8
    // has none, as the search never turned left.
    SuccHead,
    SuccSearch,
    SuccLeft,
    SuccRight,
    SuccAbsent,
    SuccFound,
    // A right subtree is looked at before the remembered node because all its items lie between x
    // and that node.
    SuccDown,
    SuccUp,

    // The mirror of the successor: the node to remember is the last one where the search turned
    // right. In 5(2, 8), the predecessor of 8 is 5, and 2 has none.
    PredHead,
    PredSearch,
    PredLeft,
    PredRight,
    PredAbsent,
    PredFound,
    PredDown,
    PredUp,

    // Counts the items at or below x, so ranks start at 1. In 5(2, 8), the rank of 8 is 0 + 1 + 1
    // = 2 after passing 5, then 2 + 0 + 1 = 3 at 8 itself.
    RankHead,
    RankAbsent,
    RankLeft,
    RankRight,
    RankFound,

    // The inverse of the rank. In 5(2, 8) with k = 3, the root has L = 1, so k becomes 3 - 2 = 1
    // on the way right; at 8, L = 0 and k = L + 1, so 8 is the answer.
    SelectHead,
    // Checked once against the whole tree's size; after that k always fits the subtree it is taken
    // into, so the descent needs no line for an empty link.
    SelectRange,
    SelectLeft,
    SelectFound,
    SelectRight,

    // The three recursive traversals have the same eight kinds of line and differ only in where
    // the visit stands. For 5(2, 8) this one writes 5, 2, 8.
    PreHead,
    PreEmpty,
    PreStart,
    PreCall,
    PreVisit,
    PreLeft,
    PreRight,
    // Has a line of its own so that the end of a call can be shown, even for a leaf, where neither
    // child line leads to a call.
    PreReturn,

    // The visit stands between the two calls, which writes 5(2, 8) as 2, 5, 8.
    InHead,
    InEmpty,
    InStart,
    InCall,
    InLeft,
    InVisit,
    InRight,
    InReturn,

    // The visit comes after both calls, which writes 5(2, 8) as 2, 8, 5.
    PostHead,
    PostEmpty,
    PostStart,
    PostCall,
    PostLeft,
    PostRight,
    PostVisit,
    PostReturn,

    // The only traversal here with a queue in place of recursion. Taking from the front and adding
    // at the end finishes one depth before the next begins; the left child joins first, which
    // keeps each depth in order from left to right.
    LevelHead,
    LevelEmpty,
    LevelStart,
    LevelLoop,
    LevelVisit,
    LevelLeft,
    LevelRight,
    LevelDone,

    // Each turn to the right finds a larger candidate than the last, so the newest replaces it
    // without a comparison. For x = 6 in 5(2, 8): 5 is kept, 8 is too large, and the empty link
    // below it gives 5.
    FloorHead,
    FloorFound,
    FloorLeft,
    FloorRight,
    FloorEnd,

    // The floor mirrored: the candidate is taken on a turn to the left. For x = 6 in 5(2, 8): 5 is
    // too small, 8 is kept, and the empty link gives 8.
    CeilHead,
    CeilFound,
    CeilLeft,
    CeilRight,
    CeilEnd,

    // An in-order walk that leaves out subtrees which cannot hold an answer. For 6 to 9 in 5(2,
    // 8): at 5 the left subtree is skipped and 5 left out, then the walk goes right and writes 8.
    RangeHead,
    RangeReversed,
    RangeEmpty,
    RangeStart,
    RangeCall,
    RangeLeft,
    // The tests at a node form three pairs: left or skipped, written or left out, right or
    // skipped. One line of each pair holds, so the walk accounts for both subtrees and the node
    // itself.
    RangeSkipLeft,
    RangeVisit,
    RangeOutside,
    RangeRight,
    RangeSkipRight,
    RangeReturn,

    // The red-black tree's.
    RbInsertHead,
    // A heading: the loop of rb_insert reports its turns through the two lines below it, the size
    // first and then the comparison.
    RbInsertDown,
    RbInsertRaise,
    RbInsertStep,
    // rb_insert also gives the sizes back under this line when memory runs out, so size changes
    // can be reported here without a duplicate having been found.
    RbInsertDuplicate,
    RbInsertLink,
    // Reported when the loop ends, not when it goes round: P is black, or is missing, or is the
    // root and has no parent.
    RbInsertLoop,
    // Four steps can carry this line, the case and the three recolourings. The black count on each
    // way through G stays the same, but G's own parent may be red, so the loop goes on two levels
    // higher.
    RbInsertUncleRed,
    // Not an end in itself: the rotation turns the inner grandchild into an outer one, and
    // RbInsertOuter follows in the same turn of the loop.
    RbInsertInner,
    RbInsertOuter,
    // After this rotation P, now black, stands in G's old place, so the next look at the loop's
    // condition ends it.
    RbInsertRotate,
    // Lights only if the root was red, since recolour reports nothing when the colour is already
    // right. That happens for the first node of a tree, and when case 1 has reddened the root.
    RbInsertRoot,
    RbRemoveHead,
    RbRemoveDown,
    // Used on the way down to x only. Between x's node and the replacement's, the sizes fall under
    // the predecessor's or the successor's move line.
    RbRemoveLower,
    RbRemoveStep,
    // The sizes are given back before not_found is reported, so a watcher sees the tree whole
    // again by then. The same line carries the sizes given back when the path finds no memory.
    RbRemoveAbsent,
    RbRemoveFound,
    RbRemoveTwoChildren,
    // Covers several steps: the sizes from the found node downwards, the comparisons on the way,
    // the arrival at P, and the copying of P's item into the node that stays.
    RbRemovePredecessor,
    RbRemoveSuccessorTwo,
    RbRemoveSuccessorMove,
    // Reported for every removal that finds its item, as a node with two children has by then
    // passed the job to its replacement's node. The node that leaves may also be a leaf, and x is
    // then an empty link.
    RbRemoveUnlink,
    // Reported whichever colour was freed. A red node takes nothing from any black count, so only
    // a black one sends rb_remove on into the fix-up.
    RbRemoveColour,
    // Reported when the loop ends at once or after climbing, because x is red or is the root. Case
    // 4 leaves the loop without it.
    RbRemoveLoop,
    // Gives x a black sibling and leaves the extra black where it is, so one of the later cases
    // follows in the same turn.
    RbRemoveSiblingRed,
    RbRemoveRotateSibling,
    // Reddening S takes one black from its side, so both sides of P now lack one and the extra
    // black moves up to P. If P is red, as after case 1, the loop ends there and P is made black.
    RbRemoveBlackNephews,
    // Leads straight on to case 4: after the rotation the old near child is the sibling, and the
    // old S, now red, is its far child.
    RbRemoveNearRed,
    RbRemoveRotateNear,
    RbRemoveFarRed,
    // The extra black is used up here. The code then points x at the root, so that the closing
    // line looks at the root and not at the old x.
    RbRemoveRotateFar,
    // In a valid colouring x's side is short by one black, so the other side cannot be empty. A
    // plain rotation can break that; nothing is recoloured then, and the extra black moves up.
    RbRemoveNoSibling,
    // Lights only if x is red at the end: blackening it absorbs the extra black. An x that is
    // already black gives no step.
    RbRemoveEnd,
    // A heading, as is RbCheckEach; the four other lines are the ones check and check_subtree
    // report.
    RbCheckHead,
    RbCheckRoot,
    RbCheckEach,
    // Reported once per red parent, even if both its children are red; the left one is then the
    // child named.
    RbCheckRed,
    RbCheckHeights,
    // Reported at the end of every check with the number of broken rules, 0 included, and the
    // root's black height, which is 0 for an empty tree.
    RbCheckDone,
};

// One row of the table: a line, its words and whether it can light.
struct LineText {
    // Repeats the row's own index, which lets lines_in_order compare the table with the enum while
    // compiling.
    Line line;
    // Points at a string literal, so it lives as long as the program and is never freed. The
    // leading spaces are part of the text and show the nesting.
    const char* text;
    // A heading names a procedure or opens a loop: no step runs it, so no step lights it.
    bool heading;
};

// UTF-8: − (minus), ≠, ≤, ≥, ± and → as themselves.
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

    { Line::BstRemoveSuccessorTwo, "    two children: S, the smallest item on its right, is its successor;", false },
    { Line::BstRemoveSuccessorMove, "      S's item goes into the node, then S is removed from the right subtree", false },
    { Line::AvlRemoveSuccessorTwo, "    two children: S, the smallest item on its right, is its successor;", false },
    { Line::AvlRemoveSuccessorMove, "      on down to S, free S's node, and S's item goes into the node", false },

    { Line::FindHead, "find x, starting at the root:", true },
    { Line::FindAbsent, "  no node here: x is not in the tree", false },
    { Line::FindLeft, "  x < node: go left", false },
    { Line::FindRight, "  x > node: go right", false },
    { Line::FindFound, "  x = node: found", false },

    { Line::MinHead, "minimum, starting at the root:", true },
    { Line::MinEmpty, "  no node: the tree is empty, there is no minimum", false },
    { Line::MinLeft, "  the node has a left child: go left", false },
    { Line::MinFound, "  no left child: the node is the minimum", false },

    { Line::MaxHead, "maximum, starting at the root:", true },
    { Line::MaxEmpty, "  no node: the tree is empty, there is no maximum", false },
    { Line::MaxRight, "  the node has a right child: go right", false },
    { Line::MaxFound, "  no right child: the node is the maximum", false },

    { Line::SuccHead, "successor of x:", true },
    { Line::SuccSearch, "  search for x from the root:", true },
    { Line::SuccLeft, "    x < node: the node may be the successor; go left", false },
    { Line::SuccRight, "    x > node: go right", false },
    { Line::SuccAbsent, "    no node here: x is not in the tree; no answer", false },
    { Line::SuccFound, "  x = node: found", false },
    { Line::SuccDown, "  x has a right child: from there go left while there is a left child: the successor", false },
    { Line::SuccUp, "  otherwise: the last node where the search went left; none if it never did", false },

    { Line::PredHead, "predecessor of x:", true },
    { Line::PredSearch, "  search for x from the root:", true },
    { Line::PredLeft, "    x < node: go left", false },
    { Line::PredRight, "    x > node: the node may be the predecessor; go right", false },
    { Line::PredAbsent, "    no node here: x is not in the tree; no answer", false },
    { Line::PredFound, "  x = node: found", false },
    { Line::PredDown, "  x has a left child: from there go right while there is a right child: the predecessor",
        false },
    { Line::PredUp, "  otherwise: the last node where the search went right; none if it never did", false },

    { Line::RankHead, "rank of x: r = 0, starting at the root:", true },
    { Line::RankAbsent, "  no node here: x is not in the tree; no rank", false },
    { Line::RankLeft, "  x < node: go left", false },
    { Line::RankRight, "  x > node: r = r + size of the node's left subtree + 1; go right", false },
    { Line::RankFound, "  x = node: r = r + size of the node's left subtree + 1 is the rank", false },

    { Line::SelectHead, "select the k-th smallest, starting at the root:", true },
    { Line::SelectRange, "  k < 1 or k > the tree's size: there is no k-th smallest", false },
    { Line::SelectLeft, "  L = size of the node's left subtree; k \xE2\x89\xA4 L: go left", false },
    { Line::SelectFound, "  k = L + 1: the node is the k-th smallest", false },
    { Line::SelectRight, "  k > L + 1: k = k \xE2\x88\x92 (L + 1); go right", false },

    { Line::PreHead, "pre-order:", true },
    { Line::PreEmpty, "  empty tree: nothing to write out", false },
    { Line::PreStart, "  traverse(root); the output is the pre-order", false },
    { Line::PreCall, "  traverse(node):", true },
    { Line::PreVisit, "    write the node out", false },
    { Line::PreLeft, "    traverse(its left child), if it has one", false },
    { Line::PreRight, "    traverse(its right child), if it has one", false },
    { Line::PreReturn, "    return to the caller", false },

    { Line::InHead, "in-order:", true },
    { Line::InEmpty, "  empty tree: nothing to write out", false },
    { Line::InStart, "  traverse(root); the output is the in-order, the items sorted", false },
    { Line::InCall, "  traverse(node):", true },
    { Line::InLeft, "    traverse(its left child), if it has one", false },
    { Line::InVisit, "    write the node out", false },
    { Line::InRight, "    traverse(its right child), if it has one", false },
    { Line::InReturn, "    return to the caller", false },

    { Line::PostHead, "post-order:", true },
    { Line::PostEmpty, "  empty tree: nothing to write out", false },
    { Line::PostStart, "  traverse(root); the output is the post-order", false },
    { Line::PostCall, "  traverse(node):", true },
    { Line::PostLeft, "    traverse(its left child), if it has one", false },
    { Line::PostRight, "    traverse(its right child), if it has one", false },
    { Line::PostVisit, "    write the node out", false },
    { Line::PostReturn, "    return to the caller", false },

    { Line::LevelHead, "level order:", true },
    { Line::LevelEmpty, "  empty tree: nothing to write out", false },
    { Line::LevelStart, "  the queue holds the root", false },
    { Line::LevelLoop, "  while the queue is not empty:", true },
    { Line::LevelVisit, "    take the first node out of the queue and write it out", false },
    { Line::LevelLeft, "    its left child, if it has one, joins the end of the queue", false },
    { Line::LevelRight, "    its right child, if it has one, joins the end of the queue", false },
    { Line::LevelDone, "  the queue is empty: the output is the level order", false },

    { Line::FloorHead, "floor of x, the largest item \xE2\x89\xA4 x, starting at the root:", true },
    { Line::FloorFound, "  x = node: the node is the floor", false },
    { Line::FloorLeft, "  x < node: go left", false },
    { Line::FloorRight, "  x > node: node is the best so far; go right", false },
    { Line::FloorEnd, "  no node here: the floor is the best so far; none if there is none", false },

    { Line::CeilHead, "ceiling of x, the smallest item \xE2\x89\xA5 x, starting at the root:", true },
    { Line::CeilFound, "  x = node: the node is the ceiling", false },
    { Line::CeilLeft, "  x < node: node is the best so far; go left", false },
    { Line::CeilRight, "  x > node: go right", false },
    { Line::CeilEnd, "  no node here: the ceiling is the best so far; none if there is none", false },

    { Line::RangeHead, "the items from a to b:", true },
    { Line::RangeReversed, "  a > b: no item can lie between them; nothing to write out", false },
    { Line::RangeEmpty, "  empty tree: nothing to write out", false },
    { Line::RangeStart, "  walk(root); the output is the items from a to b, sorted", false },
    { Line::RangeCall, "  walk(node):", true },
    { Line::RangeLeft, "    a < node: walk(its left child), if it has one", false },
    { Line::RangeSkipLeft, "    a \xE2\x89\xA5 node: its left subtree lies below a; skip it", false },
    { Line::RangeVisit, "    a \xE2\x89\xA4 node \xE2\x89\xA4 b: write the node out", false },
    { Line::RangeOutside, "    otherwise: the node lies outside a to b; leave it out", false },
    { Line::RangeRight, "    node < b: walk(its right child), if it has one", false },
    { Line::RangeSkipRight, "    node \xE2\x89\xA5 b: its right subtree lies above b; skip it", false },
    { Line::RangeReturn, "    return to the caller", false },

    { Line::RbInsertHead, "insert x:", true },
    { Line::RbInsertDown, "  from the root down, while there is a node and x \xE2\x89\xA0 node:", true },
    { Line::RbInsertRaise, "    node's size + 1", false },
    { Line::RbInsertStep, "    x < node: go left; x > node: go right", false },
    { Line::RbInsertDuplicate, "  x = node: already in the tree; give the sizes back; stop", false },
    { Line::RbInsertLink, "  a new red node x goes here", false },
    { Line::RbInsertLoop, "  while x's parent P is red (G its parent, U its uncle):", false },
    { Line::RbInsertUncleRed, "    U red (case 1): P and U black, G red; on up from x = G", false },
    { Line::RbInsertInner, "    U black, x an inner grandchild (case 2): rotate at P, and x = P", false },
    { Line::RbInsertOuter, "    U black, x an outer grandchild (case 3): P black, G red;", false },
    { Line::RbInsertRotate, "      rotate at G, away from x", false },
    { Line::RbInsertRoot, "  the root black", false },
    { Line::RbRemoveHead, "remove x:", true },
    { Line::RbRemoveDown, "  from the root down, while there is a node and x \xE2\x89\xA0 node:", true },
    { Line::RbRemoveLower, "    node's size \xE2\x88\x92 1", false },
    { Line::RbRemoveStep, "    x < node: go left; x > node: go right", false },
    { Line::RbRemoveAbsent, "  no node: x is not in the tree; give the sizes back; done", false },
    { Line::RbRemoveFound, "  x = node: found it", false },
    { Line::RbRemoveTwoChildren, "    two children: P, the largest item on its left, is its predecessor;", false },
    { Line::RbRemovePredecessor, "      on down to P: P's node is the one that leaves, and P's item goes into the node", false },
    { Line::RbRemoveSuccessorTwo, "    two children: S, the smallest item on its right, is its successor;", false },
    { Line::RbRemoveSuccessorMove, "      on down to S: S's node is the one that leaves, and S's item goes into the node", false },
    { Line::RbRemoveUnlink, "  the node that leaves has at most one child x: x takes its place; free the node", false },
    { Line::RbRemoveColour, "  the freed node red: done; black: x carries an extra black", false },
    { Line::RbRemoveLoop, "  while x is black and not the root (P its parent, S its sibling):", false },
    { Line::RbRemoveSiblingRed, "    S red (case 1): S black, P red;", false },
    { Line::RbRemoveRotateSibling, "      rotate at P towards x; S = x's new sibling", false },
    { Line::RbRemoveBlackNephews, "    S black, both its children black (case 2): S red; on up from x = P", false },
    { Line::RbRemoveNearRed, "    S black, its near child red, its far child black (case 3): near child black, S red;", false },
    { Line::RbRemoveRotateNear, "      rotate at S away from x; S = x's new sibling", false },
    { Line::RbRemoveFarRed, "    S black, its far child red (case 4): S takes P's colour, P and the far child black;", false },
    { Line::RbRemoveRotateFar, "      rotate at P towards x; done", false },
    { Line::RbRemoveNoSibling, "    no sibling (a colouring broken by hand): on up from x = P", false },
    { Line::RbRemoveEnd, "  x black", false },
    { Line::RbCheckHead, "check the colouring:", true },
    { Line::RbCheckRoot, "  the root must be black", false },
    { Line::RbCheckEach, "  at every node, its children first:", true },
    { Line::RbCheckRed, "    a red node's children must be black", false },
    { Line::RbCheckHeights, "    both sides must have as many black nodes down to every empty link", false },
    { Line::RbCheckDone, "  the rules broken, or none: a red-black tree", false },
};

// Compares each row's line with its position. If the rows for BuildNew (1) and BuildInsert (2)
// changed places, row 1 would hold the value 2 and the answer would be false.
constexpr bool lines_in_order()
{
    // Runs over the rows, not the enumerators, so a table that stops early still passes here; the
    // count is checked by the second assertion below.
    for (std::size_t i = 0; i < std::size(kLineTexts); ++i)
        if (static_cast<std::size_t>(kLineTexts[i].line) != i)
            return false;
    return true;
}
// line_text relies on this: without it an index could pick another line's words.
static_assert(lines_in_order(), "the table holds every line, in the order of Line");
// The last enumerator is 198, so 199 rows are needed. A line added after RbCheckDone must take its
// place in this assertion, or the new line would not be counted.
static_assert(static_cast<std::size_t>(Line::RbCheckDone) + 1 == std::size(kLineTexts), "a text for every line");

// A plain index with no search and no range check, so the argument has to be one of the
// enumerators. The reference is to the constant table and stays valid.
inline const LineText& line_text(Line line)
{
    return kLineTexts[static_cast<std::size_t>(line)];
}

// Chooses which procedure's lines are shown. The values index kListings, so a new one goes in at
// the same position in both.
enum class Listing : unsigned char {
    // Maps to an empty span: no lines to show, and no line is found in it.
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
    // The removals by successor are listings of their own because their two-children lines replace
    // the predecessor's; the other lines are shared.
    BstRemoveSuccessor,
    AvlRemoveSuccessor,
    Find,
    Minimum,
    Maximum,
    Successor,
    Predecessor,
    Rank,
    Select,
    PreOrder,
    InOrder,
    PostOrder,
    LevelOrder,
    Floor,
    Ceiling,
    Range,
    RbInsert,
    RbRemove,
    RbRemoveSuccessor,
    RbCheck,
};

namespace listings {

using L = Line;

// Both lines are headings, so this listing never has a lit line; the same holds for kClear.
inline constexpr Line kBuild[] = { L::BuildNew, L::BuildInsert };
inline constexpr Line kClear[] = { L::ClearAll };
inline constexpr Line kBstInsert[] = {
    L::BstInsertHead, L::BstInsertLink, L::BstInsertLeft, L::BstInsertRight, L::BstInsertDuplicate, L::BstInsertCount,
};
// Takes in the rebalancing and rotation lines after its own, so that a step in those helpers still
// lights a line in the listing on show.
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
// Ends with the same nine lines as the insertion but at other places: RebalanceHead is at index 9
// there and at 12 here.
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
// Equal to kBstRemove except at indexes 6 and 7, where the successor's lines stand. A change to a
// shared line in one of them belongs in the other too.
inline constexpr Line kBstRemoveSuccessor[] = {
    L::BstRemoveHead, L::BstRemoveAbsent, L::BstRemoveLeft, L::BstRemoveRight, L::BstRemoveFound,
    L::BstRemoveOneChild, L::BstRemoveSuccessorTwo, L::BstRemoveSuccessorMove, L::BstRemoveCount,
};
// Differs from kAvlRemove only at indexes 7 and 8.
inline constexpr Line kAvlRemoveSuccessor[] = {
    L::AvlRemoveHead, L::AvlRemoveDown, L::AvlRemoveLower, L::AvlRemoveStep, L::AvlRemoveAbsent,
    L::AvlRemoveFound, L::AvlRemoveOneChild, L::AvlRemoveSuccessorTwo, L::AvlRemoveSuccessorMove,
    L::AvlRemoveUp, L::AvlRemoveBalance, L::AvlRemoveUnbalanced,
    L::RebalanceHead, L::RebalanceRightLeft, L::RebalanceLeft, L::RebalanceLeftRight, L::RebalanceRight,
    L::RotateHead, L::RotateBalances, L::RotateLinks, L::RotateRecount,
};
inline constexpr Line kFind[] = { L::FindHead, L::FindAbsent, L::FindLeft, L::FindRight, L::FindFound };
inline constexpr Line kMinimum[] = { L::MinHead, L::MinEmpty, L::MinLeft, L::MinFound };
inline constexpr Line kMaximum[] = { L::MaxHead, L::MaxEmpty, L::MaxRight, L::MaxFound };
inline constexpr Line kSuccessor[] = {
    L::SuccHead, L::SuccSearch, L::SuccLeft, L::SuccRight, L::SuccAbsent, L::SuccFound, L::SuccDown, L::SuccUp,
};
inline constexpr Line kPredecessor[] = {
    L::PredHead, L::PredSearch, L::PredLeft, L::PredRight, L::PredAbsent, L::PredFound, L::PredDown, L::PredUp,
};
inline constexpr Line kRank[] = { L::RankHead, L::RankAbsent, L::RankLeft, L::RankRight, L::RankFound };
inline constexpr Line kSelect[] = { L::SelectHead, L::SelectRange, L::SelectLeft, L::SelectFound, L::SelectRight };
inline constexpr Line kPreOrder[] = {
    L::PreHead, L::PreEmpty, L::PreStart, L::PreCall, L::PreVisit, L::PreLeft, L::PreRight, L::PreReturn,
};
inline constexpr Line kInOrder[] = {
    L::InHead, L::InEmpty, L::InStart, L::InCall, L::InLeft, L::InVisit, L::InRight, L::InReturn,
};
inline constexpr Line kPostOrder[] = {
    L::PostHead, L::PostEmpty, L::PostStart, L::PostCall, L::PostLeft, L::PostRight, L::PostVisit, L::PostReturn,
};
inline constexpr Line kLevelOrder[] = {
    L::LevelHead, L::LevelEmpty, L::LevelStart, L::LevelLoop, L::LevelVisit, L::LevelLeft, L::LevelRight, L::LevelDone,
};
inline constexpr Line kFloor[] = { L::FloorHead, L::FloorFound, L::FloorLeft, L::FloorRight, L::FloorEnd };
inline constexpr Line kCeiling[] = { L::CeilHead, L::CeilFound, L::CeilLeft, L::CeilRight, L::CeilEnd };
inline constexpr Line kRange[] = {
    L::RangeHead, L::RangeReversed, L::RangeEmpty, L::RangeStart, L::RangeCall, L::RangeLeft, L::RangeSkipLeft,
    L::RangeVisit, L::RangeOutside, L::RangeRight, L::RangeSkipRight, L::RangeReturn,
};
inline constexpr Line kRbInsert[] = {
    L::RbInsertHead, L::RbInsertDown, L::RbInsertRaise, L::RbInsertStep, L::RbInsertDuplicate, L::RbInsertLink,
    L::RbInsertLoop, L::RbInsertUncleRed, L::RbInsertInner, L::RbInsertOuter, L::RbInsertRotate, L::RbInsertRoot,
};
// RbRemoveNoSibling stands near the end, after the four cases, although the code tests for a
// missing sibling before it looks at the nephews; the listing follows the order of explanation
// there.
inline constexpr Line kRbRemove[] = {
    L::RbRemoveHead, L::RbRemoveDown, L::RbRemoveLower, L::RbRemoveStep, L::RbRemoveAbsent, L::RbRemoveFound,
    L::RbRemoveTwoChildren, L::RbRemovePredecessor, L::RbRemoveUnlink, L::RbRemoveColour, L::RbRemoveLoop,
    L::RbRemoveSiblingRed, L::RbRemoveRotateSibling, L::RbRemoveBlackNephews, L::RbRemoveNearRed,
    L::RbRemoveRotateNear, L::RbRemoveFarRed, L::RbRemoveRotateFar, L::RbRemoveNoSibling, L::RbRemoveEnd,
};
// Differs from kRbRemove only at indexes 6 and 7, as both share one fix-up.
inline constexpr Line kRbRemoveSuccessor[] = {
    L::RbRemoveHead, L::RbRemoveDown, L::RbRemoveLower, L::RbRemoveStep, L::RbRemoveAbsent, L::RbRemoveFound,
    L::RbRemoveSuccessorTwo, L::RbRemoveSuccessorMove, L::RbRemoveUnlink, L::RbRemoveColour, L::RbRemoveLoop,
    L::RbRemoveSiblingRed, L::RbRemoveRotateSibling, L::RbRemoveBlackNephews, L::RbRemoveNearRed,
    L::RbRemoveRotateNear, L::RbRemoveFarRed, L::RbRemoveRotateFar, L::RbRemoveNoSibling, L::RbRemoveEnd,
};
// The root's line comes first because check looks at the root before it walks the tree.
inline constexpr Line kRbCheck[] = {
    L::RbCheckHead, L::RbCheckRoot, L::RbCheckEach, L::RbCheckRed, L::RbCheckHeights, L::RbCheckDone,
};

// Every listing, in the order of Listing.
inline constexpr std::span<const Line> kListings[] = {
    {}, kBuild, kClear, kBstInsert, kAvlInsert, kBstRemove, kAvlRemove, kRotateLeft, kRotateRight, kRecompute,
    kBstRemoveSuccessor, kAvlRemoveSuccessor, kFind, kMinimum, kMaximum, kSuccessor, kPredecessor, kRank, kSelect,
    kPreOrder, kInOrder, kPostOrder, kLevelOrder, kFloor, kCeiling, kRange, kRbInsert, kRbRemove, kRbRemoveSuccessor,
    kRbCheck,
};
// Compares the counts only, 30 on both sides. The order of the spans has to be kept by hand, as a
// span does not say which Listing it belongs to.
static_assert(std::size(kListings) == static_cast<std::size_t>(Listing::RbCheck) + 1, "a listing for every Listing");

} // namespace listings

// Returns a view of a constant array, cheap to copy and valid for the whole run. The value must be
// one of the enumerators, as the index is not checked.
inline std::span<const Line> listing(Listing which)
{
    return listings::kListings[static_cast<std::size_t>(which)];
}

// Where the line stands in the listing, from 0; -1 when it is not one of its lines.
inline int line_index(Listing which, Line line)
{
    // Held by value: the span is only a pointer and a length, and the array behind it outlives the
    // call.
    const std::span<const Line> lines = listing(which);
    // A linear search is enough, as the longest listing has 21 lines. No listing names a line
    // twice, so the first match is the only one.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return static_cast<int>(i);
    // Also the answer for Listing::None, whose span is empty, so callers must test for it before
    // using the result as an index.
    return -1;
}

} // namespace steps
