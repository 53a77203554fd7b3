#include "DendrixIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

void PaintDendrixIcon(QPainter& painter)
{
    // Colours of the classic 16-colour palette only, so the icon reads well at any depth.
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    painter.save();
    painter.setPen(QPen(navy, 2));
    painter.drawLine(16, 8, 7, 24);
    painter.drawLine(16, 8, 25, 24);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(10, 2, 11, 11));
    painter.setBrush(blue);
    painter.drawEllipse(QRect(1, 19, 11, 11));
    painter.setBrush(red);
    painter.drawEllipse(QRect(20, 19, 11, 11));
    painter.restore();
}

QIcon DendrixIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // At its own size the icon is drawn pixel for pixel, as it was designed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintDendrixIcon(painter);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}
