// What the window tests share: opening a window the way the program does, and reading back
// what the window shows (the tree against its mirror, the discs in the picture).
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QtTest>

#include "BSTree.h"
#include "DendrixMain.h"
#include "PaintBox.h"
#include "Visualbstree.h"

namespace windowtest {

using DataNode = BSTree<char>::BinTreeNode;

// Shows the window, lets it become active (which builds the first sample) and waits until the
// picture stands still: the first paints come before the image has the surface's size and ask
// for one more drawing.
inline void openWindow(std::unique_ptr<TfrmDendrix>& window)
{
    window = std::make_unique<TfrmDendrix>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->CurrentTree() != nullptr);
    QTRY_VERIFY(!window->IsDrawing() && window->pboxTree->Image().size() == window->pboxTree->size());
    QTest::qWait(20);
    QVERIFY(!window->IsDrawing());
}

// Closes the window before it goes, as the program's own window is closed before it is
// destroyed: closing moves the focus out of the data items box, which may run its handlers, and
// they need a whole window.
inline void closeWindow(std::unique_ptr<TfrmDendrix>& window)
{
    if (window) {
        window->SetDrawingHook(nullptr);
        window->close();
        QCoreApplication::processEvents();
    }
    window.reset();
}

// The colour the surface is cleared to: the system's button face.
inline QColor buttonFace() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Button); }

inline bool near(QRgb pixel, const QColor& colour, int tolerance = 60)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Pixels of the rectangle (clipped to the image) close to the colour.
inline int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 60)
{
    const QRect clipped = area.intersected(image.rect());
    int found = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            found += near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    return found;
}

// Where each node's disc belongs, worked out from the data tree alone: its in-order rank is its
// column, its depth its row. In in-order sequence.
inline void expectedCentres(const DataNode* node, int depth, int& rank, std::vector<QPoint>& out)
{
    if (node == nullptr)
        return;
    expectedCentres(node->left, depth + 1, rank, out);
    out.emplace_back(rank * 30 + 20, depth * 40 + 40);
    ++rank;
    expectedCentres(node->right, depth + 1, rank, out);
}

inline std::vector<QPoint> expectedCentres(const BSTree<char>& tree)
{
    std::vector<QPoint> centres;
    int rank = 0;
    expectedCentres(tree.get_root(), 0, rank, centres);
    return centres;
}

// Empty when the mirror has exactly the tree's shape, every mirror node refers to the data node
// in its own place (so never to a node of a deleted tree), and the layout put it on its column
// and row; otherwise the first difference found.
inline QString mirrorMismatch(const TVisualBSTNode* mirror, const DataNode* node, int depth, int& rank,
                              const QString& path)
{
    if (mirror == nullptr && node == nullptr)
        return {};
    if (mirror == nullptr)
        return QStringLiteral("mirror lacks the node at %1").arg(path);
    if (node == nullptr)
        return QStringLiteral("mirror has a node at %1 where the tree has none").arg(path);
    QString problem = mirrorMismatch(mirror->left, node->left, depth + 1, rank, path + QLatin1Char('L'));
    if (!problem.isEmpty())
        return problem;
    if (mirror->item != node)
        return QStringLiteral("mirror node at %1 refers to another data node").arg(path);
    if (mirror->column != rank || mirror->depth != depth)
        return QStringLiteral("mirror node at %1 laid out at column %2, depth %3; expected %4, %5")
            .arg(path)
            .arg(mirror->column)
            .arg(mirror->depth)
            .arg(rank)
            .arg(depth);
    ++rank;
    return mirrorMismatch(mirror->right, node->right, depth + 1, rank, path + QLatin1Char('R'));
}

inline QString mirrorMismatch(const TfrmDendrix& window)
{
    int rank = 0;
    const DataNode* root = window.CurrentTree() != nullptr ? window.CurrentTree()->get_root() : nullptr;
    return mirrorMismatch(window.Mirror()->get_root(), root, 0, rank, QStringLiteral("root "));
}

inline QStringList messageLines(const TfrmDendrix& window)
{
    const QString text = window.mmoMessages->toPlainText();
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

} // namespace windowtest
