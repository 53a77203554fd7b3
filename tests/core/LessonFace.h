// A face for the core without a window: the text and the controls as plain fields, and a
// canvas that paints nothing.
#pragma once

#include <string>
#include <vector>

#include "DendrixCore.h"
#include "RecordingCanvas.h"

class TLessonFace : public TDendrixFace {
public:
    std::string text;
    bool plain = false;
    bool rotate = false;
    bool left = true;
    std::vector<std::string> errors;

    std::string ReadText() override { return text; }
    void WriteText(const std::string& written) override { text = written; }
    bool PlainKindChecked() override { return plain; }
    bool RotateChecked() override { return rotate; }
    bool LeftChecked() override { return left; }
    void ClearCanvas() override { }
    void RefreshView() override { }
    void UpdateStatus() override { }
    void ReportError(const std::string& error) override { errors.push_back(error); }
    void ClearMessages() override { errors.clear(); }
};

// A core on that face, drawing on a recording canvas.
struct TLessonBench {
    TLessonFace face;
    TRecordingCanvas canvas;
    TDendrixCore core { face };

    TLessonBench() { core.CreateVisualTree(&canvas); }
};
