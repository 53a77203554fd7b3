// The rules of the window's commands, without a toolkit: the current tree and its mirror, and
// what Build, Clear, a letter and a rotation do to the text, the tree and the mirror. The Qt
// window and the web page are two faces of this one core: each supplies its controls' state
// and its drawing through TDendrixFace, and calls the command its user gave.
#pragma once

#include <functional>
#include <string>

#include "BSTree.h"
#include "Graphics.h"
#include "Visualbstree.h"

// What the core asks of a face, at the moment a command's step needs it.
class TDendrixFace {
public:
    virtual ~TDendrixFace() = default;

    // The data items box's text as 8-bit ANSI text, and writing it back. Writing is the
    // program's change, not the user's: it must raise none of the box's handlers.
    virtual std::string ReadText() = 0;
    virtual void WriteText(const std::string& text) = 0;

    // "BST" checked (otherwise "AVL Tree"); "Rotate" checked; "Left" checked (otherwise "Right").
    virtual bool PlainKindChecked() = 0;
    virtual bool RotateChecked() = 0;
    virtual bool LeftChecked() = 0;

    // The surface in the background colour alone, shown as such.
    virtual void ClearCanvas() = 0;
    // The surface cleared, the mirror drawn on it, the status written.
    virtual void RefreshView() = 0;
    // Height and size of the current tree into the status bar.
    virtual void UpdateStatus() = 0;
    // One line of the messages list; Clear empties the list.
    virtual void ReportError(const std::string& text) = 0;
    virtual void ClearMessages() = 0;
};

class TDendrixCore {
public:
    explicit TDendrixCore(TDendrixFace& face) : face_(face) {}
    TDendrixCore(const TDendrixCore&) = delete;
    TDendrixCore& operator=(const TDendrixCore&) = delete;
    ~TDendrixCore() { Destroy(); }

    // The one mirror, on the face's drawing surface; made once, at start-up.
    void CreateVisualTree(TCanvas* canvas);
    // Deletes the mirror, then the current tree.
    void Destroy();

    // Build: a new tree of the kind chosen, holding the text's items in order. A repeated item
    // stops it there; the tree then holds what came before and is drawn as it stands.
    void Build();
    // Clear: no mirror, a blank surface, no current tree, no messages. Text and kind stay.
    void Clear();
    // A letter button: in rotation mode a rotation at the letter; otherwise its first
    // occurrence leaves the text and the tree, or, absent from the text, it joins both.
    void ItemButtonClick(char letter);
    // The single-item operations behind it. Insertion makes a plain tree when there is none;
    // removal and rotation then do nothing.
    void InsertItem(const char& item);
    void RemoveItem(const char& item);
    void RotateAtItem(const char& item);
    // The mirror made anew from the current tree; only while there is one.
    void RebuildVisual();

    // What the status bar shows: those of an empty tree when there is no current tree.
    int Height() const;
    int Size() const;

    const BSTree<char>* Tree() const { return tree_; }
    TVisualBSTree* VisualTree() const { return visual_tree_; }

private:
    bool ChangeTree(const std::function<void()>& change);
    void ShowTreeAfterFailure();

    TDendrixFace& face_;
    BSTree<char>* tree_ = nullptr;          // owned; may be an AVLTree<char>
    TVisualBSTree* visual_tree_ = nullptr;  // owned
};
