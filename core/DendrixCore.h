// The rules of the window's commands, without a toolkit: the current tree and its mirror, and
// what Build, Clear, a letter, a rotation and any other request of the operations' table
// (Operations.h) do to the text, the tree and the mirror. The Qt
// window, the web page and dendrix-render are faces of this one core: each reads its own
// controls, calls the command its user gave with what they say, and shows what the core tells
// it through TDendrixFace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BSTree.h"
#include "Graphics.h"
#include "Operations.h"
#include "TreeCopy.h"
#include "TreeKinds.h"
#include "Visualbstree.h"

// What a letter button does ("Rotate" unchecked or checked).
enum class TLetterMode { Toggle, Rotate };
// Which way a rotation turns ("Left" or "Right").
enum class TDirection { Left, Right };
// Which item a removed node with two children takes: its predecessor's (the window's) or its
// successor's.
enum class TRemoval { Predecessor, Successor };
// The row of a removal by that convention, and of a rotation that way.
TOperation::TAction RemovalAction(TRemoval removal);
TOperation::TAction RotationAction(TDirection direction);

// What stopped a command, as the core saw it: the line the window's messages list shows, what
// kind of failure it was, and the item it stopped at with its place in a Build's text (from 1;
// 0 for a single operation's item), from which the page writes its own sentence about it
// (FailureSentence, lessons/FailureSentence.h).
struct TFailure {
    using TCause = TFailureCause;
    TCause cause = TCause::Other;
    std::string line;
    bool has_item = false;
    char item = '\0';
    std::size_t place = 0;
};
// The failure the exception stands for, its line the messages list's.
TFailure FailureOf(const std::exception_ptr& failure);

// What the core tells a face to show, at the moment a command's step has it to show.
class TDendrixFace {
public:
    virtual ~TDendrixFace() = default;

    // The data items box's new text, as 8-bit ANSI text. Writing is the program's change, not
    // the user's: it must raise none of the box's handlers.
    virtual void WriteText(const std::string& text) = 0;

    // The surface in the background colour alone, shown as such.
    virtual void ClearCanvas() = 0;
    // The surface cleared, the mirror drawn on it, the status written.
    virtual void RefreshView() = 0;
    // Height and size of the current tree into the status bar.
    virtual void UpdateStatus() = 0;
    // One line of the messages list; Clear empties the list.
    virtual void ReportError(const std::string& text) = 0;
    virtual void ClearMessages() = 0;
    // A command's failure; the window shows its line as any other.
    virtual void ReportFailure(const TFailure& failure) { ReportError(failure.line); }
};

// A face that shows nothing, for running commands where no one looks: the practice's questions,
// the benchmarks.
class TQuietFace : public TDendrixFace {
public:
    void WriteText(const std::string&) override { }
    void ClearCanvas() override { }
    void RefreshView() override { }
    void UpdateStatus() override { }
    void ReportError(const std::string&) override { }
    void ClearMessages() override { }
};

// Build's rule on a tree of the caller's own (an empty one of the kind, NewTree in
// TreeKinds.h), for a face that shows trees beside the current one (the page's side-by-side
// view): the text's items inserted into it in order, stopping at the first that fails.
// InsertText returns the line a Build reports for that failure, or an empty string;
// InsertItems the whole failure, whose line is empty when there was none.
std::string InsertText(BSTree<char>& tree, const std::string& text);
TFailure InsertItems(BSTree<char>& tree, const std::string& text);

class TDendrixCore {
public:
    explicit TDendrixCore(TDendrixFace& face) : face_(face) {}
    TDendrixCore(const TDendrixCore&) = delete;
    TDendrixCore& operator=(const TDendrixCore&) = delete;
    ~TDendrixCore() { Destroy(); }

    // The one mirror, on the face's drawing surface; made once, at start-up. A face that paints
    // its own pictures from the tree (dendrix-render) makes none, and the commands then keep
    // no mirror.
    void CreateVisualTree(TCanvas* canvas);
    // Deletes the mirror, then the current tree.
    void Destroy();

    // Build: a new tree of the kind, holding the text's items in order. A repeated item stops it
    // there; the tree then holds what came before and is drawn as it stands.
    void Build(const std::string& text, TTreeKind kind);
    // Clear: no mirror, a blank surface, no current tree, no messages. Text and kind stay.
    void Clear();
    // A letter button, with the data items box's text as it stands: in rotation mode a
    // rotation at the letter the direction's way (the text is not looked at); otherwise the
    // letter's first occurrence leaves the text and the tree, or, absent from the text, it
    // joins both, and the face is given the new text.
    void ItemButtonClick(char letter, std::string text, TLetterMode mode, TDirection direction,
        TRemoval removal = TRemoval::Predecessor);
    // A node's Remove (the page's): the letter button's removal when the text holds the item, so
    // that it leaves both; otherwise, the tree and the text having parted, the tree's alone.
    void RemoveNode(char item, const std::string& text, TRemoval removal);
    // Any operation of the table but a Build and a Clear, as its row runs it, in the guarded
    // section every command that changes the tree shares. An insertion makes a plain tree when
    // there is none; any other operation then does nothing, as does a recount of the balance
    // factors on a plain tree. While recording the operation joins the history with its steps,
    // a query too, which changes nothing.
    void Run(const TRequest& request);
    // The request for the operation read from its argument as a face's box gives it (see
    // ReadRequest), and run. Without a tree, or with an argument that does not fit, the messages
    // list says why and nothing is run.
    void Ask(TOperation::TAction action, const std::string& argument);
    // The single-item operations behind a letter button.
    void InsertItem(const char& item);
    void RemoveItem(const char& item, TRemoval removal = TRemoval::Predecessor);
    void RotateAtItem(const char& item, TDirection direction);
    // The mirror made anew from the current tree; only while there is one.
    void RebuildVisual();

    // What the status bar shows: those of an empty tree when there is no current tree.
    int Height() const;
    int Size() const;

    const BSTree<char>* Tree() const { return tree_; }
    TVisualBSTree* VisualTree() const { return visual_tree_; }
    // The kind of the current tree; the plain kind when there is none.
    TTreeKind Kind() const;
    // Whether the current tree is one the operation's row can run on (see TOperationKind::TNeeds).
    bool CanRun(TOperation::TAction action) const;

    // Recording (off unless asked for): every operation the commands make, with the steps its
    // tree reported, joins the history, and the tree can be taken back to the state after any
    // of them. Turning it on starts the history from the tree as it stands.
    void SetRecording(bool on);
    bool Recording() const { return recording_; }
    std::size_t HistorySize() const { return history_.size(); }
    // Operation `index` of the history, with its steps (kept by the history: they are valid
    // until it changes).
    TOperation Operation(std::size_t index) const;
    // How many operations of the history the current tree has had; the rest can be redone.
    // A new operation drops them.
    std::size_t Applied() const { return applied_; }
    // The tree as it stood after the first `count` operations (and the text, where a letter
    // button's edit is taken back or made again) becomes the current one. False when not
    // recording, when there is no such point in the history, or when the tree could not be
    // made (the error is reported). Without `draw` the mirror is made anew and the status
    // written, but nothing is drawn: the face paints a picture of its own right after.
    bool GoTo(std::size_t count, bool draw = true);
    // The last change taken back, or the next made again; the queries on either side of it,
    // which changed nothing, are passed over.
    bool Undo();
    bool Redo();
    // Where Undo and Redo would go from `count` operations: the point before the last change
    // among the first `count`, or after the first change after them; false when there is none.
    bool UndoPoint(std::size_t count, std::size_t& point) const;
    bool RedoPoint(std::size_t count, std::size_t& point) const;
    // The state after the first `count` operations, replayed from the history's start.
    TTreeState StateAfter(std::size_t count) const;

    // The history keeps at most this many operations, dropping the oldest.
    static constexpr std::size_t kHistoryLimit = 4096;

private:
    // `about` adds to a failure what only the command knows: its item and place.
    bool ChangeTree(const std::function<void()>& change, bool draw = true,
        const std::function<void(TFailure&)>& about = {});
    void ShowTreeAfterFailure(bool draw = true);
    void Show(bool draw);
    void ClearMirror();
    // Runs the request's row on the tree; while recording, as an operation of the history.
    void Recorded(const TRequest& request);

    // What few operations have besides their steps: an error, a letter's edit of the text.
    struct TNote {
        std::string error;
        TFailureCause cause = TFailureCause::Other;
        bool edits_text = false;
        std::string text_before;
        std::string text_after;
    };
    // An operation as the history keeps it, small and without its steps: the steps of the whole
    // history lie in one list, each operation's after the one before's, where the tree writes
    // them down as it runs. Operation() makes a TOperation of it.
    struct TRecord {
        TOperation::TAction action;
        char item;
        char last;  // a range's upper end
        TTreeKind kind;
        std::int32_t number;  // a Select's k, whole: its title tells the k its steps tell
        std::uint32_t first;  // in steps_
        std::uint32_t count;
        std::unique_ptr<TNote> note;  // mostly none
    };

    void AddToHistory(TRecord record);
    template <typename Fill>
    static bool Noted(std::unique_ptr<TNote>& note, const Fill& fill) noexcept;
    static bool NoteError(std::unique_ptr<TNote>& note, const std::exception_ptr& failure) noexcept;
    void KeepOrForget(TRecord record, bool complete);
    void DropRedo();
    std::uint32_t DropOldest(std::size_t dropped);
    void RecordedInsertions(const std::string& text, std::size_t& done);
    void ForgetHistory();
    const std::string* TextAt(std::size_t count) const;
    TOperation Moves(const TRecord& record) const;

    struct TTextEdit {
        bool pending = false;
        std::string before;
        std::string after;
    };

    TDendrixFace& face_;
    BSTree<char>* tree_ = nullptr;          // owned; of any kind of tree
    TVisualBSTree* visual_tree_ = nullptr;  // owned; none for a face without a surface

    bool recording_ = false;
    TTreeState start_;                      // the state the history starts from
    // The last state StateAfter made or a Build left, and after how many operations: the next
    // StateAfter from there on replays only what lies between (a lesson's tree made again as
    // it is shown, the operation after it played), and a Build's last insertion's lesson
    // replays nothing. Copies of a state share its nodes, so keeping one costs little.
    struct TKnownState {
        std::size_t count = 0;
        bool known = false;
        TTreeState state;
    };
    mutable TKnownState known_;
    void ForgetKnownState() { known_ = {}; }
    std::vector<TRecord> history_;
    std::vector<TTreeStep> steps_;
    std::size_t applied_ = 0;
    TTextEdit edit_;                        // the letter button's, for the operation it makes
};
