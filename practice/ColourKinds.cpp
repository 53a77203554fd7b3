/*
 * Poses and grades five kinds of question about red-black trees: the case a fix-up applies, a
 * node's colour or black height after a change, whether a colouring holds, and an insertion made
 * by hand. The questions come from a recorded operation, in which step i leads from lesson frame i
 * to frame i + 1. An Ask function reads those steps and frames, turns down a question that does
 * not suit, and otherwise sets the answer and fills question.key with the values passed through on
 * the way. The matching Grade function reads that key to tell which mistake a wrong response made,
 * so it needs a question its Ask accepted.
 */
#include "ColourKinds.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "ChangeKinds.h"
#include "Grading.h"
#include "RBTree.h"
#include "Response.h"
#include "SearchKinds.h"

using namespace practice_grading;

namespace {

using steps::FixCase;
using TRules = RBTree<char>;

// What each case is for, in the words of the feedback that tells a case taken for another.
struct TCaseRow {
    FixCase fix_case;
    TChoice choice;
    // Not unique: "Case 1" stands both for an insertion's red uncle and for a removal's red
    // sibling, so rows are looked up by choice or by fix_case.
    const char* name;
    const char* when;
};
// The first four rows belong to an insertion's loop, the last five to a removal's. Each fix_case
// and each choice stands in one row, so a lookup by either finds the same row and its position
// does not matter.
constexpr TCaseRow kCases[] = {
    { FixCase::UncleRed, TChoice::UncleRed, "Case 1", "a red parent whose uncle is red too" },
    { FixCase::InnerGrandchild, TChoice::InnerGrandchild, "Case 2", "a black uncle and an inner grandchild" },
    { FixCase::OuterGrandchild, TChoice::OuterGrandchild, "Case 3", "a black uncle and an outer grandchild" },
    { FixCase::ParentBlack, TChoice::InsertionEnds, "The loop's end", "a black parent, or the root or its child" },
    { FixCase::SiblingRed, TChoice::SiblingRed, "Case 1", "a red sibling" },
    { FixCase::BlackNephews, TChoice::BlackNephews, "Case 2", "a black sibling whose two children are black" },
    { FixCase::NearRed, TChoice::NearRed, "Case 3", "a black sibling whose near child is red and far child black" },
    { FixCase::FarRed, TChoice::FarRed, "Case 4", "a black sibling whose far child is red" },
    { FixCase::DoubleBlackEnds, TChoice::RemovalEnds, "The loop's end", "a red node or the root carrying the extra black" },
};

// Null for a choice that is no fix-up case, such as TChoice::Red.
const TCaseRow* CaseOf(TChoice choice)
{
    const auto row = std::find_if(std::begin(kCases), std::end(kCases), [&](const TCaseRow& c) { return c.choice == choice; });
    return row == std::end(kCases) ? nullptr : row;
}

// Null for a case without a row; AskFixCase passes over steps with such a case.
const TCaseRow* CaseOf(FixCase which)
{
    const auto row = std::find_if(std::begin(kCases), std::end(kCases), [&](const TCaseRow& c) { return c.fix_case == which; });
    return row == std::end(kCases) ? nullptr : row;
}

// An insertion and a removal have an ending choice each, so among the options of one question just
// one choice makes this true.
bool Ends(TChoice choice)
{
    return choice == TChoice::InsertionEnds || choice == TChoice::RemovalEnds;
}

// AskValid does not use this test, because its action is CheckColouring and changes nothing.
bool IsChange(const TQuestion& question)
{
    return question.tree_kind == TTreeKind::RedBlack && (question.action == TAction::Insert || IsRemoval(question.action));
}

// Whatever is not an insertion is called a removal, which holds once IsChange has accepted the
// question.
std::string ChangeWord(const TQuestion& question)
{
    return question.action == TAction::Insert ? "insertion" : "removal";
}

// Every node's black height as RBTree::colouring counts it (as the pictures show it), by item;
// -1 for an item not in the tree.
using THeights = std::array<int, 256>;

// Works from the leaves up: both subtrees are counted first, because RBTree::colouring derives a
// node's result from those of its children. An empty link passes on a Colouring as it is
// constructed. The recursion goes as deep as the tree is high.
TRules::Colouring Count(const TTreeCopy::TNode* node, THeights& heights)
{
    TRules::Colouring left;
    TRules::Colouring right;
    if (node->left != nullptr)
        left = Count(node->left, heights);
    if (node->right != nullptr)
        right = Count(node->right, heights);
    const TRules::Colouring found = TRules::colouring(node, &left, &right);
    // The cast keeps the index within 0 to 255 where char is signed; the height lambda in
    // AskBlackHeight must index in the same way.
    heights[static_cast<unsigned char>(node->data)] = found.black_height;
    return found;
}

THeights HeightsOf(const TTreeCopy& tree)
{
    THeights heights;
    // No count of nodes is negative, so -1 cannot be taken for a height, and AskBlackHeight tests
    // >= 0 to see whether an item is in the tree. An empty tree leaves -1 throughout.
    heights.fill(-1);
    if (tree.Root() != nullptr)
        Count(tree.Root(), heights);
    return heights;
}

// The item a removal copies into the node of the item removed: its node is another afterwards,
// so that its colour and black height before are another node's.
char Moved(const TQuestion& question)
{
    // Without a copying step, as in an insertion, this gives '\0', an item that Chosen then looks
    // for and does not find.
    const int copied = FirstStep(question.steps, TKind::ItemCopied);
    return copied < 0 ? '\0' : question.steps[static_cast<std::size_t>(copied)].other;
}

// The node asked about among those the operation changes: the one the ask names, or the
// pick-th, round; none when it names another.
char Chosen(std::string changed, const TQuestion& question, const TQuestionAsk& ask)
{
    // One erase is enough, since both callers enter an item in the list once. The list is a copy,
    // so the caller's own stays whole.
    if (const std::size_t moved = changed.find(Moved(question)); moved != std::string::npos)
        changed.erase(moved, 1);
    // '\0' tells the caller to refuse the question: either nothing suitable changed, or the node
    // the ask names is not among those that did.
    if (changed.empty() || (ask.about != '\0' && changed.find(ask.about) == std::string::npos))
        return '\0';
    // The remainder keeps the index in range: with three nodes left, a pick of 7 takes the one at
    // index 1. The list is not empty here, so there is no division by zero.
    return ask.about != '\0' ? ask.about : changed[static_cast<std::size_t>(ask.pick) % changed.size()];
}

// BlackHeights leaves the switch for the return below it, which also gives the function a value on
// every path.
TChoice RuleOf(steps::Property property)
{
    switch (property) {
    case steps::Property::RootBlack:
        return TChoice::RedRoot;
    case steps::Property::RedChildren:
        return TChoice::RedChild;
    case steps::Property::BlackHeights:
        break;
    }
    return TChoice::UnequalHeights;
}

} // namespace

std::string FixUpAt(const TTreeStep& step)
{
    // An empty link has no item to name it by, so it is told by the node in step.other and the
    // side it is on, the right one when the step is mirrored.
    return step.no_node() ? "the empty link on " + Name(step.other) + "'s " + (step.mirror() ? "right" : "left") + " side"
                          : Name(step.node);
}

// ---- The fix-up's case ----

std::optional<TQuestion> DrawFixCase(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::FixCase);
}

bool AskFixCase(TQuestion& question, const TQuestionAsk& ask)
{
    // Both the options and the wording below know just an insertion and a removal, so other
    // actions must be turned away first.
    if (!IsChange(question))
        return false;
    std::vector<int> cases;
    // Collects indexes and not the steps themselves, because an index also says which frame to
    // show. A step whose case has no row is left out, so the lookup for the answer further down
    // cannot give null.
    for (std::size_t i = 0; i < question.steps.size(); ++i)
        if (question.steps[i].kind == TKind::FixCase && CaseOf(question.steps[i].fix_case()) != nullptr)
            cases.push_back(static_cast<int>(i));
    if (cases.empty())
        return false;
    // With cases at steps 2, 5 and 7, a pick of 4 gives 4 % 3 = 1 and so step 5. The lesson then
    // stops at frame 5, and "After step 5" in the prompt is right as well, since steps 0 to 4 are
    // five steps already made.
    const int step = cases[static_cast<std::size_t>(ask.pick) % cases.size()];
    const TTreeStep& chosen = question.steps[static_cast<std::size_t>(step)];
    question.key.step = step;
    // The lesson stops with the tree the case is chosen on: the frame before its step.
    question.at = step;
    question.answer.choice = CaseOf(chosen.fix_case())->choice;
    const bool insertion = question.action == TAction::Insert;
    // The case names repeat between the two operations, so the options are kept to the operation
    // at hand; mixing them would offer two different cases called "Case 1".
    question.options = insertion
        ? std::vector<TChoice> { TChoice::UncleRed, TChoice::InnerGrandchild, TChoice::OuterGrandchild, TChoice::InsertionEnds }
        : std::vector<TChoice> { TChoice::SiblingRed, TChoice::BlackNephews, TChoice::NearRed, TChoice::FarRed,
              TChoice::RemovalEnds };
    question.prompt = Change(question) + ". After step " + std::to_string(step) + ", its fix-up looks at " + FixUpAt(chosen)
        + (insertion ? "" : ", which carries an extra black") + ": which case applies now, or does the loop end?";
    return true;
}

TFeedback GradeFixCase(const TQuestion& question, const TResponse& response)
{
    const TChoice right = question.answer.choice;
    if (response.choice == right)
        return Right(question);
    const TCaseRow* given = CaseOf(response.choice);
    TWords words;
    words("{x}", FixUpAt(question.steps[static_cast<std::size_t>(question.key.step)]));
    words("{given}", given->name)("{when}", given->when);
    // The response is known to be wrong here. If it ends the loop, the right answer must be a case
    // that goes on, so the right answer needs testing only when the response names a case.
    const TFixCaseMistake mistake = Ends(response.choice) ? TFixCaseMistake::GoesOn
        : Ends(right)                                      ? TFixCaseMistake::LoopEnds
                                                           : TFixCaseMistake::OtherCase;
    return Departs(question, kFixCaseSaid[mistake], words, question.key.step);
}

// ---- A node's colour ----

std::optional<TQuestion> DrawColour(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::Colour);
}

bool AskColour(TQuestion& question, const TQuestionAsk& ask)
{
    if (!IsChange(question))
        return false;
    // The tree after the last step, which gives the right answer and leaves out nodes that are
    // gone by then.
    const TTreeCopy& after = question.lesson.frames.back().tree;
    // The nodes whose colour a step sets: recoloured, or made (red).
    const auto sets = [](const TTreeStep& step) { return step.kind == TKind::Recoloured || step.kind == TKind::Linked; };
    std::string changed;
    // Enters each node once, in the order the steps first colour it. A node that was coloured but
    // is not in the final tree has no colour afterwards to ask about.
    for (const TTreeStep& step : question.steps)
        if (sets(step) && changed.find(step.node) == std::string::npos && after.Find(step.node) != nullptr)
            changed += step.node;
    question.about = Chosen(changed, question, ask);
    if (question.about == '\0')
        return false;
    const auto* before = question.lesson.frames.front().tree.Find(question.about);
    // 1 is red and 0 black, as in GradeColour. A node just inserted gets -1, which equals neither,
    // so a wrong answer about it is never put down to its colour before.
    question.key.before = before == nullptr ? -1 : before->red ? 1 : 0;
    for (std::size_t i = 0; i < question.steps.size(); ++i) {
        const TTreeStep& step = question.steps[i];
        if (!sets(step) || step.node != question.about)
            continue;
        // key.step must start below zero. It follows the latest step that colours the node, and a
        // colour goes into between only when a later step replaces it, so the final one stays out.
        // A node linked red and then turned black leaves between = {1}, and key.step at the
        // recolouring.
        if (question.key.step >= 0) {
            const TTreeStep& earlier = question.steps[static_cast<std::size_t>(question.key.step)];
            // A Linked step tells its colour through red(), a Recoloured one through to; both are
            // stored as 1 or 0 so that GradeColour can search them alike.
            question.key.between.push_back(earlier.kind == TKind::Linked ? (earlier.red() ? 1 : 0) : earlier.to);
        }
        question.key.step = static_cast<int>(i);
    }
    question.answer.choice = after.Find(question.about)->red ? TChoice::Red : TChoice::Black;
    question.options = { TChoice::Red, TChoice::Black };
    question.prompt = Change(question) + ". What colour is " + Name(question.about) + " afterwards?";
    return true;
}

TFeedback GradeColour(const TQuestion& question, const TResponse& response)
{
    if (response.choice == question.answer.choice)
        return Right(question);
    const int given = response.choice == TChoice::Red ? 1 : 0;
    TWords words;
    words("{x}", Name(question.about))("{change}", ChangeWord(question))("{given}", ChoiceWords(response.choice))(
        "{right}", ChoiceWords(question.answer.choice));
    const bool between = std::find(question.key.between.begin(), question.key.between.end(), given) != question.key.between.end();
    // The colour before is tested first, so it wins when the node also had that colour on the way.
    // Unchanged is left for a colour the node had at neither time: a node inserted red and never
    // recoloured, answered as black, has before = -1 and an empty between.
    const TColourMistake mistake = given == question.key.before ? TColourMistake::Before
        : between                                                ? TColourMistake::Between
                                                                 : TColourMistake::Unchanged;
    return Departs(question, kColourSaid[mistake], words, question.key.step);
}

// ---- A node's black height ----

std::optional<TQuestion> DrawBlackHeight(TDraw& draw)
{
    return DrawChange(draw, TQuestionKind::BlackHeight);
}

bool AskBlackHeight(TQuestion& question, const TQuestionAsk& ask)
{
    if (!IsChange(question))
        return false;
    // One table for each frame, so that the height before a step and the one after it can be
    // compared by frame number.
    std::vector<THeights> heights;
    for (const TLessonFrame& frame : question.lesson.frames)
        heights.push_back(HeightsOf(frame.tree));
    const auto height = [&](std::size_t frame, char item) { return heights[frame][static_cast<unsigned char>(item)]; };
    const std::size_t last = heights.size() - 1;
    // The nodes there before and after whose black height differs, in the order first changed.
    std::string changed;
    // A node counts only if it is in both the first and the last tree and its height differs
    // between them. One whose height changes and then comes back is left out, so the height before
    // is always a wrong answer. The search in changed keeps an item from entering twice.
    for (std::size_t frame = 1; frame <= last; ++frame)
        for (const char item : question.text)
            if (height(frame, item) != height(frame - 1, item) && height(0, item) >= 0 && height(last, item) >= 0
                && height(0, item) != height(last, item) && changed.find(item) == std::string::npos)
                changed += item;
    question.about = Chosen(changed, question, ask);
    if (question.about == '\0')
        return false;
    question.key.before = height(0, question.about);
    question.answer.number = height(last, question.about);
    // The step that gives it its last black height, and those it had on the way.
    for (std::size_t frame = 1; frame <= last; ++frame)
        if (height(frame, question.about) != height(frame - 1, question.about)) {
            // The first change adds nothing, because the height it replaces is already key.before.
            // For heights 2, 3, 3, 1 over four frames, before is 2, between becomes {3}, the
            // answer is 1 and key.step ends at 2.
            if (question.key.step >= 0)
                question.key.between.push_back(height(frame - 1, question.about));
            // Frame f is the result of step f - 1.
            question.key.step = static_cast<int>(frame) - 1;
        }
    question.prompt = Change(question) + ". What is " + Name(question.about)
        + "'s black height afterwards: how many black nodes are on a way down from it to an empty link, the empty "
          "link counted and "
        + Name(question.about) + " not?";
    return true;
}

TFeedback GradeBlackHeight(const TQuestion& question, const TResponse& response)
{
    const int given = response.number;
    const int right = question.answer.number;
    if (given == right)
        return Right(question);
    TWords words;
    words("{x}", Name(question.about))("{change}", ChangeWord(question));
    const bool between = std::find(question.key.between.begin(), question.key.between.end(), given) != question.key.between.end();
    // Find gives a node here, since AskBlackHeight picks only items that are in the last tree.
    const bool black = !question.lesson.frames.back().tree.Find(question.about)->red;
    // Heights the node really had come before the slips in counting. With a right answer of 2 at a
    // black node, 3 means it counted itself and 1 that the empty link was left out; but if the
    // height before was 3, then 3 is told as that. At a red node counting itself adds nothing, so
    // 3 is just a wrong value there.
    const TBlackHeightMistake mistake = given == question.key.before ? TBlackHeightMistake::Before
        : between                                                    ? TBlackHeightMistake::Between
        : black && given == right + 1                                ? TBlackHeightMistake::CountedItself
        : given == right - 1                                         ? TBlackHeightMistake::WithoutEmptyLink
                                                                     : TBlackHeightMistake::WrongValue;
    return Departs(question, kBlackHeightSaid[mistake], words, question.key.step);
}

// ---- Whether a colouring holds ----

std::optional<TQuestion> DrawValid(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::Valid);
    ask.action = TAction::CheckColouring;
    // None, one or two rotations: a tree that is still a red-black tree now and then.
    const std::uint32_t turns = draw.Below(3);
    // The number of rotations is drawn once, while their nodes and directions are drawn anew for
    // each attempt, since MakeQuestion may give no question for some of them. After eight attempts
    // the draw gives up.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Without this the rotations of failed attempts would pile up: with two a time, the third
        // attempt would make six.
        ask.turns.clear();
        for (std::uint32_t i = 0; i < turns; ++i)
            ask.turns.push_back({ draw.AnyOf(draw.Tree()), draw.Below(2) == 0 });
        if (std::optional<TQuestion> question = MakeQuestion(ask))
            return question;
    }
    return std::nullopt;
}

bool AskValid(TQuestion& question, const TQuestionAsk&)
{
    if (question.tree_kind != TTreeKind::RedBlack || question.action != TAction::CheckColouring)
        return false;
    // Keeps the violations in the order the check found them. The first becomes the main answer,
    // and its step is where feedback points when no closer one fits.
    for (std::size_t i = 0; i < question.steps.size(); ++i) {
        const TTreeStep& step = question.steps[i];
        if (step.kind == TKind::Violation)
            question.key.broken.push_back({ RuleOf(step.property()), step.node, static_cast<int>(i) });
    }
    // The step of the check's verdict, shown when a rule is said to be broken in a tree that
    // breaks none.
    question.key.step = FirstStep(question.steps, TKind::Answered);
    question.options = { TChoice::Holds, TChoice::RedRoot, TChoice::RedChild, TChoice::UnequalHeights };
    // Any rule broken is a right answer, at the node that breaks it.
    for (const TAnswerKey::TBroken& broken : question.key.broken) {
        // Starts from a copy so that fields other than the rule and the node stay as they are in
        // the question's answer.
        TResponse answer = question.answer;
        answer.choice = broken.rule;
        answer.item = broken.node;
        // Compares addresses, not contents, so just the element at the front becomes the answer
        // and the rest go to others. With no violation the loop does not run and the answer keeps
        // the choice it came with.
        if (&broken == &question.key.broken.front())
            question.answer = answer;
        else
            question.key.others.push_back(answer);
    }
    question.unmarked = true;
    question.prompt = "Rotations by hand may have broken this tree's colouring. Is it a red-black tree? If not, "
                      "choose a rule it breaks and the node that breaks it.";
    return true;
}

TFeedback GradeValid(const TQuestion& question, const TResponse& response)
{
    const std::vector<TAnswerKey::TBroken>& broken = question.key.broken;
    // The item counts only for a choice that names a node; for another choice, whatever item the
    // response carries is ignored.
    const auto same = [&](const TResponse& answer) {
        return answer.choice == response.choice && (!ChoiceNamesNode(answer.choice) || answer.item == response.item);
    };
    if (same(question.answer) || std::any_of(question.key.others.begin(), question.key.others.end(), same)) {
        TFeedback feedback = Right(question);
        // Told in the words of the response, because it may match one of the others and not
        // question.answer. The number of broken rules is added only when there is more than one.
        feedback.sentence = "Right: " + ResponseWords(response) + "."
            + (broken.size() > 1 ? " The check finds " + std::to_string(broken.size()) + " broken rules in all." : "");
        return feedback;
    }
    TWords words;
    words("{given}", Name(response.item));
    if (response.choice == TChoice::Holds)
        return Departs(question, kValidSaid[TValidMistake::Broken], words, broken.front().step);
    // Must come before the last return, which takes broken.front() and needs a violation to be
    // there.
    if (broken.empty())
        return Departs(question, kValidSaid[TValidMistake::Holds], words, question.key.step);
    // The node is looked up before the rule. If K has a red child and D unequal heights, the
    // response "unequal heights at K" is told that K breaks another rule, with K's step, and not
    // that the rule is broken at another node.
    const auto at = std::find_if(broken.begin(), broken.end(), [&](const TAnswerKey::TBroken& b) { return b.node == response.item; });
    if (at != broken.end())
        return Departs(question, kValidSaid[TValidMistake::OtherRule], words, at->step);
    const auto rule = std::find_if(broken.begin(), broken.end(), [&](const TAnswerKey::TBroken& b) { return b.rule == response.choice; });
    if (rule != broken.end())
        return Departs(question, kValidSaid[TValidMistake::OtherNode], words, rule->step);
    return Departs(question, kValidSaid[TValidMistake::NotBroken], words, broken.front().step);
}

// ---- A red-black insertion by hand ----

namespace {

using TMoveKind = TResponse::TMove::TKind;

// The moves of the insertion as the tree made them: the new node's place, each recolouring and
// each rotation, the end; each with the step that makes it, the frame shown while it is the next
// to make (the tree before its step; before the insertion, for the place), and the step that
// tells it: the case it belongs to, or itself where the loop has ended (the root turned black).
std::vector<TRealMove> RedBlackMoves(const std::vector<TTreeStep>& steps, int last_frame)
{
    std::vector<TRealMove> moves;
    // The step of the case now being worked through, or -1 when there is none: before the first
    // case and again after ParentBlack has ended the loop.
    int told = -1;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TTreeStep& step = steps[i];
        if (step.kind == TKind::FixCase) {
            // Take a search step 0, the link at 1, UncleRed at 2, recolourings at 3 to 5,
            // ParentBlack at 6 and the root's recolouring at 7. Steps 3 to 5 are told by step 2,
            // while 1 and 7 are told by themselves. With the end added, that makes six moves.
            told = step.fix_case() == FixCase::ParentBlack ? -1 : static_cast<int>(i);
            continue;
        }
        TRealMove real;
        real.step = static_cast<int>(i);
        real.shown = static_cast<int>(i);
        real.told = told >= 0 ? told : real.step;
        real.move.at = step.node;
        if (step.kind == TKind::Linked) {
            real.move.kind = TMoveKind::Place;
            real.move.place = { step.other, step.side() };
            // The link need not be step 0, so the frame set above could show a search already
            // under way; the place is to be chosen on the tree as it was before.
            real.shown = 0;
        } else if (step.kind == TKind::Recoloured) {
            real.move.kind = TMoveKind::Recolour;
        } else if (step.kind == TKind::Rotated) {
            real.move.kind = step.left() ? TMoveKind::RotateLeft : TMoveKind::RotateRight;
        } else {
            // Steps that neither link, recolour nor rotate are no move for the learner to make.
            continue;
        }
        moves.push_back(real);
    }
    // The end has no step of its own: it is made on the last frame and told by the last step.
    // Being added unconditionally, it keeps the list from ever being empty.
    TRealMove done;
    done.shown = last_frame;
    done.told = static_cast<int>(steps.size()) - 1;
    moves.push_back(done);
    return moves;
}

TFeedback WrongRedBlackMove(const TQuestion& question, const TResponse::TMove& given, const TRealMove& expected)
{
    TWords words;
    words("{given}", Name(given.at));
    // While the place is still due, another kind of move is told to wait, and a wrong place gets
    // the same feedback as in a question about places alone.
    if (expected.move.kind == TMoveKind::Place)
        return given.kind != TMoveKind::Place
            ? Departs(question, kRedBlackInsertSaid[TRedBlackInsertMistake::PlaceFirst], words, expected.step)
            : GradePlaceAt(question, given.place, expected.move.place);
    // The order matters: once the insertion is done, any further move is one too many, whatever
    // its kind. After that, stopping early is told apart from a wrong move. A move of the expected
    // kind can only have the wrong node, since GradeMoves passes on just a move that departs.
    const TRedBlackInsertMistake mistake = expected.move.kind == TMoveKind::Done ? TRedBlackInsertMistake::Done
        : given.kind == TMoveKind::Done                                          ? TRedBlackInsertMistake::NotDone
        : given.kind == expected.move.kind                                       ? TRedBlackInsertMistake::OtherNode
                                                                                 : TRedBlackInsertMistake::OtherMove;
    return Departs(question, kRedBlackInsertSaid[mistake], words, expected.told);
}

} // namespace

std::optional<TQuestion> DrawRedBlackInsert(TDraw& draw)
{
    TQuestionAsk ask = draw.Ask(TQuestionKind::RedBlackInsert);
    ask.action = TAction::Insert;
    // The choice of the item is left to Try, which gets the spare items, because AskRedBlackInsert
    // turns down an item that lands under a black parent.
    return TDraw::Try(ask, draw.Turned(draw.Spare()));
}

bool AskRedBlackInsert(TQuestion& question, const TQuestionAsk&)
{
    if (question.tree_kind != TTreeKind::RedBlack || question.action != TAction::Insert)
        return false;
    // Taken from the first frame, the tree before the insertion, on which the place is chosen.
    question.key.shape = ShapeOf(question.lesson.frames.front().tree);
    question.key.moves = RedBlackMoves(question.steps, static_cast<int>(question.lesson.frames.size()) - 1);
    // An insertion under a black parent is a place and nothing more: a Place question's.
    if (question.key.moves.size() < 3)
        return false;
    // The answer holds the bare moves; their steps and frames stay in key.moves for the grader.
    for (const TRealMove& move : question.key.moves)
        question.answer.moves.push_back(move.move);
    question.recolours = true;
    question.prompt = "Insert " + Name(question.item) + " into this red-black tree yourself: choose its place, then make "
        + "each recolouring and each rotation its fix-up makes, in its order, then say you are done.";
    return true;
}

TFeedback GradeRedBlackInsert(const TQuestion& question, const TResponse& response)
{
    // GradeMoves finds the first move that departs from key.moves, and WrongRedBlackMove only
    // words what is wrong with it.
    return GradeMoves(question, response, WrongRedBlackMove);
}
