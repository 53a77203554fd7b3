#include "Lesson.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <new>
#include <string_view>

#include "Windows1252.h"

namespace {

using TKind = steps::Kind;

} // namespace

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

using TAction = TOperation::TAction;

std::string ItemsText(const std::vector<char>& items)
{
    // Piece by piece: a separator put in front of a name is what GCC 12 at -O3 (its bug 105329)
    // warns of as an overlapping copy.
    std::string text;
    for (const char item : items) {
        if (!text.empty())
            text += ' ';
        text += ItemName(item);
    }
    return text;
}

std::string Ordinal(int number)
{
    const int last_two = std::abs(number % 100); // INT_MIN too, which has no positive
    const char* suffix = "th";
    if (last_two < 11 || last_two > 13) {
        switch (last_two % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return Whole(number) + suffix;
}

std::string Whole(int number)
{
    if (number >= 0)
        return std::to_string(number);
    // The magnitude as an unsigned number: INT_MIN's has no int.
    return "\xE2\x88\x92" + std::to_string(0u - static_cast<unsigned>(number));
}

namespace {

using steps::Line;
using steps::RemovalCase;
using steps::Way;

std::string Signed(int value)
{
    // Appended rather than put in front: with "+" + text, GCC 12 at -O3 (its bug 105329) warns
    // of an overlapping copy that cannot happen.
    if (value > 0)
        return std::string(1, '+').append(std::to_string(value));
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

std::string KindName(bool avl)
{
    return avl ? "AVL tree" : "BST";
}

// A text of the operation's row filled in: a Build names the kind it makes, the others the kind
// of the tree they ran on.
std::string Filled(std::string text, const TOperation& operation, bool avl)
{
    const auto fill = [&text](std::string_view field, const std::string& value) {
        for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    };
    fill("{item}", ItemName(operation.item));
    fill("{last}", ItemName(operation.last));
    fill("{k}", Ordinal(operation.number));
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
    // The steps only queries make; false for a step of another kind.
    bool ExplainQueryStep(const TTreeStep& step);
    void Answer(const TTreeStep& step);
    std::string Beside(const TTreeStep& step) const;
    std::string Name(char item) const { return ItemName(item); }
    // The node's child on that side in the tree as it stands, if any.
    const TTreeCopy::TNode* Child(char item, bool left) const;

    const TOperation& operation_;
    TLesson& lesson_;
    bool avl_;
    steps::Listing listing_;
    TTreeCopy tree_;
    std::vector<char> path_;
    // A traversal's output so far, and the open calls or the queue.
    bool traversal_ = false;
    std::vector<char> output_;
    std::vector<char> waiting_;
};

// The queries that write nodes out as they walk: the traversals, and a range's in-order walk.
bool IsTraversal(TAction action)
{
    return action == TAction::PreOrder || action == TAction::InOrder || action == TAction::PostOrder
        || action == TAction::LevelOrder || action == TAction::Range;
}

std::string Items(int count)
{
    if (count == 0)
        return "no item";
    return count == 1 ? std::string("1 item") : std::to_string(count) + " items";
}

void TExplainer::Frame(const char* kind, Line line, std::string sentence, std::vector<char> focus)
{
    // Made where it stays: a frame is large (its tree), and moving one in costs more than the
    // words in it.
    TLessonFrame& frame = lesson_.frames.emplace_back();
    frame.sentence = std::move(sentence);
    frame.line = steps::line_index(listing_, line);
    frame.code_line = line;
    frame.kind = kind;
    frame.focus = std::move(focus);
    frame.path = path_;
    if (lesson_.trees)
        frame.tree = tree_;
    if (traversal_) {
        frame.output = output_;
        frame.waiting = waiting_;
    }
}

const TTreeCopy::TNode* TExplainer::Child(char item, bool left) const
{
    const TTreeCopy::TNode* node = tree_.Find(item);
    return node == nullptr ? nullptr : left ? node->left : node->right;
}

void TExplainer::Run()
{
    // The frame before, one per step and at most one after.
    lesson_.frames.reserve(operation_.steps.size() + 3);
    const std::span<const Line> lines = steps::listing(listing_);
    for (const Line line : lines)
        lesson_.code.emplace_back(steps::line_text(line).text);
    lesson_.listing = listing_;
    lesson_.avl = avl_;
    const Line head = lines.empty() ? Line::None : lines.front();
    switch (operation_.action) {
    case TAction::NewTree:
        lesson_.avl = operation_.avl;
        lesson_.exists = true;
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
    traversal_ = IsTraversal(operation_.action);
    lesson_.traversal = traversal_;
    if (traversal_) {
        lesson_.output_name = "Output";
        lesson_.waiting_name = operation_.action == TAction::LevelOrder ? "Queue" : "Waiting (calls)";
    }
    if (IsQuery(operation_.action))
        lesson_.answer.kind = TAnswer::TKind::None;
    std::vector<char> about;
    if (HasItem(operation_.action))
        about = { operation_.item };
    Frame(frame_kind::kStart, head, Filled(KindOf(operation_.action).opening, operation_, avl_), std::move(about));
    for (const TTreeStep& step : operation_.steps) {
        if (!tree_.Apply(step))
            lesson_.faithful = false;
        Explain(step);
    }
    if (operation_.action == TAction::Recompute && operation_.steps.empty())
        Frame(frame_kind::kUnchanged, Line::RecomputeEach, "Every balance factor is right already: nothing changes");
    if (!operation_.error.empty())
        Frame(frame_kind::kStopped, Line::None, "Stopped: " + operation_.error + "; the tree is as it was before");
}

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
    const auto name_of = [&](const TTreeCopy::TNode* at) { return at != nullptr ? Name(at->data) : std::string("?"); };
    if (ExplainQueryStep(step))
        return;
    switch (step.kind) {
    case TKind::Compared: {
        if (step.way() == Way::Found) {
            std::string sentence = other + " = " + node + ": ";
            if (line == Line::BstInsertDuplicate || line == Line::AvlInsertDuplicate)
                sentence += other + " is already in the tree";
            else if (step.other != operation_.item)
                sentence += std::string("here is the ")
                    + (operation_.action == TAction::RemoveBySuccessor ? "successor" : "predecessor") + "'s node";
            else
                sentence += "found it";
            frame(sentence, { step.node });
            break;
        }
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
        frame(sentence + "go " + SideName(go_left), { step.node });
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
        case Line::AvlRemoveSuccessorMove:
            sentence += ", one node fewer below it";
            break;
        case Line::AvlInsertDuplicate:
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
        case Line::RecomputeSet:
            frame(node + "'s balance factor was " + Signed(step.from) + "; its subtrees' heights differ by "
                    + Signed(step.to),
                { step.node });
            break;
        case Line::AvlInsertBalance:
            frame(node + "'s balance factor: " + change + ", its " + SideName(step.to < step.from)
                    + " side a level taller",
                { step.node });
            break;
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
        const TTreeCopy::TNode* inner = a != nullptr ? (left ? a->right : a->left) : nullptr;
        std::string sentence = std::string("Rotate ") + SideName(left) + " at " + node + ": " + up
            + " comes up in its place, " + node + " becomes " + up + "'s " + SideName(left) + " child";
        if (inner != nullptr)
            sentence += ", and " + Name(inner->data) + " moves over to " + node;
        frame(sentence, focus);
        break;
    }
    case TKind::FreeRotation: {
        const TTreeCopy::TNode* child = Child(step.node, !left);
        frame(node + " has a " + SideName(!left) + " child, " + name_of(child) + ": rotate " + SideName(left) + " at "
                + node + "; no balance factor is touched",
            { step.node, child != nullptr ? child->data : step.node });
        break;
    }
    case TKind::RotationRefused:
        if (step.refusal() == steps::Refusal::AbsentItem)
            frame(node + " is not in the tree: there is nothing to rotate", {});
        else
            frame(node + " has no " + SideName(!left) + " child to come up: it cannot rotate " + SideName(left),
                { step.node });
        break;
    case TKind::RemovalFound:
        if (line == Line::BstRemovePredecessor || line == Line::AvlRemovePredecessor)
            frame(node + " is the predecessor: its node goes", { step.node });
        else if (line == Line::BstRemoveSuccessorMove || line == Line::AvlRemoveSuccessorMove)
            frame(node + " is the successor: its node goes", { step.node });
        else
            frame(node + " is the node to remove", { step.node });
        break;
    case TKind::RemovalCase: {
        const TTreeCopy::TNode* at = tree_.Find(step.node);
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
            frame(node + " has two children: the "
                    + (line == Line::BstRemoveSuccessorTwo || line == Line::AvlRemoveSuccessorTwo
                            ? "smallest item on its right"
                            : "largest item on its left")
                    + " will take its place",
                { step.node });
            break;
        }
        break;
    }
    case TKind::PredecessorFound:
    case TKind::SuccessorFound: {
        const bool successor = step.kind == TKind::SuccessorFound;
        frame(std::string("The ") + (successor ? "successor" : "predecessor") + " of " + node + " is " + other
                + (successor ? ", the leftmost node of its right subtree" : ", the rightmost node of its left subtree"),
            { step.node, step.other });
        // An AVL removal counts its way down to the replacement: the node is on the path.
        if (line == Line::AvlRemoveTwoChildren || line == Line::AvlRemoveSuccessorTwo)
            path_.push_back(step.node);
        break;
    }
    case TKind::ItemCopied:
        frame(other + " is copied into " + node + "'s node"
                + (line == Line::AvlRemovePredecessor || line == Line::AvlRemoveSuccessorMove
                        ? ", which it now holds"
                        : "; its own node goes next"),
            { step.other });
        break;
    case TKind::Freed:
        frame(node + "'s node is freed", {});
        break;
    case TKind::Retrace:
        frame("Back up at " + node + ", coming from its " + SideName(left) + " subtree", { step.node });
        break;
    case TKind::NotFound:
        frame(node + " is not in the tree: nothing changes", {});
        break;
    default: // a query's, told above
        break;
    }
}

// Where a search that found nothing ended: the empty link of the last node it passed.
std::string TExplainer::Beside(const TTreeStep& step) const
{
    if (!step.ended_beside())
        return "the tree is empty";
    return "the search ends at " + Name(step.other) + "'s empty " + SideName(step.left()) + " link";
}

bool TExplainer::ExplainQueryStep(const TTreeStep& step)
{
    const char* const kind = steps::kind_name(step.kind);
    const Line line = step.line;
    const std::string node = Name(step.node);
    const std::string other = Name(step.other);
    const bool left = step.left();
    const auto frame = [&](std::string sentence, std::vector<char> focus) {
        Frame(kind, line, std::move(sentence), std::move(focus));
    };
    // The call a traversal is in, and the node a level order has just taken out of the queue.
    const auto caller = [&]() -> std::string { return waiting_.empty() ? std::string() : Name(waiting_.back()); };
    // A traversal's procedure, and a range's walk, as their listings call them.
    const std::string call = operation_.action == TAction::Range ? "walk(" : "traverse(";
    switch (step.kind) {
    case TKind::Compared:
        // A range walk's comparisons with its bounds; a search's are told with the others'.
        switch (line) {
        case Line::RangeSkipLeft:
            frame(other + (step.way() == Way::Found ? " = " : " > ") + node + ": " + node + "'s left subtree ("
                    + Items(step.from) + ") lies below " + other + "; skip it",
                { step.node });
            return true;
        case Line::RangeSkipRight:
            frame(other + (step.way() == Way::Found ? " = " : " < ") + node + ": " + node + "'s right subtree ("
                    + Items(step.from) + ") lies above " + other + "; skip it",
                { step.node });
            return true;
        case Line::RangeOutside:
            frame(node + (step.way() == Way::Right ? " < " : " > ") + other + ": " + node + " lies outside "
                    + Name(operation_.item) + " to " + Name(operation_.last) + "; leave it out",
                { step.node });
            return true;
        default:
            return false;
        }
    case TKind::Walked: {
        const bool first_of_neighbour = (line == Line::SuccDown || line == Line::PredDown) && step.node == operation_.item;
        std::string sentence = node + " has a " + SideName(left) + " child, " + other + ": go ";
        if (first_of_neighbour)
            sentence += std::string("there, then ") + SideName(!left) + " as far as the links go";
        else
            sentence += SideName(left);
        path_.push_back(step.node);
        frame(sentence, { step.node, step.other });
        return true;
    }
    case TKind::RankAdded: {
        const int passed = step.to - step.from;
        const int below = passed - 1;
        std::string sentence = node;
        if (below == 0)
            sentence += ", with nothing on its left,";
        else
            sentence += " and the " + Items(below) + " in its left subtree";
        sentence += line == Line::RankFound ? std::string(" make") + (below == 0 ? "s" : "") + " the rank"
                                            : std::string(" come") + (below == 0 ? "s" : "") + " before "
                + Name(operation_.item);
        sentence += ": r = " + std::to_string(step.from) + " + " + std::to_string(passed) + " = " + std::to_string(step.to);
        frame(sentence, { step.node });
        return true;
    }
    case TKind::SizeCompared: {
        const int k = step.from;
        const int size = step.to;
        std::string sentence = "k = " + std::to_string(k) + ", and " + node + "'s left subtree holds " + Items(size) + ": ";
        switch (step.way()) {
        case Way::Left:
            sentence += std::to_string(k) + " \xE2\x89\xA4 " + std::to_string(size) + ", so the item is in it: go left";
            path_.push_back(step.node);
            break;
        case Way::Found:
            sentence += std::to_string(k) + " = " + std::to_string(size) + " + 1, so it is " + node;
            break;
        case Way::Right:
            sentence += std::to_string(k) + " > " + std::to_string(size) + " + 1, so skip "
                + (size == 0 ? node : (size == 1 ? "it and " : "them and ") + node) + ": k = " + std::to_string(k) + " \xE2\x88\x92 "
                + std::to_string(size + 1) + " = " + std::to_string(k - size - 1) + ", go right";
            path_.push_back(step.node);
            break;
        }
        frame(sentence, { step.node });
        return true;
    }
    case TKind::Called: {
        const std::string from = caller();
        std::string sentence = call + node + ")";
        if (from.empty())
            sentence += ": start at the root";
        else
            sentence += std::string(", ") + from + "'s "
                + (line == Line::PreLeft || line == Line::InLeft || line == Line::PostLeft || line == Line::RangeLeft
                        ? "left"
                        : "right")
                + " child";
        waiting_.push_back(step.node);
        frame(sentence, { step.node });
        return true;
    }
    case TKind::Visited: {
        output_.push_back(step.node);
        path_.push_back(step.node);
        std::string sentence;
        if (line == Line::LevelVisit) {
            if (!waiting_.empty())
                waiting_.erase(waiting_.begin());
            sentence = "Take " + node + " out of the queue and write it out";
        } else {
            sentence = "Write " + node + " out";
        }
        frame(sentence + ": the " + Ordinal(step.from) + " item of the output", { step.node });
        return true;
    }
    case TKind::Returned: {
        if (!waiting_.empty())
            waiting_.pop_back();
        const std::string to = caller();
        frame(to.empty() ? call + node + ") is done: that was the whole " + (operation_.action == TAction::Range ? "walk" : "tree")
                         : call + node + ") is done: back to " + to,
            { step.node });
        return true;
    }
    case TKind::Queued: {
        waiting_.push_back(step.node);
        if (line == Line::LevelStart)
            frame("The queue starts with the root, " + node, { step.node });
        else
            frame(node + ", " + (output_.empty() ? std::string("?") : Name(output_.back())) + "'s " + SideName(line == Line::LevelLeft)
                    + " child, joins the end of the queue",
                { step.node });
        return true;
    }
    case TKind::Answered:
        Answer(step);
        return true;
    default:
        return false;
    }
}

// The answer in words, and as data.
void TExplainer::Answer(const TTreeStep& step)
{
    const char* const kind = steps::kind_name(step.kind);
    const Line line = step.line;
    const std::string node = Name(step.node);
    const std::string item = Name(operation_.item);
    TAnswer& answer = lesson_.answer;
    const bool found = step.answered();
    if (found) {
        answer.kind = TAnswer::TKind::Item;
        answer.item = step.node;
    }
    const std::vector<char> focus = found ? std::vector<char> { step.node } : std::vector<char> {};
    const auto frame = [&](std::string sentence) { Frame(kind, line, std::move(sentence), focus); };
    const auto absent = [&](const std::string& so) {
        frame("No node here: " + item + " is not in the tree" + so + "; " + Beside(step));
    };
    switch (operation_.action) {
    case TAction::Find:
        if (found)
            frame("Found: " + item + " is in the tree");
        else
            absent("");
        return;
    case TAction::Minimum:
    case TAction::Maximum: {
        const bool least = operation_.action == TAction::Minimum;
        if (found)
            frame(node + " has no " + SideName(least) + " child: the " + (least ? "minimum" : "maximum") + " is " + node);
        else
            frame(std::string("The tree is empty: there is no ") + (least ? "minimum" : "maximum"));
        return;
    }
    case TAction::Successor:
    case TAction::Predecessor: {
        const bool next = operation_.action == TAction::Successor;
        const std::string what = next ? "successor" : "predecessor";
        if (line == Line::SuccAbsent || line == Line::PredAbsent) {
            absent(", so it has no " + what);
        } else if (line == Line::SuccDown || line == Line::PredDown) {
            frame(node + " has no " + SideName(next) + " child: the " + what + " of " + item + " is " + node
                + (next ? ", the leftmost node of " : ", the rightmost node of ") + item + "'s " + SideName(!next)
                + " subtree");
        } else if (found) {
            frame(item + " has no " + SideName(!next) + " child: its " + what + " is " + node
                + ", the last node where the search went " + SideName(next));
        } else {
            frame(item + " has no " + SideName(!next) + " child and the search never went " + SideName(next) + ": "
                + item + " is the " + (next ? "largest" : "smallest") + " item and has no " + what);
        }
        return;
    }
    case TAction::Rank:
        if (found) {
            answer.kind = TAnswer::TKind::Number;
            answer.number = step.from;
            frame("The rank of " + item + " is " + std::to_string(step.from) + ": it is the "
                + (step.from == 1 ? std::string() : Ordinal(step.from) + " ") + "smallest item");
        } else {
            absent(", so it has no rank");
        }
        return;
    case TAction::Select:
        if (found)
            frame("The " + Ordinal(step.from) + " smallest item is " + node);
        else if (step.to == 0)
            frame("k = " + Whole(step.from) + " is out of range: the tree is empty");
        else
            frame("k = " + Whole(step.from) + " is out of range: the tree holds " + Items(step.to)
                + ", so k goes from 1 to " + std::to_string(step.to));
        return;
    case TAction::Floor:
    case TAction::Ceiling: {
        const bool floor = operation_.action == TAction::Floor;
        const std::string what = floor ? "floor" : "ceiling";
        if (line == Line::FloorFound || line == Line::CeilFound)
            frame("Found: " + item + " is in the tree, so it is its own " + what);
        else if (found)
            frame("No node here: the " + what + " of " + item + " is " + node + ", the last node where the search went "
                + (floor ? "right" : "left"));
        else if (step.ended_beside())
            frame("No node here and no " + what + " so far: every item is " + (floor ? "larger" : "smaller") + " than "
                + item + ", so it has no " + what + "; " + Beside(step));
        else
            frame("The tree is empty: there is no " + what);
        return;
    }
    case TAction::Range: {
        answer.kind = TAnswer::TKind::Sequence;
        answer.sequence = output_;
        const std::string ends = "from " + item + " to " + Name(operation_.last);
        if (line == Line::RangeReversed)
            frame(item + " > " + Name(operation_.last) + ": no item can lie " + ends + "; the tree is not looked at");
        else if (line == Line::RangeEmpty)
            frame("The tree is empty: no item lies " + ends);
        else
            frame((output_.empty() ? "No item lies " + ends : "The items " + ends + " are " + ItemsText(output_))
                + "; the walk touched " + std::to_string(step.to) + " of the tree's " + std::to_string(tree_.Size())
                + " nodes");
        return;
    }
    default: {
        // A traversal: its output is the answer.
        answer.kind = TAnswer::TKind::Sequence;
        answer.sequence = output_;
        const std::string name = operation_.action == TAction::PreOrder ? "pre-order"
            : operation_.action == TAction::InOrder                     ? "in-order"
            : operation_.action == TAction::PostOrder                   ? "post-order"
                                                                        : "level order";
        if (output_.empty())
            frame("The tree is empty: the " + name + " is empty");
        else
            frame("The " + name + " is " + ItemsText(output_));
        return;
    }
    }
}

} // namespace

std::string OutputLine(const TLesson& lesson, const TLessonFrame& frame)
{
    return std::string(lesson.output_name) + ": "
        + (frame.output.empty() ? std::string("none yet") : ItemsText(frame.output));
}

std::string WaitingLine(const TLesson& lesson, const TLessonFrame& frame)
{
    return std::string(lesson.waiting_name) + ": " + (frame.waiting.empty() ? std::string("none") : ItemsText(frame.waiting));
}

TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees)
{
    TLesson lesson;
    lesson.trees = trees;
    lesson.title = Title(operation, before.exists ? before.avl : false);
    TExplainer(operation, before, lesson).Run();
    return lesson;
}

TLesson LessonOf(const TDendrixCore& core, std::size_t index, bool trees)
{
    if (index >= core.HistorySize())
        return {};
    return Explain(core.Operation(index), core.StateAfter(index), trees);
}
