/*
 * Turns drawing calls into calls on the page's script, naming fonts and texts by numbers the page
 * handed out. Lines, ellipses and text widen the measured bounds when measuring, then stop if
 * painting is off or they are out of sight, and otherwise are sent. Fonts, labels and widths are
 * cached, so a repeated drawing asks the page for little beyond the shapes themselves. Measuring
 * and the visible rectangle are modes the drawing calls read, so their begin and end calls must
 * bracket the drawing.
 */
#include "WebCanvas.h"

#include <algorithm>

#include "Windows1252.h"

// The page's side of the canvas: library.js.
extern "C" {
int dx_font(int handle, const char* name, int name_length, int pixels, int style_bits, int* ascent_height);
int dx_label(const char* utf8, int length);
void dx_labels_reset();
int dx_text_width(int handle, int font, int label);
void dx_line(int handle, int x1, int y1, int x2, int y2, TColor color, int width);
void dx_ellipse(int handle, int x1, int y1, int x2, int y2, TColor pen, int pen_width, TColor brush, int solid);
void dx_fill_rect(int handle, int left, int top, int right, int bottom, TColor color);
void dx_text(int handle, int x, int y, int font, int label, TColor color, TColor brush, int solid, int width);
}

namespace {

// The labels of one drawing number a few hundred at most; a caller writing ever new texts must
// not make the page keep them all.
constexpr std::size_t kMaxLabels = 4096;

// Each style's bit position is its enumerator's value, so the page has to number the bits the same
// way.
int styleBits(const TFontStyles& style)
{
    int bits = 0;
    for (TFontStyle s : { fsBold, fsItalic, fsUnderline, fsStrikeOut })
        if (style.Contains(s))
            bits |= 1 << s;
    return bits;
}

} // namespace

// Tries the entry used last, then the other known fonts, then asks the page. The reference points
// into fonts_ and holds only until a call adds another font.
TWebCanvas::FontEntry& TWebCanvas::font()
{
    // The bounds test covers the first call, when current_font_ is 0 and fonts_ is still empty.
    if (current_font_ < fonts_.size() && fonts_[current_font_].key == Font)
        return fonts_[current_font_];
    const auto known = std::find_if(fonts_.begin(), fonts_.end(), [this](const FontEntry& f) { return f.key == Font; });
    if (known != fonts_.end()) {
        current_font_ = static_cast<std::size_t>(known - fonts_.begin());
        return *known;
    }
    const std::string name = AnsiToUtf8(Font.Name);
    // The page writes the ascent first, then the height. The pixel size drops its fraction: a
    // Font.Size of 8 asks for 8 * 96 / 72 = 10.
    int metrics[2] = { 0, 0 };
    // Points at 96 dots per inch, in whole pixels, as the desktop's canvas sizes its fonts.
    const int id = dx_font(
        handle_, name.data(), static_cast<int>(name.size()), Font.Size * 96 / 72, styleBits(Font.Style), metrics);
    fonts_.push_back(FontEntry { Font, id, metrics[0], metrics[1], {} });
    current_font_ = fonts_.size() - 1;
    return fonts_.back();
}

int TWebCanvas::label(const std::string& text)
{
    if (const auto known = labels_.find(text); known != labels_.end())
        return known->second;
    // Widths are keyed by label number, so they go together with the labels; otherwise an old
    // width could be read for a different text numbered after the reset. The fonts keep their
    // numbers and metrics.
    if (labels_.size() >= kMaxLabels) {
        labels_.clear();
        dx_labels_reset();
        for (FontEntry& f : fonts_)
            f.widths.clear();
    }
    const std::string utf8 = AnsiToUtf8(text);
    const int id = dx_label(utf8.data(), static_cast<int>(utf8.size()));
    labels_.emplace(text, id);
    return id;
}

void TWebCanvas::include(int left, int top, int right, int bottom)
{
    // The first shape sets the bounds outright, since widening the zero rectangle would pull them
    // to the origin: a shape from 50 to 75 would give a Left of 0.
    if (bounds_empty_) {
        bounds_ = TRect { left, top, right, bottom };
        bounds_empty_ = false;
        return;
    }
    bounds_.Left = std::min(bounds_.Left, left);
    bounds_.Top = std::min(bounds_.Top, top);
    bounds_.Right = std::max(bounds_.Right, right);
    bounds_.Bottom = std::max(bounds_.Bottom, bottom);
}

void TWebCanvas::BeginMeasuring(bool painting)
{
    measuring_ = true;
    painting_ = painting;
    bounds_empty_ = true;
    bounds_ = TRect {};
}

TRect TWebCanvas::EndMeasuring()
{
    measuring_ = false;
    // Painting comes back on here, or the drawing after a measure-only pass would send nothing.
    painting_ = true;
    return bounds_;
}

void TWebCanvas::MoveTo(int x, int y)
{
    x_ = x;
    y_ = y;
}

void TWebCanvas::SetVisible(const TRect& visible, int legible)
{
    visible_ = visible;
    legible_ = legible;
    culling_ = true;
}

void TWebCanvas::ClearVisible()
{
    culling_ = false;
    // TextOut compares with legible_ whether or not culling is on, so it has to return to 0 here.
    legible_ = 0;
}

// A shape whose extent, pen included, lies wholly outside the visible rectangle is not sent.
bool TWebCanvas::unseen(int left, int top, int right, int bottom) const
{
    // Pads by at least one pixel and by the full pen width on each side. With visible_.Left at 100
    // and a pen of 1, a shape whose right edge is 99 is dropped and one at 100 is still sent.
    const int pen = std::max(1, Pen.Width);
    return culling_
        && (right + pen <= visible_.Left || left - pen >= visible_.Right || bottom + pen <= visible_.Top
            || top - pen >= visible_.Bottom);
}

void TWebCanvas::LineTo(int x, int y)
{
    const int left = std::min(x_, x);
    const int top = std::min(y_, y);
    // The end points are pixels and the rectangle's right and bottom lie past the last one, so a
    // vertical line at x = 5 spans 5 to 6 instead of having no width.
    const int right = std::max(x_, x) + 1;
    const int bottom = std::max(y_, y) + 1;
    if (measuring_)
        include(left, top, right, bottom);
    if (painting_ && !unseen(left, top, right, bottom))
        dx_line(handle_, x_, y_, x, y, Pen.Color, Pen.Width);
    // The position moves even if the line was not sent, so that the next LineTo starts from the
    // right point.
    x_ = x;
    y_ = y;
}

void TWebCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order; only the extent used for measuring and culling needs them
    // sorted.
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    if (measuring_)
        include(left, top, right, bottom);
    if (!painting_ || unseen(left, top, right, bottom))
        return;
    dx_ellipse(handle_, x1, y1, x2, y2, Pen.Color, Pen.Width, Brush.Color, Brush.Style == bsSolid);
}

void TWebCanvas::FillRect(const TRect& rect)
{
    if (!painting_ || Brush.Style != bsSolid)
        return;
    TRect shown = rect;
    if (culling_) {
        shown.Left = std::max(shown.Left, visible_.Left);
        shown.Top = std::max(shown.Top, visible_.Top);
        shown.Right = std::min(shown.Right, visible_.Right);
        shown.Bottom = std::min(shown.Bottom, visible_.Bottom);
        // Without overlap the clipped edges cross: a fill from 0 to 50 seen through 100 to 300
        // becomes 100 to 50, and nothing is sent.
        if (shown.Left >= shown.Right || shown.Top >= shown.Bottom)
            return;
    }
    dx_fill_rect(handle_, shown.Left, shown.Top, shown.Right, shown.Bottom, Brush.Color);
}

void TWebCanvas::TextOut(int x, int y, const std::string& text)
{
    // Called before font() below, so any new font is already in fonts_ and the reference f stays
    // valid to the end.
    const int width = TextWidth(text);
    const FontEntry& f = font();
    if (measuring_)
        include(x, y, x + width, y + f.height);
    // Tested after include, so text that is out of sight or too small to read still counts in the
    // measured extent. Empty text is sent only with a solid brush.
    if (!painting_ || (text.empty() && Brush.Style != bsSolid) || f.height < legible_
        || unseen(x, y, x + width, y + f.height))
        return;
    dx_text(handle_, x, y, f.id, label(text), Font.Color, Brush.Color, Brush.Style == bsSolid, width);
}

int TWebCanvas::TextWidth(const std::string& text)
{
    if (text.empty())
        return 0;
    // label may empty the width tables on the way; the lookup below then misses and the page
    // measures again.
    const int id = label(text);
    FontEntry& f = font();
    if (const auto known = f.widths.find(id); known != f.widths.end())
        return known->second;
    const int width = dx_text_width(handle_, f.id, id);
    f.widths.emplace(id, width);
    return width;
}

// The height is the font's own, whatever the text, so empty text has it too.
int TWebCanvas::TextHeight(const std::string&)
{
    return font().height;
}
