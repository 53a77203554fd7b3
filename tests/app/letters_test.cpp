// The letter buttons: one insertion or removal decided by the box's text, or one plain rotation
// in rotation mode, with the picture following the tree.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

#include "BSTree.h"
#include "DendrixMain.h"
#include "TreeChecker.h"
#include "TreeKind.h"
#include "WindowFixture.h"
#include "WindowProbes.h"

using namespace windowtest;
using treecheck::Balances;

// addColumn<Balances> and QFETCH carry the value by its meta type, so the type is registered here.
// The macro must stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(treecheck::Balances)

namespace {

const QString kPlainDuplicate = QStringLiteral("insert_item: Duplicate value");
const QString kAvlDuplicate = QStringLiteral("insert_item2: Duplicate value");

} // namespace

// Each test function, and each row of a table, gets its own window from init() and loses it in
// cleanup(). clicks() and clickInDrawing() then compare the box's text, the tree, the picture and
// the mirror, which must agree.
class LettersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmDendrix> window;

    // A failing QVERIFY2 leaves only this helper. The test is then marked as failed, but the
    // caller goes on with its next statement.
    void clickLetter(char letter)
    {
        QToolButton* button = letterButton(*window, letter);
        QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button %1").arg(letter)));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Steps: a capital letter clicks its button; the rest set the rotation controls.
    void run(const QStringList& steps)
    {
        for (const QString& step : steps) {
            if (step.size() == 1 && step[0] >= QLatin1Char('A') && step[0] <= QLatin1Char('Z'))
                clickLetter(step[0].toLatin1());
            else if (step == "rotate on" || step == "rotate off")
                QTest::mouseClick(window->chkRotate, Qt::LeftButton);
            else if (step == "left")
                QTest::mouseClick(window->radLeft, Qt::LeftButton);
            else if (step == "right")
                QTest::mouseClick(window->radRight, Qt::LeftButton);
            else
                QFAIL(qPrintable("unknown step " + step));
            // Both words send the same click, which only toggles the box. This check catches a
            // list that is out of step: with "rotate on" given twice, the second click would
            // switch rotation off.
            if (step == "rotate on" || step == "rotate off")
                QCOMPARE(window->chkRotate->isChecked(), step == "rotate on");
        }
    }

private slots:
    // Qt Test skips the test function when init() has recorded a failure, so the tests need no
    // check of their own that the window opened.
    void init() { openWindow(window); }
    void cleanup() { window.reset(); }

    // The window is built from `text` in the chosen kind; then the box may be given `later`
    // (written by the program, so nothing builds) and the tree may be cleared away, before the
    // steps run. `drawn` counts the nodes drawn during the steps: a click that changes nothing
    // still redraws, a failed insertion draws nothing.
    void clicks_data()
    {
        QTest::addColumn<bool>("avl");
        QTest::addColumn<bool>("autoBuild");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("later");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("shapeAfter");
        QTest::addColumn<bool>("avlAfter");
        QTest::addColumn<Balances>("balances");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("drawn");

        // Null, not merely empty: clicks() asks isNull() and then leaves the box alone. An empty
        // but non-null `later` would wipe the text.
        const QString unchanged;
        QTest::newRow("DIG: A is appended and inserted, I deleted and removed")
            << false << false << "DIG" << unchanged << false << QStringList{"A", "I"} << "DGA" << "D(A, G)" << false
            << Balances::AllZero << QStringList{} << 4 + 3;
        // The build stops at the second A with the tree A(., B) and one message. The first click
        // makes the text BA and the tree B. The second finds an A in the text again and removes
        // it, while the tree has none left to lose; its single node is redrawn.
        QTest::newRow("ABA: only the first A goes; the second click changes the text alone")
            << false << true << "ABA" << unchanged << false << QStringList{"A", "A"} << "B" << "B" << false
            << Balances::AllZero << QStringList{kPlainDuplicate} << 1 + 1;
        QTest::newRow("abc: lower case never matches the button")
            << false << true << "abc" << unchanged << false << QStringList{"A"} << "abcA" << "a(A, b(., c))" << false
            << Balances::AllZero << QStringList{} << 4;
        // The AVL tree of the empty text is built first and then cleared. The click finds no tree
        // and starts a new one, whose kind is plain: avlAfter is false.
        QTest::newRow("no tree, empty text: Q makes a plain tree although AVL is selected")
            << true << true << "" << unchanged << true << QStringList{"Q"} << "Q" << "Q" << false
            << Balances::AllZero << QStringList{} << 1;
        QTest::newRow("no tree, letter in the text: only the text changes")
            << false << true << "DIG" << unchanged << true << QStringList{"G"} << "DI" << "-" << false
            << Balances::AllZero << QStringList{} << 0;
        // A Build of ABAC would stop at the second A again, add a second message and never reach
        // C. The expected values therefore fit only a direct insertion.
        QTest::newRow("auto build: one insertion, no Build reporting the repeat again")
            << false << true << "ABA" << unchanged << false << QStringList{"C"} << "ABAC" << "A(., B(., C))" << false
            << Balances::AllZero << QStringList{kPlainDuplicate} << 3;
        // The right rotation at B turns B(A, C) into A(., B(., C)), three nodes drawn. D then goes
        // to the far right, four nodes drawn. A Build of BACD would put B back on top.
        QTest::newRow("auto build: a rotation survives the next insertion")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "right", "B", "rotate off", "D"}
            << "BACD" << "A(., B(., C(., D)))" << false << Balances::AllZero << QStringList{} << 3 + 4;
        QTest::newRow("plain: letter in the tree but not the text")
            << false << true << "DIG" << "DG" << false << QStringList{"I"} << "DGI" << "D(., I(G, .))" << false
            << Balances::AllZero << QStringList{kPlainDuplicate} << 0;
        QTest::newRow("AVL: letter in the tree but not the text")
            << true << true << "DIG" << "DG" << false << QStringList{"I"} << "DGI" << "G(D, I)" << true
            << Balances::True << QStringList{kAvlDuplicate} << 0;
        QTest::newRow("rotation at a letter the tree does not hold")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "Z"} << "BAC" << "B(A, C)"
            << false << Balances::AllZero << QStringList{} << 3;
        QTest::newRow("left rotation at a node without a right child")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "left", "A"} << "BAC"
            << "B(A, C)" << false << Balances::AllZero << QStringList{} << 3;
        QTest::newRow("right rotation at a node without a left child")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "right", "C"} << "BAC"
            << "B(A, C)" << false << Balances::AllZero << QStringList{} << 3;
        QTest::newRow("rotation with no tree does nothing")
            << false << true << "BAC" << unchanged << true << QStringList{"rotate on", "B"} << "BAC" << "-" << false
            << Balances::AllZero << QStringList{} << 0;
        // A is lifted over B. It had no right subtree to hand over, so B is left without a left
        // child. A now heads three nodes, B two and C one.
        QTest::newRow("right rotation at B: A on top, counts 3, 2, 1")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "right", "B"} << "BAC"
            << "A(., B(., C))" << false << Balances::AllZero << QStringList{} << 3;
        QTest::newRow("then a left rotation at A restores the shape")
            << false << true << "BAC" << unchanged << false << QStringList{"rotate on", "right", "B", "left", "A"}
            << "BAC" << "B(A, C)" << false << Balances::AllZero << QStringList{} << 3 + 3;
        // B +1 and C +1 before; after the (left, by default) rotation at B they are stale.
        QTest::newRow("AVL: a rotation keeps the balance factors stored before it")
            << true << true << "BACD" << unchanged << false << QStringList{"rotate on", "B"} << "BACD"
            << "C(B(A, .), D)" << true << Balances::Any << QStringList{} << 4;
    }

    void clicks()
    {
        QFETCH(bool, avl);
        QFETCH(bool, autoBuild);
        QFETCH(QString, text);
        QFETCH(QString, later);
        QFETCH(bool, clear);
        QFETCH(QStringList, steps);
        QFETCH(QString, textAfter);
        QFETCH(QString, shapeAfter);
        QFETCH(bool, avlAfter);
        QFETCH(Balances, balances);
        QFETCH(QStringList, messages);
        QFETCH(int, drawn);

        window->chkAutoBuild->setChecked(autoBuild);
        window->lstExpressions->setEditText(text);
        // Nothing clicks Build after the AVL choice, so that choice itself has to build the tree
        // of `text`. Each AVL row therefore has auto build on.
        if (avl)
            QTest::mouseClick(window->radAVL, Qt::LeftButton);
        else
            QTest::mouseClick(window->btnBuildTree, Qt::LeftButton);
        QCOMPARE(treecheck::is_avl(window->CurrentTree()), avl);
        if (!later.isNull())
            window->lstExpressions->setEditText(later);
        // btnSimplify is the button captioned Clear.
        if (clear)
            QTest::mouseClick(window->btnSimplify, Qt::LeftButton);
        // Comes before the hook is set: drawing left over from the build would otherwise be added
        // to `drawn`.
        settle(*window);
        const std::map<char, int> balancesBefore =
            storedBalances(window->CurrentTree() != nullptr ? window->CurrentTree()->get_root() : nullptr);
        const QStringList messagesBefore = messageLines(*window);
        // The messages belong either to the build, as with ABA, or to the click, as with the
        // repeated I. A row may not get some of them from each.
        QVERIFY(messagesBefore.isEmpty() || messagesBefore == messages);

        int nodesDrawn = 0;
        window->SetDrawingHook([&nodesDrawn] { ++nodesDrawn; });
        run(steps);
        // The hook refers to the local counter, so it must be gone before this function ends,
        // whichever check below fails.
        window->SetDrawingHook({});

        QCOMPARE(window->lstExpressions->currentText(), textAfter);
        QCOMPARE(treeShape(*window), shapeAfter);
        QCOMPARE(messageLines(*window), messages);
        QCOMPARE(nodesDrawn, drawn);
        // Without a tree treeShape gives "-", while the picture is then that of an empty tree,
        // ".".
        QCOMPARE(pictureShape(*window), shapeAfter == "-" ? QStringLiteral(".") : shapeAfter);
        QCOMPARE(mirrorMismatch(*window), QString());
        if (const BSTree<char>* tree = window->CurrentTree()) {
            QCOMPARE(treecheck::is_avl(tree), avlAfter);
            const auto report = treecheck::check(*tree, balances);
            QVERIFY2(report.ok(), report.text().c_str());
            // With `Any` the stored factors need not fit the shape, so they are compared with
            // those saved before the rotation.
            if (balances == Balances::Any)
                QVERIFY(storedBalances(tree->get_root()) == balancesBefore);
            QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(tree->height()));
            QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(tree->size()));
        }
    }

    void buttonsInTheirPlaces()
    {
        const QList<QToolButton*> all = window->pnlSymbols->findChildren<QToolButton*>(
            QRegularExpression(QStringLiteral("^ItemButton")), Qt::FindDirectChildrenOnly);
        QCOMPARE(all.size(), 26);
        for (int i = 0; i < 26; ++i) {
            const char letter = static_cast<char>('A' + i);
            QToolButton* button = letterButton(*window, letter);
            QVERIFY(button != nullptr);
            QCOMPARE(button->parentWidget(), window->pnlSymbols);
            QCOMPARE(button->text(), QString(QLatin1Char(letter)));
            // 20 pixels from button to button, 18 of them the button itself: B starts at 25 and Z,
            // with i = 25, at 505.
            QCOMPARE(button->geometry(), QRect(5 + 20 * i, 0, 18, 18));
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!button->isCheckable());
            QVERIFY(button->isVisible());
        }
        QCOMPARE(letterButton(*window, 'A')->geometry(), QRect(5, 0, 18, 18));
        QCOMPARE(letterButton(*window, 'Z')->geometry(), QRect(505, 0, 18, 18));

        // They keep their places when the window changes size, as long as the row is there.
        for (const QSize size : {QSize(1024, 768), QSize(700, 500)}) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
            for (int i = 0; i < 26; ++i)
                QCOMPARE(letterButton(*window, static_cast<char>('A' + i))->geometry(),
                         QRect(5 + 20 * i, 0, 18, 18));
            settle(*window);
        }
    }

    void clickKeepsFocus_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("data items box") << "lstExpressions";
        QTest::newRow("Auto build") << "chkAutoBuild";
        QTest::newRow("AVL Tree") << "radAVL";
    }

    void clickKeepsFocus()
    {
        QFETCH(QString, focused);
        QWidget* target = window->findChild<QWidget*>(focused);
        QVERIFY(target != nullptr);
        target->setFocus();
        QWidget* before = QApplication::focusWidget();
        // An editable combo box may have the focus on its line edit, so a child of the target
        // counts as well.
        QVERIFY(before != nullptr && (before == target || before->parentWidget() == target));

        clickLetter('A');
        QCOMPARE(QApplication::focusWidget(), before);
        // Set by the program, since a mouse click on the check box could take the focus itself.
        window->chkRotate->setChecked(true);
        clickLetter('D');
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(window->lstExpressions->currentText(), QStringLiteral("DIGPENSTUOCHLYA"));
    }

    void clickInDrawing_data()
    {
        QTest::addColumn<QStringList>("inside");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("shapeAfter");

        QTest::newRow("insertion") << QStringList{"B"} << "DIGAB" << "D(A(., B), I(G, .))";
        QTest::newRow("removal of a node being drawn") << QStringList{"I"} << "DGA" << "D(A, G)";
        QTest::newRow("rotation at the root") << QStringList{"rotate on", "D"} << "DIGA" << "I(D(A, G), .)";
    }

    // A click on A redraws D(A, I(G, .)); a click delivered at the first node of that drawing
    // must leave the text, the tree and the mirror as they are until the drawing has ended.
    void clickInDrawing()
    {
        QFETCH(QStringList, inside);
        QFETCH(QString, textAfter);
        QFETCH(QString, shapeAfter);

        window->lstExpressions->setEditText(QStringLiteral("DIG"));
        QTest::mouseClick(window->btnBuildTree, Qt::LeftButton);
        settle(*window);

        InDrawing probe;
        probe.arm(*window, [this, inside] { run(inside); });
        clickLetter('A');
        window->SetDrawingHook({});

        // Without these two checks the comparisons below would prove nothing about a click made
        // during the drawing.
        QVERIFY(probe.fired);
        QVERIFY(probe.stillDrawing);
        QVERIFY(probe.treeAfter == probe.treeBefore);
        // A is already in, as its own click started this drawing; the inner click must not show
        // anywhere yet.
        QCOMPARE(probe.shapeAfter, QStringLiteral("D(A, I(G, .))"));
        QCOMPARE(probe.mirrorAfter, QStringLiteral("D(A, I(G, .))"));
        QCOMPARE(probe.textAfter, QStringLiteral("DIGA"));

        // Nothing waits here: the held-back click must have been carried out by the time
        // clickLetter returned.
        QCOMPARE(window->lstExpressions->currentText(), textAfter);
        QCOMPARE(treeShape(*window), shapeAfter);
        QCOMPARE(pictureShape(*window), shapeAfter);
        QCOMPARE(mirrorMismatch(*window), QString());
        QVERIFY(messageLines(*window).isEmpty());
        settle(*window);
    }
};

QTEST_MAIN(LettersTest)
#include "letters_test.moc"
