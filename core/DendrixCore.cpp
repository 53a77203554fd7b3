#include "DendrixCore.h"

#include <algorithm>
#include <exception>
#include <new>

#include "BSTException.h"

namespace {

// The line of the messages list for the exception.
std::string FailureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BSTException& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

// The text's items inserted in order, each heard by `inserted` once it is in; the first that
// fails stops it. Kept a call of its own: made part of a caller's guarded section, every
// insertion would be a guarded call, which in the browser is a call into JavaScript.
template <typename Inserted>
[[gnu::noinline]] void InsertEach(BSTree<char>& tree, const std::string& text, const Inserted& inserted)
{
    for (char item : text) {
        tree.insert(item);
        inserted(item);
    }
}

// A Build's failure stopped at the item after the `done` that went in.
void StoppedAt(TFailure& failure, const std::string& text, std::size_t done)
{
    if (done >= text.size())
        return;
    failure.has_item = true;
    failure.item = text[done];
    failure.place = done + 1;
}

} // namespace

TFailure FailureOf(const std::exception_ptr& failure)
{
    TFailure made;
    made.line = FailureText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const BSTException& e) {
        if (e.error_code() == BSTException::DuplicateValue)
            made.cause = TFailure::TCause::Repeated;
        else if (e.error_code() == BSTException::OutOfMemory)
            made.cause = TFailure::TCause::NoMemory;
    } catch (const std::bad_alloc&) {
        made.cause = TFailure::TCause::NoMemory;
    } catch (...) {
    }
    return made;
}

std::string InsertText(BSTree<char>& tree, const std::string& text)
{
    return InsertItems(tree, text).line;
}

TFailure InsertItems(BSTree<char>& tree, const std::string& text)
{
    std::size_t done = 0;
    try {
        InsertEach(tree, text, [&](char) { ++done; });
    } catch (...) {
        TFailure failure = FailureOf(std::current_exception());
        StoppedAt(failure, text, done);
        return failure;
    }
    return {};
}

void TDendrixCore::CreateVisualTree(TCanvas* canvas)
{
    delete visual_tree_;
    visual_tree_ = new TVisualBSTree(canvas);
}

void TDendrixCore::Destroy()
{
    delete visual_tree_;
    visual_tree_ = nullptr;
    delete tree_;
    tree_ = nullptr;
}

void TDendrixCore::Build(const std::string& text, TTreeKind kind)
{
    delete tree_;
    tree_ = nullptr;
    // The mirror refers to the nodes just freed: it must not survive them, whatever follows.
    ClearMirror();
    tree_ = NewTree(kind).release();
    if (recording_) {
        AddToHistory({ TOperation::TAction::NewTree, '\0', '\0', Kind(), 0, static_cast<std::uint32_t>(steps_.size()), 0, nullptr });
    }
    std::size_t done = 0;
    if (!ChangeTree(
            [&] {
                if (recording_) {
                    RecordedInsertions(text, done);
                    return;
                }
                InsertEach(*tree_, text, [&](char) { ++done; });
            },
            true, [&](TFailure& failure) { StoppedAt(failure, text, done); }))
        ShowTreeAfterFailure();
}

// The guarded section every command that changes the tree shares: the change, then the mirror
// rebuilt and drawn. A failure becomes one line of the messages list, and the command ends
// normally; the mirror is then either still that of the unchanged tree or empty.
bool TDendrixCore::ChangeTree(const std::function<void()>& change, bool draw, const std::function<void(TFailure&)>& about)
{
    try {
        change();
        Show(draw);
        return true;
    } catch (...) {
        TFailure failure = FailureOf(std::current_exception());
        if (about)
            about(failure);
        face_.ReportFailure(failure);
    }
    return false;
}

// The mirror made anew, and drawn, or only the status written for a face that paints a
// picture of its own.
void TDendrixCore::Show(bool draw)
{
    RebuildVisual();
    if (draw)
        face_.RefreshView();
    else
        face_.UpdateStatus();
}

// After a Build that stopped part of the way the picture shows the tree as it stands. Should
// even that fail, the mirror is left empty rather than pointing at anything stale.
void TDendrixCore::ShowTreeAfterFailure(bool draw)
{
    try {
        Show(draw);
    } catch (...) {
        ClearMirror();
    }
}

void TDendrixCore::ClearMirror()
{
    if (visual_tree_ != nullptr)
        visual_tree_->clear();
}

void TDendrixCore::Clear()
{
    ClearMirror();
    face_.ClearCanvas();
    if (tree_ != nullptr)
        tree_->clear();
    face_.UpdateStatus();
    delete tree_;
    tree_ = nullptr;
    face_.ClearMessages();
    if (recording_) {
        AddToHistory({ TOperation::TAction::Clear, '\0', '\0', TTreeKind::Plain, 0, static_cast<std::uint32_t>(steps_.size()), 0, nullptr });
    }
}

// The text decides between insertion and removal, not the tree; the two may differ.
void TDendrixCore::ItemButtonClick(char letter, std::string text, TLetterMode mode, TDirection direction, TRemoval removal)
{
    if (mode == TLetterMode::Rotate) {
        RotateAtItem(letter, direction);
        return;
    }
    const std::size_t pos = text.find(letter);
    const std::string before = text;
    if (pos != std::string::npos)
        text.erase(pos, 1);
    else
        text.push_back(letter);
    face_.WriteText(text);
    // The edit goes with the operation it makes into the history; whatever happens, it goes
    // with no other.
    struct TEditScope {
        TTextEdit& edit;
        ~TEditScope()
        {
            edit.pending = false;
            edit.before.clear();
            edit.after.clear();
        }
    } scope { edit_ };
    if (recording_) {
        try {
            edit_.before = before;
            edit_.after = text;
            edit_.pending = true;
        } catch (const std::bad_alloc&) {
            ForgetHistory();
        }
    }
    if (pos != std::string::npos)
        RemoveItem(letter, removal);
    else
        InsertItem(letter);
}

void TDendrixCore::RemoveNode(char item, const std::string& text, TRemoval removal)
{
    if (text.find(item) != std::string::npos)
        ItemButtonClick(item, text, TLetterMode::Toggle, TDirection::Left, removal);
    else
        RemoveItem(item, removal);
}

TOperation::TAction RemovalAction(TRemoval removal)
{
    return removal == TRemoval::Successor ? TOperation::TAction::RemoveBySuccessor : TOperation::TAction::Remove;
}

TOperation::TAction RotationAction(TDirection direction)
{
    return direction == TDirection::Left ? TOperation::TAction::RotateLeft : TOperation::TAction::RotateRight;
}

void TDendrixCore::Run(const TRequest& request)
{
    if (KindOf(request.action).run == nullptr || !CanRun(request.action))
        return;
    // What runs without a tree (an insertion) makes one, always of the plain kind, whichever
    // kind Build would make.
    if (tree_ == nullptr)
        tree_ = NewTree(TTreeKind::Plain).release();
    // What the operation is not about is not kept: a Select's item, an insertion's number.
    TRequest asked { request.action };
    if (HasItem(request.action))
        asked.item = request.item;
    if (HasNumber(request.action))
        asked.number = request.number;
    if (HasRange(request.action)) {
        asked.item = request.item;
        asked.last = request.last;
    }
    ChangeTree([&] { Recorded(asked); }, true, [&](TFailure& failure) {
        failure.has_item = HasItem(asked.action);
        failure.item = asked.item;
    });
}

void TDendrixCore::Ask(TOperation::TAction action, const std::string& argument)
{
    if (tree_ == nullptr) {
        face_.ReportError("There is no tree to ask: build one first");
        return;
    }
    std::string error;
    const std::optional<TRequest> request = ReadRequest(action, argument, error);
    if (!request) {
        face_.ReportError(error);
        return;
    }
    Run(*request);
}

void TDendrixCore::InsertItem(const char& item)
{
    Run({ TOperation::TAction::Insert, item });
}

void TDendrixCore::RemoveItem(const char& item, TRemoval removal)
{
    Run({ RemovalAction(removal), item });
}

void TDendrixCore::RotateAtItem(const char& item, TDirection direction)
{
    Run({ RotationAction(direction), item });
}

TTreeKind TDendrixCore::Kind() const
{
    return tree_ != nullptr ? KindOf(*tree_) : TTreeKind::Plain;
}

bool TDendrixCore::CanRun(TOperation::TAction action) const
{
    const TOperationKind& kind = KindOf(action);
    switch (kind.needs) {
    case TOperationKind::TNeeds::AnyOrNone:
        return true;
    case TOperationKind::TNeeds::Tree:
        return tree_ != nullptr;
    case TOperationKind::TNeeds::TreeOfKind:
        return tree_ != nullptr && Kind() == kind.of;
    }
    return false;
}

// ---- Recording and the history ----

namespace {

// The log attached to the tree (none for null) until the scope ends, however it ends.
class TLogAttached {
public:
    TLogAttached(BSTree<char>* tree, TreeStepLog<char>* log) : tree_(tree) { tree_->set_step_log(log); }
    TLogAttached(const TLogAttached&) = delete;
    TLogAttached& operator=(const TLogAttached&) = delete;
    ~TLogAttached() { tree_->set_step_log(nullptr); }

private:
    BSTree<char>* tree_;
};

} // namespace

void TDendrixCore::Recorded(const TRequest& request)
{
    const TRunOnTree run = KindOf(request.action).run;
    if (!recording_) {
        run(*tree_, request);
        return;
    }
    // The tree's change is made whatever the history can keep of it: a history that runs out
    // of memory is forgotten (see AddToHistory), the change is not. Most operations are only
    // their record and steps; an error or a letter's edit goes into a note.
    bool keep = true;
    std::unique_ptr<TNote> note;
    if (edit_.pending) {
        keep = Noted(note, [&](TNote& made) {
            made.edits_text = true;
            made.text_before = edit_.before;
            made.text_after = edit_.after;
        });
        edit_.pending = false;
    }
    DropRedo();
    TRecord record { request.action, request.item, request.last, Kind(), request.number, static_cast<std::uint32_t>(steps_.size()), 0,
        nullptr };
    TreeStepLog<char> log(steps_);
    std::exception_ptr failure;
    {
        const TLogAttached attached(tree_, keep ? &log : nullptr);
        try {
            run(*tree_, request);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    log.finish();
    if (failure)
        keep = NoteError(note, failure) && keep;
    record.note = std::move(note);
    KeepOrForget(std::move(record), keep && !log.failed());
    if (failure)
        std::rethrow_exception(failure);
}

// The note made if there is none yet and filled in; false when it found no memory.
template <typename Fill>
bool TDendrixCore::Noted(std::unique_ptr<TNote>& note, const Fill& fill) noexcept
{
    try {
        if (!note)
            note = std::make_unique<TNote>();
        fill(*note);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The exception's error, in the operation's note.
bool TDendrixCore::NoteError(std::unique_ptr<TNote>& note, const std::exception_ptr& failure) noexcept
{
    TFailure seen;
    try {
        seen = FailureOf(failure);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return Noted(note, [&](TNote& made) {
        made.error = std::move(seen.line);
        made.cause = seen.cause;
    });
}

// The operation just recorded joins the history, or, when something of it was lost, the
// history starts again from the tree as it now stands.
void TDendrixCore::KeepOrForget(TRecord record, bool complete)
{
    if (complete)
        AddToHistory(std::move(record));
    else
        ForgetHistory();
}

// A history that cannot take the next operation (no memory for it) starts again from the
// current tree: what was recorded is lost, the tree is not. The record's steps are those from
// its first to the end of the list.
void TDendrixCore::AddToHistory(TRecord record)
{
    try {
        DropRedo();
        if (history_.size() >= kHistoryLimit)
            record.first -= DropOldest(kHistoryLimit / 2);
        record.count = static_cast<std::uint32_t>(steps_.size() - record.first);
        history_.push_back(std::move(record));
        applied_ = history_.size();
    } catch (const std::bad_alloc&) {
        ForgetHistory();
    }
}

// The oldest operations go, the state after them becoming the history's start. Returns by how
// much the steps of the others moved down. Throws std::bad_alloc with the history unchanged.
std::uint32_t TDendrixCore::DropOldest(std::size_t dropped)
{
    dropped = std::min(dropped, history_.size());
    TTreeState start = StateAfter(dropped);
    const std::uint32_t base = dropped < history_.size() ? history_[dropped].first : static_cast<std::uint32_t>(steps_.size());
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
    steps_.erase(steps_.begin(), steps_.begin() + base);
    for (TRecord& kept : history_)
        kept.first -= base;
    start_ = std::move(start);
    if (known_.known && known_.count >= dropped)
        known_.count -= dropped;
    else
        ForgetKnownState();
    return base;
}

// A Build's insertions, each recorded as Recorded would record it, in one go: room for all
// their records is made first, so that nothing but the tree can fail while they run (and in the
// browser, where every guarded call is a costly one, the loop has none).
void TDendrixCore::RecordedInsertions(const std::string& text, std::size_t& done)
{
    // Every char value once, then the repeated item that stops the Build.
    constexpr std::size_t kMostInsertions = 256 + 1;
    DropRedo();
    bool room = true;
    try {
        const std::size_t wanted = std::min(text.size(), kMostInsertions);
        if (history_.size() + wanted > kHistoryLimit)
            DropOldest(std::max(history_.size() + wanted - kHistoryLimit, kHistoryLimit / 2));
        history_.reserve(history_.size() + wanted);
    } catch (const std::bad_alloc&) {
        room = false;
    }
    if (!room) {
        // Without room the insertions go unrecorded, and the history starts again after them.
        struct TForget {
            TDendrixCore& core;
            ~TForget() { core.ForgetHistory(); }
        } forget { *this };
        InsertEach(*tree_, text, [&](char) { ++done; });
        return;
    }
    TreeStepLog<char> log(steps_);
    const TLogAttached attached(tree_, &log);
    std::size_t first = log.size();
    const TTreeKind kind = Kind();
    // The tree before the last insertion, which the steps panel's lesson of it starts from
    // (see known_): copied as it stands, where made again from the history it would be every
    // insertion before replayed.
    TTreeCopy before_last;
    try {
        // An insertion's record goes in once it is made; the room is there.
        InsertEach(*tree_, text, [&](char item) {
            history_.push_back({ TOperation::TAction::Insert, item, '\0', kind, 0, static_cast<std::uint32_t>(first),
                static_cast<std::uint32_t>(log.size() - first), nullptr });
            applied_ = history_.size();
            first = log.size();
            ++done;
            if (done + 1 == text.size()) {
                try {
                    before_last = TTreeCopy(tree_->get_root());
                } catch (const std::bad_alloc&) {
                    // The lesson replays the history instead.
                }
            }
        });
    } catch (...) {
        // The insertion that failed is an operation too, with its steps up to the failure.
        log.finish();
        std::unique_ptr<TNote> note;
        const bool noted = NoteError(note, std::current_exception());
        KeepOrForget({ TOperation::TAction::Insert, text[done], '\0', kind, 0, static_cast<std::uint32_t>(first), 0,
                         std::move(note) },
            noted && !log.failed());
        throw;
    }
    log.finish();
    if (log.failed())
        ForgetHistory();
    else if (before_last.Root() != nullptr)
        known_ = { history_.size() - 1, true, TTreeState { true, kind, std::move(before_last) } };
}

// What could be made again goes once a new operation is recorded.
void TDendrixCore::DropRedo()
{
    if (applied_ >= history_.size())
        return;
    if (known_.count > applied_)
        ForgetKnownState();
    steps_.resize(history_[applied_].first);
    history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(applied_), history_.end());
}

void TDendrixCore::ForgetHistory()
{
    ForgetKnownState();
    history_.clear();
    steps_.clear();
    applied_ = 0;
    start_ = {};
    try {
        if (tree_ != nullptr)
            start_ = TTreeState { true, Kind(), TTreeCopy(tree_->get_root()) };
    } catch (const std::bad_alloc&) {
        // Not even the start fits: recording stops.
        recording_ = false;
    }
}

void TDendrixCore::SetRecording(bool on)
{
    recording_ = on;
    if (on) {
        ForgetHistory();
        return;
    }
    ForgetKnownState();
    history_.clear();
    steps_.clear();
    applied_ = 0;
    start_ = {};
}

// The one place the history's records become operations: what replaying needs, without the
// note's texts.
TOperation TDendrixCore::Moves(const TRecord& record) const
{
    TOperation operation;
    operation.action = record.action;
    operation.item = record.item;
    operation.last = record.last;
    operation.number = record.number;
    operation.kind = record.kind;
    operation.steps = std::span<const TTreeStep>(steps_.data() + record.first, record.count);
    return operation;
}

TOperation TDendrixCore::Operation(std::size_t index) const
{
    if (index >= history_.size())
        return {};
    const TRecord& record = history_[index];
    TOperation operation = Moves(record);
    if (record.note) {
        operation.error = record.note->error;
        operation.cause = record.note->cause;
        operation.edits_text = record.note->edits_text;
        operation.text_before = record.note->text_before;
        operation.text_after = record.note->text_after;
    }
    return operation;
}

// A Build's new tree and a Clear need nothing before them: the replay starts at the last one.
TTreeState TDendrixCore::StateAfter(std::size_t count) const
{
    count = std::min(count, history_.size());
    std::size_t from = count;
    while (from > 0 && history_[from - 1].action != TOperation::TAction::NewTree
        && history_[from - 1].action != TOperation::TAction::Clear)
        --from;
    // A state known after the last new tree (or the start) and no later than `count` is as good
    // a start as that new tree.
    const bool known = known_.known && known_.count >= from && known_.count <= count;
    TTreeState state = known ? known_.state : from > 0 ? TTreeState {} : start_;
    for (std::size_t i = known ? known_.count : from > 0 ? from - 1 : 0; i < count; ++i)
        ApplyOperation(state, Moves(history_[i]));
    known_ = { count, true, state };
    return state;
}

// The text as the letter buttons left it at `count` operations, coming from applied_: before
// the earliest edit taken back, or after the latest one made again; null when no edit lies
// between.
const std::string* TDendrixCore::TextAt(std::size_t count) const
{
    const std::string* text = nullptr;
    for (std::size_t i = applied_; i > count; --i)
        if (history_[i - 1].note && history_[i - 1].note->edits_text)
            text = &history_[i - 1].note->text_before;
    for (std::size_t i = applied_; i < count; ++i)
        if (history_[i].note && history_[i].note->edits_text)
            text = &history_[i].note->text_after;
    return text;
}

bool TDendrixCore::GoTo(std::size_t count, bool draw)
{
    if (!recording_ || count > history_.size())
        return false;
    try {
        const TTreeState state = StateAfter(count);
        BSTree<char>* tree = nullptr;
        if (state.exists) {
            tree = NewTree(state.kind).release();
            try {
                tree->assign(state.tree.Root());
            } catch (...) {
                delete tree;
                throw;
            }
        }
        const std::string* text = TextAt(count);
        ClearMirror();
        delete tree_;
        tree_ = tree;
        applied_ = count;
        if (text != nullptr)
            face_.WriteText(*text);
    } catch (const BSTException&) {
        face_.ReportFailure(FailureOf(std::current_exception()));
        return false;
    } catch (const std::bad_alloc&) {
        TFailure failure = FailureOf(std::current_exception());
        failure.line = "Out of memory";
        face_.ReportFailure(failure);
        return false;
    }
    if (tree_ == nullptr) {
        if (draw)
            face_.ClearCanvas();
        face_.UpdateStatus();
        return true;
    }
    if (!ChangeTree([] {}, draw))
        ShowTreeAfterFailure(draw);
    return true;
}

bool TDendrixCore::UndoPoint(std::size_t count, std::size_t& point) const
{
    count = std::min(count, history_.size());
    while (count > 0 && IsQuery(history_[count - 1].action))
        --count;
    if (count == 0)
        return false;
    point = count - 1;
    return true;
}

bool TDendrixCore::RedoPoint(std::size_t count, std::size_t& point) const
{
    while (count < history_.size() && IsQuery(history_[count].action))
        ++count;
    if (count >= history_.size())
        return false;
    point = count + 1;
    return true;
}

bool TDendrixCore::Undo()
{
    std::size_t point = 0;
    return UndoPoint(applied_, point) && GoTo(point);
}

bool TDendrixCore::Redo()
{
    std::size_t point = 0;
    return RedoPoint(applied_, point) && GoTo(point);
}

void TDendrixCore::RebuildVisual()
{
    if (visual_tree_ != nullptr)
        visual_tree_->build(tree_, TreeKindOf(Kind()).style);
}

int TDendrixCore::Height() const { return tree_ != nullptr ? tree_->height() : -1; }

int TDendrixCore::Size() const { return tree_ != nullptr ? tree_->size() : 0; }
