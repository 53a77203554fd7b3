// The window's picture of a tree, drawn by the window's own painter onto an image or an SVG
// generator as large as the whole tree needs, and written to files that appear whole or not
// at all.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QSaveFile>
#include <QSize>
#include <QString>

#include "BSTree.h"
#include "Visualbstnode.h"

// Every picture draws its nodes in the style of the tree's kind (TTreeKindRow::style), as the
// window does.

// Everything the painter would draw for the tree, where the window would draw it, plus the
// window's own left margin on the right and below. An empty tree gets the room of a root.
QSize PictureSize(const BSTree<char>& tree, TNodeStyle style);

// Throws std::bad_alloc when the image cannot be had.
QImage PaintImage(const BSTree<char>& tree, TNodeStyle style, QSize size);

// One frame of a lesson: the lesson's copy of the tree with the frame's marks (see
// TVisualBSTree::mark), and a caption of one or more lines written below the tree.
struct LessonPicture {
    using Node = BSTree<char>::BinTreeNode;
    const Node* root = nullptr;
    TNodeStyle style = TNodeStyle::Balance;
    std::vector<char> focus;
    std::vector<char> path;
    std::vector<const Node*> stale;
    QString caption; // lines apart by '\n'
};

// As for a tree, the marks included, with room for the caption below the tree and beside it.
QSize PictureSize(const LessonPicture& picture);

// The caption stands at the foot of the picture, so that in frames of one size it does not move
// with the height of the tree above it.
QImage PaintImage(const LessonPicture& picture, QSize size);

// An output file opened before any work is done, so that a path that cannot be written is
// found before anything is written, and committed only once its content is complete.
class OutputFile {
public:
    explicit OutputFile(const QString& path);

    // On failure error() names the path and the reason.
    bool open();
    bool writePng(const QImage& image);
    bool writeSvg(const BSTree<char>& tree, TNodeStyle style, QSize size, const QString& title);
    // Text that is already in its file's encoding.
    bool writeText(const std::string& text);
    // Leaves no file behind.
    void discard() { file_.cancelWriting(); }

    const QString& error() const { return error_; }

private:
    bool commit();
    bool fail(const QString& reason);

    QString path_;
    QSaveFile file_;
    QString error_;
};
