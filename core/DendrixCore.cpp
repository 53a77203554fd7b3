#include "DendrixCore.h"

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
    const std::string text = face_.ReadText();
    if (!ChangeTree([&] {
            for (char item : text)
                tree_->insert(item);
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
    if (pos != std::string::npos) {
        text.erase(pos, 1);
        face_.WriteText(text);
        RemoveItem(letter);
    } else {
        text.push_back(letter);
        face_.WriteText(text);
        InsertItem(letter);
    }
}

void TDendrixCore::InsertItem(const char& item)
{
    // Always the plain kind, whichever kind Build would make.
    if (tree_ == nullptr)
        tree_ = new BSTree<char>;
    ChangeTree([&] { tree_->insert(item); });
}

void TDendrixCore::RemoveItem(const char& item)
{
    if (tree_ == nullptr)
        return;
    ChangeTree([&] { tree_->remove(item); });
}

void TDendrixCore::RotateAtItem(const char& item)
{
    if (tree_ == nullptr)
        return;
    ChangeTree([&] { tree_->rotate(item, face_.LeftChecked() ? 0 : 1); });
}

void TDendrixCore::RebuildVisual() { visual_tree_->build(tree_); }

int TDendrixCore::Height() const { return tree_ != nullptr ? tree_->height() : -1; }

int TDendrixCore::Size() const { return tree_ != nullptr ? tree_->size() : 0; }
