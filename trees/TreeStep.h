// One step of a tree's own algorithm, as the tree reports it: what kind of step it is, the line
// of the algorithm's listing that makes it (TreeListings.h), the nodes it is about and the
// values before and after. Every user of steps (the lessons, the copy that replays them, the
// tests and the fuzzers) takes the kinds from here.
#pragma once

#include <cstddef>
#include <iterator>

#include "TreeListings.h"

namespace steps {

enum class Kind : unsigned char {
    Compared,         // node compared with the searched item (other); way: where it sends the search (for
                      // a range walk, a bound and the side of node it lies on: see below)
    Duplicate,        // the item is there already (node)
    Linked,           // a new node (node) as the root, or as other's child on side
    CountChanged,     // node's subtree size, from -> to
    BalanceChanged,   // node's balance factor, from -> to
    OutOfBalance,     // node's balance factor (from) left -1..+1; remedy: what is done about it
    DoubleRotation,   // announces the two single rotations (double_kind) that follow, at node's child and at node
    Rotated,          // one single rotation at node, which goes down on side
    FreeRotation,     // announces a rotation asked for through rotate(), at node towards side
    RotationRefused,  // a rotate() at node towards side that is not made, and why (refusal)
    RemovalFound,     // the node to remove, or the replacement's node that goes instead
    RemovalCase,      // which case node's removal is (removal_case)
    PredecessorFound, // other is the predecessor of node
    SuccessorFound,   // other is the successor of node
    ItemCopied,       // the node that held node's item now holds other
    Freed,            // node is unlinked, its only child in its place, and about to be deleted
    Retrace,          // going back up after a removal, at node, from the subtree on side
    NotFound,         // the search for node's item ended at an empty link: it is not in the tree

    // A red-black tree's steps (see below for their fields).
    Recoloured,       // node's colour, from -> to (1 red, 0 black)
    FixCase,          // the case of a fix-up that applies now (fix_case), and the nodes it is about
    FreedColour,      // the colour of the node a removal freed (from), and where the fix-up starts
    Violation,        // a property of a red-black tree that node breaks (property)

    // The queries' steps; a query changes nothing.
    Walked,           // down from node to its child (other) on side
    RankAdded,        // at node, the rank so far from -> to: the node and its left subtree come before
    SizeCompared,     // at node, k (from) against the size of its left subtree (to); way: where it sends
    Called,           // a traversal's call on node's subtree starts; the node waits until it returns
    Visited,          // node written out, the from-th of the output
    Returned,         // the call on node's subtree returns
    Queued,           // node joins the level order's queue
    Answered,         // the query's answer: node (see answered()), from a number, to one bearing on it; for
                      // an answer of none, other and side may tell the empty link where the search ended
};

// What the floor, ceiling and range queries report, by line (the kinds above, no kind of their own):
// a subtree the range walk skips, and a node it leaves out, are left so by comparing a bound with
// the node, so that comparison is their step, its line telling what it decided.
//
// floor(x) and ceiling(x), a search from the root:
//   Compared  FloorLeft, FloorRight, CeilLeft, CeilRight: node against x (other), way Left or Right.
//             FloorRight and CeilLeft make node the best so far: the search passes it on its side of x.
//   Compared  FloorFound, CeilFound: way Found, x is in the tree; an Answered step naming node follows.
//   Answered  FloorFound, CeilFound: node is x itself.
//   Answered  FloorEnd, CeilEnd: the search found an empty link. When it passed a best so far, that is
//             the answer (node, answered()); otherwise none, beside the empty link on side() of other
//             (ended_beside()), or with neither flag when the tree is empty.
//
// range(a, b), an in-order walk that leaves out the subtrees wholly outside a to b:
//   Answered  RangeReversed: b < a, so nothing can lie between them; the walk does not start and the
//             tree is not looked at (from 0, to 0).
//   Answered  RangeEmpty: an empty tree (from 0, to 0).
//   Called    RangeStart (the root), RangeLeft, RangeRight (the child walked into): a call on node's
//             subtree; each touches one node.
//   Compared  RangeSkipLeft: a (other) is not below node (way Right, or Found when a = node), so node's
//             left subtree, which is not empty, lies below a and is skipped; from: that subtree's size.
//   Compared  RangeSkipRight: b (other) is not above node (way Left, or Found when b = node), so node's
//             right subtree, which is not empty, lies above b and is skipped; from: its size.
//             An empty subtree is neither walked nor skipped: no step.
//   Visited   RangeVisit: a <= node <= b, written out as the from-th item of the output.
//   Compared  RangeOutside: node is left out, being below a (other a, way Right) or above b (other b,
//             way Left).
//   Returned  RangeReturn: the call on node's subtree returns.
//   Answered  RangeStart, the last step: from, the items written out; to, the nodes the walk touched
//             (its Called steps).

// What the red-black tree reports (RBTree.h):
//   Linked      its new node is red (red()).
//   FixCase     insertion's cases: node is x, the red node whose parent may be red; other its parent P,
//               third its grandparent G, fourth its uncle U. The mirror() cases are those where P is G's
//               right child. ParentBlack ends the loop: P is black (from 0), or red and the root
//               (from 1), or x is the root itself (no_other()). no_fourth() when U is an empty link.
//               removal's cases: node is x, the node that carries an extra black, or no_node() for an
//               empty link; other its parent P, third its sibling S, fourth S's near child (NearRed) or
//               far child (FarRed). The mirror() cases are those where x is P's right child.
//               DoubleBlackEnds ends the loop: x is red, or the root (no_other()). NoSibling:
//               x has no sibling, which only a colouring broken by hand can give; the extra black goes
//               on up to P.
//   FreedColour node is the child that took the freed node's place (no_node() for none), other its
//               parent (no_other() at the root), side() x's side of it; from 1 when the freed node was
//               red, which ends the removal, 0 when black, which starts the fix-up at x.
//   Violation   RootBlack: node is a red root. RedChildren: node is red, and so is its child other.
//               BlackHeights: node's left side has from black nodes down to an empty link, its right
//               side to; the check's Answered step tells how many it found (from) and the root's black
//               height (to).

// Named as a program reading steps sees them (the JSON form, the tests).
inline constexpr const char* kKindNames[] = {
    "compared",
    "duplicate",
    "linked",
    "count_changed",
    "balance_changed",
    "out_of_balance",
    "double_rotation",
    "rotated",
    "free_rotation",
    "rotation_refused",
    "removal_found",
    "removal_case",
    "predecessor_found",
    "successor_found",
    "item_copied",
    "freed",
    "retrace",
    "not_found",
    "recoloured",
    "fix_case",
    "freed_colour",
    "violation",
    "walked",
    "rank_added",
    "size_compared",
    "called",
    "visited",
    "returned",
    "queued",
    "answered",
};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(Kind::Answered) + 1, "a name for every kind of step");

inline const char* kind_name(Kind kind)
{
    return kKindNames[static_cast<std::size_t>(kind)];
}

enum class Side : unsigned char { Left, Right };

// Where a comparison of the searched item with a node's item sends the search.
enum class Way : unsigned char { Left, Right, Found };

enum class RemovalCase : unsigned char { Leaf, OnlyLeftChild, OnlyRightChild, TwoChildren };

// Named after the two single rotations, in the order they are made: LeftRight is a left
// rotation at the left child followed by a right rotation at the node itself.
enum class DoubleKind : unsigned char { LeftRight, RightLeft };

enum class Refusal : unsigned char { AbsentItem, MissingChild };

// What rebalancing does at a node out of balance: one rotation, two, or nothing when the child
// that would come up is missing (as stale balance factors can have it).
enum class Remedy : unsigned char { Single, Double, None };

// Which neighbour of a node with two children takes its place when it is removed: the largest
// item on its left, or the smallest on its right.
enum class Replacement : unsigned char { Predecessor, Successor };

// The orders a traversal writes the nodes out in.
enum class Order : unsigned char { Pre, In, Post, Level };

// The cases of the red-black tree's fix-ups, insertion's first, then removal's (see above).
enum class FixCase : unsigned char {
    UncleRed,         // 1: P and U black, G red; on up from G
    InnerGrandchild,  // 2: U black, x an inner grandchild: rotate at P, into case 3
    OuterGrandchild,  // 3: U black, x an outer grandchild: P black, G red, rotate at G
    ParentBlack,
    SiblingRed,       // 1: S black, P red, rotate at P towards x
    BlackNephews,     // 2: S black with two black children: S red; on up from P
    NearRed,          // 3: near child red, far child black: near child black, S red, rotate at S
    FarRed,           // 4: far child red: S takes P's colour, P and the far child black, rotate at P
    DoubleBlackEnds,
    NoSibling,
};

// The properties of a red-black tree that a colouring can break.
enum class Property : unsigned char { RootBlack, RedChildren, BlackHeights };

// Named as a program reading steps sees them.
inline constexpr const char* kFixCaseNames[] = {
    "uncle_red", "inner_grandchild", "outer_grandchild", "parent_black", "sibling_red", "black_nephews", "near_red",
    "far_red", "double_black_ends", "no_sibling",
};
static_assert(std::size(kFixCaseNames) == static_cast<std::size_t>(FixCase::NoSibling) + 1, "a name for every case");
inline constexpr const char* kPropertyNames[] = { "root_black", "red_children", "black_heights" };
static_assert(std::size(kPropertyNames) == static_cast<std::size_t>(Property::BlackHeights) + 1,
    "a name for every property");

// A Linked step's detail: the new node made the root, and it is red.
inline constexpr unsigned char kLinkedRoot = 1;
inline constexpr unsigned char kLinkedRed = 2;

// A red-black step's detail: the mirror case, and which of its nodes are empty links.
inline constexpr unsigned char kMirror = 1;
inline constexpr unsigned char kNoNode = 2;
inline constexpr unsigned char kNoOther = 4;
inline constexpr unsigned char kNoFourth = 8;

// An answer's detail: whether it names a node, and whether the search ended beside one.
inline constexpr unsigned char kAnswerNode = 1;
inline constexpr unsigned char kAnswerBeside = 2;

} // namespace steps

template <typename T>
struct TreeStep {
    steps::Kind kind = steps::Kind::Compared;
    steps::Line line = steps::Line::None;
    // The kind's one enum (way, side, removal case, double kind or remedy); and, for a refused
    // rotation, why, or for a link, whether it made the root. Read them through the accessors.
    unsigned char how = 0;
    unsigned char detail = 0;
    T node {};
    T other {}; // the searched item or bound, the parent, the predecessor or successor, the item copied in, the child
    T third {};  // a red-black fix-up's grandparent or sibling
    T fourth {}; // a red-black fix-up's uncle or nephew
    int from = 0;
    int to = 0;

    steps::Way way() const { return static_cast<steps::Way>(how); }
    steps::Side side() const { return static_cast<steps::Side>(how); }
    steps::RemovalCase removal_case() const { return static_cast<steps::RemovalCase>(how); }
    steps::DoubleKind double_kind() const { return static_cast<steps::DoubleKind>(how); }
    steps::Remedy remedy() const { return static_cast<steps::Remedy>(how); }
    steps::Refusal refusal() const { return static_cast<steps::Refusal>(detail); }
    steps::FixCase fix_case() const { return static_cast<steps::FixCase>(how); }
    steps::Property property() const { return static_cast<steps::Property>(how); }
    bool as_root() const { return (detail & steps::kLinkedRoot) != 0; }
    bool red() const { return (detail & steps::kLinkedRed) != 0; }
    bool mirror() const { return (detail & steps::kMirror) != 0; }
    bool no_node() const { return (detail & steps::kNoNode) != 0; }
    bool no_other() const { return (detail & steps::kNoOther) != 0; }
    bool no_fourth() const { return (detail & steps::kNoFourth) != 0; }
    // An answer that names a node (node); one that names none may tell where its search ended:
    // at the empty link on side() of other.
    bool answered() const { return (detail & steps::kAnswerNode) != 0; }
    bool ended_beside() const { return (detail & steps::kAnswerBeside) != 0; }
    bool left() const { return side() == steps::Side::Left; }
};
