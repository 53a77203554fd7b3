// The canvas over an HTML canvas's 2D context, for the browser edition: the conventions of the
// Qt canvas (shapes inside their rectangles, text cells filled by a solid brush, sizes in points
// at 96 dots per inch, system colours from the page's own scheme), painted through the small JS
// library beside it (library.js).
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Graphics.h"

class TWebCanvas : public TCanvas {
public:
    // The handle is the page's number for its canvas element (see library.js).
    explicit TWebCanvas(int handle)
        : handle_(handle)
    { }
    TWebCanvas(const TWebCanvas&) = delete;
    TWebCanvas& operator=(const TWebCanvas&) = delete;

    int Handle() const { return handle_; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

    // Between the two, every shape and text cell asked for widens the rectangle EndMeasuring
    // returns (empty when nothing was asked for); nothing is painted, unless `painting` asks
    // for both at once, which measures a picture in the same walk that paints it. The
    // background that FillRect paints is not part of a picture's extent.
    void BeginMeasuring(bool painting = false);
    TRect EndMeasuring();

    // Until ClearVisible, only what can be seen through the rectangle is painted: a shape
    // wholly outside it is not sent to the page at all, and the background is filled inside
    // it alone. The rest of the canvas keeps what it had (the page paints again before it
    // scrolls there).
    // `legible` is the least font height, in the picture's pixels, whose text can be read at the
    // scale the page paints at: a text cell of a smaller font is not sent either.
    void SetVisible(const TRect& visible, int legible = 0);
    void ClearVisible();

private:
    // What is known of a font once the page has measured it. Widths are kept per label: a
    // drawing measures three labels per node, and the same few dozen over and over.
    struct FontEntry {
        TFont key;
        int id;
        int ascent;
        int height;
        std::unordered_map<int, int> widths;
    };

    FontEntry& font();
    int label(const std::string& text);
    void include(int left, int top, int right, int bottom);
    bool unseen(int left, int top, int right, int bottom) const;

    int handle_;
    int x_ = 0;
    int y_ = 0;
    std::vector<FontEntry> fonts_;
    std::size_t current_font_ = 0;
    std::unordered_map<std::string, int> labels_;
    bool measuring_ = false;
    bool painting_ = true; // while measuring: whether shapes are painted too
    TRect bounds_;
    bool bounds_empty_ = true;
    bool culling_ = false;
    TRect visible_;
    int legible_ = 0;
};
