// The explainer's own parts, shared by the files that hold its sentences: the words its
// sentences are made of, and TExplainer, which turns an operation's steps into a lesson's frames.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Lesson.h"

namespace explain {

using TAction = TOperation::TAction;
using TKind = steps::Kind;
using steps::Line;
using steps::RemovalCase;
using steps::Way;

// A balance factor with its sign ("+1", "0", "−1"), as the pictures write it.
std::string Signed(int value);
// "3 → 4", and the same of two balance factors.
std::string Change(int from, int to);
std::string BalanceChange(int from, int to);
const char* SideName(bool left);
// "no item", "1 item", "3 items".
std::string Items(int count);
// The queries that write nodes out as they walk: the traversals, and a range's in-order walk.
bool IsTraversal(TAction action);

// The kinds of the frames that no step of the tree's makes: the lesson's own.
namespace frame_kind {
inline const char* const kStart = "start";       // the tree before the operation
inline const char* const kNewTree = "new_tree";  // a Build's new, empty tree
inline const char* const kNoTree = "no_tree";    // after a Clear
inline const char* const kUnchanged = "unchanged"; // every balance factor was right already
inline const char* const kStopped = "stopped";   // the operation failed and left the tree as it was
} // namespace frame_kind

// Turns the steps into frames: a sentence chosen by the step's kind and line and filled from
// its fields, the line it names lit, the nodes it is about marked, on the tree as it left it.
// Nothing here works out what the tree did: it reported every step with its line.
class TExplainer {
public:
    // The tree before is taken over: the steps change a tree of no one else's in place, where
    // one shared with the caller would first be copied whole.
    TExplainer(const TOperation& operation, TTreeState before, TLesson& lesson)
        : operation_(operation)
        , lesson_(lesson)
        , kind_(before.exists ? before.kind : TTreeKind::Plain)
        , listing_(ListingOf(operation.action, kind_))
        , tree_(std::move(before.tree))
    {
    }

    void Run();

private:
    void Frame(const char* kind, Line line, std::string sentence, std::vector<char> focus = {});
    void Explain(const TTreeStep& step);
    // The sentences of the changes' steps, by family of kinds.
    void Searched(const TTreeStep& step);
    void Recounted(const TTreeStep& step);
    void Rebalanced(const TTreeStep& step);
    void Rotation(const TTreeStep& step);
    void Removal(const TTreeStep& step);
    // A red-black tree's: its colours, its fix-ups' cases, the check of a colouring.
    void Coloured(const TTreeStep& step);
    void FixUp(const TTreeStep& step);
    void AnswerCheck(const TTreeStep& step);
    struct TCaseWords;
    TCaseWords CaseWords(const TTreeStep& step) const;
    // The step's names, as its sentences use them: its line, its node, the other item it names,
    // the operation's item, and the side it goes to.
    struct TWords {
        Line line;
        std::string node;
        std::string other;
        std::string item;
        bool left;
    };
    TWords Words(const TTreeStep& step) const
    {
        return { step.line, Name(step.node), Name(step.other), Name(operation_.item), step.left() };
    }
    void Say(const TTreeStep& step, std::string sentence, std::vector<char> focus)
    {
        Frame(steps::kind_name(step.kind), step.line, std::move(sentence), std::move(focus));
    }
    std::string NameOf(const TTreeCopy::TNode* at) const { return at != nullptr ? Name(at->data) : std::string("?"); }
    // The steps only queries make; false for a step of another kind.
    bool ExplainQueryStep(const TTreeStep& step);
    bool Descended(const TTreeStep& step);
    bool Walk(const TTreeStep& step);
    void Answer(const TTreeStep& step);
    void AnswerSearch(const TTreeStep& step);
    void AnswerCount(const TTreeStep& step);
    void AnswerNearest(const TTreeStep& step);
    void AnswerWritten(const TTreeStep& step);
    // An answer's marks: the node it names, if it names one.
    static std::vector<char> Focus(const TTreeStep& step)
    {
        return step.answered() ? std::vector<char> { step.node } : std::vector<char> {};
    }
    std::string Beside(const TTreeStep& step) const;
    std::string Name(char item) const { return ItemName(item); }
    // The open calls or the queue as they stand; one more at the end; one fewer, from the front
    // (the queue's) or the end (a return), none if none is waiting.
    std::span<const char> Waiting() const;
    void Wait(char item);
    void StopWaiting(bool front);
    // The node's child on that side in the tree as it stands, if any.
    const TTreeCopy::TNode* Child(char item, bool left) const;

    const TOperation& operation_;
    TLesson& lesson_;
    TTreeKind kind_;
    steps::Listing listing_;
    TTreeCopy tree_;
    // The nodes passed so far, kept in the lesson for its frames to share.
    std::vector<char>& path_ = lesson_.path_items;
    const char* detail_ = nullptr;  // the next frame's case or rule (TLessonFrame::detail)
    // A traversal's output so far (the lesson's too), and where the open calls or the queue
    // stand in the lesson's nodes waiting.
    bool traversal_ = false;
    std::vector<char>& output_ = lesson_.output_items;
    std::size_t waiting_from_ = 0;
    std::size_t waiting_to_ = 0;
};


} // namespace explain
