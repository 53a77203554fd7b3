// A short scripted session of the real window, for running under valgrind: the program itself
// takes no command line, so this drives the same window through its controls, the way a
// student would, and then closes it. Exits with 1 if the window ever disagrees with its tree.
#include <cstdio>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "DendrixMain.h"
#include "ExceptionBox.h"
#include "WindowProbes.h"

using windowtest::letterButton;

namespace {

// Passes only if no drawing is still running and both status texts match what the tree itself
// reports, compared as whole strings including the leading space.
bool settled(TfrmDendrix& window)
{
    // A fixed number of rounds lets posted and follow-up events run, yet ends even if the window
    // keeps posting new ones.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    if (window.IsDrawing())
        return false;
    const BSTree<char>* tree = window.CurrentTree();
    // With no tree the bar has to read " Height: -1" and " Size: 0".
    const QString height = QStringLiteral(" Height: %1").arg(tree ? tree->height() : -1);
    const QString size = QStringLiteral(" Size: %1").arg(tree ? tree->size() : 0);
    return window.StatusText(0) == height && window.StatusText(1) == size;
}

} // namespace

int main(int argc, char** argv)
{
    TDendrixApplication application(argc, argv);
    int failures = 0;
    {
        TfrmDendrix window;
        frmDendrix = &window;
        window.show();
        window.activateWindow();
        // Key clicks need an active window, and the first step expects a tree to be there already;
        // a timeout of either wait ends the run with 1.
        if (!QTest::qWaitForWindowActive(&window) || !QTest::qWaitFor([&] { return window.CurrentTree() != nullptr; }))
            return 1;
        QLineEdit* edit = window.lstExpressions->lineEdit();
        // The order matters: each step acts on the state left by those before it, and clicking a
        // check box toggles it, so the second chkRotate click undoes the first.
        const std::function<void()> steps[] = {
            [&] { QTest::keyClick(edit, Qt::Key_F1); },
            [&] { window.radAVL->click(); },
            [&] { letterButton(window, 'A')->click(); },
            [&] { letterButton(window, 'Q')->click(); },
            [&] { letterButton(window, 'D')->click(); },
            [&] { window.chkRotate->click(); },
            [&] { letterButton(window, 'I')->click(); },
            [&] { window.radRight->click(); },
            [&] { letterButton(window, 'P')->click(); },
            [&] { window.chkRotate->click(); },
            [&] { QTest::keyClick(edit, Qt::Key_F2); },
            [&] { letterButton(window, 'Z')->click(); },
            [&] { QTest::keyClick(edit, Qt::Key_F3); },
            [&] { QTest::keyClicks(edit, "HELLO"); },
            [&] { window.chkAutoBuild->click(); },
            [&] { QTest::keyClick(edit, Qt::Key_Return); },
            [&] { QTest::keyClick(window.lstExpressions, Qt::Key_Down); },
            [&] { QTest::keyClick(window.lstExpressions, Qt::Key_Down); },
            [&] { window.radBST->click(); },
            [&] { QTest::keyClick(edit, Qt::Key_F3, Qt::ShiftModifier); },
            // A redraw that starts a Build from inside itself.
            [&] {
                // The nested Build can reach the hook again; without this flag each drawing could
                // start another Build without end.
                bool fired = false;
                window.SetDrawingHook([&] {
                    if (!fired) {
                        fired = true;
                        window.btnBuildTree->click();
                    }
                });
                window.btnBuildTree->click();
                // The hook holds a reference to the local flag, so it has to be removed before
                // this step returns.
                window.SetDrawingHook({});
            },
            [&] { QTest::keyClick(edit, Qt::Key_F2); },
            [&] { QTest::keyClick(edit, Qt::Key_F2); },
        };
        // Counts from 0, so "step 20" is the Build started from inside a redraw.
        int index = 0;
        for (const auto& step : steps) {
            step();
            if (!settled(window)) {
                std::fprintf(stderr, "session: step %d left the window disagreeing with its tree\n", index);
                // A failed step is counted and the session goes on, so the later steps still run.
                ++failures;
            }
            ++index;
        }
        window.close();
        // Cleared while the window still exists, so the global does not outlive the local object
        // it points to.
        frmDendrix = nullptr;
    }
    std::printf("session: %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
