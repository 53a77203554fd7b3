// The window's picture of a tree, drawn by the window's own painter onto an image or an SVG
// generator as large as the whole tree needs, and written to files that appear whole or not
// at all.
#pragma once

#include <string>

#include <QImage>
#include <QSaveFile>
#include <QSize>
#include <QString>

#include "BSTree.h"

// Everything the painter would draw for the tree, where the window would draw it, plus the
// window's own left margin on the right and below. An empty tree gets the room of a root.
QSize PictureSize(const BSTree<char>& tree);

// Throws std::bad_alloc when the image cannot be had.
QImage PaintImage(const BSTree<char>& tree, QSize size);

// An output file opened before any work is done, so that a path that cannot be written is
// found before anything is written, and committed only once its content is complete.
class OutputFile {
public:
    explicit OutputFile(const QString& path);

    // On failure error() names the path and the reason.
    bool open();
    bool writePng(const QImage& image);
    bool writeSvg(const BSTree<char>& tree, QSize size, const QString& title);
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
