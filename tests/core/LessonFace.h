// A face for the core without a window: the text and the controls as plain fields, read and
// handed to the commands as the window hands its own, and a canvas that paints nothing.
#pragma once

#include <string>
#include <vector>

#include "DendrixCore.h"
#include "Lesson.h"
#include "RecordingCanvas.h"

class TLessonFace : public TDendrixFace {
public:
    std::string text;
    bool plain = false;
    bool rotate = false;
    bool left = true;
    std::vector<std::string> errors;

    void WriteText(const std::string& written) override { text = written; }
    void ClearCanvas() override { }
    void RefreshView() override { }
    void UpdateStatus() override { }
    void ReportError(const std::string& error) override { errors.push_back(error); }
    void ClearMessages() override { errors.clear(); }

    TTreeKind Kind() const { return plain ? TTreeKind::Plain : TTreeKind::Avl; }
    TLetterMode Mode() const { return rotate ? TLetterMode::Rotate : TLetterMode::Toggle; }
    TDirection Direction() const { return left ? TDirection::Left : TDirection::Right; }
};

// A core on that face, drawing on a recording canvas, with the commands as the face's controls
// give them.
struct TLessonBench {
    TLessonFace face;
    TRecordingCanvas canvas;
    TDendrixCore core { face };

    TLessonBench() { core.CreateVisualTree(&canvas); }

    void Build() { core.Build(face.text, face.Kind()); }
    void Letter(char letter) { core.ItemButtonClick(letter, face.text, face.Mode(), face.Direction()); }
    void RotateAt(char item) { core.RotateAtItem(item, face.Direction()); }
};
