// The browser edition's face of the core: the page's controls, read for the commands, and its
// canvas, on which the core's picture is drawn, through the small JS library beside it
// (library.js). The page's script calls the commands through the entry points in main.cpp.
#pragma once

#include <memory>
#include <string>

#include "DendrixCore.h"
#include "Lesson.h"
#include "WebCanvas.h"

class TWebPage : public TDendrixFace {
public:
    // The handle is the page's number for the canvas the tree is drawn on.
    explicit TWebPage(int canvas_handle);
    ~TWebPage() override;
    TWebPage(const TWebPage&) = delete;
    TWebPage& operator=(const TWebPage&) = delete;

    TDendrixCore& Core() { return core_; }

    // What the page's controls say: the data items box's text as 8-bit ANSI text, the tree
    // kind, the letters' mode and the rotations' direction.
    std::string ReadText();
    TTreeKind Kind();
    TLetterMode Mode();
    TDirection Direction();

    void WriteText(const std::string& text) override;
    void ClearCanvas() override;
    void RefreshView() override;
    void UpdateStatus() override;
    void ReportError(const std::string& text) override;
    void ClearMessages() override;

    // What the benchmark compares the page against: the current tree mirrored anew and painted
    // on the same canvas as it stands (width x height), as much of it as the page paints, with
    // no control read, no status written and nothing else done.
    void PaintFloor(int width, int height);

    // The steps panel: the lesson of one operation of the history (its title and pseudocode go
    // to the page), and one of its frames painted with its marks, its sentence and lit line
    // going to the page (painted only when asked: the end of a command's last operation is
    // the tree the command has just drawn). OpenLesson returns the number of steps; frames run from 0 (the tree
    // before) to that number.
    int OpenLesson(int index);
    void ShowFrame(int frame, bool paint);

    // Side by side: the text built as a BST on one canvas and as an AVL tree on another, each
    // with its height and size.
    void Compare(int plain_handle, int avl_handle);

private:
    class TComparePane;

    void SetStatusText(int panel, const std::string& text);

    TWebCanvas canvas_;
    TDendrixCore core_ { *this };
    TLesson lesson_;
    int lesson_index_ = -1;
    std::unique_ptr<TComparePane> panes_[2];
};
