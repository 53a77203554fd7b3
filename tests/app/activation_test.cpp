// When the window's activation handler runs, in a real X server: on the first activation and on
// coming back from another window of the program (a message box), but not when the program
// only gets the focus back from another program, which must leave the tree as the user left
// it. The other program is a second X client that takes the focus for a moment.
//
// Run under xvfb-run; there is no window manager, so the test gives the focus itself, as a
// window manager would.
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <xcb/xcb.h>

#include "DiscFinder.h"
#include "ExceptionBox.h"
#include "WindowProbes.h"

using namespace windowtest;

namespace {

int discsShown(const TfrmDendrix& window)
{
    return static_cast<int>(findDiscs(window.pboxTree->grab().toImage()).size());
}

// What a window manager does when the user clicks a window: give it the focus, at the current
// time. Qt's own request carries the time of the last event it saw, which the X server ignores
// once another client has taken the focus after it.
void giveFocus(QWidget* widget)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 != nullptr);
    xcb_set_input_focus(
        x11->connection(), XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(widget->winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
    QVERIFY(QTest::qWaitForWindowActive(widget));
}


} // namespace

class ActivationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theFirstActivationBuilds();
    void comingBackFromAnotherProgramKeepsTheClearedSurface();
    void comingBackFromAnotherProgramKeepsARotation();
    void comingBackFromTheProgramsOwnMessageBoxBuilds();

private:
    // Lets another X client take the focus, then takes it back as a window manager would.
    void visitAnotherProgram();

    std::unique_ptr<TfrmDendrix> window;
};

void ActivationTest::init()
{
    window = std::make_unique<TfrmDendrix>();
    frmDendrix = window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    giveFocus(window.get());
    QTRY_VERIFY(window->CurrentTree() != nullptr);
    settle(*window);
}

void ActivationTest::cleanup()
{
    closeWindow(window);
    frmDendrix = nullptr;
}

void ActivationTest::visitAnotherProgram()
{
    QProcess other;
    other.start(QStringLiteral(DENDRIX_FOCUS_TAKER), {});
    QVERIFY(other.waitForStarted(10000));
    QVERIFY2(other.waitForReadyRead(10000), "the other program never got the focus");
    QCOMPARE(other.readLine().trimmed(), QByteArray("active"));
    QTRY_VERIFY(!window->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), nullptr);

    giveFocus(window.get());
    settle(*window);
    other.terminate();
    QVERIFY(other.waitForFinished(10000));
}

void ActivationTest::theFirstActivationBuilds()
{
    QCOMPARE(treeShape(*window), QStringLiteral("D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))"));
    QCOMPARE(discsShown(*window), 14);
}

void ActivationTest::comingBackFromAnotherProgramKeepsTheClearedSurface()
{
    window->btnSimplify->click();
    settle(*window);
    QCOMPARE(window->CurrentTree(), nullptr);
    QCOMPARE(discsShown(*window), 0);

    visitAnotherProgram();
    QCOMPARE(window->CurrentTree(), nullptr);
    QCOMPARE(discsShown(*window), 0);
    QCOMPARE(window->StatusText(1), QStringLiteral(" Size: 0"));
}

void ActivationTest::comingBackFromAnotherProgramKeepsARotation()
{
    window->chkRotate->setChecked(true);
    letterButton(*window, 'D')->click();
    settle(*window);
    const QString rotated = QStringLiteral("I(D(C, G(E, H)), P(N(L, O), S(., T(., U(., Y)))))");
    QCOMPARE(treeShape(*window), rotated);

    visitAnotherProgram();
    QCOMPARE(treeShape(*window), rotated);
    QCOMPARE(discsShown(*window), 14);
}

// The window is the active form again once the box has gone, so it builds from the box's text,
// which also brings back a tree that Clear removed.
void ActivationTest::comingBackFromTheProgramsOwnMessageBoxBuilds()
{
    window->btnSimplify->click();
    settle(*window);
    QCOMPARE(window->CurrentTree(), nullptr);

    bool boxSeen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        giveFocus(box);
        boxSeen = true;
        box->close();
    });
    ShowException(std::make_exception_ptr(std::runtime_error("a message of the program's own")));
    QVERIFY(boxSeen);

    giveFocus(window.get());
    settle(*window);
    QTRY_COMPARE(treeShape(*window), QStringLiteral("D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))"));
    QCOMPARE(discsShown(*window), 14);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ActivationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "activation_test.moc"
