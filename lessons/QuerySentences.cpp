// The sentences of the queries' steps: the way down the tree, a walk's calls and outputs, and
// each query's answer.
#include "Explainer.h"

namespace explain {

// A query's way down the tree: a step to a child, a rank counted, k against a left subtree's size.
bool TExplainer::Descended(const TTreeStep& step)
{
    // Each case turns the step's numbers and names into one sentence and makes one frame of it.
    // Any other kind of step makes no frame and returns false.
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    switch (step.kind) {
    case TKind::Walked: {
        // True just for the step that leaves the item itself for its subtree. For the successor of
        // D with a right child I, this step says to go there and then left as far as the links go;
        // the steps below it name only their own direction.
        const bool first_of_neighbour = (line == Line::SuccDown || line == Line::PredDown) && step.node == operation_.item;
        std::string sentence = node + " has a " + SideName(left) + " child, " + other + ": go ";
        if (first_of_neighbour)
            sentence += std::string("there, then ") + SideName(!left) + " as far as the links go";
        else
            sentence += SideName(left);
        // The node left behind joins path_ before the frame is made, so the path already holds it
        // when Say runs. The child is not added until the search moves on from it.
        path_.push_back(step.node);
        frame(sentence, { step.node, step.other });
        return true;
    }
    case TKind::RankAdded: {
        // The count r grows by the node itself and its whole left subtree, so one less than the
        // growth is the subtree's size. From 2 to 5, passed is 3 and below is 2, written as r = 2
        // + 3 = 5.
        const int passed = step.to - step.from;
        const int below = passed - 1;
        std::string sentence = node;
        if (below == 0)
            sentence += ", with nothing on its left,";
        else
            sentence += " and the " + Items(below) + " in its left subtree";
        // At RankFound the node is the item itself, so it and its left subtree complete the rank;
        // on other lines they are smaller items that come before it. With below at 0 the subject
        // is a single node, so the verb takes an s.
        sentence += line == Line::RankFound ? std::string(" make") + (below == 0 ? "s" : "") + " the rank"
                                            : std::string(" come") + (below == 0 ? "s" : "") + " before "
                + Name(operation_.item);
        sentence += ": r = " + std::to_string(step.from) + " + " + std::to_string(passed) + " = " + std::to_string(step.to);
        frame(sentence, { step.node });
        return true;
    }
    case TKind::SizeCompared: {
        // The node is number size + 1 within its own subtree, which gives the three ways. With a
        // size of 3, k = 2 goes left, k = 4 is this node, and k = 6 goes right with k = 6 - 4 = 2,
        // since the 4 smaller items are skipped.
        const int k = step.from;
        const int size = step.to;
        std::string sentence = "k = " + std::to_string(k) + ", and " + node + "'s left subtree holds " + Items(size) + ": ";
        switch (step.way()) {
        case Way::Left:
            sentence += std::to_string(k) + " \xE2\x89\xA4 " + std::to_string(size) + ", so the item is in it: go left";
            path_.push_back(step.node);
            break;
        // The search stops at this node instead of passing it, so path_ is left as it is here,
        // unlike in the other two cases.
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
    default:
        return false;
    }
}

// A walk's steps: a traversal's or a range's calls, the nodes written out and queued, and a
// range's comparisons with its ends.
bool TExplainer::Walk(const TTreeStep& step)
{
    const auto [line, node, other, item, left] = Words(step);
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    // The call a traversal is in, and the node a level order has just taken out of the queue.
    const auto caller = [&]() -> std::string {
        // The last one waiting is the innermost open call. The answer depends on when this is
        // asked: before Wait it is the parent of a new call, after StopWaiting the call returned
        // to.
        const std::span<const char> waiting = Waiting();
        return waiting.empty() ? std::string() : Name(waiting.back());
    };
    // A traversal's procedure, and a range's walk, as their listings call them.
    const std::string call = operation_.action == TAction::Range ? "walk(" : "traverse(";
    switch (step.kind) {
    case TKind::Compared:
        // A range walk's comparisons with its bounds; a search's are told with the others'.
        switch (line) {
        // step.from is the number of items in the subtree passed over. A bound equal to the node
        // skips it too: the node itself may be in the range, but everything on its left is smaller
        // than the bound.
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
        // The way is the side of the node on which the bound lies, so Right means that the node is
        // below the lower end; otherwise it is above the upper end.
        case Line::RangeOutside:
            frame(node + (step.way() == Way::Right ? " < " : " > ") + other + ": " + node + " lies outside "
                    + Name(operation_.item) + " to " + Name(operation_.last) + "; leave it out",
                { step.node });
            return true;
        default:
            return false;
        }
    case TKind::Called: {
        // The caller must be read before Wait adds this node to the open calls, or the node would
        // be named as its own parent. No open call means that this is the root's.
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
        Wait(step.node);
        frame(sentence, { step.node });
        return true;
    }
    case TKind::Visited: {
        // The item joins the output before the sentence is made, so the frame that tells of it can
        // show it. Queued also relies on this order, as it takes the last item written out for the
        // parent.
        output_.push_back(step.node);
        path_.push_back(step.node);
        std::string sentence;
        if (line == Line::LevelVisit) {
            // A level order's node leaves the front of the queue as it is written out. In a
            // recursive order the node's call stays open here and ends only at its Returned step.
            StopWaiting(true);
            sentence = "Take " + node + " out of the queue and write it out";
        } else {
            sentence = "Write " + node + " out";
        }
        frame(sentence + ": the " + Ordinal(step.from) + " item of the output", { step.node });
        return true;
    }
    case TKind::Returned: {
        StopWaiting(false);
        const std::string to = caller();
        frame(to.empty() ? call + node + ") is done: that was the whole " + (operation_.action == TAction::Range ? "walk" : "tree")
                         : call + node + ") is done: back to " + to,
            { step.node });
        return true;
    }
    case TKind::Queued: {
        Wait(step.node);
        if (line == Line::LevelStart)
            frame("The queue starts with the root, " + node, { step.node });
        else
            frame(node + ", " + (output_.empty() ? std::string("?") : Name(output_.back())) + "'s " + SideName(line == Line::LevelLeft)
                    + " child, joins the end of the queue",
                { step.node });
        return true;
    }
    default:
        return false;
    }
}

// What a search found: the item, an extreme, a neighbour.
void TExplainer::AnswerSearch(const TTreeStep& step)
{
    // Only the words are made here; lesson_.answer is left untouched. The action picks the
    // wording, and the step's line and whether it answered pick the outcome.
    const Line line = step.line;
    const std::string node = Name(step.node);
    const std::string item = Name(operation_.item);
    const bool found = step.answered();
    const auto frame = [&](std::string sentence) { Say(step, std::move(sentence), Focus(step)); };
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
        // The least item is the one with no left child and the greatest the one with no right
        // child, so this flag picks both the side and the word.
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
        // The order of these tests matters. An absent item would otherwise reach the last branch
        // and be called the largest or smallest, and a neighbour found below the item would be
        // told as one the search had passed.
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
    default:
        return;
    }
}

// What the subtree sizes told: a rank, the k-th smallest item.
void TExplainer::AnswerCount(const TTreeStep& step)
{
    const std::string node = Name(step.node);
    const std::string item = Name(operation_.item);
    const bool found = step.answered();
    const auto frame = [&](std::string sentence) { Say(step, std::move(sentence), Focus(step)); };
    const auto absent = [&](const std::string& so) {
        frame("No node here: " + item + " is not in the tree" + so + "; " + Beside(step));
    };
    // A rank is a number and not an item, so the answer's kind is set here along with its value. A
    // select's outcome is only put into words.
    TAnswer& answer = lesson_.answer;
    switch (operation_.action) {
    case TAction::Rank:
        if (found) {
            answer.kind = TAnswer::TKind::Number;
            answer.number = step.from;
            // The first place drops its ordinal, so rank 1 reads as the smallest item and rank 3
            // as the third smallest.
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
    default:
        return;
    }
}

// A floor or a ceiling: the item itself, the best the search passed, or none.
void TExplainer::AnswerNearest(const TTreeStep& step)
{
    const std::string node = Name(step.node);
    const std::string item = Name(operation_.item);
    const auto frame = [&](std::string sentence) { Say(step, std::move(sentence), Focus(step)); };
    const bool floor = operation_.action == TAction::Floor;
    const std::string what = floor ? "floor" : "ceiling";
    // An exact match is tested by its line before answered(), because the next branch says that
    // there is no node here.
    if (step.line == Line::FloorFound || step.line == Line::CeilFound)
        frame("Found: " + item + " is in the tree, so it is its own " + what);
    else if (step.answered())
        frame("No node here: the " + what + " of " + item + " is " + node + ", the last node where the search went "
            + (floor ? "right" : "left"));
    else if (step.ended_beside())
        frame("No node here and no " + what + " so far: every item is " + (floor ? "larger" : "smaller") + " than " + item
            + ", so it has no " + what + "; " + Beside(step));
    else
        frame("The tree is empty: there is no " + what);
}

// What a walk wrote out: a range's items, or a traversal's.
void TExplainer::AnswerWritten(const TTreeStep& step)
{
    const Line line = step.line;
    const std::string item = Name(operation_.item);
    const auto frame = [&](std::string sentence) { Say(step, std::move(sentence), Focus(step)); };
    TAnswer& answer = lesson_.answer;
    switch (operation_.action) {
    case TAction::Range: {
        // Set before the outcomes are told apart, so a reversed or empty range still answers with
        // a sequence. It is then an empty one, which the JSON writes as [] and not as null.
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
    // Level order is the last name in the chain below, so an action that reaches this case and is
    // none of the three recursive orders is told as one.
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

} // namespace explain
