#include "DendrixCore.h"

#include <algorithm>
#include <exception>
#include <new>

#include "AVLTree.h"
#include "BSTException.h"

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

void TDendrixCore::Build()
{
    delete tree_;
    tree_ = nullptr;
    // The mirror refers to the nodes just freed: it must not survive them, whatever follows.
    visual_tree_->clear();
    if (face_.PlainKindChecked())
        tree_ = new BSTree<char>;
    else
        tree_ = new AVLTree<char>;
    if (recording_) {
        TOperation start;
        start.action = TOperation::TAction::NewTree;
        start.avl = IsAvl();
        AddToHistory(std::move(start));
    }
    const std::string text = face_.ReadText();
    if (!ChangeTree([&] {
            for (char item : text)
                Recorded(TOperation::TAction::Insert, item, [&] { tree_->insert(item); });
        }))
        ShowTreeAfterFailure();
}

// The guarded section every command that changes the tree shares: the change, then the mirror
// rebuilt and drawn. A failure becomes one line of the messages list, and the command ends
// normally; the mirror is then either still that of the unchanged tree or empty.
bool TDendrixCore::ChangeTree(const std::function<void()>& change)
{
    try {
        change();
        RebuildVisual();
        face_.RefreshView();
        return true;
    } catch (const BSTException& e) {
        face_.ReportError(e.what());
    } catch (...) {
        face_.ReportError("Unknown exception");
    }
    return false;
}

// After a Build that stopped part of the way the picture shows the tree as it stands. Should
// even that fail, the mirror is left empty rather than pointing at anything stale.
void TDendrixCore::ShowTreeAfterFailure()
{
    try {
        RebuildVisual();
        face_.RefreshView();
    } catch (...) {
        visual_tree_->clear();
    }
}

void TDendrixCore::Clear()
{
    visual_tree_->clear();
    face_.ClearCanvas();
    if (tree_ != nullptr)
        tree_->clear();
    face_.UpdateStatus();
    delete tree_;
    tree_ = nullptr;
    face_.ClearMessages();
    if (recording_) {
        TOperation clear;
        clear.action = TOperation::TAction::Clear;
        AddToHistory(std::move(clear));
    }
}

// The text decides between insertion and removal, not the tree; the two may differ.
void TDendrixCore::ItemButtonClick(char letter)
{
    if (face_.RotateChecked()) {
        RotateAtItem(letter);
        return;
    }
    std::string text = face_.ReadText();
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

void TDendrixCore::RotateAtItem(const char& item)
{
    if (tree_ == nullptr)
        return;
    const bool left = face_.LeftChecked();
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

void TDendrixCore::Recorded(TOperation::TAction action, char item, const std::function<void()>& change)
{
    if (!recording_) {
        change();
        return;
    }
    // The tree's change is made whatever the history can keep of it: a history that runs out
    // of memory is forgotten (see AddToHistory), the change is not.
    TOperation operation;
    operation.action = action;
    operation.item = item;
    operation.avl = IsAvl();
    bool keep = true;
    if (edit_.pending) {
        operation.edits_text = true;
        try {
            operation.text_before = edit_.before;
            operation.text_after = edit_.after;
        } catch (const std::bad_alloc&) {
            keep = false;
        }
        edit_.pending = false;
    }
    // The steps go into one list kept for every operation, then into one exact copy: a list
    // grown step by step for each operation would allocate again and again.
    steps_.clear();
    TLessonRecorder recorder(steps_);
    struct TDetach {
        BSTree<char>* tree;
        ~TDetach() { tree->set_observer(nullptr); }
    } detach { tree_ };
    if (keep)
        tree_->set_observer(&recorder);
    const auto note = [&](const char* error) {
        try {
            operation.error = error;
        } catch (const std::bad_alloc&) {
            keep = false;
        }
    };
    std::exception_ptr failure;
    try {
        change();
    } catch (const BSTException& e) {
        note(e.what());
        failure = std::current_exception();
    } catch (...) {
        note("Unknown exception");
        failure = std::current_exception();
    }
    tree_->set_observer(nullptr);
    keep = keep && !recorder.Failed();
    if (keep) {
        try {
            operation.steps.assign(steps_.begin(), steps_.end());
        } catch (const std::bad_alloc&) {
            keep = false;
        }
    }
    if (keep)
        AddToHistory(std::move(operation));
    else
        ForgetHistory();
    if (failure)
        std::rethrow_exception(failure);
}

// A history that cannot take the next operation (no memory for it) starts again from the
// current tree: what was recorded is lost, the tree is not.
void TDendrixCore::AddToHistory(TOperation&& operation)
{
    try {
        history_.resize(applied_);
        if (history_.size() >= kHistoryLimit) {
            const std::size_t dropped = kHistoryLimit / 2;
            TTreeState start = StateAfter(dropped);
            history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(dropped));
            start_ = std::move(start);
        }
        history_.push_back(std::move(operation));
        applied_ = history_.size();
    } catch (const std::bad_alloc&) {
        ForgetHistory();
    }
}

void TDendrixCore::ForgetHistory()
{
    history_.clear();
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
    ForgetHistory();
    if (!on)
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
        ApplyOperation(state, history_[i]);
    return state;
}

TLesson TDendrixCore::Lesson(std::size_t index, bool trees) const
{
    if (index >= history_.size())
        return {};
    return Explain(history_[index], StateAfter(index), trees);
}

bool TDendrixCore::GoTo(std::size_t count)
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
            if (history_[i - 1].edits_text)
                text = &history_[i - 1].text_before;
        for (std::size_t i = applied_; i < count; ++i)
            if (history_[i].edits_text)
                text = &history_[i].text_after;
        visual_tree_->clear();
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
        face_.ClearCanvas();
        face_.UpdateStatus();
        return true;
    }
    if (!ChangeTree([] {}))
        ShowTreeAfterFailure();
    return true;
}

void TDendrixCore::RebuildVisual() { visual_tree_->build(tree_); }

int TDendrixCore::Height() const { return tree_ != nullptr ? tree_->height() : -1; }

int TDendrixCore::Size() const { return tree_ != nullptr ? tree_->size() : 0; }
