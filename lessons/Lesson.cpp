// Lessons: an operation's steps as frames, each with its sentence, its lit line and its tree
// (see Lesson.h); the sentences themselves stand in ChangeSentences.cpp and QuerySentences.cpp.
#include "Lesson.h"

#include <span>
#include <string_view>
#include <utility>

#include "Explainer.h"
#include "FailureSentence.h"
#include "Windows1252.h"

std::string ItemName(char item)
{
    const auto code = static_cast<unsigned char>(item);
    if (code < 0x20)
        return std::string("\xE2\x90") + static_cast<char>(0x80 + code);
    if (code == 0x20)
        return "\xE2\x90\xA0";
    if (code == 0x7F)
        return "\xE2\x90\xA1";
    // Every sentence names its items: the letters a student types are their own UTF-8.
    if (code < 0x80)
        return std::string(1, item);
    return AnsiToUtf8(std::string(1, item));
}

using TAction = TOperation::TAction;

std::string ItemsText(std::span<const char> items)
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

namespace explain {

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

constexpr const char* kArrow = " \xE2\x86\x92 ";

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

// A text of the operation's row filled in: a Build names the kind it makes, the others the kind
// of the tree they ran on.
std::string Filled(std::string text, const TOperation& operation, TTreeKind kind)
{
    const auto fill = [&text](std::string_view field, const std::string& value) {
        for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    };
    fill("{item}", ItemName(operation.item));
    fill("{last}", ItemName(operation.last));
    fill("{k}", Ordinal(operation.number));
    fill("{kind}", TreeKindOf(operation.action == TAction::NewTree ? operation.kind : kind).called);
    return text;
}

std::string Title(const TOperation& operation, TTreeKind kind)
{
    return Filled(KindOf(operation.action).title, operation, kind);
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
    frame.detail = std::exchange(detail_, nullptr);
    frame.focus = std::move(focus);
    frame.path_length = path_.size();
    if (lesson_.trees)
        frame.tree = tree_;
    if (traversal_) {
        frame.output_length = output_.size();
        frame.waiting_from = waiting_from_;
        frame.waiting_count = waiting_to_ - waiting_from_;
    }
}

std::span<const char> TExplainer::Waiting() const
{
    return std::span<const char>(lesson_.waiting_items).subspan(waiting_from_, waiting_to_ - waiting_from_);
}

void TExplainer::Wait(char item)
{
    std::vector<char>& items = lesson_.waiting_items;
    // Past a return, the items after the open calls are what earlier frames show waiting: the
    // calls go on from a copy of them at the end. A stack is as deep as its tree, so the copies
    // stay small.
    if (waiting_to_ != items.size()) {
        const std::size_t from = items.size();
        for (std::size_t at = waiting_from_; at < waiting_to_; ++at)
            items.push_back(items[at]);
        waiting_from_ = from;
    }
    items.push_back(item);
    waiting_to_ = items.size();
}

void TExplainer::StopWaiting(bool front)
{
    if (waiting_from_ == waiting_to_)
        return;
    if (front)
        ++waiting_from_;
    else
        --waiting_to_;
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
    lesson_.kind = kind_;
    const Line head = lines.empty() ? Line::None : lines.front();
    switch (operation_.action) {
    case TAction::NewTree:
        lesson_.kind = operation_.kind;
        lesson_.exists = true;
        Frame(frame_kind::kStart, Line::BuildNew, "Build starts from nothing: the tree there was goes");
        tree_ = TTreeCopy();
        Frame(frame_kind::kNewTree, Line::BuildInsert,
            "A new, empty " + std::string(TreeKindOf(operation_.kind).called) + "; each item of the text goes in, in order");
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
    Frame(frame_kind::kStart, head, Filled(KindOf(operation_.action).opening, operation_, kind_), std::move(about));
    for (const TTreeStep& step : operation_.steps) {
        if (!tree_.Apply(step))
            lesson_.faithful = false;
        Explain(step);
    }
    if (operation_.action == TAction::Recompute && operation_.steps.empty())
        Frame(frame_kind::kUnchanged, Line::RecomputeEach, "Every balance factor is right already: nothing changes");
    if (!operation_.error.empty())
        Frame(frame_kind::kStopped, Line::None, StoppedSentence(operation_));
}

void TExplainer::Explain(const TTreeStep& step)
{
    if (ExplainQueryStep(step))
        return;
    switch (step.kind) {
    case TKind::Compared:
    case TKind::Duplicate:
    case TKind::Linked:
    case TKind::NotFound:
        Searched(step);
        break;
    case TKind::CountChanged:
        Recounted(step);
        break;
    case TKind::BalanceChanged:
    case TKind::OutOfBalance:
        Rebalanced(step);
        break;
    case TKind::DoubleRotation:
    case TKind::Rotated:
    case TKind::FreeRotation:
    case TKind::RotationRefused:
        Rotation(step);
        break;
    case TKind::Recoloured:
    case TKind::FixCase:
    case TKind::FreedColour:
    case TKind::Violation:
        Coloured(step);
        break;
    default:
        Removal(step);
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
    if (step.kind == TKind::Answered) {
        Answer(step);
        return true;
    }
    return Descended(step) || Walk(step);
}

// The answer in words, and as data: the node it names, if any, and what else a query answers
// with, by the kind of query.
void TExplainer::Answer(const TTreeStep& step)
{
    if (step.line == Line::RbCheckDone) {
        AnswerCheck(step);
        return;
    }
    if (step.answered()) {
        lesson_.answer.kind = TAnswer::TKind::Item;
        lesson_.answer.item = step.node;
    }
    switch (operation_.action) {
    case TAction::Find:
    case TAction::Minimum:
    case TAction::Maximum:
    case TAction::Successor:
    case TAction::Predecessor:
        AnswerSearch(step);
        return;
    case TAction::Rank:
    case TAction::Select:
        AnswerCount(step);
        return;
    case TAction::Floor:
    case TAction::Ceiling:
        AnswerNearest(step);
        return;
    default:
        AnswerWritten(step);
        return;
    }
}

} // namespace explain

std::string OutputLine(const TLesson& lesson, const TLessonFrame& frame)
{
    const std::span<const char> output = lesson.Output(frame);
    return std::string(lesson.output_name) + ": " + (output.empty() ? std::string("none yet") : ItemsText(output));
}

std::string WaitingLine(const TLesson& lesson, const TLessonFrame& frame)
{
    const std::span<const char> waiting = lesson.Waiting(frame);
    return std::string(lesson.waiting_name) + ": " + (waiting.empty() ? std::string("none") : ItemsText(waiting));
}

TLesson Explain(const TOperation& operation, const TTreeState& before, bool trees)
{
    return Explain(operation, TTreeState(before), trees);
}

TLesson Explain(const TOperation& operation, TTreeState&& before, bool trees)
{
    TLesson lesson;
    lesson.trees = trees;
    lesson.title = explain::Title(operation, before.exists ? before.kind : TTreeKind::Plain);
    explain::TExplainer(operation, std::move(before), lesson).Run();
    return lesson;
}

TLesson LessonOf(const TDendrixCore& core, std::size_t index, bool trees)
{
    if (index >= core.HistorySize())
        return {};
    return Explain(core.Operation(index), core.StateAfter(index), trees);
}
