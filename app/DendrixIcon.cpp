#include "DendrixIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

QIcon DendrixIcon()
{
    // Colours of the classic 16-colour palette only, so the icon reads well at any depth.
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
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
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}
