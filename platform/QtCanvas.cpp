#include "QtCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QPen>

#include "AnsiText.h"

QColor ToQColor(TColor color)
{
    if (color == clBtnFace)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    return QColor(static_cast<int>((color >> 16) & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>(color & 0xFFu));
}

void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
}

TQtCanvas::TQtCanvas(QPaintDevice* target) : target_(target) {}

TQtCanvas::~TQtCanvas() { End(); }

void TQtCanvas::SetTarget(QPaintDevice* target)
{
    End();
    target_ = target;
}

void TQtCanvas::End()
{
    if (painter_)
        painter_->end();
    painter_.reset();
}

// One painter stays open across calls: opening one per shape would cost more than the shape.
// A null image or a device without a size has nothing to paint on, and a painter started there
// only complains.
QPainter* TQtCanvas::painter()
{
    if (!painter_ && target_ != nullptr && target_->width() > 0 && target_->height() > 0)
        painter_ = std::make_unique<QPainter>(target_);
    return painter_.get();
}

// Fonts and their metrics are looked up again only when the font settings change: a drawing
// measures three labels per node in the same two or three fonts.
const TQtCanvas::FontCache& TQtCanvas::font()
{
    if (!font_cache_ || font_cache_->key != Font) {
        QFont font(QString::fromStdString(Font.Name));
        // Points at 96 dots per inch, in whole pixels.
        font.setPixelSize(Font.Size * 96 / 72);
        font.setBold(Font.Style.Contains(fsBold));
        font.setItalic(Font.Style.Contains(fsItalic));
        font.setUnderline(Font.Style.Contains(fsUnderline));
        font.setStrikeOut(Font.Style.Contains(fsStrikeOut));
        font_cache_.emplace(FontCache{Font, font, QFontMetrics(font)});
    }
    return *font_cache_;
}

void TQtCanvas::applyPen(QPainter& p) const
{
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(Pen.Width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
}

void TQtCanvas::applyBrush(QPainter& p) const
{
    if (Brush.Style == bsSolid)
        p.setBrush(ToQColor(Brush.Color));
    else
        p.setBrush(Qt::NoBrush);
}

void TQtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void TQtCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (QPainter* p = painter()) {
        applyPen(*p);
        p->drawLine(position_, to);
    }
    position_ = to;
}

void TQtCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter* p = painter();
    if (p == nullptr)
        return;
    applyPen(*p);
    applyBrush(*p);
    // A one-pixel outline on QRect(x, y, w, h) covers x..x+w, so this stays within x1..x2-1.
    p->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TQtCanvas::FillRect(const TRect& rect)
{
    if (QPainter* p = painter(); p != nullptr && Brush.Style == bsSolid)
        p->fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), ToQColor(Brush.Color));
}

void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    QPainter* p = painter();
    if (p == nullptr)
        return;
    const FontCache& cached = font();
    const QString string = FromAnsi(text);
    if (Brush.Style == bsSolid)
        p->fillRect(QRect(x, y, cached.metrics.horizontalAdvance(string), cached.metrics.height()),
                    ToQColor(Brush.Color));
    p->setFont(cached.font);
    p->setPen(ToQColor(Font.Color));
    p->drawText(QPoint(x, y + cached.metrics.ascent()), string);
}

int TQtCanvas::TextWidth(const std::string& text) { return font().metrics.horizontalAdvance(FromAnsi(text)); }

int TQtCanvas::TextHeight(const std::string&) { return font().metrics.height(); }
