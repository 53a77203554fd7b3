// The browser edition's face of the core: the page's controls and canvas as TDendrixFace sees
// them, through the small JS library beside it (library.js). The page's script calls the
// commands through the entry points in main.cpp.
#pragma once

#include <string>

#include "DendrixCore.h"
#include "WebCanvas.h"

class TWebPage : public TDendrixFace {
public:
    // The handle is the page's number for the canvas the tree is drawn on.
    explicit TWebPage(int canvas_handle);
    TWebPage(const TWebPage&) = delete;
    TWebPage& operator=(const TWebPage&) = delete;

    TDendrixCore& Core() { return core_; }

    std::string ReadText() override;
    void WriteText(const std::string& text) override;
    bool PlainKindChecked() override;
    bool RotateChecked() override;
    bool LeftChecked() override;
    void ClearCanvas() override;
    void RefreshView() override;
    void UpdateStatus() override;
    void ReportError(const std::string& text) override;
    void ClearMessages() override;

    // What the benchmark compares the page against: the current tree mirrored anew and painted
    // on the same canvas as it stands (width x height), with no control read, no status written
    // and nothing else done.
    void PaintFloor(int width, int height);

private:
    void SetStatusText(int panel, const std::string& text);

    TWebCanvas canvas_;
    TDendrixCore core_ { *this };
};
