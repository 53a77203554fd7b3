// The drawing vocabulary the view is written in: colours, pen, brush, font and the canvas
// interface. Standard library only; the Qt adapter and the recording canvas implement it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// 0x00RRGGBB for fixed colours. A system colour carries the flag and an index, and is resolved
// by the canvas that paints it, so that it follows the desktop's colour scheme.
using TColor = std::uint32_t;

inline constexpr TColor kSystemColorFlag = 0x80000000u;

inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clBlue = 0x0000FFu;
inline constexpr TColor clRed = 0xFF0000u;
inline constexpr TColor clBtnFace = kSystemColorFlag | 1u;

enum TFontStyle : unsigned { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, written the way the drawing code asks for them: Style = {fsBold}.
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles)
    {
        for (TFontStyle style : styles)
            bits_ |= 1u << style;
    }
    constexpr bool Contains(TFontStyle style) const { return (bits_ >> style) & 1u; }
    constexpr bool operator==(const TFontStyles&) const = default;

private:
    unsigned bits_ = 0;
};

enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8; // points, at 96 dots per inch
    TFontStyles Style;
    TColor Color = clBlack;
    bool operator==(const TFont&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Text is 8-bit text in the ANSI code page; coordinates are pixels, y growing downward.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;

    virtual ~TCanvas() = default;

    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y) with the pen and makes (x, y) current.
    virtual void LineTo(int x, int y) = 0;
    // Filled with the brush, outlined with the pen, inside the rectangle.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Filled with the brush; the pen is not used.
    virtual void FillRect(const TRect& rect) = 0;
    // (x, y) is the top left of the text's cell; a solid brush fills the cell first.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
};
