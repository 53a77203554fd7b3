/*
 * Replays the steps a tree reported during one operation on a copy of that tree, and words them as
 * a lesson of sentences, marked nodes, pseudocode lines and trees. Control runs from the free
 * function Explain to TExplainer::Run, which gives each step to TTreeCopy::Apply before wording
 * it, so the sentences are built from the tree as the step left it. ApplyOperation replays the
 * same steps without words, to carry a TTreeState from one operation to the next. Both need the
 * steps in the order reported and the tree as it stood before the operation; a step that does not
 * match makes Apply return false, and the replay goes on. Titles, openings and listings come from
 * a table indexed by the action.
 */
#include "Lesson.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string_view>

#include "Windows1252.h"

namespace {

using TKind = steps::Kind;

} // namespace

// ---- The copy a lesson replays on ----

TTreeCopy::TTreeCopy(const TNode* root)
{
    // CopyOf compares every source node with from.second_, so passing this object relies on
    // second_ being null here; each node is then entered in holder_.
    root_ = CopyOf(root, *this);
}

TTreeCopy::TTreeCopy(const TTreeCopy& other)
{
    // The links, holder_ and second_ are rebuilt to point at this copy's own nodes; copying the
    // pointers as they are would leave them aimed into the other tree. Nodes no longer reachable
    // from the other root are not carried over.
    root_ = CopyOf(other.root_, other);
}

TTreeCopy& TTreeCopy::operator=(const TTreeCopy& other)
{
    if (this != &other) {
        // The full copy is made before anything here changes, so a failure while copying leaves
        // this tree as it was.
        TTreeCopy copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TTreeCopy::TNode* TTreeCopy::Make(char item)
{
    // The node's address goes into parent links, holder_ and second_, so nodes_ must be a
    // container that does not move its elements when it grows.
    nodes_.emplace_back(item);
    TNode* node = &nodes_.back();
    // A new node is a leaf and counts only itself. CopyOf overwrites this with the source's count.
    node->count = 1;
    return node;
}

// `from` tells which of two nodes holding one item is the second (the one that took it).
TTreeCopy::TNode* TTreeCopy::CopyOf(const TNode* node, const TTreeCopy& from)
{
    if (node == nullptr)
        return nullptr;
    // Count and balance are copied as stored, not worked out again: they may be stale, or halfway
    // through an operation, and later steps are checked against exactly these values.
    TNode* made = Make(node->data);
    made->count = node->count;
    made->balance = node->balance;
    // holder_ has one place per item, so when two nodes hold the same item the second must be kept
    // apart, or whichever was copied last would displace the other.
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
    // An empty tree has height -1 and a single node 0, so a missing child and a leaf differ by one
    // level when balance factors are worked out.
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
    // Both heights come back from the same walk that checks the nodes, so each node is visited
    // once, and children are recorded before their parent. A chain A, B, C going right with all
    // factors 0: C is right (-1 minus -1), B should have 0 - (-1) = 1 and A 1 - (-1) = 2, so the
    // list becomes B, A.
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

// Finds the node a step means by its item. The choice matters only while two nodes hold that item:
// holder_ has the item's own node and second_ the one it was copied into. With to_free set, the
// own node is still preferred unless it has two children and so cannot be unlinked.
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
    // What is returned is the address of the pointer leading to the node, either root_ or a
    // parent's child field, so callers can replace the node without treating the root as a special
    // case.
    TNode** link = &root_;
    while (*link != nullptr && *link != node) {
        TNode* at = *link;
        link = node->data < at->data || node->data == at->data ? &at->left : &at->right;
    }
    // The search can end at null, or miss the node if the order of the items is broken; null then
    // tells the caller that the step does not fit.
    return *link == node ? link : nullptr;
}

// Each kind checks that the tree looks as the step expects before it changes anything, so a step
// that returns false leaves the copy untouched. A rotation moves links only: the counts and
// balance factors it affects arrive as steps of their own.
bool TTreeCopy::Apply(const TTreeStep& step)
{
    const bool left = step.left();
    switch (step.kind) {
    case TKind::Linked: {
        TNode** slot = &root_;
        if (!step.as_root()) {
            // An insertion step names the parent in step.other; without a parent the place is the
            // root.
            TNode* parent = Holder(step.other, false);
            if (parent == nullptr)
                return false;
            slot = left ? &parent->left : &parent->right;
        }
        // The place must be empty and the item new, since holder_ can record only one node per
        // item here.
        if (*slot != nullptr || holder_[Index(step.node)] != nullptr)
            return false;
        *slot = Make(step.node);
        holder_[Index(step.node)] = *slot;
        return true;
    }
    case TKind::Freed: {
        // Removing D from a tree where C is its predecessor: ItemCopied has turned D's node into a
        // second C. Holder gives the lower C, which has at most one child; LinkOf starts at the
        // upper C, goes left because the items are equal, and reaches the link to the lower one.
        TNode* node = Holder(step.node, true);
        if (node == nullptr || (node->left != nullptr && node->right != nullptr))
            return false;
        // The link must be found while the node is still in the tree. The node's only child, or
        // null for a leaf, then takes its place; the node itself stays in nodes_, out of reach
        // from the root.
        TNode** link = LinkOf(node);
        if (link == nullptr)
            return false;
        *link = node->left != nullptr ? node->left : node->right;
        if (node == second_) {
            second_ = nullptr;
        } else {
            // Once the item's own node is gone, the node it was copied into becomes its sole
            // holder, and second_ is free for the next removal. Without this the item would be in
            // the tree but could not be found.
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
        // The child that comes up is on the side opposite to the turn: a left rotation needs a
        // right child.
        TNode* b = left ? a->right : a->left;
        if (b == nullptr)
            return false;
        // The inner subtree must be handed to a before b's link is overwritten, or it would be
        // lost. Rotating left at D with right child F and F's left child E: E becomes D's right
        // child, D becomes F's left child, and the link that led to D leads to F.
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
        // Only one pair of nodes with the same item can be tracked, so a second copy before the
        // first is settled is refused.
        if (node == nullptr || second_ != nullptr)
            return false;
        holder_[Index(step.node)] = nullptr;
        node->data = step.other;
        // If the copied item's node has already been freed, this node is its only holder. If it is
        // still in the tree, this node is noted as the second until a Freed step removes one of
        // them.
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
        // The old value must match as well as the node: a difference shows that the copy has
        // drifted from the tree that reported the step.
        if (field != step.from)
            return false;
        field = step.to;
        return true;
    }
    // The remaining kinds, such as comparisons and announcements, change nothing in the tree and
    // so fit any tree.
    default:
        return true;
    }
}

// Carries the state across one operation. A new tree and a clear replace the state outright and
// ignore any steps; the others replay their steps on the tree in place, so after a false result
// the state may hold part of the change.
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
    // Without a tree, an operation other than an insertion fits only if it reported no steps, and
    // the state then stays without a tree.
    if (!state.exists) {
        // Only an insertion runs without a tree: on a plain one made for it.
        if (action != TOperation::TAction::Insert)
            return operation.steps.empty();
        state = TTreeState { true, false, TTreeCopy() };
    }
    bool fits = true;
    // Apply stands before fits in the condition on purpose: the other way round, the first step
    // that does not fit would keep all later ones from being applied.
    for (const TTreeStep& step : operation.steps)
        fits = state.tree.Apply(step) && fits;
    return fits;
}

// Gives the nodes in the order children first, root last; an empty tree gives an empty list.
std::vector<const BSTree<char>::BinTreeNode*> StaleBalances(const BSTree<char>::BinTreeNode* root)
{
    std::vector<const BSTree<char>::BinTreeNode*> stale;
    StaleBelow(root, stale);
    return stale;
}

// ---- The lesson ----

std::string ItemName(char item)
{
    // char may be signed, and a byte from 0x80 up would then be negative and pass for a control
    // character in the test below.
    const auto code = static_cast<unsigned char>(item);
    // The control pictures start at U+2400, whose UTF-8 form is E2 90 80, so adding the code to
    // the last byte gives the picture: a line feed, 0x0A, becomes E2 90 8A, which is U+240A. Space
    // and delete have pictures of their own at U+2420 and U+2421.
    if (code < 0x20)
        return std::string("\xE2\x90") + static_cast<char>(0x80 + code);
    if (code == 0x20)
        return "\xE2\x90\xA0";
    if (code == 0x7F)
        return "\xE2\x90\xA1";
    return AnsiToUtf8(std::string(1, item));
}

namespace {

using steps::Listing;

using TAction = TOperation::TAction;

// A Build's and a Clear's frames are their own (see TExplainer::Run): they have no opening.
constexpr TOperationKind kOperationKinds[] = {
    { TAction::NewTree, "build", "Build a new {kind}", "", nullptr, Listing::Build, Listing::Build },
    { TAction::Insert, "insert", "Insert {item} into the {kind}", "Insert {item}: search for its place from the root",
        nullptr, Listing::BstInsert, Listing::AvlInsert },
    { TAction::Remove, "remove", "Remove {item} from the {kind}", "Remove {item}: search for it from the root",
        nullptr, Listing::BstRemove, Listing::AvlRemove },
    { TAction::RotateLeft, "rotate", "Rotate left at {item}", "Rotate left at {item}", "left", Listing::RotateLeft,
        Listing::RotateLeft },
    { TAction::RotateRight, "rotate", "Rotate right at {item}", "Rotate right at {item}", "right",
        Listing::RotateRight, Listing::RotateRight },
    { TAction::Recompute, "recompute", "Recompute the balance factors",
        "Set every balance factor to the true difference of its subtrees' heights", nullptr, Listing::Recompute,
        Listing::Recompute },
    { TAction::Clear, "clear", "Clear", "", nullptr, Listing::Clear, Listing::Clear },
};

// KindOf uses the action's value as an index into the table, so a row in the wrong place would
// give an operation another one's title and listing. Insert, for instance, has the value 1 and
// must be row 1. Being constexpr, the check stops the build.
constexpr bool KindsInOrder()
{
    for (std::size_t i = 0; i < std::size(kOperationKinds); ++i)
        if (static_cast<std::size_t>(kOperationKinds[i].action) != i)
            return false;
    return true;
}
static_assert(KindsInOrder(), "a row for every action, in the order of TAction");

} // namespace

const TOperationKind& KindOf(TOperation::TAction action)
{
    return kOperationKinds[static_cast<std::size_t>(action)];
}

// Read from the title's own text, so rewording a title with or without "{item}" also decides
// whether the lesson's first frame marks the item.
bool HasItem(TOperation::TAction action)
{
    return std::string_view(KindOf(action).title).find("{item}") != std::string_view::npos;
}

steps::Listing ListingOf(TOperation::TAction action, bool avl)
{
    return avl ? KindOf(action).avl : KindOf(action).plain;
}

namespace {

using steps::Line;
using steps::RemovalCase;
using steps::Way;

// Writes a balance factor with its sign: 2 gives "+2", 0 gives "0", and a negative one gets the
// true minus sign U+2212 instead of a hyphen. Widening before negating keeps the smallest int from
// overflowing.
std::string Signed(int value)
{
    if (value > 0)
        return "+" + std::to_string(value);
    if (value < 0)
        return "\xE2\x88\x92" + std::to_string(-static_cast<long long>(value));
    return "0";
}

// U+2192, a right arrow, with a space on each side.
const char* const kArrow = " \xE2\x86\x92 ";

std::string Change(int from, int to)
{
    return std::to_string(from) + kArrow + std::to_string(to);
}

// For balance factors, where the sign carries the meaning: "0 → +1". Change, without signs, serves
// the sizes.
std::string BalanceChange(int from, int to)
{
    return Signed(from) + kArrow + Signed(to);
}

// True means left throughout, so callers name the opposite side by passing the negated flag.
const char* SideName(bool left)
{
    return left ? "left" : "right";
}

std::string KindName(bool avl)
{
    return avl ? "AVL tree" : "BST";
}

// A text of the operation's row filled in: a Build names the kind it makes, the others the kind
// of the tree they ran on.
std::string Filled(std::string text, const TOperation& operation, bool avl)
{
    // Replaces the first occurrence only, and leaves a text without the field as it is; a template
    // that names a field twice would keep the second one unfilled.
    const auto fill = [&text](std::string_view field, const std::string& value) {
        const std::size_t at = text.find(field);
        if (at != std::string::npos)
            text.replace(at, field.size(), value);
    };
    fill("{item}", ItemName(operation.item));
    fill("{kind}", KindName(operation.action == TAction::NewTree ? operation.avl : avl));
    return text;
}

std::string Title(const TOperation& operation, bool avl)
{
    return Filled(KindOf(operation.action).title, operation, avl);
}

// The kinds of the frames that no step of the tree's makes: the lesson's own.
namespace frame_kind {
const char* const kStart = "start";       // the tree before the operation
const char* const kNewTree = "new_tree";  // a Build's new, empty tree
const char* const kNoTree = "no_tree";    // after a Clear
const char* const kUnchanged = "unchanged"; // every balance factor was right already
const char* const kStopped = "stopped";   // the operation failed and left the tree as it was
} // namespace frame_kind

// Turns the steps into frames: a sentence chosen by the step's kind and line and filled from
// its fields, the line it names lit, the nodes it is about marked, on the tree as it left it.
// Nothing here works out what the tree did: it reported every step with its line.
class TExplainer {
public:
    // Takes its own copy of the tree, so the replay leaves the caller's state alone. Without a
    // tree the kind is plain, as ApplyOperation makes it for an insertion. listing_ is computed
    // from avl_, so avl_ must stay declared before it.
    TExplainer(const TOperation& operation, const TTreeState& before, TLesson& lesson)
        : operation_(operation)
        , lesson_(lesson)
        , avl_(before.exists ? before.avl : false)
        , listing_(ListingOf(operation.action, avl_))
        , tree_(before.tree)
    {
    }

    void Run();

private:
    void Frame(const char* kind, Line line, std::string sentence, std::vector<char> focus = {});
    void Explain(const TTreeStep& step);
    std::string Name(char item) const { return ItemName(item); }
    // The node's child on that side in the tree as it stands, if any.
    const TTreeCopy::TNode* Child(char item, bool left) const;

    // The operation and the lesson are held by reference and must outlive the explainer.
    const TOperation& operation_;
    TLesson& lesson_;
    bool avl_;
    steps::Listing listing_;
    TTreeCopy tree_;
    // The items of the nodes passed on the way down. It only grows during a lesson, so later
    // frames keep showing the whole way, including while the tree is being put right on the way
    // back up.
    std::vector<char> path_;
};

// Adds one frame from the explainer's present state, so path_ and tree_ must be up to date before
// the call. path_ is copied because later steps go on adding to it.
void TExplainer::Frame(const char* kind, Line line, std::string sentence, std::vector<char> focus)
{
    lesson_.frames.push_back(
        { std::move(sentence), steps::line_index(listing_, line), line, kind, std::move(focus), path_, {} });
    // Lessons wanted for their words alone skip the copy of the tree, and the frame keeps an empty
    // one.
    if (lesson_.trees)
        lesson_.frames.back().tree = tree_;
}

const TTreeCopy::TNode* TExplainer::Child(char item, bool left) const
{
    const TTreeCopy::TNode* node = tree_.Find(item);
    return node == nullptr ? nullptr : left ? node->left : node->right;
}

// Builds the whole lesson: the listing first, then a frame of the tree before the operation, then
// a frame for each step, and a closing one where there is something left to say. A new tree and a
// clear have two fixed frames instead and return early.
void TExplainer::Run()
{
    // The frame before, one per step and at most one after.
    lesson_.frames.reserve(operation_.steps.size() + 3);
    const std::span<const Line> lines = steps::listing(listing_);
    for (const Line line : lines)
        lesson_.code.emplace_back(steps::line_text(line).text);
    lesson_.listing = listing_;
    lesson_.avl = avl_;
    // The opening frame lights the listing's first line, or none if the listing is empty.
    const Line head = lines.empty() ? Line::None : lines.front();
    switch (operation_.action) {
    case TAction::NewTree:
        lesson_.avl = operation_.avl;
        lesson_.exists = true;
        // This frame must be made before tree_ is emptied, since it shows the tree that is about
        // to go. The lesson's kind is taken from the operation because avl_ describes that old
        // tree.
        Frame(frame_kind::kStart, Line::BuildNew, "Build starts from nothing: the tree there was goes");
        tree_ = TTreeCopy();
        Frame(frame_kind::kNewTree, Line::BuildInsert,
            "A new, empty " + KindName(operation_.avl) + "; each item of the text goes in, in order");
        return;
    case TAction::Clear:
        lesson_.exists = false;
        Frame(frame_kind::kStart, Line::ClearAll, "Clear: the tree goes");
        tree_ = TTreeCopy();
        Frame(frame_kind::kNoTree, Line::ClearAll, "There is no tree now");
        return;
    default:
        break;
    }
    lesson_.exists = true;
    const bool about_item = HasItem(operation_.action);
    // An item to be inserted is marked here too, although no node may hold it yet.
    Frame(frame_kind::kStart, head, Filled(KindOf(operation_.action).opening, operation_, avl_),
        about_item ? std::vector<char> { operation_.item } : std::vector<char> {});
    for (const TTreeStep& step : operation_.steps) {
        // The step is applied first, so its frame shows the result. One that does not fit still
        // gets its frame, and the lesson is only flagged as not faithful.
        if (!tree_.Apply(step))
            lesson_.faithful = false;
        Explain(step);
    }
    // With nothing stale there are no steps, and the lesson would otherwise end at its opening
    // without saying why.
    if (operation_.action == TAction::Recompute && operation_.steps.empty())
        Frame(frame_kind::kUnchanged, Line::RecomputeEach, "Every balance factor is right already: nothing changes");
    if (!operation_.error.empty())
        Frame(frame_kind::kStopped, Line::None, "Stopped: " + operation_.error + "; the tree is as it was before");
}

// Adds one frame for the step. The kind picks the sentence, and the line decides between wordings
// where several parts of the algorithms report the same kind. The tree is consulted only for
// neighbours the step does not name.
void TExplainer::Explain(const TTreeStep& step)
{
    const char* const kind = steps::kind_name(step.kind);
    const Line line = step.line;
    const std::string node = Name(step.node);
    const std::string other = Name(step.other);
    const std::string item = Name(operation_.item);
    const bool left = step.left();
    const auto frame = [&](std::string sentence, std::vector<char> focus) {
        Frame(kind, line, std::move(sentence), std::move(focus));
    };
    // A question mark stands in for a node that cannot be found, so a replay that has lost the
    // tree still gives a sentence.
    const auto name_of = [&](const TTreeCopy::TNode* at) { return at != nullptr ? Name(at->data) : std::string("?"); };
    switch (step.kind) {
    case TKind::Compared: {
        // step.other is the item sought and step.node the one it met. When the item sought is not
        // the operation's own, the search is the one for a predecessor: removing D may end with "C
        // = C: here is the predecessor's node".
        if (step.way() == Way::Found) {
            std::string sentence = other + " = " + node + ": ";
            if (line == Line::BstInsertDuplicate || line == Line::AvlInsertDuplicate)
                sentence += other + " is already in the tree";
            else if (step.other != operation_.item)
                sentence += "here is the predecessor's node";
            else
                sentence += "found it";
            frame(sentence, { step.node });
            break;
        }
        // Added before the frame is made, so the frame's path already includes this node. A node
        // where the search ends with a match is marked but not added here.
        path_.push_back(step.node);
        const bool go_left = step.way() == Way::Left;
        frame(other + (go_left ? " < " : " > ") + node + ": go " + SideName(go_left), { step.node });
        break;
    }
    case TKind::Duplicate:
        frame("Duplicate value: " + node + " is not inserted a second time"
                + (line == Line::AvlInsertDuplicate ? "; the sizes raised on the way are given back" : ""),
            { step.node });
        break;
    case TKind::Linked:
        if (step.as_root())
            frame("The tree is empty: " + node + " becomes the root", { step.node });
        else
            frame("No node here: " + node + " becomes " + other + "'s " + SideName(left) + " child",
                { step.node, step.other });
        break;
    case TKind::CountChanged: {
        const std::string change = Change(step.from, step.to);
        std::string sentence = node + "'s size: " + change;
        // The numbers alone do not say why a size changed; the line does. An AVL insertion raises
        // D from 3 to 4 on the way down, "if C is new", and if C turns out to be there the
        // duplicate line reports D going back from 4 to 3.
        switch (line) {
        case Line::BstInsertCount:
            sentence += ", one more node below it";
            break;
        case Line::AvlInsertRaise:
            // The search raises each size as it passes, before it knows whether the item is new.
            sentence += ", one more node below it if " + item + " is new";
            break;
        case Line::AvlRemoveLower:
            sentence += ", one node fewer below it if " + item + " is found";
            break;
        case Line::BstRemoveCount:
        case Line::AvlRemovePredecessor:
            sentence += ", one node fewer below it";
            break;
        case Line::AvlInsertDuplicate:
            // Replaces the sentence begun above instead of extending it, since the size is
            // returning to what it was.
            sentence = node + "'s size goes back: " + change;
            break;
        case Line::AvlRemoveAbsent:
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
    case TKind::BalanceChanged: {
        const std::string change = BalanceChange(step.from, step.to);
        switch (line) {
        // The old value was merely stored, so it is not told as a change in the tree: the new one
        // is the true difference, right height minus left.
        case Line::RecomputeSet:
            frame(node + "'s balance factor was " + Signed(step.from) + "; its subtrees' heights differ by "
                    + Signed(step.to),
                { step.node });
            break;
        // The factor is right height minus left, and an insertion only makes a side taller, so a
        // fall from 0 to −1 means that the left side grew and a rise to +1 that the right one did.
        case Line::AvlInsertBalance:
            frame(node + "'s balance factor: " + change + ", its " + SideName(step.to < step.from)
                    + " side a level taller",
                { step.node });
            break;
        // After a removal the same change reads the other way round: a rise from 0 to +1 means
        // that the left side lost a level.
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
        // A positive factor leans right. With +2, a single rotation turns left at the node, while
        // the child spoken of in the other two cases is the right one, the side that would have to
        // come up.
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
    case TKind::DoubleRotation: {
        // A left-right case turns left at the node's left child and then right at the node;
        // right-left is the mirror image. The announcement itself moves nothing, so the child can
        // still be looked up below its node.
        const bool left_right = step.double_kind() == steps::DoubleKind::LeftRight;
        const TTreeCopy::TNode* child = Child(step.node, left_right);
        frame(std::string(left_right ? "Left-right" : "Right-left") + " double rotation at " + node + ": first "
                + SideName(left_right) + " at " + name_of(child) + ", then " + SideName(!left_right) + " at " + node,
            { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::Rotated: {
        // The tree already shows the rotation: the node that came up is now above the node.
        const TTreeCopy::TNode* a = tree_.Find(step.node);
        // The step does not name the node that came up, so it is found by walking down from the
        // root to a and noting the parent that has a on the expected side. It stays null if the
        // tree does not have that shape.
        const TTreeCopy::TNode* b = nullptr;
        if (a != nullptr)
            for (const TTreeCopy::TNode* at = tree_.Root(); at != nullptr && at != a;
                 at = a->data < at->data ? at->left : at->right)
                if ((left ? at->left : at->right) == a)
                    b = at;
        std::vector<char> focus { step.node };
        if (b != nullptr)
            focus.push_back(b->data);
        const std::string up = name_of(b);
        // The subtree that changed parents now hangs on a's other side. After rotating left at D
        // with F coming up, D's right child is what used to be F's left child; if there was none,
        // the sentence leaves that part out.
        const TTreeCopy::TNode* inner = a != nullptr ? (left ? a->right : a->left) : nullptr;
        std::string sentence = std::string("Rotate ") + SideName(left) + " at " + node + ": " + up
            + " comes up in its place, " + node + " becomes " + up + "'s " + SideName(left) + " child";
        if (inner != nullptr)
            sentence += ", and " + Name(inner->data) + " moves over to " + node;
        frame(sentence, focus);
        break;
    }
    case TKind::FreeRotation: {
        // This step comes ahead of the rotation and changes no links, so the child that will come
        // up is still on the side opposite to the turn.
        const TTreeCopy::TNode* child = Child(step.node, !left);
        frame(node + " has a " + SideName(!left) + " child, " + name_of(child) + ": rotate " + SideName(left) + " at "
                + node + "; no balance factor is touched",
            { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::RotationRefused:
        // An absent item has no node to mark, so the focus stays empty.
        if (step.refusal() == steps::Refusal::AbsentItem)
            frame(node + " is not in the tree: there is nothing to rotate", {});
        else
            frame(node + " has no " + SideName(!left) + " child to come up: it cannot rotate " + SideName(left),
                { step.node });
        break;
    case TKind::RemovalFound:
        if (line == Line::BstRemovePredecessor || line == Line::AvlRemovePredecessor)
            frame(node + " is the predecessor: its node goes", { step.node });
        else
            frame(node + " is the node to remove", { step.node });
        break;
    case TKind::RemovalCase: {
        const TTreeCopy::TNode* at = tree_.Find(step.node);
        // Right for a node with one child, whichever side it is on, and null for a leaf. With two
        // children it would be the left one, but that case does not use it.
        const TTreeCopy::TNode* child = at == nullptr ? nullptr : at->left != nullptr ? at->left : at->right;
        switch (step.removal_case()) {
        case RemovalCase::Leaf:
            frame(node + " is a leaf: it is simply unlinked", { step.node });
            break;
        case RemovalCase::OnlyLeftChild:
        case RemovalCase::OnlyRightChild:
            frame(node + " has only a " + SideName(step.removal_case() == RemovalCase::OnlyLeftChild) + " child, "
                    + name_of(child) + ", which takes its place",
                { step.node, child != nullptr ? child->data : step.node });
            break;
        case RemovalCase::TwoChildren:
            frame(node + " has two children: the largest item on its left will take its place", { step.node });
            break;
        }
        break;
    }
    case TKind::PredecessorFound:
        frame("The predecessor of " + node + " is " + other + ", the rightmost node of its left subtree",
            { step.node, step.other });
        // An AVL removal counts its way down to the predecessor: the node is on the path.
        if (line == Line::AvlRemoveTwoChildren)
            path_.push_back(step.node);
        break;
    case TKind::ItemCopied:
        // The node is marked by the item it holds now: the copy has already been made, and
        // step.node's old item is gone from the tree. In the plain removal the source node is
        // still there and goes next.
        frame(other + " is copied into " + node + "'s node"
                + (line == Line::AvlRemovePredecessor ? ", which it now holds" : "; its own node goes next"),
            { step.other });
        break;
    case TKind::Freed:
        // The node has already left the tree. Marking its item could light a different node, the
        // one a predecessor's item was copied into.
        frame(node + "'s node is freed", {});
        break;
    case TKind::Retrace:
        frame("Back up at " + node + ", coming from its " + SideName(left) + " subtree", { step.node });
        break;
    case TKind::NotFound:
        frame(node + " is not in the tree: nothing changes", {});
        break;
    }
}

} // namespace

// The entry point for a lesson. lesson.trees must be set before Run, because each frame reads it
// to decide whether to keep a tree. Without a tree the title speaks of a BST, matching the plain
// tree an insertion then makes.
TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees)
{
    TLesson lesson;
    lesson.trees = trees;
    lesson.title = Title(operation, before.exists ? before.avl : false);
    TExplainer(operation, before, lesson).Run();
    return lesson;
}
