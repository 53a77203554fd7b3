// Running out of memory in the middle of a command of the window: every allocation of a Build,
// of a letter click and of a rebuild of the mirror is failed in turn, one per attempt. Each
// failure must end as one line of the messages list (or, where it hits a step the window does
// not guard, as an exception leaving the handler), must never leave the mirror pointing into a
// freed tree, and must not stop the same command from working right afterwards.
//
// DENDRIX_FAIL_SCOPE=own fails only the allocations our code makes (directly or through the C++
// library); otherwise Qt's own allocations fail as well. Either way an allocation fails only
// where its std::bad_alloc can unwind soundly back to this test: Debian builds Qt's GUI and
// widget libraries without exception support, and an exception thrown through them leaves
// them broken for the rest of the process (a widget marked as painting for ever, whose every
// update then posts another, hung the event loop), which no window could survive. Leaks are
// left to LeakSanitizer in the sanitizer build.
#include <cstdio>
#include <functional>
#include <memory>
#include <new>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QToolButton>
#include <QtTest>

#include "FailingAllocator.h"
#include "TreeChecker.h"
#include "TreeKind.h"
#include "WindowFixture.h"
#include "WindowProbes.h"

using namespace windowtest;

namespace {

struct Command {
    const char* name;
    bool avl;
    const char* text;
    bool rotate;
    bool buildFirst; // false: start from Clear, with no current tree
    std::function<void(TfrmDendrix&)> run;
};

std::function<void(TfrmDendrix&)> click(char letter)
{
    return [letter](TfrmDendrix& window) { window.ItemButtonClick(letterButton(window, letter)); };
}

const std::function<void(TfrmDendrix&)> build = [](TfrmDendrix& window) { window.btnBuildTreeClick(); };

// Each Build row starts from a tree already built, so the failed Build also has one to free.
const Command kCommands[] = {
    {"Build, plain tree", false, "DIGPENSTUOCHLY", false, true, build},
    {"Build, AVL tree", true, "DIGPENSTUOCHLY", false, true, build},
    {"Build that stops at a duplicate", false, "ABCA", false, true, build},
    {"letter inserted, plain tree", false, "DIG", false, true, click('A')},
    {"letter inserted, AVL tree", true, "DIGPENSTUOCHLY", false, true, click('A')},
    {"letter inserted with no tree", false, "", false, false, click('Q')},
    {"letter removed, AVL tree", true, "DIGPENSTUOCHLY", false, true, click('P')},
    {"letter rotates", false, "DIGPENSTUOCHLY", true, true, click('I')},
    {"RebuildVisual", true, "DIGPENSTUOCHLY", false, true, [](TfrmDendrix& window) { window.RebuildVisual(); }},
};

treecheck::Balances balancesOf(const TfrmDendrix& window, const Command& command)
{
    const bool avl = treecheck::is_avl(window.CurrentTree());
    return treecheck::balances_for(avl ? treecheck::Kind::Avl : treecheck::Kind::Plain, command.rotate);
}

int mirrorSize(const TVisualBSTNode* node)
{
    return node == nullptr ? 0 : 1 + mirrorSize(node->left) + mirrorSize(node->right);
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// What a command leaves when nothing fails, to hold every later run against.
struct Outcome {
    QString shape;
    QString height;
    QString size;
    QStringList messages;
    QString text;
};

Outcome outcomeOf(const TfrmDendrix& window, int messagesBefore)
{
    return {treeShape(window), window.StatusText(0), window.StatusText(1), messageLines(window).mid(messagesBefore),
            window.lstExpressions->currentText()};
}

} // namespace

class WindowAllocationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyAllocationOfACommandFails_data();
    void everyAllocationOfACommandFails();

private:
    // Puts the window into the state the command starts from; nothing is armed here.
    void prepare(const Command& command);

    std::unique_ptr<TfrmDendrix> window;
    failalloc::Scope scope = failalloc::Scope::Everything;
    long totalPoints = 0;
};

void WindowAllocationTest::initTestCase()
{
    if (qgetenv("DENDRIX_FAIL_SCOPE") == "own")
        scope = failalloc::Scope::OwnCode;
    std::printf("failing %s\n", scope == failalloc::Scope::OwnCode ? "our own allocations" : "every allocation");
    openWindow(window);
    QVERIFY(window);
}

void WindowAllocationTest::cleanupTestCase()
{
    std::printf("allocation points failed in all: %ld\n", totalPoints);
    window.reset();
}

void WindowAllocationTest::prepare(const Command& command)
{
    settle();
    QVERIFY(!window->IsDrawing());
    // Through the controls, so the kind changes as a user would change it; that builds.
    (command.avl ? window->radAVL : window->radBST)->setChecked(true);
    window->chkRotate->setChecked(false);
    window->lstExpressions->setEditText(QString::fromLatin1(command.text));
    window->btnSimplifyClick();
    if (command.buildFirst)
        window->btnBuildTreeClick();
    window->chkRotate->setChecked(command.rotate);
    settle();
    QVERIFY(!window->IsDrawing());
}

void WindowAllocationTest::everyAllocationOfACommandFails_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCommands)); ++i)
        QTest::newRow(kCommands[i].name) << i;
}

void WindowAllocationTest::everyAllocationOfACommandFails()
{
    QFETCH(int, index);
    const Command& command = kCommands[index];
    const QString duplicate = QString::fromLatin1(command.avl ? "insert_item2: Duplicate value"
                                                              : "insert_item: Duplicate value");
    const QStringList allowed{QStringLiteral("make_node: Out of memory"), QStringLiteral("remove_item2: Out of memory"),
                              QStringLiteral("Unknown exception"), duplicate};

    prepare(command);
    const int cleanMessages = int(messageLines(*window).size());
    command.run(*window);
    settle();
    const Outcome clean = outcomeOf(*window, cleanMessages);

    long n = 1;
    int escaped = 0;
    int reported = 0;
    int unseen = 0;
    for (;; ++n) {
        QVERIFY2(n < 100000, "the command never completed without a failure");
        prepare(command);
        if (QTest::currentTestFailed())
            return;
        const int before = int(messageLines(*window).size());
        const int mirrorBefore = mirrorSize(window->Mirror()->get_root());
        const long liveBefore = failalloc::liveAllocations();
        bool threw = false;
        failalloc::arm(n, scope);
        try {
            command.run(*window);
        } catch (...) {
            threw = true;
        }
        const bool hit = failalloc::disarm();
        const long liveAfter = failalloc::liveAllocations();
        const QString at = QStringLiteral("allocation %1 of \"%2\": ").arg(n).arg(QLatin1String(command.name));
        if (!hit) {
            QVERIFY2(!threw, qPrintable(at + QStringLiteral("threw although nothing failed")));
            break;
        }

        QVERIFY2(!window->IsDrawing(), qPrintable(at + QStringLiteral("left a drawing running")));
        const QStringList added = messageLines(*window).mid(before);
        for (const QString& line : added)
            // A failure inside the messages list itself may leave the line it was adding empty.
            QVERIFY2((threw && line.isEmpty()) || allowed.contains(line), qPrintable(at + QStringLiteral("reported \"%1\"%2").arg(line, threw ? " and threw" : "")));
        // At most the failure's own line beyond what the command reports anyway.
        QVERIFY2(added.size() <= clean.messages.size() + 1,
                 qPrintable(at + QStringLiteral("reported %1 lines").arg(added.size())));
        if (threw)
            ++escaped;
        else if (added.size() > clean.messages.size() ||
                 added.contains(QStringLiteral("make_node: Out of memory")) ||
                 added.contains(QStringLiteral("Unknown exception")))
            ++reported;
        else
            ++unseen;

        // The mirror is either the current tree's or empty, before anything draws it again.
        if (window->Mirror()->get_root() != nullptr) {
            QVERIFY2(window->CurrentTree() != nullptr, qPrintable(at + QStringLiteral("mirror left without a tree")));
            const QString mismatch = mirrorMismatch(*window);
            QVERIFY2(mismatch.isEmpty(), qPrintable(at + mismatch));
        }
        if (const BSTree<char>* tree = window->CurrentTree()) {
            const auto report = treecheck::check(*tree, balancesOf(*window, command));
            QVERIFY2(report.ok(), qPrintable(at + QString::fromStdString(report.text())));
        }
        if (index == int(std::size(kCommands)) - 1) {
            // A failed rebuild leaves no mirror node behind, old or new.
            QCOMPARE(window->Mirror()->get_root(), nullptr);
            QCOMPARE(liveAfter, liveBefore - mirrorBefore);
        }
        // A drawing of what is there now: under AddressSanitizer a stale mirror would show here.
        try {
            window->RefreshView();
        } catch (...) {
            QFAIL(qPrintable(at + QStringLiteral("the refresh after it threw")));
        }
        const BSTree<char>* tree = window->CurrentTree();
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(tree ? tree->height() : -1));
        QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(tree ? tree->size() : 0));
        QCOMPARE(window->lstExpressions->currentText(), clean.text);

        // The same command, with memory to spare, does what it does on a fresh window.
        prepare(command);
        const int again = int(messageLines(*window).size());
        command.run(*window);
        settle();
        const Outcome next = outcomeOf(*window, again);
        QVERIFY2(next.shape == clean.shape, qPrintable(at + QStringLiteral("then made ") + next.shape));
        QCOMPARE(next.height, clean.height);
        QCOMPARE(next.size, clean.size);
        QCOMPARE(next.messages, clean.messages);
    }
    const long points = n - 1;
    totalPoints += points;
    std::printf("%-40s %5ld allocation points failed: %d reported, %d left the handler, %d unseen\n", command.name,
                points, reported, escaped, unseen);
    QVERIFY(points > 0);
}

QTEST_MAIN(WindowAllocationTest)
#include "window_allocation_test.moc"
