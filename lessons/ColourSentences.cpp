// The sentences of a red-black tree's own steps: a colour changed, the fix-up's case chosen and
// why, the colour of the node a removal freed, and the rules a check found broken.
#include "Explainer.h"

namespace explain {

namespace {

using steps::FixCase;

const char* ColourName(bool red)
{
    return red ? "red" : "black";
}

} // namespace

// The names a case's sentence uses: x (an empty link has none of its own), its parent, and the
// grandparent or sibling and the uncle or nephew.
struct TExplainer::TCaseWords {
    // Either a node's name or a whole phrase about an empty link, so sentences must read well with
    // both.
    std::string x;
    std::string parent;
    std::string third;
    std::string fourth;
    // The items of the real nodes among the four; an empty link adds nothing.
    std::vector<char> focus;
};

TExplainer::TCaseWords TExplainer::CaseWords(const TTreeStep& step) const
{
    TCaseWords words;
    // Set before x, whose phrase for an empty link names the parent. Some of these names may stand
    // for no node; the sentences use only those their case has.
    words.parent = Name(step.other);
    words.third = Name(step.third);
    words.fourth = Name(step.fourth);
    // Unmirrored means x is on its parent's left, so mirror has to be negated for SideName, which
    // takes true as left.
    words.x = step.no_node() ? "the empty link on " + words.parent + "'s " + SideName(!step.mirror()) + " side"
                             : Name(step.node);
    if (!step.no_node())
        words.focus.push_back(step.node);
    if (!step.no_other())
        words.focus.push_back(step.other);
    // The step has flags for a missing node, parent and fourth but none is consulted for the
    // third, so the case decides: these three have no grandparent or sibling to show.
    const FixCase which = step.fix_case();
    if (which != FixCase::ParentBlack && which != FixCase::DoubleBlackEnds && which != FixCase::NoSibling)
        words.focus.push_back(step.third);
    if (!step.no_fourth())
        words.focus.push_back(step.fourth);
    return words;
}

void TExplainer::Coloured(const TTreeStep& step)
{
    const auto frame = [&](std::string sentence, std::vector<char> focus) { Say(step, std::move(sentence), std::move(focus)); };
    const std::string node = Name(step.node);
    switch (step.kind) {
    case TKind::Recoloured: {
        // Colours travel in the step's number fields: zero is black, anything else red.
        const std::string turns = node + " turns " + ColourName(step.to != 0);
        if (step.line == Line::RbInsertRoot)
            frame(turns + ": the root is always black", { step.node });
        else if (step.line == Line::RbRemoveEnd)
            frame(turns + ", and the black that left is back on every way down through it", { step.node });
        else
            frame(turns, { step.node });
        break;
    }
    case TKind::FixCase:
        FixUp(step);
        break;
    case TKind::FreedColour: {
        // The order of the tests matters: a red node freed ends the matter whatever took its
        // place, and only a black one leaves ways down that are short of a black node.
        if (step.from != 0) {
            frame("The freed node was red: every way down keeps its black nodes, and the removal is done", {});
            break;
        }
        // With neither a node in the freed one's place nor a parent above it, nothing is left to
        // carry the extra black.
        if (step.no_node() && step.no_other()) {
            frame("The freed node was black, and the tree is empty now: nothing more to mend", {});
            break;
        }
        const std::string parent = Name(step.other);
        const std::string x = step.no_node() ? "the empty link on " + parent + "'s " + SideName(step.left()) + " side"
                                             : node;
        const TTreeCopy::TNode* at = step.no_node() ? nullptr : tree_.Find(step.node);
        std::string sentence = "The freed node was black: the ways down through " + x
            + " have one black node too few, so " + (step.no_node() ? std::string("that link") : x)
            + " carries an extra black";
        // A red node can absorb the extra black by changing colour, with no rotation; FixUp tells
        // that step as DoubleBlackEnds.
        if (at != nullptr && at->red)
            sentence += "; being red, it will simply turn black";
        std::vector<char> focus;
        if (!step.no_node())
            focus.push_back(step.node);
        if (!step.no_other())
            focus.push_back(step.other);
        frame(sentence, focus);
        break;
    }
    case TKind::Violation:
        // The property's value is the index, so the table of names must keep the enumeration's
        // order.
        detail_ = steps::kPropertyNames[static_cast<std::size_t>(step.property())];
        switch (step.property()) {
        case steps::Property::RootBlack:
            frame("The root " + node + " is red: the root must be black", { step.node });
            break;
        case steps::Property::RedChildren:
            frame(node + " is red, and so is its child " + Name(step.other) + ": a red node's children must be black",
                { step.node, step.other });
            break;
        case steps::Property::BlackHeights:
            // step.from counts the left side and step.to the right: 2 and 1 mean the left ways
            // down have one black node more.
            frame(node + "'s left side has " + std::to_string(step.from) + " black nodes down to an empty link, its right side "
                    + std::to_string(step.to) + ": both sides must have as many",
                { step.node });
            break;
        }
        break;
    default:
        break;
    }
}

// The check's answer: how many rules the colouring breaks.
void TExplainer::AnswerCheck(const TTreeStep& step)
{
    // step.from is the number of broken rules and becomes the answer; step.to, the black height,
    // is told only when that number is 0.
    lesson_.answer.kind = TAnswer::TKind::Number;
    lesson_.answer.number = step.from;
    if (step.from == 0)
        Say(step, "No rule is broken: this is a red-black tree, of black height " + std::to_string(step.to), {});
    else
        Say(step, std::to_string(step.from) + (step.from == 1 ? " rule is" : " rules are")
                + " broken: this is not a red-black tree", {});
}

// Each case says what it found and what it does about it, as its line of the listing does.
void TExplainer::FixUp(const TTreeStep& step)
{
    // The names and the focus are worked out once for the step, so the cases below differ only in
    // their sentence.
    const TCaseWords w = CaseWords(step);
    detail_ = steps::kFixCaseNames[static_cast<std::size_t>(step.fix_case())];
    const bool mirror = step.mirror();
    const auto frame = [&](std::string sentence) { Say(step, std::move(sentence), w.focus); };
    // Only the insertion's cases 2 and 3 use this phrase. In a removal the fourth node is a
    // nephew, and the phrase is left alone.
    const std::string uncle = step.no_fourth() ? "it has no uncle (an empty link counts as black)"
                                               : "its uncle " + w.fourth + " is black";
    switch (step.fix_case()) {
    case FixCase::UncleRed:
        frame("Case 1: " + w.x + "'s parent " + w.parent + " is red, and so is its uncle " + w.fourth + ": "
            + w.parent + " and " + w.fourth + " turn black, " + w.third + " red, and the fix-up goes on from "
            + w.third);
        break;
    // Unmirrored, with B under F and D as B's right child, B rotates left and D comes up between
    // them. Case 3 then speaks of B as x and D as the parent, and rotates F right.
    case FixCase::InnerGrandchild:
        frame("Case 2: " + w.x + "'s parent " + w.parent + " is red, " + uncle + ", and " + w.x
            + " is an inner grandchild of " + w.third + ": rotate " + SideName(!mirror) + " at " + w.parent
            + ", so that " + w.parent + " becomes the outer grandchild (case 3 follows)");
        break;
    case FixCase::OuterGrandchild:
        frame("Case 3: " + w.x + "'s parent " + w.parent + " is red, " + uncle + ", and " + w.x
            + " is an outer grandchild of " + w.third + ": " + w.parent + " turns black, " + w.third
            + " red, and " + w.third + " rotates " + SideName(mirror));
        break;
    // Three ways for an insertion's fix-up to stop: x has no parent, the parent is black, or the
    // parent is a red root, which has no grandparent to rotate and only needs to turn black.
    case FixCase::ParentBlack:
        if (step.no_other())
            frame(w.x + " is the root: no red node has a red parent");
        else if (step.from == 0)
            frame(w.x + "'s parent " + w.parent + " is black: no red node has a red child, and the fix-up is done");
        else
            frame(w.x + "'s parent " + w.parent + " is red, but it is the root, which turns black next");
        break;
    // The new sibling is a child of the red one, and so black. This case only prepares for the
    // ones below.
    case FixCase::SiblingRed:
        frame("Case 1: " + w.x + " carries an extra black, and its sibling " + w.third + " is red: " + w.third
            + " turns black, " + w.parent + " red, and " + w.parent + " rotates " + SideName(!mirror)
            + ", so that the new sibling of " + w.x + " is black");
        break;
    // Turning the sibling red takes a black node from its side too. Both sides are then equally
    // short, which moves the shortage up to the parent.
    case FixCase::BlackNephews:
        frame("Case 2: " + w.third + ", the sibling of " + w.x + ", is black, and so are both its children: "
            + w.third + " turns red, and the extra black goes up to " + w.parent);
        break;
    // The fourth node is the nephew nearer to x. The rotation brings it up as the new black
    // sibling, with the old one as its red far child, just what case 4 needs.
    case FixCase::NearRed:
        frame("Case 3: " + w.third + ", the sibling of " + w.x + ", is black, its near child " + w.fourth
            + " red and its far child black: " + w.fourth + " turns black, " + w.third + " red, and " + w.third
            + " rotates " + SideName(mirror) + " (case 4 follows)");
        break;
    // Now the fourth node is the far nephew. The sibling comes up with the parent's old colour, so
    // nothing changes for the nodes above, and the parent, now black, adds the missing black on
    // x's side.
    case FixCase::FarRed:
        frame("Case 4: " + w.third + ", the sibling of " + w.x + ", is black and its far child " + w.fourth
            + " red: "
            + w.third + " takes " + w.parent + "'s colour, " + w.parent + " and " + w.fourth + " turn black, and "
            + w.parent + " rotates " + SideName(!mirror) + ": the extra black is gone");
        break;
    case FixCase::DoubleBlackEnds:
        if (step.no_other())
            frame(w.x + " is the root: the extra black simply leaves the tree");
        else
            frame(w.x + " is red: it takes the extra black by turning black");
        break;
    case FixCase::NoSibling:
        frame(w.x + " has no sibling, which only a colouring broken by hand can give: the extra black goes up to "
            + w.parent);
        break;
    }
}

} // namespace explain
