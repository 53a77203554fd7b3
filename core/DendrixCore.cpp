#include "DendrixCore.h"

#include <algorithm>
#include <exception>
#include <new>

#include "AVLTree.h"
#include "BSTException.h"

namespace {

// The line of the messages list for the exception being handled.
std::string FailureText()
{
    try {
        throw;
    } catch (const BSTException& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

void InsertEach(BSTree<char>& tree, const std::string& text)
{
    for (char item : text)
        tree.insert(item);
}

} // namespace

std::unique_ptr<BSTree<char>> NewTree(TTreeKind kind)
{
    if (kind == TTreeKind::Plain)
        return std::make_unique<BSTree<char>>();
    return std::make_unique<AVLTree<char>>();
}

std::string InsertText(BSTree<char>& tree, const std::string& text)
{
    try {
        InsertEach(tree, text);
    } catch (...) {
        return FailureText();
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
        AddToHistory({ TOperation::TAction::NewTree, '\0', IsAvl(), static_cast<std::uint32_t>(steps_.size()), 0, kNoExtra },
            nullptr);
    }
    if (!ChangeTree([&] {
            if (recording_) {
                RecordedInsertions(text);
                return;
            }
            InsertEach(*tree_, text);
        }))
        ShowTreeAfterFailure();
}

// The guarded section every command that changes the tree shares: the change, then the mirror
// rebuilt and drawn. A failure becomes one line of the messages list, and the command ends
// normally; the mirror is then either still that of the unchanged tree or empty.
bool TDendrixCore::ChangeTree(const std::function<void()>& change, bool draw)
{
    try {
        change();
        Show(draw);
        return true;
    } catch (...) {
        face_.ReportError(FailureText());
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
        AddToHistory({ TOperation::TAction::Clear, '\0', false, static_cast<std::uint32_t>(steps_.size()), 0, kNoExtra },
            nullptr);
    }
}

// The text decides between insertion and removal, not the tree; the two may differ.
void TDendrixCore::ItemButtonClick(char letter, std::string text, TLetterMode mode, TDirection direction)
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
        RemoveItem(letter);
    else
        InsertItem(letter);
}

void TDendrixCore::InsertItem(const char& item)
{
    // Always the plain kind, whichever kind Build would make.
    if (tree_ == nullptr)
        tree_ = new BSTree<char>;
    ChangeTree([&] { Recorded(TOperation::TAction::Insert, item, [&] { tree_->insert(item); }); });
}

void TDendrixCore::RemoveItem(const char& item)
{
    if (tree_ == nullptr)
        return;
    ChangeTree([&] { Recorded(TOperation::TAction::Remove, item, [&] { tree_->remove(item); }); });
}

void TDendrixCore::RotateAtItem(const char& item, TDirection direction)
{
    if (tree_ == nullptr)
        return;
    const bool left = direction == TDirection::Left;
    ChangeTree([&] {
        Recorded(left ? TOperation::TAction::RotateLeft : TOperation::TAction::RotateRight, item,
            [&] { tree_->rotate(item, left ? 0 : 1); });
    });
}

void TDendrixCore::RecomputeBalances()
{
    auto* avl = dynamic_cast<AVLTree<char>*>(tree_);
    if (avl == nullptr)
        return;
    ChangeTree([&] { Recorded(TOperation::TAction::Recompute, '\0', [&] { avl->recompute_balances(); }); });
}

bool TDendrixCore::IsAvl() const
{
    return dynamic_cast<const AVLTree<char>*>(tree_) != nullptr;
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

void TDendrixCore::Recorded(TOperation::TAction action, char item, const std::function<void()>& change)
{
    if (!recording_) {
        change();
        return;
    }
    // The tree's change is made whatever the history can keep of it: a history that runs out
    // of memory is forgotten (see AddToHistory), the change is not. Most operations are only
    // their record and steps; an error or a letter's edit goes into the extras.
    bool keep = true;
    TExtra extra;
    bool has_extra = false;
    if (edit_.pending) {
        has_extra = true;
        extra.edits_text = true;
        try {
            extra.text_before = edit_.before;
            extra.text_after = edit_.after;
        } catch (const std::bad_alloc&) {
            keep = false;
        }
        edit_.pending = false;
    }
    DropRedo();
    const std::size_t first = steps_.size();
    TreeStepLog<char> log(steps_);
    std::exception_ptr failure;
    {
        const TLogAttached attached(tree_, keep ? &log : nullptr);
        try {
            change();
        } catch (const BSTException& e) {
            keep = NoteError(extra, e.what()) && keep;
            has_extra = true;
            failure = std::current_exception();
        } catch (...) {
            keep = NoteError(extra, "Unknown exception") && keep;
            has_extra = true;
            failure = std::current_exception();
        }
    }
    KeepOrForget({ action, item, IsAvl(), static_cast<std::uint32_t>(first), 0, kNoExtra }, keep && !log.failed(),
        has_extra ? &extra : nullptr);
    if (failure)
        std::rethrow_exception(failure);
}

// The error an operation stopped with, in its extras; false when even that found no memory.
bool TDendrixCore::NoteError(TExtra& extra, const char* error) noexcept
{
    try {
        extra.error = error;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The operation just recorded joins the history, or, when something of it was lost, the
// history starts again from the tree as it now stands.
void TDendrixCore::KeepOrForget(TRecord record, bool complete, TExtra* extra)
{
    if (complete)
        AddToHistory(record, extra);
    else
        ForgetHistory();
}

// A history that cannot take the next operation (no memory for it) starts again from the
// current tree: what was recorded is lost, the tree is not.
void TDendrixCore::AddToHistory(TRecord record, TExtra* extra)
{
    try {
        DropRedo();
        if (history_.size() >= kHistoryLimit)
            record.first -= DropOldest(kHistoryLimit / 2);
        record.count = static_cast<std::uint32_t>(steps_.size() - record.first);
        if (extra != nullptr) {
            extras_.push_back(std::move(*extra));
            record.extra = static_cast<std::uint32_t>(extras_.size() - 1);
        }
        try {
            history_.push_back(record);
        } catch (...) {
            if (extra != nullptr)
                extras_.pop_back();
            throw;
        }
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
    std::uint32_t extra_base = static_cast<std::uint32_t>(extras_.size());
    for (std::size_t i = dropped; i < history_.size() && extra_base == extras_.size(); ++i)
        if (history_[i].extra != kNoExtra)
            extra_base = history_[i].extra;
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
    steps_.erase(steps_.begin(), steps_.begin() + base);
    extras_.erase(extras_.begin(), extras_.begin() + extra_base);
    for (TRecord& kept : history_) {
        kept.first -= base;
        if (kept.extra != kNoExtra)
            kept.extra -= extra_base;
    }
    start_ = std::move(start);
    return base;
}

// A Build's insertions, each recorded as Recorded would record it, in one go: room for all
// their records is made first, so that nothing but the tree can fail while they run (and in the
// browser, where every guarded call is a costly one, the loop has none).
void TDendrixCore::RecordedInsertions(const std::string& text)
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
        for (char item : text)
            tree_->insert(item);
        return;
    }
    TreeStepLog<char> log(steps_);
    const TLogAttached attached(tree_, &log);
    std::size_t done = 0;
    std::size_t first = steps_.size();
    // The insertion that failed is an operation too, with its steps up to the failure.
    const auto failed = [&](const char* error) {
        TExtra extra;
        const bool noted = NoteError(extra, error);
        KeepOrForget({ TOperation::TAction::Insert, text[done], IsAvl(), static_cast<std::uint32_t>(first), 0, kNoExtra },
            noted && !log.failed(), &extra);
    };
    try {
        InsertLogged(text, done, first);
    } catch (const BSTException& e) {
        failed(e.what());
        throw;
    } catch (...) {
        failed("Unknown exception");
        throw;
    }
    if (log.failed())
        ForgetHistory();
}

// The loop of RecordedInsertions, with nothing in it to clean up: `done` and `first` tell it
// where an insertion failed.
void TDendrixCore::InsertLogged(const std::string& text, std::size_t& done, std::size_t& first)
{
    const bool avl = IsAvl();
    for (; done < text.size(); ++done) {
        first = steps_.size();
        tree_->insert(text[done]);
        history_.push_back({ TOperation::TAction::Insert, text[done], avl, static_cast<std::uint32_t>(first),
            static_cast<std::uint32_t>(steps_.size() - first), kNoExtra });
        applied_ = history_.size();
    }
}

// What could be made again goes once a new operation is recorded.
void TDendrixCore::DropRedo()
{
    if (applied_ >= history_.size())
        return;
    steps_.resize(history_[applied_].first);
    for (std::size_t i = applied_; i < history_.size(); ++i)
        if (history_[i].extra != kNoExtra) {
            extras_.resize(history_[i].extra);
            break;
        }
    history_.resize(applied_);
}

void TDendrixCore::ForgetHistory()
{
    history_.clear();
    steps_.clear();
    extras_.clear();
    applied_ = 0;
    start_ = {};
    try {
        if (tree_ != nullptr)
            start_ = TTreeState { true, IsAvl(), TTreeCopy(tree_->get_root()) };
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
    history_.clear();
    steps_.clear();
    extras_.clear();
    applied_ = 0;
    start_ = {};
}

// A Build's new tree and a Clear need nothing before them: the replay starts at the last one.
TTreeState TDendrixCore::StateAfter(std::size_t count) const
{
    count = std::min(count, history_.size());
    std::size_t from = count;
    while (from > 0 && history_[from - 1].action != TOperation::TAction::NewTree
        && history_[from - 1].action != TOperation::TAction::Clear)
        --from;
    TTreeState state = from > 0 ? TTreeState {} : start_;
    for (std::size_t i = from > 0 ? from - 1 : 0; i < count; ++i)
        ApplyOperation(state, history_[i].action, history_[i].avl, steps_.data() + history_[i].first, history_[i].count);
    return state;
}



TOperation TDendrixCore::Operation(std::size_t index) const
{
    if (index >= history_.size())
        return {};
    const TRecord& record = history_[index];
    TOperation operation;
    operation.action = record.action;
    operation.item = record.item;
    operation.avl = record.avl;
    if (record.extra != kNoExtra) {
        const TExtra& extra = extras_[record.extra];
        operation.error = extra.error;
        operation.edits_text = extra.edits_text;
        operation.text_before = extra.text_before;
        operation.text_after = extra.text_after;
    }
    operation.steps.assign(steps_.begin() + static_cast<std::ptrdiff_t>(record.first),
        steps_.begin() + static_cast<std::ptrdiff_t>(record.first + record.count));
    return operation;
}

TLesson TDendrixCore::Lesson(std::size_t index, bool trees) const
{
    if (index >= history_.size())
        return {};
    return Explain(Operation(index), StateAfter(index), trees);
}

bool TDendrixCore::GoTo(std::size_t count, bool draw)
{
    if (!recording_ || count > history_.size())
        return false;
    try {
        const TTreeState state = StateAfter(count);
        BSTree<char>* tree = nullptr;
        if (state.exists) {
            tree = state.avl ? new AVLTree<char> : new BSTree<char>;
            try {
                tree->assign(state.tree.Root());
            } catch (...) {
                delete tree;
                throw;
            }
        }
        // The text as the letter buttons left it: before the earliest edit taken back, or
        // after the latest one made again.
        const std::string* text = nullptr;
        for (std::size_t i = applied_; i > count; --i)
            if (history_[i - 1].extra != kNoExtra && extras_[history_[i - 1].extra].edits_text)
                text = &extras_[history_[i - 1].extra].text_before;
        for (std::size_t i = applied_; i < count; ++i)
            if (history_[i].extra != kNoExtra && extras_[history_[i].extra].edits_text)
                text = &extras_[history_[i].extra].text_after;
        ClearMirror();
        delete tree_;
        tree_ = tree;
        applied_ = count;
        if (text != nullptr)
            face_.WriteText(*text);
    } catch (const BSTException& e) {
        face_.ReportError(e.what());
        return false;
    } catch (const std::bad_alloc&) {
        face_.ReportError("Out of memory");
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

void TDendrixCore::RebuildVisual()
{
    if (visual_tree_ != nullptr)
        visual_tree_->build(tree_);
}

int TDendrixCore::Height() const { return tree_ != nullptr ? tree_->height() : -1; }

int TDendrixCore::Size() const { return tree_ != nullptr ? tree_->size() : 0; }
