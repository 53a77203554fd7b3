// The browser edition's entry points: the page's script starts the program once and then gives
// it its user's commands, each the core's own.
#include <emscripten/emscripten.h>

#include <exception>
#include <memory>

#include "WebPage.h"

namespace {

std::unique_ptr<TWebPage> page;

// What escapes a command is reported as the window reports an exception leaving a handler, and
// the page goes on: a throw must not cross into the page's script.
template <typename Command> void run(Command command)
{
    if (!page)
        return;
    try {
        command(page->Core());
    } catch (const std::exception& e) {
        page->ReportError(e.what());
    } catch (...) {
        page->ReportError("Unknown exception");
    }
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void dendrix_start(int canvas_handle)
{
    if (!page)
        page = std::make_unique<TWebPage>(canvas_handle);
}

EMSCRIPTEN_KEEPALIVE void dendrix_build()
{
    run([](TDendrixCore& core) { core.Build(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_clear()
{
    run([](TDendrixCore& core) { core.Clear(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_letter(int letter)
{
    run([letter](TDendrixCore& core) { core.ItemButtonClick(static_cast<char>(letter)); });
}

// The picture drawn again as it stands, for a page whose area or colour scheme changed.
EMSCRIPTEN_KEEPALIVE void dendrix_refresh()
{
    run([](TDendrixCore&) { page->RefreshView(); });
}

// The benchmark's floor (see TWebPage::PaintFloor).
EMSCRIPTEN_KEEPALIVE void dendrix_floor_paint(int width, int height)
{
    run([=](TDendrixCore&) { page->PaintFloor(width, height); });
}

} // extern "C"
