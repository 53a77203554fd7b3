// The browser edition's entry points: the page's script starts the program once and then gives
// it its user's commands, each the core's own.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "RandomText.h"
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
        TFailure failure = FailureOf(std::current_exception());
        failure.line = e.what();
        page->ReportFailure(failure);
    } catch (...) {
        page->ReportFailure(FailureOf(std::current_exception()));
    }
}

// A move of the panel's, shown where it lands: 0 when there was nowhere to go, 1 for another
// frame of the same tree, 2 when the tree became another (the page then writes the address and
// rebuilds the side-by-side view).
template <typename Move> int moved(Move move)
{
    int result = 0;
    run([&](TDendrixCore& core) {
        const std::size_t applied = core.Applied();
        if (!move(page->Player()))
            return;
        result = core.Applied() == applied ? 1 : 2;
        page->ShowStep(true);
    });
    return result;
}

// The row of the operation the page names (see TWebPage::ReadOperation), or none.
const TOperationKind* pageOperation(const std::string& name)
{
    const std::size_t apart = name.find(' ');
    return FindOperation(std::string_view(name).substr(0, apart),
        apart == std::string::npos ? std::string_view() : std::string_view(name).substr(apart + 1));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void dendrix_start(int canvas_handle, int practice_handle)
{
    if (!page)
        page = std::make_unique<TWebPage>(canvas_handle, practice_handle);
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
        const TDirection direction = page->Direction();
        core.ItemButtonClick(static_cast<char>(letter), text, mode, direction, page->Removal());
    });
}

// A node's Remove, whatever the rotation's check box says.
EMSCRIPTEN_KEEPALIVE void dendrix_remove(int letter)
{
    run([letter](TDendrixCore& core) { core.RemoveNode(static_cast<char>(letter), page->ReadText(), page->Removal()); });
}

// The operation of the button pressed, as the page names it, about what the box for x or k
// holds; the core says what is wrong with it, or that there is no tree to ask.
EMSCRIPTEN_KEEPALIVE void dendrix_ask()
{
    run([](TDendrixCore& core) {
        const std::string name = page->ReadOperation();
        const TOperationKind* kind = pageOperation(name);
        if (kind == nullptr)
            page->ReportError("No operation is called " + name);
        else
            core.Ask(kind->action, page->ReadArgument());
    });
}

// Whether the current tree is one the operation the page names can run on (an AVL tree's
// balance factors recomputed, a red-black tree's colouring checked).
EMSCRIPTEN_KEEPALIVE int dendrix_can_ask()
{
    int can = 0;
    run([&](TDendrixCore& core) {
        const TOperationKind* kind = pageOperation(page->ReadOperation());
        can = kind != nullptr && core.CanRun(kind->action) ? 1 : 0;
    });
    return can;
}

// What the answers of dendrix_can_ask depend on: the current tree's kind (TTreeKind), or -1
// when there is none. The page keeps those answers until it changes.
EMSCRIPTEN_KEEPALIVE int dendrix_tree_kind()
{
    return page && page->Core().Tree() != nullptr ? static_cast<int>(page->Core().Kind()) : -1;
}

// A text of `count` distinct items drawn from the seed into the box, and built.
EMSCRIPTEN_KEEPALIVE void dendrix_random(int count, unsigned seed)
{
    run([=](TDendrixCore& core) {
        const std::string text = RandomText(count, static_cast<std::uint32_t>(seed));
        page->WriteText(text);
        const TTreeKind kind = page->Kind();
        core.Build(text, kind);
    });
}

// The most items a random text can hold.
EMSCRIPTEN_KEEPALIVE int dendrix_random_most()
{
    return kRandomTextMost;
}

// The history: how many operations it holds and how many the tree has had.
EMSCRIPTEN_KEEPALIVE int dendrix_history_size()
{
    return page ? static_cast<int>(page->Core().HistorySize()) : 0;
}

EMSCRIPTEN_KEEPALIVE int dendrix_applied()
{
    return page ? static_cast<int>(page->Core().Applied()) : 0;
}

// The steps panel (see TLessonPlayer). After a command, from the number of operations the tree
// had before it: 1 when the panel stands at the start of the command's first operation, to be
// played, 0 when it shows the end of the last (the words only: the command drew the tree).
EMSCRIPTEN_KEEPALIVE int dendrix_player_follow(int applied_before, int play)
{
    int playing = 0;
    if (applied_before >= 0)
        run([&](TDendrixCore&) {
            playing = page->Player().Follow(static_cast<std::size_t>(applied_before), play != 0) ? 1 : 0;
            page->ShowStep(playing != 0);
        });
    return playing;
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_forward()
{
    return moved([](TLessonPlayer& player) { return player.Forward(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_back()
{
    return moved([](TLessonPlayer& player) { return player.Back(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_start()
{
    return moved([](TLessonPlayer& player) { return player.ToStart(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_end()
{
    return moved([](TLessonPlayer& player) { return player.ToEnd(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_undo()
{
    return moved([](TLessonPlayer& player) { return player.Undo(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_redo()
{
    return moved([](TLessonPlayer& player) { return player.Redo(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_rewind()
{
    return moved([](TLessonPlayer& player) { return player.Rewind(); });
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_can_undo()
{
    return page && page->Player().CanUndo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int dendrix_player_can_redo()
{
    return page && page->Player().CanRedo() ? 1 : 0;
}

// The picture drawn again as it stands, for a page whose area or colour scheme changed or that
// was scrolled beyond what was painted: the frame shown, or the tree between operations.
EMSCRIPTEN_KEEPALIVE void dendrix_player_show()
{
    run([](TDendrixCore&) { page->Repaint(); });
}

// The pictures in the colours of the page's scheme (dark or light), painted again.
EMSCRIPTEN_KEEPALIVE void dendrix_scheme(int dark)
{
    run([dark](TDendrixCore&) {
        page->SetScheme(dark != 0);
        page->Repaint();
    });
}

EMSCRIPTEN_KEEPALIVE void dendrix_tree_layout()
{
    run([](TDendrixCore&) { page->SendTreeLayout(); });
}

// The side-by-side view, one canvas for each kind of tree from `first_handle` on and the 2-3-4
// tree's after them.
EMSCRIPTEN_KEEPALIVE void dendrix_compare(int first_handle)
{
    run([=](TDendrixCore&) { page->Compare(first_handle); });
}

// The benchmark's floor (see TWebPage::PaintFloor).
EMSCRIPTEN_KEEPALIVE void dendrix_floor_paint(int width, int height)
{
    run([=](TDendrixCore&) { page->PaintFloor(width, height); });
}

// Practice (see TWebPage::MakePractice): a set from the words the page hands over, a response
// to question i graded, and question i's tree at a frame of its real lesson (shown 0) or of
// the lesson played with a mistake (shown 1), with the frame's own marks (own 1) or the
// page's chosen nodes.
EMSCRIPTEN_KEEPALIVE void dendrix_practice_make()
{
    run([](TDendrixCore&) { page->MakePractice(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_practice_end()
{
    run([](TDendrixCore&) { page->EndPractice(); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_practice_grade(int question)
{
    run([=](TDendrixCore&) { page->GradePractice(question); });
}

EMSCRIPTEN_KEEPALIVE void dendrix_practice_show(int question, int frame, int shown, int own)
{
    run([=](TDendrixCore&) { page->ShowPractice(question, frame, shown != 0, own != 0); });
}

} // extern "C"
