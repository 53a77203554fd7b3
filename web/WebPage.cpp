#include "WebPage.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>

#include "DendrixVersion.h"
#include "Visualbstnode.h"
#include "Visualbstree.h"
#include "Windows1252.h"

// The page's side: library.js.
extern "C" {
char* dx_read_text(int* length);
void dx_write_text(const char* utf8, int length);
int dx_checked(int which);
void dx_status(int panel, const char* utf8, int length);
void dx_report_error(const char* utf8, int length);
void dx_clear_messages();
void dx_fit_surface(int handle, int width, int height, int* size);
}

namespace {

enum Checked { kPlainKind = 0, kRotate = 1, kLeft = 2 };

// The font the window's drawing surface hands its canvas before every drawing.
const TFont kSurfaceFont { "MS Sans Serif", 8, {}, clBlack };

// The gap the window leaves between its left edge and a leftmost disc, kept right of and below
// the picture too when the picture is larger than the page's area for it.
constexpr int kPictureMargin = TVisualBSTNode::kLeftMargin - TVisualBSTNode::kHalfWidth;

std::string formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

TWebPage::TWebPage(int canvas_handle)
    : canvas_(canvas_handle)
{
    core_.CreateVisualTree(&canvas_);
    SetStatusText(2, "Version " DENDRIX_VERSION "    " DENDRIX_RELEASE_DATE "      ");
}

std::string TWebPage::ReadText()
{
    int length = 0;
    const std::unique_ptr<char, decltype(&std::free)> utf8(dx_read_text(&length), &std::free);
    if (!utf8)
        throw std::bad_alloc();
    return Utf8ToAnsi(std::string_view(utf8.get(), static_cast<std::size_t>(length)));
}

void TWebPage::WriteText(const std::string& text)
{
    const std::string utf8 = AnsiToUtf8(text);
    dx_write_text(utf8.data(), static_cast<int>(utf8.size()));
}

bool TWebPage::PlainKindChecked()
{
    return dx_checked(kPlainKind) != 0;
}

bool TWebPage::RotateChecked()
{
    return dx_checked(kRotate) != 0;
}

bool TWebPage::LeftChecked()
{
    return dx_checked(kLeft) != 0;
}

// The page's area for the picture has no fixed size and scrolls: the canvas grows to the
// picture's extent, measured by the painter itself, so that every node can be scrolled to.
void TWebPage::ClearCanvas()
{
    canvas_.Font = kSurfaceFont;
    int width = 0;
    int height = 0;
    if (core_.VisualTree()->get_root() != nullptr) {
        canvas_.BeginMeasuring();
        core_.VisualTree()->draw();
        const TRect extent = canvas_.EndMeasuring();
        width = extent.Right + kPictureMargin;
        height = extent.Bottom + kPictureMargin;
    }
    int size[2] = { 0, 0 };
    dx_fit_surface(canvas_.Handle(), width, height, size);
    canvas_.Brush.Color = clBtnFace;
    canvas_.Brush.Style = bsSolid;
    canvas_.FillRect(TRect { 0, 0, size[0], size[1] });
}

void TWebPage::RefreshView()
{
    ClearCanvas();
    canvas_.Font = kSurfaceFont;
    core_.VisualTree()->draw();
    UpdateStatus();
}

void TWebPage::UpdateStatus()
{
    SetStatusText(0, formatted("Height: %d", core_.Height()));
    SetStatusText(1, formatted("Size: %d", core_.Size()));
}

void TWebPage::SetStatusText(int panel, const std::string& text)
{
    const std::string utf8 = AnsiToUtf8(" " + text);
    dx_status(panel, utf8.data(), static_cast<int>(utf8.size()));
}

void TWebPage::ReportError(const std::string& text)
{
    const std::string utf8 = AnsiToUtf8(text);
    dx_report_error(utf8.data(), static_cast<int>(utf8.size()));
}

void TWebPage::ClearMessages()
{
    dx_clear_messages();
}

void TWebPage::PaintFloor(int width, int height)
{
    if (core_.Tree() == nullptr)
        return;
    TVisualBSTree visual(&canvas_);
    visual.build(core_.Tree());
    canvas_.Font = kSurfaceFont;
    canvas_.Brush.Color = clBtnFace;
    canvas_.Brush.Style = bsSolid;
    canvas_.FillRect(TRect { 0, 0, width, height });
    visual.draw();
}
