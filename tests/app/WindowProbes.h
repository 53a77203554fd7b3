// What the keyboard and letter-button tests add to the shared window fixture: counting Builds,
// the picture's shape in the trees' X(L, R) notation, typing into the data items box, and
// firing a command from inside a running drawing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QtTest>

#include "BSTree.h"
#include "DendrixMain.h"
#include "TreeBrackets.h"
#include "TreeChecker.h"
#include "Visualbstree.h"
#include "WindowFixture.h"

namespace windowtest {

// The mirror written like treecheck::shape writes the tree, read through the data node that
// each mirror node shows, so equal strings mean the picture shows the tree as it stands.
inline std::string mirrorShape(const TVisualBSTNode* node)
{
    return brackets::text(node, [](std::string& out, const TVisualBSTNode* at) {
        out += at->item != nullptr ? at->item->data : '?';
    });
}

// The current tree's shape, "-" when there is none.
inline QString treeShape(const TfrmDendrix& window)
{
    const BSTree<char>* tree = window.CurrentTree();
    return QString::fromStdString(tree != nullptr ? treecheck::shape(tree->get_root()) : "-");
}

inline QString pictureShape(const TfrmDendrix& window)
{
    return QString::fromStdString(mirrorShape(window.Mirror()->get_root()));
}

// Every Build starts from an empty tree and inserts the whole text, so a text that repeats a
// character makes each Build append exactly one "... Duplicate value" line, whichever path
// started it (the tree-kind buttons call the handler directly and click no button) and however
// the allocator reuses the freed tree's address. Nothing in these tests but a Build appends a
// line, and Clear is not mixed in, so counting lines counts Builds without waiting for anything.
inline int duplicateLines(const TfrmDendrix& window)
{
    int lines = 0;
    for (const QString& line : messageLines(window))
        lines += line.endsWith(QLatin1String("Duplicate value")) ? 1 : 0;
    return lines;
}

// The widget the keyboard goes to: the window's key handling looks only at that first delivery.
inline QWidget* keyTarget(TfrmDendrix& window)
{
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && focused->window() == &window ? focused : window.lstExpressions->lineEdit();
}

inline QToolButton* letterButton(TfrmDendrix& window, char letter)
{
    return window.pnlSymbols->findChild<QToolButton*>(QStringLiteral("ItemButton") + QLatin1Char(letter));
}

// Stored balance factor per item, to tell whether a plain rotation left them alone.
inline std::map<char, int> storedBalances(const BSTree<char>::BinTreeNode* node)
{
    return treecheck::stored_balances(node);
}

// Runs `command` once, at the first node of the next drawing, and records what the window
// looked like right after it had been delivered there. The hook stays installed (a hook must not
// replace itself while it runs) but does nothing after its one shot.
struct InDrawing {
    bool fired = false;
    bool stillDrawing = false;
    const BSTree<char>* treeBefore = nullptr;
    const BSTree<char>* treeAfter = nullptr;
    QString shapeAfter;
    QString mirrorAfter;
    QString textAfter;

    void arm(TfrmDendrix& window, std::function<void()> command)
    {
        window.SetDrawingHook([this, &window, command = std::move(command)] {
            if (fired)
                return;
            fired = true;
            treeBefore = window.CurrentTree();
            command();
            stillDrawing = window.IsDrawing();
            treeAfter = window.CurrentTree();
            shapeAfter = treeShape(window);
            mirrorAfter = pictureShape(window);
            textAfter = window.lstExpressions->currentText();
        });
    }
};

// Waits until no drawing runs and none is due; a refresh scheduled by a paint runs from a timer.
inline void settle(TfrmDendrix& window)
{
    QTRY_VERIFY(!window.IsDrawing() && window.pboxTree->Image().size() == window.pboxTree->size());
    QTest::qWait(20);
    QTRY_VERIFY(!window.IsDrawing());
}

} // namespace windowtest
