// A canvas that paints nothing and remembers every call, with its arguments and the pen, brush
// and font in force at that moment, so that a drawing can be checked call by call.
#pragma once

#include <string>
#include <vector>

#include "Graphics.h"

struct TCanvasCall {
    enum Kind { MoveTo, LineTo, Ellipse, FillRect, TextOut, TextWidth, TextHeight };

    Kind kind;
    std::vector<int> args; // coordinates, in the order the call takes them
    std::string text;      // for TextOut and the measurements
    TPen pen;
    TBrush brush;
    TFont font;
};

class TRecordingCanvas : public TCanvas {
public:
    // Fixed metrics, so that tests can predict every position: each character is as wide as
    // charWidth, and every text is lineHeight high.
    explicit TRecordingCanvas(int charWidth = 7, int lineHeight = 16) : char_width_(charWidth), line_height_(lineHeight) {}

    void MoveTo(int x, int y) override { record(TCanvasCall::MoveTo, {x, y}); }
    void LineTo(int x, int y) override { record(TCanvasCall::LineTo, {x, y}); }
    void Ellipse(int x1, int y1, int x2, int y2) override { record(TCanvasCall::Ellipse, {x1, y1, x2, y2}); }
    void FillRect(const TRect& r) override { record(TCanvasCall::FillRect, {r.Left, r.Top, r.Right, r.Bottom}); }
    void TextOut(int x, int y, const std::string& text) override { record(TCanvasCall::TextOut, {x, y}, text); }
    int TextWidth(const std::string& text) override
    {
        record(TCanvasCall::TextWidth, {}, text);
        return char_width_ * static_cast<int>(text.size());
    }
    int TextHeight(const std::string& text) override
    {
        record(TCanvasCall::TextHeight, {}, text);
        return line_height_;
    }

    const std::vector<TCanvasCall>& Calls() const { return calls_; }
    void Forget() { calls_.clear(); }

private:
    void record(TCanvasCall::Kind kind, std::vector<int> args, std::string text = {})
    {
        calls_.push_back({kind, std::move(args), std::move(text), Pen, Brush, Font});
    }

    int char_width_;
    int line_height_;
    std::vector<TCanvasCall> calls_;
};
