// The copy of a tree that the history and the lessons replay the real tree's steps on: the
// state a tree is in between operations, made again from the steps the tree reported.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "BSTree.h"
#include "Operations.h"

// A tree of the same nodes as a BSTree<char> (so that the painter's mirror can be made of it),
// that only a lesson changes: by applying the steps a real tree reported, one at a time.
class TTreeCopy {
public:
    using TNode = BSTree<char>::BinTreeNode;

    TTreeCopy() = default;
    explicit TTreeCopy(const TNode* root);

    const TNode* Root() const;
    // The node holding the item, or null.
    const TNode* Find(char item) const;
    int Height() const;
    int Size() const;  // the nodes reachable from the root

    // Makes the change the step reports (steps that change nothing are accepted as they are).
    // False when the step does not fit this tree (a node it names is missing, a field does not
    // hold what the step says it held): the copy is then not the real tree's any more.
    bool Apply(const TTreeStep& step);

private:
    // The nodes: copies share them until one is changed, which then makes its own (so a copy
    // costs little, and the frames of a query, which changes nothing, share one tree). The node
    // the step means is found by the item: a plain removal copies the replacement's item (the
    // predecessor's or the successor's) into the removed node before the replacement's node
    // goes, so for a moment two nodes hold the item, and the one to free is the one with at most
    // one child.
    struct TShape;
    static std::size_t Index(char item) { return static_cast<unsigned char>(item); }

    std::shared_ptr<TShape> shape_;
};

// The state a tree is in between operations.
struct TTreeState {
    bool exists = false;
    TTreeKind kind = TTreeKind::Plain;
    TTreeCopy tree;
};

// The state after the operation, from the state before it: false if a step does not fit.
bool ApplyOperation(TTreeState& state, const TOperation& operation);

// StaleBalances, the nodes whose stored balance factor a plain rotation left wrong, is made
// here and declared with the tree kinds it marks (TreeKinds.h).
