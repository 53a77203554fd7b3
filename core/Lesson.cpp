#include "Lesson.h"

#include <algorithm>
#include <new>

#include "Windows1252.h"

namespace {

using TKind = TTreeStep::TKind;

template <typename E>
unsigned char Number(E value)
{
    return static_cast<unsigned char>(value);
}

} // namespace

// ---- The copy a lesson replays on ----

TTreeCopy::TTreeCopy(const TNode* root)
{
    root_ = CopyOf(root, *this);
}

TTreeCopy::TTreeCopy(const TTreeCopy& other)
{
    root_ = CopyOf(other.root_, other);
}

TTreeCopy& TTreeCopy::operator=(const TTreeCopy& other)
{
    if (this != &other) {
        TTreeCopy copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TTreeCopy::TNode* TTreeCopy::Make(char item)
{
    nodes_.emplace_back(item);
    TNode* node = &nodes_.back();
    node->count = 1;
    return node;
}

// `from` tells which of two nodes holding one item is the second (the one that took it).
TTreeCopy::TNode* TTreeCopy::CopyOf(const TNode* node, const TTreeCopy& from)
{
    if (node == nullptr)
        return nullptr;
    TNode* made = Make(node->data);
    made->count = node->count;
    made->balance = node->balance;
    if (node == from.second_)
        second_ = made;
    else
        holder_[Index(node->data)] = made;
    made->left = CopyOf(node->left, from);
    made->right = CopyOf(node->right, from);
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
    return HeightOf(root_);
}

// The nodes there are, not the root's count: in the middle of an operation the counts are
// still being put right.
int TTreeCopy::Size() const
{
    return SizeOf(root_);
}

TTreeCopy::TNode* TTreeCopy::Holder(char item, bool to_free) const
{
    TNode* first = holder_[Index(item)];
    if (second_ == nullptr || second_->data != item)
        return first;
    const auto freeable = [](const TNode* node) { return node->left == nullptr || node->right == nullptr; };
    if (to_free && first != nullptr && !freeable(first))
        return second_;
    return first;
}

// The search for the node's item leads to it; where a second node holds the same item, the
// node sought lies on that one's left (it is the one whose item was copied up).
TTreeCopy::TNode** TTreeCopy::LinkOf(const TNode* node)
{
    TNode** link = &root_;
    while (*link != nullptr && *link != node) {
        TNode* at = *link;
        link = node->data < at->data || node->data == at->data ? &at->left : &at->right;
    }
    return *link == node ? link : nullptr;
}

bool TTreeCopy::Apply(const TTreeStep& step)
{
    using Side = TreeObserver<char>::Side;
    const bool left = step.how == Number(Side::Left);
    switch (step.kind) {
    case TKind::Linked: {
        TNode** slot = &root_;
        if (step.why == 0) {
            TNode* parent = Holder(step.other, false);
            if (parent == nullptr)
                return false;
            slot = left ? &parent->left : &parent->right;
        }
        if (*slot != nullptr || holder_[Index(step.node)] != nullptr)
            return false;
        *slot = Make(step.node);
        holder_[Index(step.node)] = *slot;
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
        if (node == second_) {
            second_ = nullptr;
        } else {
            holder_[Index(step.node)] = second_ != nullptr && second_->data == step.node ? second_ : nullptr;
            if (holder_[Index(step.node)] != nullptr)
                second_ = nullptr;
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
        if (node == nullptr || second_ != nullptr)
            return false;
        holder_[Index(step.node)] = nullptr;
        node->data = step.other;
        if (holder_[Index(step.other)] == nullptr)
            holder_[Index(step.other)] = node;
        else
            second_ = node;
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
    default:
        return true;
    }
}

bool ApplyOperation(TTreeState& state, const TOperation& operation)
{
    return ApplyOperation(state, operation.action, operation.avl, operation.steps.data(), operation.steps.size());
}

bool ApplyOperation(
    TTreeState& state, TOperation::TAction action, bool avl, const TTreeStep* steps, std::size_t count)
{
    switch (action) {
    case TOperation::TAction::NewTree:
        state = TTreeState { true, avl, TTreeCopy() };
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
            return count == 0;
        state = TTreeState { true, false, TTreeCopy() };
    }
    bool fits = true;
    for (std::size_t i = 0; i < count; ++i)
        fits = state.tree.Apply(steps[i]) && fits;
    return fits;
}

std::vector<const BSTree<char>::BinTreeNode*> StaleBalances(const BSTree<char>::BinTreeNode* root)
{
    std::vector<const BSTree<char>::BinTreeNode*> stale;
    StaleBelow(root, stale);
    return stale;
}

// ---- The lesson ----

std::string ItemName(char item)
{
    const auto code = static_cast<unsigned char>(item);
    if (code < 0x20)
        return std::string("\xE2\x90") + static_cast<char>(0x80 + code);
    if (code == 0x20)
        return "\xE2\x90\xA0";
    if (code == 0x7F)
        return "\xE2\x90\xA1";
    return AnsiToUtf8(std::string(1, item));
}

namespace {

using TAction = TOperation::TAction;
using Side = TreeObserver<char>::Side;
using Way = TreeObserver<char>::Way;
using RemovalCase = TreeObserver<char>::RemovalCase;
using DoubleKind = TreeObserver<char>::DoubleKind;
using Refusal = TreeObserver<char>::Refusal;

std::string Signed(int value)
{
    if (value > 0)
        return "+" + std::to_string(value);
    if (value < 0)
        return "\xE2\x88\x92" + std::to_string(-static_cast<long long>(value));
    return "0";
}

const char* const kArrow = " \xE2\x86\x92 ";

std::string Change(int from, int to)
{
    return std::to_string(from) + kArrow + std::to_string(to);
}

std::string BalanceChange(int from, int to)
{
    return Signed(from) + kArrow + Signed(to);
}

const char* SideName(bool left)
{
    return left ? "left" : "right";
}

// The lines of each listing, and where in it each part starts.
struct TListing {
    std::vector<std::string> code;
    int rebalance = -1; // the first line of "rebalance A"
    int rotate = -1;    // the first line of "rotate at A"
};

void AddRebalanceAndRotate(TListing& listing)
{
    listing.rebalance = static_cast<int>(listing.code.size());
    listing.code.insert(listing.code.end(),
        {
            "rebalance A:",
            "  A is +2, its right child \xE2\x88\x92" "1: rotate right at the child, then left at A",
            "  A is +2: rotate left at A",
            "  A is \xE2\x88\x92" "2, its left child +1: rotate left at the child, then right at A",
            "  A is \xE2\x88\x92" "2: rotate right at A",
        });
    listing.rotate = static_cast<int>(listing.code.size());
    listing.code.insert(listing.code.end(),
        {
            "rotate at A, B being the child that comes up:",
            "  A's and B's balance factors brought along",
            "  B takes A's place, A goes down, B's inner subtree moves over to A",
            "  A's size, then B's, counted again",
        });
}

TListing ListingFor(TAction action, bool avl, bool rotate_left)
{
    TListing listing;
    std::vector<std::string>& code = listing.code;
    switch (action) {
    case TAction::NewTree:
        code = { "build: a new, empty tree of the kind chosen;", "  the text's items go in one by one" };
        break;
    case TAction::Clear:
        code = { "clear: the tree and all its nodes go" };
        break;
    case TAction::Insert:
        if (!avl) {
            code = {
                "insert x, starting at the root:",
                "  no node here: a new node x goes here; done",
                "  x < node: insert x into the left subtree",
                "  x > node: insert x into the right subtree",
                "  x = node: x is already in the tree; stop",
                "  back up: node's size + 1",
            };
            break;
        }
        code = {
            "insert x:",
            "  from the root down, while there is a node and x \xE2\x89\xA0 node:",
            "    node's size + 1",
            "    x < node: go left; x > node: go right",
            "  x = node: already in the tree; give the sizes back; stop",
            "  a new node x goes here",
            "  back up from x's parent, one node at a time:",
            "    balance \xE2\x88\x92 1 coming from the left, + 1 from the right",
            "    balance \xC2\xB1" "2: rebalance the node; done",
            "    balance 0: done",
        };
        AddRebalanceAndRotate(listing);
        break;
    case TAction::Remove:
        if (!avl) {
            code = {
                "remove x, starting at the root:",
                "  no node here: x is not in the tree; done",
                "  x < node: remove x from the left subtree",
                "  x > node: remove x from the right subtree",
                "  x = node: found it",
                "    at most one child: the child takes its place; free the node",
                "    two children: P, the largest item on its left, is its predecessor;",
                "      P's item goes into the node, then P is removed from the left subtree",
                "  back up: node's size \xE2\x88\x92 1 if a node was freed below it",
            };
            break;
        }
        code = {
            "remove x:",
            "  from the root down, while there is a node and x \xE2\x89\xA0 node:",
            "    node's size \xE2\x88\x92 1",
            "    x < node: go left; x > node: go right",
            "  no node: x is not in the tree; give the sizes back; done",
            "  x = node: found it",
            "    at most one child: the child takes its place; free the node",
            "    two children: P, the largest item on its left, is its predecessor;",
            "      on down to P, free P's node, and P's item goes into the node",
            "  back up from the freed node's parent, one node at a time:",
            "    balance + 1 coming from the left, \xE2\x88\x92 1 from the right",
            "    balance \xC2\xB1" "2: rebalance the node",
            "    balance not 0 now: done",
        };
        AddRebalanceAndRotate(listing);
        break;
    case TAction::RotateLeft:
    case TAction::RotateRight: {
        const std::string way = SideName(rotate_left);
        const std::string other = SideName(!rotate_left);
        code = {
            "rotate " + way + " at x:",
            "  x not in the tree: no rotation",
            "  x needs a " + other + " child B to come up; none: no rotation",
            "  B takes x's place, x becomes B's " + way + " child, B's " + way + " subtree becomes x's " + other,
            "  x's size, then B's, counted again; balance factors stay as they were",
        };
        break;
    }
    case TAction::Recompute:
        code = {
            "recompute the balance factors:",
            "  at every node, its children first:",
            "    balance factor = height of the right subtree \xE2\x88\x92 height of the left",
        };
        break;
    }
    return listing;
}

std::string KindName(bool avl)
{
    return avl ? "AVL tree" : "BST";
}

std::string Title(const TOperation& operation, bool avl)
{
    const std::string item = ItemName(operation.item);
    switch (operation.action) {
    case TAction::NewTree:
        return std::string("Build a new ") + KindName(operation.avl);
    case TAction::Clear:
        return "Clear";
    case TAction::Insert:
        return "Insert " + item + " into the " + KindName(avl);
    case TAction::Remove:
        return "Remove " + item + " from the " + KindName(avl);
    case TAction::RotateLeft:
        return "Rotate left at " + item;
    case TAction::RotateRight:
        return "Rotate right at " + item;
    case TAction::Recompute:
        return "Recompute the balance factors";
    }
    return {};
}

// Turns the steps into sentences, lines and highlights, keeping track of where in the
// algorithm each step falls: the steps alone do not say whether a count change is the search's,
// a give-back or a rotation's recount.
class TExplainer {
public:
    TExplainer(const TOperation& operation, const TTreeState& before, TLesson& lesson)
        : operation_(operation)
        , lesson_(lesson)
        , avl_(before.exists ? before.avl : false)
        , tree_(before.tree)
        , listing_(ListingFor(operation.action, avl_,
              operation.action == TAction::RotateLeft))
    {
    }

    void Run();

private:
    enum class TPhase { Search, GiveBack, Retrace, Rebalance, Removed };

    void Frame(std::string sentence, int line, std::vector<char> focus = {});
    void Explain(std::size_t index);
    const TTreeCopy::TNode* Node(char item) const { return tree_.Find(item); }
    std::string Name(char item) const { return ItemName(item); }
    int RebalanceLine(int offset) const { return listing_.rebalance + offset; }
    int RotateLine(int offset) const { return listing_.rotate + offset; }
    bool Inserting() const { return operation_.action == TAction::Insert; }

    const TOperation& operation_;
    TLesson& lesson_;
    bool avl_;
    TTreeCopy tree_;
    TListing listing_;
    std::vector<char> path_;
    TPhase phase_ = TPhase::Search;
    bool two_children_ = false;   // a removal whose node takes its predecessor's item
    bool found_ = false;          // a removal found its item
    char unbalanced_ = '\0';      // the node being rebalanced
    int rotation_balances_ = 0;   // balance changes of the rotation under way
    int recounts_ = 0;            // count changes that follow a rotation
    bool free_rotation_ = false;
};

void TExplainer::Frame(std::string sentence, int line, std::vector<char> focus)
{
    lesson_.frames.push_back({ std::move(sentence), line, std::move(focus), path_, {} });
    if (lesson_.trees)
        lesson_.frames.back().tree = tree_;
}

void TExplainer::Run()
{
    // The frame before, one per step and at most one after.
    lesson_.frames.reserve(operation_.steps.size() + 3);
    lesson_.code = listing_.code;
    lesson_.avl = avl_;
    switch (operation_.action) {
    case TAction::NewTree:
        lesson_.avl = operation_.avl;
        lesson_.exists = true;
        Frame("Build starts from nothing: the tree there was goes", 0);
        tree_ = TTreeCopy();
        Frame("A new, empty " + KindName(operation_.avl) + "; each item of the text goes in, in order", 1);
        return;
    case TAction::Clear:
        lesson_.exists = false;
        Frame("Clear: the tree goes", 0);
        tree_ = TTreeCopy();
        Frame("There is no tree now", 0);
        return;
    default:
        break;
    }
    lesson_.exists = true;
    const std::string item = Name(operation_.item);
    switch (operation_.action) {
    case TAction::Insert:
        Frame("Insert " + item + ": search for its place from the root", 0, { operation_.item });
        break;
    case TAction::Remove:
        Frame("Remove " + item + ": search for it from the root", 0, { operation_.item });
        break;
    case TAction::RotateLeft:
    case TAction::RotateRight:
        Frame(std::string("Rotate ") + SideName(operation_.action == TAction::RotateLeft) + " at " + item, 0,
            { operation_.item });
        break;
    default:
        Frame("Set every balance factor to the true difference of its subtrees' heights", 0);
        break;
    }
    for (std::size_t i = 0; i < operation_.steps.size(); ++i) {
        if (!tree_.Apply(operation_.steps[i]))
            lesson_.faithful = false;
        Explain(i);
    }
    if (operation_.action == TAction::Remove && !found_)
        Frame(item + " is not in the tree: nothing changes", avl_ ? 4 : 1);
    if (operation_.action == TAction::Recompute && operation_.steps.empty())
        Frame("Every balance factor is right already: nothing changes", 1);
    if (!operation_.error.empty())
        Frame("Stopped: " + operation_.error + "; the tree is as it was before", -1);
}

void TExplainer::Explain(std::size_t index)
{
    const TTreeStep& step = operation_.steps[index];
    const TTreeStep* next = index + 1 < operation_.steps.size() ? &operation_.steps[index + 1] : nullptr;
    const std::string node = Name(step.node);
    const std::string other = Name(step.other);
    const bool left = step.how == Number(Side::Left);
    switch (step.kind) {
    case TKind::Compared: {
        const auto way = static_cast<Way>(step.how);
        if (way == Way::Found) {
            const bool predecessor = two_children_;
            std::string sentence = other + " = " + node + ": ";
            if (Inserting())
                sentence += other + " is already in the tree";
            else if (predecessor)
                sentence += "here is the predecessor's node";
            else
                sentence += "found it";
            int line = 4;
            if (!Inserting())
                line = avl_ ? (predecessor ? 8 : 5) : 4;
            Frame(sentence, line, { step.node });
            break;
        }
        path_.push_back(step.node);
        const bool go_left = way == Way::Left;
        const std::string sentence = other + (go_left ? " < " : " > ") + node + ": go " + SideName(go_left);
        int line = go_left ? 2 : 3;
        if (avl_)
            line = 3;
        Frame(sentence, line, { step.node });
        break;
    }
    case TKind::Duplicate:
        phase_ = TPhase::GiveBack;
        Frame("Duplicate value: " + node + " is not inserted a second time"
                + (avl_ ? "; the sizes raised on the way are given back" : ""),
            4, { step.node });
        break;
    case TKind::Linked:
        phase_ = TPhase::Retrace;
        if (step.why != 0)
            Frame("The tree is empty: " + node + " becomes the root", avl_ ? 5 : 1, { step.node });
        else
            Frame("No node here: " + node + " becomes " + other + "'s " + SideName(left) + " child", avl_ ? 5 : 1,
                { step.node, step.other });
        break;
    case TKind::CountChanged: {
        const std::string change = Change(step.from, step.to);
        if (recounts_ > 0) {
            --recounts_;
            Frame(node + "'s size counted again: " + change,
                free_rotation_ ? 4 : RotateLine(3), { step.node });
        } else if (operation_.action == TAction::Remove && step.to > step.from) {
            // A removal that stopped short for want of memory gives the sizes back as well.
            Frame((operation_.error.empty() ? Name(operation_.item) + " is not in the tree: " : std::string())
                    + node + "'s size goes back: " + change,
                4, { step.node });
        } else if (phase_ == TPhase::GiveBack || (Inserting() && step.to < step.from)) {
            Frame(node + "'s size goes back: " + change, 4, { step.node });
        } else if (Inserting()) {
            // An AVL search raises each size as it passes, before it knows whether the item is new.
            Frame(node + "'s size: " + change
                    + (avl_ ? ", one more node below it if " + Name(operation_.item) + " is new"
                            : ", one more node below it"),
                avl_ ? 2 : 5, { step.node });
        } else if (avl_ && !two_children_) {
            // The search lowers each size as it passes, before it knows whether the item is there.
            Frame(node + "'s size: " + change + ", one node fewer below it if " + Name(operation_.item)
                    + " is found",
                2, { step.node });
        } else {
            // A plain removal's sizes as it unwinds, or an AVL removal's on its way down to a
            // predecessor: line 8 of either listing.
            Frame(node + "'s size: " + change + ", one node fewer below it", 8, { step.node });
        }
        break;
    }
    case TKind::BalanceChanged: {
        const std::string change = BalanceChange(step.from, step.to);
        if (operation_.action == TAction::Recompute) {
            Frame(node + "'s balance factor was " + Signed(step.from) + "; its subtrees' heights differ by "
                    + Signed(step.to),
                2, { step.node });
        } else if (phase_ == TPhase::Rebalance) {
            const bool first = rotation_balances_++ % 2 == 0;
            int line = RotateLine(1);
            if (first && step.node == unbalanced_)
                line = RebalanceLine(step.from > 0 ? 2 : 4);
            Frame("For the rotation: " + node + "'s balance factor " + change, line, { step.node });
        } else if (Inserting()) {
            Frame(node + "'s balance factor: " + change + ", its " + SideName(step.to < step.from)
                    + " side a level taller",
                7, { step.node });
        } else {
            Frame(node + "'s balance factor: " + change + ", its " + SideName(step.to > step.from)
                    + " side a level lower",
                10, { step.node });
        }
        break;
    }
    case TKind::OutOfBalance: {
        phase_ = TPhase::Rebalance;
        unbalanced_ = step.node;
        rotation_balances_ = 0;
        const bool right_heavy = step.from > 0;
        std::string sentence = node + " is out of balance (" + Signed(step.from) + "): ";
        if (next != nullptr && next->kind == TKind::DoubleRotation)
            sentence += std::string("its ") + SideName(!right_heavy) + " child leans the other way, so a double rotation";
        else if (next != nullptr && next->kind == TKind::BalanceChanged)
            sentence += std::string("rotate ") + SideName(right_heavy) + " at " + node;
        else
            sentence += std::string("it has no ") + SideName(!right_heavy)
                + " child to rotate up (its balance factors were stale), so nothing is done";
        Frame(sentence, Inserting() ? 8 : 11, { step.node });
        break;
    }
    case TKind::DoubleRotation: {
        const bool left_right = step.how == Number(DoubleKind::LeftRight);
        const TTreeCopy::TNode* at = Node(step.node);
        const TTreeCopy::TNode* child = at != nullptr ? (left_right ? at->left : at->right) : nullptr;
        const std::string child_name = child != nullptr ? Name(child->data) : "?";
        Frame(std::string(left_right ? "Left-right" : "Right-left") + " double rotation at " + node + ": first "
                + SideName(left_right) + " at " + child_name + ", then " + SideName(!left_right) + " at " + node,
            RebalanceLine(left_right ? 3 : 1), { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::Rotated: {
        // The tree already shows the rotation: the node that came up is now above the node.
        const TTreeCopy::TNode* a = Node(step.node);
        std::string up = "?";
        std::vector<char> focus { step.node };
        const TTreeCopy::TNode* b = nullptr;
        if (a != nullptr) {
            const TTreeCopy::TNode* root = tree_.Root();
            for (const TTreeCopy::TNode* at = root; at != nullptr && at != a;
                 at = a->data < at->data ? at->left : at->right)
                if ((left ? at->left : at->right) == a)
                    b = at;
        }
        if (b != nullptr) {
            up = Name(b->data);
            focus.push_back(b->data);
        }
        const TTreeCopy::TNode* inner = a != nullptr ? (left ? a->right : a->left) : nullptr;
        std::string sentence = std::string("Rotate ") + SideName(left) + " at " + node + ": " + up + " comes up in its place, "
            + node + " becomes " + up + "'s " + SideName(left) + " child";
        if (inner != nullptr)
            sentence += ", and " + Name(inner->data) + " moves over to " + node;
        recounts_ = 2;
        Frame(sentence, free_rotation_ ? 3 : RotateLine(2), focus);
        break;
    }
    case TKind::FreeRotation: {
        free_rotation_ = true;
        const TTreeCopy::TNode* at = Node(step.node);
        const TTreeCopy::TNode* child = at != nullptr ? (left ? at->right : at->left) : nullptr;
        const std::string child_name = child != nullptr ? Name(child->data) : "?";
        Frame(node + " has a " + SideName(!left) + " child, " + child_name + ": rotate " + SideName(left) + " at "
                + node + "; no balance factor is touched",
            2, { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::RotationRefused:
        if (step.why == Number(Refusal::AbsentItem))
            Frame(node + " is not in the tree: there is nothing to rotate", 1);
        else
            Frame(node + " has no " + SideName(!left) + " child to come up: it cannot rotate " + SideName(left), 2,
                { step.node });
        break;
    case TKind::RemovalFound:
        found_ = true;
        Frame(two_children_ ? node + " is the predecessor: its node goes" : node + " is the node to remove",
            two_children_ ? (avl_ ? 8 : 7) : (avl_ ? 5 : 4), { step.node });
        break;
    case TKind::RemovalCase: {
        const auto which = static_cast<RemovalCase>(step.how);
        const TTreeCopy::TNode* at = Node(step.node);
        const TTreeCopy::TNode* child = at == nullptr ? nullptr : at->left != nullptr ? at->left : at->right;
        const std::string child_name = child != nullptr ? Name(child->data) : "?";
        const int one_line = avl_ ? 6 : 5;
        switch (which) {
        case RemovalCase::Leaf:
            Frame(node + " is a leaf: it is simply unlinked", two_children_ ? (avl_ ? 8 : 7) : one_line, { step.node });
            break;
        case RemovalCase::OnlyLeftChild:
        case RemovalCase::OnlyRightChild:
            Frame(node + " has only a " + SideName(which == RemovalCase::OnlyLeftChild) + " child, " + child_name
                    + ", which takes its place",
                two_children_ ? (avl_ ? 8 : 7) : one_line, { step.node, child != nullptr ? child->data : step.node });
            break;
        case RemovalCase::TwoChildren:
            two_children_ = true;
            Frame(node + " has two children: the largest item on its left will take its place", avl_ ? 7 : 6,
                { step.node });
            break;
        }
        break;
    }
    case TKind::PredecessorFound:
        Frame("The predecessor of " + node + " is " + other + ", the rightmost node of its left subtree", avl_ ? 7 : 6,
            { step.node, step.other });
        if (avl_)
            path_.push_back(step.node);
        break;
    case TKind::ItemCopied:
        Frame(other + " is copied into " + node + "'s node" + (avl_ ? ", which it now holds" : "; its own node goes next"),
            avl_ ? 8 : 7, { step.other });
        break;
    case TKind::Freed:
        phase_ = TPhase::Removed;
        Frame(node + "'s node is freed", two_children_ ? (avl_ ? 8 : 7) : (avl_ ? 6 : 5));
        break;
    case TKind::Retrace:
        phase_ = TPhase::Retrace;
        Frame("Back up at " + node + ", coming from its " + SideName(left) + " subtree", 9, { step.node });
        break;
    }
}

} // namespace

TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees)
{
    TLesson lesson;
    lesson.trees = trees;
    lesson.title = Title(operation, before.exists ? before.avl : false);
    TExplainer(operation, before, lesson).Run();
    return lesson;
}
