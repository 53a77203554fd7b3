// The window driven by the user's other means: the tree-kind buttons, Clear, the function keys
// and building from the data items box as it is typed into, chosen from and confirmed.
#include <memory>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include "BSTree.h"
#include "DendrixMain.h"
#include "PaintBox.h"
#include "TreeChecker.h"
#include "TreeKind.h"
#include "WindowFixture.h"
#include "WindowProbes.h"

using namespace windowtest;
using treecheck::Balances;

namespace {

// Every pixel of the surface as Clear leaves it: the background and nothing else.
bool surfaceIsBlank(TfrmDendrix& window)
{
    const QImage image = window.pboxTree->grab().toImage();
    return !image.isNull() && countNear(image, image.rect(), buttonFace(), 8) == image.width() * image.height();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmDendrix> window;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(*window), key, modifiers);
    }

    // A tree that reaches a duplicate, so that the messages list has a line for Clear to empty.
    void buildWithDuplicate()
    {
        window->lstExpressions->setEditText(QStringLiteral("DIGD"));
        QTest::mouseClick(window->btnBuildTree, Qt::LeftButton);
        QCOMPARE(messageLines(*window), QStringList{QStringLiteral("insert_item: Duplicate value")});
        QCOMPARE(treeShape(*window), QStringLiteral("D(., I(G, .))"));
    }

    // Clear as the user can give it; F2 reaches the window from whichever control has the focus.
    void clear(bool byKey)
    {
        if (byKey)
            press(Qt::Key_F2);
        else
            QTest::mouseClick(window->btnSimplify, Qt::LeftButton);
    }

    void expectCleared(const QString& text)
    {
        QVERIFY(window->CurrentTree() == nullptr);
        QVERIFY(window->Mirror()->get_root() == nullptr);
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: -1"));
        QCOMPARE(window->StatusText(1), QStringLiteral(" Size: 0"));
        QCOMPARE(window->mmoMessages->toPlainText(), QString());
        QCOMPARE(window->lstExpressions->currentText(), text);
        QVERIFY(surfaceIsBlank(*window));
    }

private slots:
    void init() { openWindow(window); }
    void cleanup() { window.reset(); }

    // Each step is a user action; after each, the number of Builds so far. The text repeats
    // a character so that every Build leaves one line in the messages list (see
    // duplicateLines); the extra list entry "BADAB" repeats one too and follows the current
    // entry, so that Down on the closed box chooses it.
    void buildCounts_data()
    {
        QTest::addColumn<bool>("autoBuild");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("buildsAfter");
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<QString>("finalShape");

        QTest::newRow("auto: typing one character builds once, Enter then nothing")
            << true << QStringList{"type", "enter"} << QList<int>{1, 1} << "BADAX" << "B(A, D)";
        QTest::newRow("auto: deleting a character builds once")
            << true << QStringList{"backspace"} << QList<int>{1} << "ADA" << "A(., D)";
        QTest::newRow("manual: typing builds nothing, Enter once")
            << false << QStringList{"type", "enter", "enter"} << QList<int>{0, 1, 2} << "BADAX" << "B(A, D)";
        QTest::newRow("auto: Down on the closed box builds twice")
            << true << QStringList{"down"} << QList<int>{2} << "BADAB" << "B(A, D)";
        QTest::newRow("manual: Down on the closed box builds once")
            << false << QStringList{"down"} << QList<int>{1} << "BADAB" << "B(A, D)";
        QTest::newRow("auto: entry chosen in the open list builds twice")
            << true << QStringList{"pick"} << QList<int>{2} << "BADAB" << "B(A, D)";
        QTest::newRow("manual: entry chosen in the open list builds once")
            << false << QStringList{"pick"} << QList<int>{1} << "BADAB" << "B(A, D)";
        QTest::newRow("toggling Auto build builds nothing")
            << true << QStringList{"toggle auto", "toggle auto"} << QList<int>{0, 0} << "BADA" << "B(A, D)";
        QTest::newRow("the checked BST button builds nothing")
            << true << QStringList{"BST"} << QList<int>{0} << "BADA" << "B(A, D)";
        QTest::newRow("AVL builds once, clicked again nothing, BST once")
            << true << QStringList{"AVL", "AVL", "BST"} << QList<int>{1, 1, 2} << "BADA" << "B(A, D)";
        QTest::newRow("F1 and Shift+F1 build once each")
            << false << QStringList{"F1", "shift F1"} << QList<int>{1, 2} << "BADA" << "B(A, D)";
    }

    void buildCounts()
    {
        QFETCH(bool, autoBuild);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, buildsAfter);
        QFETCH(QString, finalText);
        QFETCH(QString, finalShape);

        QComboBox* box = window->lstExpressions;
        box->addItem(QStringLiteral("BADAB"));
        box->setCurrentIndex(box->count() - 2);
        box->setEditText(QStringLiteral("BADA"));
        window->chkAutoBuild->setChecked(autoBuild);
        QCOMPARE(duplicateLines(*window), 0);
        QVERIFY(box->lineEdit()->hasFocus());

        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step == "type") {
                box->lineEdit()->end(false);
                QTest::keyClick(keyTarget(*window), 'X');
            } else if (step == "backspace") {
                box->lineEdit()->setCursorPosition(1);
                press(Qt::Key_Backspace);
            } else if (step == "enter") {
                press(Qt::Key_Return);
            } else if (step == "down") {
                press(Qt::Key_Down);
            } else if (step == "pick") {
                box->showPopup();
                QAbstractItemView* view = box->view();
                QTRY_VERIFY(view->isVisible());
                view->setCurrentIndex(box->model()->index(box->count() - 1, 0));
                QTest::keyClick(view, Qt::Key_Return);
                QTRY_VERIFY(!view->isVisible());
            } else if (step == "toggle auto") {
                QTest::mouseClick(window->chkAutoBuild, Qt::LeftButton);
            } else if (step == "BST") {
                QTest::mouseClick(window->radBST, Qt::LeftButton);
            } else if (step == "AVL") {
                QTest::mouseClick(window->radAVL, Qt::LeftButton);
            } else if (step == "F1") {
                press(Qt::Key_F1);
            } else if (step == "shift F1") {
                press(Qt::Key_F1, Qt::ShiftModifier);
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            QVERIFY2(duplicateLines(*window) == buildsAfter[i],
                     qPrintable(QStringLiteral("after step %1 (%2): %3 Builds, expected %4")
                                    .arg(i + 1)
                                    .arg(step)
                                    .arg(duplicateLines(*window))
                                    .arg(buildsAfter[i])));
        }

        QCOMPARE(box->currentText(), finalText);
        QCOMPARE(window->chkAutoBuild->isChecked(), autoBuild != (steps.count("toggle auto") % 2 == 1));
        // Whatever built last built from the box's text as it stands, up to the repeat.
        if (buildsAfter.last() > 0) {
            QCOMPARE(treeShape(*window), finalShape);
            QCOMPARE(mirrorMismatch(*window), QString());
        }
    }

    void treeKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("avlHeight");
        QTest::addColumn<int>("bstHeight");
        QTest::addColumn<int>("size");

        QTest::newRow("first sample") << "DIGPENSTUOCHLY" << 3 << 6 << 14;
        QTest::newRow("alphabet ascending") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << 4 << 25 << 26;
    }

    // Checking a kind builds at once from the box's text, in that kind.
    void treeKind()
    {
        QFETCH(QString, text);
        QFETCH(int, avlHeight);
        QFETCH(int, bstHeight);
        QFETCH(int, size);
        window->lstExpressions->setEditText(text);

        QTest::mouseClick(window->radAVL, Qt::LeftButton);
        QVERIFY(window->radAVL->isChecked() && !window->radBST->isChecked());
        const BSTree<char>* tree = window->CurrentTree();
        QVERIFY(treecheck::is_avl(tree));
        QVERIFY2(treecheck::check(*tree, Balances::True).ok(), treecheck::check(*tree, Balances::True).text().c_str());
        QCOMPARE(tree->height(), avlHeight);
        QCOMPARE(tree->size(), size);
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(avlHeight));
        QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(size));
        QCOMPARE(mirrorMismatch(*window), QString());

        QTest::mouseClick(window->radBST, Qt::LeftButton);
        tree = window->CurrentTree();
        QVERIFY(!treecheck::is_avl(tree));
        QVERIFY(treecheck::check(*tree, Balances::AllZero).ok());
        QCOMPARE(tree->height(), bstHeight);
        QCOMPARE(tree->size(), size);
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: %1").arg(bstHeight));
        QCOMPARE(window->StatusText(1), QStringLiteral(" Size: %1").arg(size));
        QCOMPARE(mirrorMismatch(*window), QString());
        QVERIFY(messageLines(*window).isEmpty());
    }

    void clearThenBuild_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Clear button") << false;
        QTest::newRow("F2") << true;
    }

    // Clear empties the tree, the picture, the panels' numbers and the messages, and nothing
    // else: the next Build makes the same tree again.
    void clearThenBuild()
    {
        QFETCH(bool, byKey);
        buildWithDuplicate();
        clear(byKey);
        expectCleared(QStringLiteral("DIGD"));
        QVERIFY(window->radBST->isChecked());
        QVERIFY(window->chkAutoBuild->isChecked());

        press(Qt::Key_F1);
        QVERIFY(window->CurrentTree() != nullptr);
        QCOMPARE(treeShape(*window), QStringLiteral("D(., I(G, .))"));
        QCOMPARE(mirrorMismatch(*window), QString());
        QCOMPARE(window->StatusText(0), QStringLiteral(" Height: 2"));
        QCOMPARE(messageLines(*window), QStringList{QStringLiteral("insert_item: Duplicate value")});
        QVERIFY(!surfaceIsBlank(*window));
    }

    // Without a current tree Clear runs all the same, and a repaint (here the one F3's resize
    // forces, since the picture no longer fits the surface) draws the empty picture again.
    void clearTwiceAndRepaint()
    {
        buildWithDuplicate();
        clear(false);
        clear(true);
        expectCleared(QStringLiteral("DIGD"));

        const QSize before = window->pboxTree->size();
        press(Qt::Key_F3);
        QTRY_VERIFY(window->pboxTree->size() != before);
        settle(*window);
        expectCleared(QStringLiteral("DIGD"));
    }

    // Sizes are outer sizes, frame included.
    void f3TogglesSize()
    {
        // Centred, the start-up window reaches past the small offscreen screen's left edge, and
        // the platform pulls such a window back in; placed inside, it must stay put.
        window->move(20, 30);
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(20, 30));
        const QPoint topLeft = window->frameGeometry().topLeft();
        QVERIFY(window->frameGeometry().width() != 800);
        for (const QSize expected : {QSize(800, 600), QSize(1024, 768), QSize(800, 600)}) {
            press(Qt::Key_F3);
            QTRY_COMPARE(window->frameGeometry().size(), expected);
            QCOMPARE(window->frameGeometry().topLeft(), topLeft);
            settle(*window);
            QCOMPARE(mirrorMismatch(*window), QString());
        }
        // The key goes on to the box, which has no use for it: the text is untouched.
        QCOMPARE(window->lstExpressions->currentText(), QStringLiteral("DIGPENSTUOCHLY"));
    }

    void f3FromDraggedWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("exactly 800") << 800 << QSize(1024, 768);
        QTest::newRow("799") << 799 << QSize(800, 600);
        QTest::newRow("801") << 801 << QSize(800, 600);
        QTest::newRow("1024") << 1024 << QSize(800, 600);
    }

    void f3FromDraggedWidth()
    {
        QFETCH(int, width);
        QFETCH(QSize, expected);
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(width - frame.width(), 500 - frame.height());
        QTRY_COMPARE(window->frameGeometry().size(), QSize(width, 500));
        settle(*window);

        press(Qt::Key_F3);
        QTRY_COMPARE(window->frameGeometry().size(), expected);
    }

    void functionKeysFromAnyFocus_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("data items box") << "lstExpressions";
        QTest::newRow("Auto build") << "chkAutoBuild";
        QTest::newRow("BST") << "radBST";
        QTest::newRow("Build button") << "btnBuildTree";
    }

    // The window sees each key once, before whichever control has the focus: one press of F1
    // is one Build, one press of F3 one change of size.
    void functionKeysFromAnyFocus()
    {
        QFETCH(QString, focused);
        QWidget* target = window->findChild<QWidget*>(focused);
        QVERIFY(target != nullptr);
        target->setFocus();
        QVERIFY(QApplication::focusWidget() == target || QApplication::focusWidget()->parentWidget() == target);
        window->lstExpressions->setEditText(QStringLiteral("BADA"));

        press(Qt::Key_F1);
        QCOMPARE(duplicateLines(*window), 1);
        press(Qt::Key_F3);
        QTRY_COMPARE(window->frameGeometry().size(), QSize(800, 600));
        settle(*window);
        press(Qt::Key_F2);
        QVERIFY(window->CurrentTree() == nullptr);
        QCOMPARE(window->lstExpressions->currentText(), QStringLiteral("BADA"));
    }

    void commandInDrawing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("buildsAfter");
        QTest::addColumn<QString>("shapeAfter");
        QTest::addColumn<bool>("avlAfter");
        QTest::addColumn<QString>("textAfter");

        QTest::newRow("F2") << "F2" << 0 << "-" << false << "BADA";
        QTest::newRow("F1") << "F1" << 2 << "B(A, D)" << false << "BADA";
        QTest::newRow("AVL button") << "AVL" << 2 << "B(A, D)" << true << "BADA";
        QTest::newRow("typing") << "type" << 2 << "B(A, D(., X))" << false << "BADXA";
    }

    // The drawing of a Build walks the mirror of the tree; a command delivered at its first
    // node must leave both alone until the drawing has ended, then take effect.
    void commandInDrawing()
    {
        QFETCH(QString, command);
        QFETCH(int, buildsAfter);
        QFETCH(QString, shapeAfter);
        QFETCH(bool, avlAfter);
        QFETCH(QString, textAfter);

        window->lstExpressions->setEditText(QStringLiteral("BADA"));
        window->lstExpressions->lineEdit()->setCursorPosition(3);
        InDrawing probe;
        probe.arm(*window, [this, command] {
            if (command == "F2")
                press(Qt::Key_F2);
            else if (command == "F1")
                press(Qt::Key_F1);
            else if (command == "AVL")
                QTest::mouseClick(window->radAVL, Qt::LeftButton);
            else
                QTest::keyClick(keyTarget(*window), 'X');
        });
        QTest::mouseClick(window->btnBuildTree, Qt::LeftButton);
        window->SetDrawingHook({});

        QVERIFY(probe.fired);
        QVERIFY(probe.stillDrawing);
        QVERIFY(probe.treeAfter == probe.treeBefore);
        QCOMPARE(probe.shapeAfter, QStringLiteral("B(A, D)"));
        QCOMPARE(probe.mirrorAfter, QStringLiteral("B(A, D)"));

        QCOMPARE(duplicateLines(*window), buildsAfter);
        QCOMPARE(treeShape(*window), shapeAfter);
        QCOMPARE(treecheck::is_avl(window->CurrentTree()), avlAfter);
        QCOMPARE(mirrorMismatch(*window), QString());
        QCOMPARE(window->lstExpressions->currentText(), textAfter);
        settle(*window);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
