// The copy of a tree that the history and the lessons replay steps on (see TreeCopy.h).
#include "TreeCopy.h"

#include <algorithm>
#include <array>
#include <deque>

namespace {

using TKind = steps::Kind;

} // namespace


// The nodes themselves, which copies of a tree share until one of them changes: the frames of a
// lesson mostly show trees that differ from the one before in a field or two, or not at all.
struct TTreeCopy::TShape {
    TShape() = default;
    explicit TShape(const TNode* from) { root = CopyOf(from, nullptr); }
    TShape(const TShape& other) { root = CopyOf(other.root, other.second); }
    TShape& operator=(const TShape&) = delete;

    TNode* Make(char item);
    TNode* CopyOf(const TNode* node, const TNode* second_there);
    TNode** LinkOf(const TNode* node);
    static TNode** LinkBelow(TNode* at, const TNode* node);
    TNode* Holder(char item, bool to_free) const;
    bool Apply(const TTreeStep& step);

    std::deque<TNode> nodes;  // every node ever made here; the freed ones are unreachable
    TNode* root = nullptr;
    std::array<TNode*, 256> holder {};
    TNode* second = nullptr;  // the other node holding an item, while two do
};

TTreeCopy::TTreeCopy(const TNode* root) : shape_(std::make_shared<TShape>(root)) {}

const TTreeCopy::TNode* TTreeCopy::Root() const
{
    return shape_ ? shape_->root : nullptr;
}

const TTreeCopy::TNode* TTreeCopy::Find(char item) const
{
    return shape_ ? shape_->holder[Index(item)] : nullptr;
}

namespace {

// The kinds of step that change a tree; the others only tell.
bool Changes(TKind kind)
{
    switch (kind) {
    case TKind::Linked:
    case TKind::Freed:
    case TKind::Rotated:
    case TKind::ItemCopied:
    case TKind::CountChanged:
    case TKind::BalanceChanged:
    case TKind::Recoloured:
        return true;
    default:
        return false;
    }
}

} // namespace

// A shape shared with another copy is copied before it is changed.
bool TTreeCopy::Apply(const TTreeStep& step)
{
    if (!Changes(step.kind))
        return true;
    if (!shape_)
        shape_ = std::make_shared<TShape>();
    else if (shape_.use_count() > 1)
        shape_ = std::make_shared<TShape>(*shape_);
    return shape_->Apply(step);
}

TTreeCopy::TNode* TTreeCopy::TShape::Make(char item)
{
    nodes.emplace_back(item);
    TNode* node = &nodes.back();
    node->count = 1;
    return node;
}

// `second_there` is the second of two nodes holding one item there (the one that took it).
TTreeCopy::TNode* TTreeCopy::TShape::CopyOf(const TNode* node, const TNode* second_there)
{
    if (node == nullptr)
        return nullptr;
    TNode* made = Make(node->data);
    made->count = node->count;
    made->balance = node->balance;
    made->red = node->red;
    if (node == second_there)
        second = made;
    else
        holder[Index(node->data)] = made;
    made->left = CopyOf(node->left, second_there);
    made->right = CopyOf(node->right, second_there);
    return made;
}

namespace {

int HeightOf(const TTreeCopy::TNode* node)
{
    return node == nullptr ? -1 : 1 + std::max(HeightOf(node->left), HeightOf(node->right));
}

int SizeOf(const TTreeCopy::TNode* node)
{
    return node == nullptr ? 0 : 1 + SizeOf(node->left) + SizeOf(node->right);
}

// The node's true height; every node below it whose balance factor says otherwise is added.
int StaleBelow(const TTreeCopy::TNode* node, std::vector<const TTreeCopy::TNode*>& stale)
{
    if (node == nullptr)
        return -1;
    const int left = StaleBelow(node->left, stale);
    const int right = StaleBelow(node->right, stale);
    if (node->balance != right - left)
        stale.push_back(node);
    return 1 + std::max(left, right);
}

} // namespace

int TTreeCopy::Height() const
{
    return HeightOf(Root());
}

// The nodes there are, not the root's count: in the middle of an operation the counts are
// still being put right.
int TTreeCopy::Size() const
{
    return SizeOf(Root());
}

TTreeCopy::TNode* TTreeCopy::TShape::Holder(char item, bool to_free) const
{
    TNode* first = holder[Index(item)];
    if (second == nullptr || second->data != item)
        return first;
    const auto freeable = [](const TNode* node) { return node->left == nullptr || node->right == nullptr; };
    if (to_free && first != nullptr && !freeable(first))
        return second;
    return first;
}

// The search for the node's item leads to it, or to the other node holding the same item,
// below which it lies.
TTreeCopy::TNode** TTreeCopy::TShape::LinkOf(const TNode* node)
{
    TNode** link = &root;
    while (*link != nullptr && *link != node) {
        TNode* at = *link;
        if (node->data == at->data)
            return LinkBelow(at, node);
        link = node->data < at->data ? &at->left : &at->right;
    }
    return *link == node ? link : nullptr;
}

// The second node is the first's neighbour in order, whose item was copied up into it: the
// rightmost node on its left (the predecessor) or the leftmost on its right (the successor).
TTreeCopy::TNode** TTreeCopy::TShape::LinkBelow(TNode* at, const TNode* node)
{
    for (TNode** link = &at->left; *link != nullptr; link = &(*link)->right)
        if (*link == node)
            return link;
    for (TNode** link = &at->right; *link != nullptr; link = &(*link)->left)
        if (*link == node)
            return link;
    return nullptr;
}

bool TTreeCopy::TShape::Apply(const TTreeStep& step)
{
    const bool left = step.left();
    switch (step.kind) {
    case TKind::Linked: {
        TNode** slot = &root;
        if (!step.as_root()) {
            TNode* parent = Holder(step.other, false);
            if (parent == nullptr)
                return false;
            slot = left ? &parent->left : &parent->right;
        }
        if (*slot != nullptr || holder[Index(step.node)] != nullptr)
            return false;
        *slot = Make(step.node);
        (*slot)->red = step.red();
        holder[Index(step.node)] = *slot;
        return true;
    }
    case TKind::Freed: {
        TNode* node = Holder(step.node, true);
        if (node == nullptr || (node->left != nullptr && node->right != nullptr))
            return false;
        TNode** link = LinkOf(node);
        if (link == nullptr)
            return false;
        *link = node->left != nullptr ? node->left : node->right;
        if (node == second) {
            second = nullptr;
        } else {
            holder[Index(step.node)] = second != nullptr && second->data == step.node ? second : nullptr;
            if (holder[Index(step.node)] != nullptr)
                second = nullptr;
        }
        return true;
    }
    case TKind::Rotated: {
        TNode* a = Holder(step.node, false);
        TNode** link = a != nullptr ? LinkOf(a) : nullptr;
        if (link == nullptr)
            return false;
        TNode* b = left ? a->right : a->left;
        if (b == nullptr)
            return false;
        if (left) {
            a->right = b->left;
            b->left = a;
        } else {
            a->left = b->right;
            b->right = a;
        }
        *link = b;
        return true;
    }
    case TKind::ItemCopied: {
        TNode* node = Holder(step.node, false);
        if (node == nullptr || second != nullptr)
            return false;
        holder[Index(step.node)] = nullptr;
        node->data = step.other;
        if (holder[Index(step.other)] == nullptr)
            holder[Index(step.other)] = node;
        else
            second = node;
        return true;
    }
    case TKind::CountChanged:
    case TKind::BalanceChanged: {
        TNode* node = Holder(step.node, false);
        if (node == nullptr)
            return false;
        int& field = step.kind == TKind::CountChanged ? node->count : node->balance;
        if (field != step.from)
            return false;
        field = step.to;
        return true;
    }
    case TKind::Recoloured: {
        TNode* node = Holder(step.node, false);
        if (node == nullptr || node->red != (step.from != 0))
            return false;
        node->red = step.to != 0;
        return true;
    }
    default:
        return true;
    }
}

bool ApplyOperation(TTreeState& state, const TOperation& operation)
{
    const TOperation::TAction action = operation.action;
    switch (action) {
    case TOperation::TAction::NewTree:
        state = TTreeState { true, operation.avl, TTreeCopy() };
        return true;
    case TOperation::TAction::Clear:
        state = TTreeState {};
        return true;
    default:
        break;
    }
    if (!state.exists) {
        // Only an insertion runs without a tree: on a plain one made for it.
        if (action != TOperation::TAction::Insert)
            return operation.steps.empty();
        state = TTreeState { true, false, TTreeCopy() };
    }
    bool fits = true;
    for (const TTreeStep& step : operation.steps)
        fits = state.tree.Apply(step) && fits;
    return fits;
}

std::vector<const BSTree<char>::BinTreeNode*> StaleBalances(const BSTree<char>::BinTreeNode* root)
{
    std::vector<const BSTree<char>::BinTreeNode*> stale;
    StaleBelow(root, stale);
    return stale;
}
