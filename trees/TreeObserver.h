// What a tree tells about its own algorithms while it runs them: one hook per kind of step,
// called from inside the very code that makes the step, so a picture or a lesson built from
// them shows what the tree does and nothing else. A tree with no observer attached pays one
// test of a pointer per operation, no more (see BSTree's Watch).
//
// Nodes are named by their items. Every hook is called once its step has been made, so an
// observer that looks at the tree's root from inside a hook sees the tree as that step left
// it; the two markers (double_rotation, free_rotation) are the exception, announcing the
// single rotation(s) that come next. A hook must neither throw nor touch the tree: it runs
// in the middle of an algorithm that has not yet put everything right. An operation reports
// to the observer attached when it started, whatever set_observer does meanwhile.
#pragma once

template <typename T>
class TreeObserver {
public:
    enum class Side { Left, Right };

    // Where a comparison of the searched item with a node's item sends the search.
    enum class Way { Left, Right, Found };

    enum class RemovalCase { Leaf, OnlyLeftChild, OnlyRightChild, TwoChildren };

    // Named after the two single rotations, in the order they are made: LeftRight is a left
    // rotation at the left child followed by a right rotation at the node itself.
    enum class DoubleKind { LeftRight, RightLeft };

    enum class Refusal { AbsentItem, MissingChild };

    virtual ~TreeObserver() = default;

    // Searching: insertion, removal and the search for a removal's predecessor's node.
    virtual void compared(const T& /*node*/, const T& /*item*/, Way /*way*/) {}
    virtual void duplicate(const T& /*node*/) {}

    // A new node, linked as the root (parent null) or as the parent's child on that side. The
    // parent's item lives in the tree: copy it to keep it.
    virtual void linked(const T& /*item*/, const T* /*parent*/, Side /*side*/) {}

    // Every change of a stored subtree size or balance factor, as it is made.
    virtual void count_changed(const T& /*node*/, int /*from*/, int /*to*/) {}
    virtual void balance_changed(const T& /*node*/, int /*from*/, int /*to*/) {}

    // AVL: a node whose balance factor left -1..+1, before whatever is done about it.
    virtual void out_of_balance(const T& /*node*/, int /*balance*/) {}

    // Announces that the next two single rotations, at the child and then at the node, are
    // one double rotation.
    virtual void double_rotation(const T& /*node*/, DoubleKind /*kind*/) {}

    // One single rotation at the node, which goes down on that side; the two nodes' new
    // subtree sizes follow as count changes, and in an AVL rebalancing their balance factors
    // have changed just before.
    virtual void rotated(const T& /*node*/, Side /*direction*/) {}

    // Announces that the next single rotation is one asked for through rotate(), which
    // leaves every balance factor as it was.
    virtual void free_rotation(const T& /*node*/, Side /*direction*/) {}
    // A rotation asked for through rotate() that is not made: nothing changes.
    virtual void rotation_refused(const T& /*item*/, Side /*direction*/, Refusal /*why*/) {}

    // Removing: the node holding the item, which case it is, and for two children the
    // predecessor whose item it takes and whose node goes instead.
    virtual void removal_found(const T& /*node*/) {}
    virtual void removal_case(const T& /*node*/, RemovalCase /*which*/) {}
    virtual void predecessor_found(const T& /*node*/, const T& /*predecessor*/) {}
    // The node that held `was` now holds `now`.
    virtual void item_copied(const T& /*was*/, const T& /*now*/) {}
    // The node is unlinked, its only child (if any) in its place, and is about to be deleted.
    virtual void freed(const T& /*node*/) {}
    // AVL: going back up after a removal, at the node, from the subtree on that side; its
    // balance change (and any rebalancing) follows.
    virtual void retrace(const T& /*node*/, Side /*from*/) {}
};
