// One keystroke with "Auto build", in the real window: the text set, the box's change handler
// run as the window runs its commands, and everything that follows until the picture is in
// the surface's image and painted: Build, RebuildVisual and RefreshView with the per-node event
// handling (show what is drawn so far, then let pending events run), the status panels, and the
// one paint that the surface still has pending when the command returns.
//
// The floor, measured in the same run: the same tree built, mirrored and painted into an image
// of the same size by a canvas of its own, with no widget and nothing done between nodes.
//
// The keystroke is delivered the way the box's textEdited signal delivers it (the text set by
// the program, which raises nothing, then the change handler through Dispatch), not as a key
// event: a key would make the text differ from one iteration to the next, and what the key
// event itself costs Qt is not ours to measure here.
//
// Runs on whatever platform QT_QPA_PLATFORM names, offscreen when it names none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "AVLTree.h"
#include "AnsiText.h"
#include "Application.h"
#include "BSTree.h"
#include "DendrixMain.h"
#include "ExceptionBox.h"
#include "PaintBox.h"
#include "QtCanvas.h"
#include "Visualbstree.h"

namespace {

TfrmDendrix* window = nullptr;

enum class Kind { BST, AVL };

struct Case {
    const char* name;
    std::string text; // the trees' 8-bit text
};

// All 256 byte values once each, in a fixed shuffled order, as a pasted text would come.
std::string everyByte()
{
    std::string bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(i);
    std::uint32_t state = 0x2545F491u;
    for (std::size_t i = bytes.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(bytes[i - 1], bytes[state % i]);
    }
    return bytes;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"14", "DIGPENSTUOCHLY"},
        {"62", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
        {"256", everyByte()},
    };
    return all;
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "keystroke_bench: %s\n", why.c_str());
    std::exit(1);
}

void chooseKind(Kind kind)
{
    // Checking a kind builds at once; that build is set-up, not measured.
    QRadioButton* button = kind == Kind::AVL ? window->radAVL : window->radBST;
    if (!button->isChecked())
        button->setChecked(true);
}

void setText(const std::string& text)
{
    window->lstExpressions->setEditText(FromAnsi(text));
    if (ToAnsi(window->lstExpressions->currentText()) != text)
        fail("the box does not hold the text byte for byte");
}

void keystroke()
{
    window->Dispatch([] { window->lstExpressionsChange(); });
    QCoreApplication::processEvents();
}

void checkTree(std::size_t expected)
{
    if (window->CurrentTree() == nullptr || window->CurrentTree()->size() != static_cast<int>(expected))
        fail("the window's tree does not have the text's size");
}

void Keystroke(benchmark::State& state, Kind kind, const Case* c)
{
    chooseKind(kind);
    setText(c->text);
    keystroke();
    checkTree(c->text.size());
    for (auto _ : state) {
        setText(c->text);
        keystroke();
    }
    checkTree(c->text.size());
    state.counters["nodes"] = static_cast<double>(c->text.size());
}

// The window's own per-node handling, as it installs it; the floor takes it away for a while.
void restoreWindowHandler()
{
    Application.SetMessageHandler([] {
        window->pboxTree->ShowProgress();
        QCoreApplication::processEvents();
    });
}

void Floor(benchmark::State& state, Kind kind, const Case* c)
{
    const QSize size = window->pboxTree->Image().size();
    const TFont font{window->pboxTree->font().family().toStdString(), window->pboxTree->font().pixelSize() * 72 / 96,
                     {}, clBlack};
    QImage image(size, QImage::Format_RGB32);
    TQtCanvas canvas(&image);
    TVisualBSTree mirror(&canvas);
    Application.SetMessageHandler(nullptr);
    for (auto _ : state) {
        std::unique_ptr<BSTree<char>> tree;
        if (kind == Kind::AVL)
            tree = std::make_unique<AVLTree<char>>();
        else
            tree = std::make_unique<BSTree<char>>();
        for (const char item : c->text)
            tree->insert(item);
        mirror.build(tree.get());
        canvas.Font = font;
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(TRect{0, 0, size.width(), size.height()});
        mirror.draw();
        canvas.End();
        benchmark::DoNotOptimize(image.constBits());
        mirror.clear();
    }
    restoreWindowHandler();
    state.counters["nodes"] = static_cast<double>(c->text.size());
}

// A click on "A" in the 62-node plain tree: one removal, the next click one insertion, so the
// tree stays at 61 or 62 nodes throughout.
void LetterClick(benchmark::State& state, Kind kind)
{
    const Case& c = cases()[1];
    chooseKind(kind);
    setText(c.text);
    keystroke();
    auto* button = window->pnlSymbols->findChild<QToolButton*>(QStringLiteral("ItemButtonA"));
    if (button == nullptr)
        fail("no letter button A");
    for (auto _ : state) {
        button->click();
        QCoreApplication::processEvents();
    }
    if (window->CurrentTree()->size() < 61)
        fail("the letter clicks did not toggle A");
}

void openWindow()
{
    window = new TfrmDendrix;
    window->show();
    // As the program does: without a window manager nothing else would activate it.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        fail("the window never became active");
    // The first activation builds; the first paints come before the image has the surface's
    // size and ask for one more drawing.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000 &&
           (window->CurrentTree() == nullptr || window->IsDrawing() ||
            window->pboxTree->Image().size() != window->pboxTree->size()))
        QTest::qWait(10);
    QTest::qWait(50);
    if (window->CurrentTree() == nullptr || window->CurrentTree()->size() != 14)
        fail("the first activation did not build the first sample");
}

void registerAll()
{
    for (const Kind kind : {Kind::BST, Kind::AVL}) {
        const std::string kindName = kind == Kind::AVL ? "AVL" : "BST";
        for (const Case& c : cases()) {
            benchmark::RegisterBenchmark(("keystroke/" + kindName + "/" + c.name).c_str(), Keystroke, kind, &c)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("floor/" + kindName + "/" + c.name).c_str(), Floor, kind, &c)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(("letter_click/" + kindName + "/62").c_str(), LetterClick, kind)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    TDendrixApplication application(argc, argv);
    openWindow();
    registerAll();
    benchmark::AddCustomContext("platform", QGuiApplication::platformName().toStdString());
    benchmark::AddCustomContext("surface", std::to_string(window->pboxTree->width()) + "x" +
                                               std::to_string(window->pboxTree->height()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed while its tree still exists: closing moves the focus out of the data items box,
    // and that may still run a command.
    window->close();
    QCoreApplication::processEvents();
    delete window;
    return 0;
}
