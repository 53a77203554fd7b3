// The browser edition's entry points: the page's script starts the program once and then gives
// it its user's commands, each the core's own.
#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <string>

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

// Each command reads the controls it acts on, in the order the window reads its own.
EMSCRIPTEN_KEEPALIVE void dendrix_build()
{
    run([](TDendrixCore& core) {
        const TTreeKind kind = page->Kind();
        core.Build(page->ReadText(), kind);
    });
}

EMSCRIPTEN_KEEPALIVE void dendrix_clear()
{
    run([](TDendrixCore& core) { core.Clear(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_letter(int letter)
{
    run([letter](TDendrixCore& core) {
        const TLetterMode mode = page->Mode();
        const std::string text = mode == TLetterMode::Toggle ? page->ReadText() : std::string();
        core.ItemButtonClick(static_cast<char>(letter), text, mode, page->Direction());
    });
}

// The picture drawn again as it stands, for a page whose area or colour scheme changed.
EMSCRIPTEN_KEEPALIVE void dendrix_refresh()
{
    run([](TDendrixCore&) { page->RefreshView(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_recompute()
{
    run([](TDendrixCore& core) { core.RecomputeBalances(); });
}

// The history: how many operations it holds, how many the tree has had, and the tree taken to
// the state after `count` of them (1 when it could be), drawn unless the page paints a frame of
// the steps panel instead.
EMSCRIPTEN_KEEPALIVE int dendrix_history_size()
{
    return page ? static_cast<int>(page->Core().HistorySize()) : 0;
}

EMSCRIPTEN_KEEPALIVE int dendrix_applied()
{
    return page ? static_cast<int>(page->Core().Applied()) : 0;
}

EMSCRIPTEN_KEEPALIVE int dendrix_goto(int count, int paint)
{
    bool done = false;
    if (count >= 0)
        run([&](TDendrixCore& core) { done = core.GoTo(static_cast<std::size_t>(count), paint != 0); });
    return done ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int dendrix_is_avl()
{
    return page && page->Core().IsAvl() ? 1 : 0;
}

// The steps panel (see TWebPage::OpenLesson).
EMSCRIPTEN_KEEPALIVE int dendrix_lesson_open(int index)
{
    int steps = 0;
    run([&](TDendrixCore&) { steps = page->OpenLesson(index); });
    return steps;
}

EMSCRIPTEN_KEEPALIVE void dendrix_lesson_show(int frame, int paint)
{
    run([=](TDendrixCore&) { page->ShowFrame(frame, paint != 0); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_compare(int plain_handle, int avl_handle)
{
    run([=](TDendrixCore&) { page->Compare(plain_handle, avl_handle); });
}

// The benchmark's floor (see TWebPage::PaintFloor).
EMSCRIPTEN_KEEPALIVE void dendrix_floor_paint(int width, int height)
{
    run([=](TDendrixCore&) { page->PaintFloor(width, height); });
}

} // extern "C"
