// The sentences of the steps that change a tree: a search's, a count's, a balance factor's, a
// rotation's and a removal's.
#include "Explainer.h"

namespace explain {

// A search's steps: its comparisons, a duplicate, the new node linked, an absent item.
void TExplainer::Searched(const TTreeStep& step)
{
    // In a comparison `other` is the item looked for and `node` the one it is compared with:
    // looking for D at F reads "D < F: go left".
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    // A step's kind chooses the sentence, and its line in the listing the wording where several
    // algorithms share a kind. Kinds that belong to the other methods fall through to the default
    // and say nothing.
    switch (step.kind) {
    case TKind::Compared: {
        if (step.way() == Way::Found) {
            std::string sentence = other + " = " + node + ": ";
            // A match has three meanings. On an insertion's line it is a duplicate. If the item
            // matched is not the operation's own, a removal is looking for the replacement it has
            // already chosen, and the action tells whether that is the successor or the
            // predecessor. Otherwise the search has simply succeeded.
            if (line == Line::BstInsertDuplicate || line == Line::AvlInsertDuplicate || line == Line::RbInsertDuplicate)
                sentence += other + " is already in the tree";
            else if (step.other != operation_.item)
                sentence += std::string("here is the ")
                    + (operation_.action == TAction::RemoveBySuccessor ? "successor" : "predecessor") + "'s node";
            else
                sentence += "found it";
            frame(sentence, { step.node });
            break;
        }
        // Reached only when the search goes on, so path_ collects the nodes passed and not the one
        // that matched. Removal adds to the same path when it walks down to a replacement.
        path_.push_back(step.node);
        const bool go_left = step.way() == Way::Left;
        std::string sentence = other + (go_left ? " < " : " > ") + node + ": ";
        // The search for a neighbour keeps the last node it passed the other way.
        if (line == Line::SuccLeft)
            sentence += node + " may be " + other + "'s successor; ";
        else if (line == Line::PredRight)
            sentence += node + " may be " + other + "'s predecessor; ";
        else if (line == Line::FloorRight)
            sentence += node + " is the best floor so far; ";
        else if (line == Line::CeilLeft)
            sentence += node + " is the best ceiling so far; ";
        // A candidate remark, if there is one, stands between the comparison and the direction: "D
        // < F: F may be D's successor; go left".
        frame(sentence + "go " + SideName(go_left), { step.node });
        break;
    }
    // The AVL and red-black insertions raise sizes on the way down, before they can know of the
    // duplicate, so their sentence has to mention the undoing. The plain insertion's line gets no
    // such ending.
    case TKind::Duplicate:
        frame("Duplicate value: " + node + " is not inserted a second time"
                + (line == Line::AvlInsertDuplicate || line == Line::RbInsertDuplicate
                          ? "; the sizes raised on the way are given back"
                          : ""),
            { step.node });
        break;
    // For a new root there is no parent, so step.other is neither named nor put in the focus.
    // Otherwise it is the parent, and `left` tells which of its links was empty.
    case TKind::Linked:
        if (step.as_root())
            frame("The tree is empty: " + node + " becomes the root" + (step.red() ? ", a new red node" : ""),
                { step.node });
        else
            frame("No node here: " + node + " becomes " + other + "'s " + SideName(left) + " child"
                    + (step.red() ? ", a new red node" : ""),
                { step.node, step.other });
        break;
    case TKind::NotFound:
        // The focus is empty because no node in the tree holds this item.
        frame(node + " is not in the tree: nothing changes", {});
        break;
    default:
        break;
    }
}

// A subtree size changed.
void TExplainer::Recounted(const TTreeStep& step)
{
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    switch (step.kind) {
    case TKind::CountChanged: {
        const std::string change = Change(step.from, step.to);
        std::string sentence = node + "'s size: " + change;
        // The numbers alone do not tell why a size changed, so the line supplies the reason. Most
        // cases add it to the sentence; those that give a size back replace the sentence, since
        // the change undoes an earlier one.
        switch (line) {
        case Line::BstInsertCount:
            sentence += ", one more node below it";
            break;
        case Line::AvlInsertRaise:
        case Line::RbInsertRaise:
            // The search raises each size as it passes, before it knows whether the item is new.
            sentence += ", one more node below it if " + item + " is new";
            break;
        case Line::AvlRemoveLower:
        case Line::RbRemoveLower:
            sentence += ", one node fewer below it if " + item + " is found";
            break;
        // No "if" here, unlike the lowering on the way down above: the node that leaves is already
        // known to exist.
        case Line::BstRemoveCount:
        case Line::AvlRemovePredecessor:
        case Line::AvlRemoveSuccessorMove:
        case Line::RbRemovePredecessor:
        case Line::RbRemoveSuccessorMove:
            sentence += ", one node fewer below it";
            break;
        case Line::AvlInsertDuplicate:
        case Line::RbInsertDuplicate:
            sentence = node + "'s size goes back: " + change;
            break;
        case Line::AvlRemoveAbsent:
        case Line::RbRemoveAbsent:
            // A removal that stopped short for want of memory gives the sizes back as well.
            sentence = (operation_.error.empty() ? item + " is not in the tree: " : std::string()) + node
                + "'s size goes back: " + change;
            break;
        default: // a rotation's recount
            sentence = node + "'s size counted again: " + change;
            break;
        }
        frame(sentence, { step.node });
        break;
    }
    default:
        break;
    }
}

// A balance factor changed, and a node out of balance.
void TExplainer::Rebalanced(const TTreeStep& step)
{
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    switch (step.kind) {
    case TKind::BalanceChanged: {
        const std::string change = BalanceChange(step.from, step.to);
        switch (line) {
        // Here step.from is the factor that was stored and step.to the one measured from the
        // subtrees, so the sentence sets them side by side instead of telling of a side that grew
        // or shrank.
        case Line::RecomputeSet:
            frame(node + "'s balance factor was " + Signed(step.from) + "; its subtrees' heights differ by "
                    + Signed(step.to),
                { step.node });
            break;
        // A factor is the right height less the left, so a fall means the left side grew: from 0
        // to -1 reads "its left side a level taller", from 0 to +1 the right.
        case Line::AvlInsertBalance:
            frame(node + "'s balance factor: " + change + ", its " + SideName(step.to < step.from)
                    + " side a level taller",
                { step.node });
            break;
        // The comparison is the reverse of the insertion's, because a side has shrunk: from 0 to
        // +1 the left side is a level lower.
        case Line::AvlRemoveBalance:
            frame(node + "'s balance factor: " + change + ", its " + SideName(step.to > step.from)
                    + " side a level lower",
                { step.node });
            break;
        default: // brought along by a rotation
            frame("For the rotation: " + node + "'s balance factor " + change, { step.node });
            break;
        }
        break;
    }
    case TKind::OutOfBalance: {
        // The heavy side decides each direction below. At +2 the node is right-heavy: it is the
        // right child that may lean the other way or be missing, and a single rotation goes left,
        // bringing that child up.
        const bool right_heavy = step.from > 0;
        std::string sentence = node + " is out of balance (" + Signed(step.from) + "): ";
        switch (step.remedy()) {
        case steps::Remedy::Double:
            sentence += std::string("its ") + SideName(!right_heavy) + " child leans the other way, so a double rotation";
            break;
        case steps::Remedy::Single:
            sentence += std::string("rotate ") + SideName(right_heavy) + " at " + node;
            break;
        case steps::Remedy::None:
            sentence += std::string("it has no ") + SideName(!right_heavy)
                + " child to rotate up (its balance factors were stale), so nothing is done";
            break;
        }
        frame(sentence, { step.node });
        break;
    }
    default:
        break;
    }
}

// The rotations: a double one announced, a single one made, a free one asked for or refused.
void TExplainer::Rotation(const TTreeStep& step)
{
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    switch (step.kind) {
    case TKind::DoubleRotation: {
        // A left-right rotation starts at the left child, turning it left, and then turns the node
        // right; right-left is its mirror image. That is why one flag picks the child and,
        // negated, the second direction.
        const bool left_right = step.double_kind() == steps::DoubleKind::LeftRight;
        const TTreeCopy::TNode* child = Child(step.node, left_right);
        // The focus needs an item even when no child is found, so the node's own stands in and
        // then appears twice.
        frame(std::string(left_right ? "Left-right" : "Right-left") + " double rotation at " + node + ": first "
                + SideName(left_right) + " at " + NameOf(child) + ", then " + SideName(!left_right) + " at " + node,
            { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::Rotated: {
        // The tree already shows the rotation: the node that came up is now above the node.
        const TTreeCopy::TNode* a = tree_.Find(step.node);
        // Finds the node that came up by walking from the root in item order, with no parent
        // links. After a left rotation the lowered node is a left child, so only the link on the
        // side of the rotation is tested: rotating left at B under D, the walk stops with D, whose
        // left child is now B.
        const TTreeCopy::TNode* b = nullptr;
        if (a != nullptr)
            for (const TTreeCopy::TNode* at = tree_.Root(); at != nullptr && at != a;
                 at = a->data < at->data ? at->left : at->right)
                if ((left ? at->left : at->right) == a)
                    b = at;
        std::vector<char> focus { step.node };
        if (b != nullptr)
            focus.push_back(b->data);
        const std::string up = NameOf(b);
        // The subtree that changed parents is now on the lowered node's inner side: after a left
        // rotation at B with D coming up, what was D's left child is B's right. It is null if
        // there was none, and the sentence then ends without it.
        const TTreeCopy::TNode* inner = a != nullptr ? (left ? a->right : a->left) : nullptr;
        std::string sentence = std::string("Rotate ") + SideName(left) + " at " + node + ": " + up
            + " comes up in its place, " + node + " becomes " + up + "'s " + SideName(left) + " child";
        if (inner != nullptr)
            sentence += ", and " + Name(inner->data) + " moves over to " + node;
        frame(sentence, focus);
        break;
    }
    case TKind::FreeRotation: {
        // The child that comes up is on the side opposite to the direction: a left rotation needs
        // a right child.
        const TTreeCopy::TNode* child = Child(step.node, !left);
        frame(node + " has a " + SideName(!left) + " child, " + NameOf(child) + ": rotate " + SideName(left) + " at "
                + node + "; no balance factor is touched",
            { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    // A refusal has two causes: the item has no node, so there is nothing to focus on, or the node
    // lacks the child that would have to come up.
    case TKind::RotationRefused:
        if (step.refusal() == steps::Refusal::AbsentItem)
            frame(node + " is not in the tree: there is nothing to rotate", {});
        else
            frame(node + " has no " + SideName(!left) + " child to come up: it cannot rotate " + SideName(left),
                { step.node });
        break;
    default:
        break;
    }
}

// A removal's steps after its search: the node, its case, its replacement, the copy, the node freed and the way back up.
void TExplainer::Removal(const TTreeStep& step)
{
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    switch (step.kind) {
    // With two children the node taken out of the tree is the replacement's, so this kind can
    // concern either it or the item asked for. The line tells which.
    case TKind::RemovalFound:
        if (line == Line::BstRemovePredecessor || line == Line::AvlRemovePredecessor
            || line == Line::RbRemovePredecessor)
            frame(node + " is the predecessor: its node goes", { step.node });
        else if (line == Line::BstRemoveSuccessorMove || line == Line::AvlRemoveSuccessorMove
            || line == Line::RbRemoveSuccessorMove)
            frame(node + " is the successor: its node goes", { step.node });
        else
            frame(node + " is the node to remove", { step.node });
        break;
    case TKind::RemovalCase: {
        const TTreeCopy::TNode* at = tree_.Find(step.node);
        // Takes the left child if there is one, else the right. Only the one-child cases read it,
        // where that is the single child; it is null for a leaf.
        const TTreeCopy::TNode* child = at == nullptr ? nullptr : at->left != nullptr ? at->left : at->right;
        switch (step.removal_case()) {
        case RemovalCase::Leaf:
            frame(node + " is a leaf: it is simply unlinked", { step.node });
            break;
        case RemovalCase::OnlyLeftChild:
        case RemovalCase::OnlyRightChild:
            frame(node + " has only a " + SideName(step.removal_case() == RemovalCase::OnlyLeftChild) + " child, "
                    + NameOf(child) + ", which takes its place",
                { step.node, child != nullptr ? child->data : step.node });
            break;
        case RemovalCase::TwoChildren:
            frame(node + " has two children: the "
                    + (line == Line::BstRemoveSuccessorTwo || line == Line::AvlRemoveSuccessorTwo
                                    || line == Line::RbRemoveSuccessorTwo
                            ? "smallest item on its right"
                            : "largest item on its left")
                    + " will take its place",
                { step.node });
            break;
        }
        break;
    }
    // Here `node` is the one with two children, which stays in the tree, and `other` the
    // replacement whose item it will receive.
    case TKind::PredecessorFound:
    case TKind::SuccessorFound: {
        const bool successor = step.kind == TKind::SuccessorFound;
        frame(std::string("The ") + (successor ? "successor" : "predecessor") + " of " + node + " is " + other
                + (successor ? ", the leftmost node of its right subtree" : ", the rightmost node of its left subtree"),
            { step.node, step.other });
        // An AVL or red-black removal counts its way down to the replacement: the node is on the path.
        if (line == Line::AvlRemoveTwoChildren || line == Line::AvlRemoveSuccessorTwo
            || line == Line::RbRemoveTwoChildren || line == Line::RbRemoveSuccessorTwo)
            path_.push_back(step.node);
        break;
    }
    // The focus is the copied item, not step.node, because the node's old item has just been
    // written over. The ending follows the order of the work: only where the line is not one that
    // takes the replacement's node out does the sentence announce that as the next thing.
    case TKind::ItemCopied:
        frame(other + " is copied into " + node + "'s node"
                + (line == Line::AvlRemovePredecessor || line == Line::AvlRemoveSuccessorMove
                                || line == Line::RbRemovePredecessor || line == Line::RbRemoveSuccessorMove
                        ? ", which it now holds"
                        : "; its own node goes next"),
            { step.other });
        break;
    // Nothing to focus on: the node named is no longer part of the tree.
    case TKind::Freed:
        frame(node + "'s node is freed", {});
        break;
    // `left` is the side the removal went down, the one that may have become lower.
    case TKind::Retrace:
        frame("Back up at " + node + ", coming from its " + SideName(left) + " subtree", { step.node });
        break;
    default:
        break;
    }
}

} // namespace explain
