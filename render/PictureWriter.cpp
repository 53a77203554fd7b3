#include "PictureWriter.h"

#include <algorithm>
#include <new>

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QSvgGenerator>

#include "QtCanvas.h"
#include "Visualbstnode.h"
#include "Visualbstree.h"

namespace {

// The gap the window leaves between its left edge and a leftmost disc.
constexpr int kPictureMargin = TVisualBSTNode::kLeftMargin - TVisualBSTNode::kHalfWidth;

// A canvas that paints nothing and keeps the rectangle covering every shape and text cell it
// was asked for, measuring text with the real canvas's fonts: the extent then follows the
// painter, whatever it draws.
class TBoundsCanvas : public TCanvas {
public:
    QRect Bounds;

    void MoveTo(int x, int y) override { position_ = QPoint(x, y); }
    void LineTo(int x, int y) override
    {
        const QPoint to(x, y);
        Bounds |= QRect(position_, to).normalized();
        position_ = to;
    }
    void Ellipse(int x1, int y1, int x2, int y2) override { Bounds |= QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }
    // Only the background is filled, and it is not part of the tree.
    void FillRect(const TRect&) override { }
    void TextOut(int x, int y, const std::string& text) override
    {
        Bounds |= QRect(x, y, TextWidth(text), TextHeight(text));
    }
    int TextWidth(const std::string& text) override
    {
        metrics_.Font = Font;
        return metrics_.TextWidth(text);
    }
    int TextHeight(const std::string& text) override
    {
        metrics_.Font = Font;
        return metrics_.TextHeight(text);
    }

private:
    TQtCanvas metrics_; // no device: only its fonts are used
    QPoint position_;
};

// The font the window's drawing surface hands its canvas before every drawing.
const TFont kSurfaceFont { "MS Sans Serif", 8, {}, clBlack };

void start_drawing(TCanvas& canvas)
{
    canvas.Font = kSurfaceFont;
}

// What the painter draws: the nodes, and a lesson's marks when there are any.
struct Scene {
    const TVisualBSTNode::DataNode* root = nullptr;
    TNodeStyle style = TNodeStyle::Balance;
    const LessonPicture* marks = nullptr;
};

Scene scene_of(const BSTree<char>& tree, TNodeStyle style)
{
    return { tree.get_root(), style, nullptr };
}

Scene scene_of(const LessonPicture& picture)
{
    return { picture.root, picture.style, &picture };
}

void draw_tree(const Scene& scene, TCanvas& canvas)
{
    TVisualBSTree visual(&canvas);
    visual.build(scene.root, scene.style);
    if (scene.marks != nullptr)
        visual.mark(scene.marks->focus, scene.marks->path, scene.marks->stale);
    visual.draw();
}

void paint(const Scene& scene, QPaintDevice* device, QSize size)
{
    TQtCanvas canvas(device);
    start_drawing(canvas);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(TRect { 0, 0, size.width(), size.height() });
    draw_tree(scene, canvas);
    canvas.End();
}

// The rectangle covering everything the painter draws of the scene; an empty tree gets the
// room of a root.
QRect tree_bounds(const Scene& scene)
{
    TBoundsCanvas canvas;
    start_drawing(canvas);
    const int x = TVisualBSTNode::kLeftMargin;
    const int y = TVisualBSTNode::kTopMargin;
    canvas.Bounds = QRect(QPoint(x - TVisualBSTNode::kHalfWidth, y - TVisualBSTNode::kHalfHeight),
        QPoint(x + TVisualBSTNode::kHalfWidth - 1, y + TVisualBSTNode::kHalfHeight - 1));
    draw_tree(scene, canvas);
    return canvas.Bounds;
}

QImage new_image(QSize size)
{
    // The format of the window's own image.
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

// Captions in the window's face, as large as the nodes' letters: what a projector shows of the
// tree it shows of the sentence.
QFont caption_font()
{
    QFont font(QString::fromStdString(kSurfaceFont.Name));
    font.setPixelSize(TVisualBSTNode::kLabelFontSize * 96 / 72);
    return font;
}

QSize caption_size(const QStringList& lines)
{
    const QFontMetrics metrics(caption_font());
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, static_cast<int>(lines.size()) * metrics.lineSpacing());
}

QStringList caption_lines(const LessonPicture& picture)
{
    if (picture.caption.isEmpty())
        return {};
    return picture.caption.split(QLatin1Char('\n'));
}

} // namespace

QSize PictureSize(const BSTree<char>& tree, TNodeStyle style)
{
    const QRect bounds = tree_bounds(scene_of(tree, style));
    return QSize(bounds.right() + 1 + kPictureMargin, bounds.bottom() + 1 + kPictureMargin);
}

QImage PaintImage(const BSTree<char>& tree, TNodeStyle style, QSize size)
{
    QImage image = new_image(size);
    paint(scene_of(tree, style), &image, size);
    return image;
}

QSize PictureSize(const LessonPicture& picture)
{
    const QRect bounds = tree_bounds(scene_of(picture));
    const QSize caption = caption_size(caption_lines(picture));
    return QSize(std::max(bounds.right() + 1, kPictureMargin + caption.width()) + kPictureMargin,
        bounds.bottom() + 1 + kPictureMargin + caption.height() + kPictureMargin);
}

QImage PaintImage(const LessonPicture& picture, QSize size)
{
    QImage image = new_image(size);
    paint(scene_of(picture), &image, size);
    const QStringList lines = caption_lines(picture);
    const QFont font = caption_font();
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    int top = size.height() - kPictureMargin - caption_size(lines).height();
    for (const QString& line : lines) {
        painter.drawText(QPoint(kPictureMargin, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
    return image;
}

OutputFile::OutputFile(const QString& path)
    : path_(path)
    , file_(path)
{ }

bool OutputFile::fail(const QString& reason)
{
    error_ = QStringLiteral("cannot write '%1': %2").arg(path_, reason);
    file_.cancelWriting();
    return false;
}

bool OutputFile::open()
{
    // A directory would only be found out at the very end, when the finished file is renamed.
    if (QFileInfo(path_).isDir())
        return fail(QStringLiteral("it is a directory"));
    if (!file_.open(QIODevice::WriteOnly))
        return fail(file_.errorString());
    return true;
}

bool OutputFile::commit()
{
    if (!file_.commit())
        return fail(file_.errorString());
    return true;
}

bool OutputFile::writePng(const QImage& image)
{
    if (!image.save(&file_, "PNG"))
        return fail(file_.errorString());
    return commit();
}

// The generator names the face the painter asked for, which viewers lack as Linux does; the face
// it was substituted by comes first, so that the drawing looks as its PNG does wherever that
// face is installed.
static QByteArray with_substituted_faces(QByteArray svg)
{
    const QString asked = QString::fromStdString(kSurfaceFont.Name);
    const QString used = QFontInfo(QFont(asked)).family();
    if (used == asked)
        return svg;
    return svg.replace("font-family=\"" + asked.toUtf8() + '"',
        "font-family=\"" + used.toUtf8() + ", " + asked.toUtf8() + ", sans-serif\"");
}

bool OutputFile::writeSvg(const BSTree<char>& tree, TNodeStyle style, QSize size, const QString& title)
{
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&document);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // The picture's pixels are the window's, at 96 dots per inch.
        generator.setResolution(96);
        generator.setTitle(title);
        generator.setDescription(QStringLiteral("Drawn by dendrix-render"));
        paint(scene_of(tree, style), &generator, size);
    }
    if (file_.write(with_substituted_faces(document.buffer())) < 0)
        return fail(file_.errorString());
    return commit();
}

bool OutputFile::writeText(const std::string& text)
{
    if (file_.write(text.data(), static_cast<qint64>(text.size())) < 0)
        return fail(file_.errorString());
    return commit();
}
