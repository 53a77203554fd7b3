#include "PaintBox.h"

#include <QPainter>
#include <QPaintEvent>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // Every pixel comes from the image, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::PrepareImage()
{
    // The canvas starts every drawing with the surface's own font, as the window gave it.
    canvas_.Font = TFont{font().family().toStdString(), font().pixelSize() * 72 / 96, {}, clBlack};
    // A drawing that ends within a frame is shown once, when it is done.
    since_shown_.start();
    if (image_.size() == size())
        return;
    canvas_.End();
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(ToQColor(clBtnFace));
}

void TPaintBox::ShowProgress()
{
    constexpr qint64 kFrameMilliseconds = 16;
    if (since_shown_.elapsed() < kFrameMilliseconds)
        return;
    since_shown_.start();
    update();
}

void TPaintBox::FinishPainting()
{
    canvas_.End();
    update();
}

// Nothing may leave a paint event by an exception: Qt's painting is not written for it and would
// stay marked as painting, putting off every later paint of the surface for ever. Should memory
// run out here, this paint is lost; the next one draws the surface again.
void TPaintBox::paintEvent(QPaintEvent* event)
{
    try {
        QPainter painter(this);
        if (image_.size() == size()) {
            painter.drawImage(event->rect(), image_, event->rect());
            return;
        }
        painter.fillRect(event->rect(), ToQColor(clBtnFace));
        if (stale_handler_)
            stale_handler_();
    } catch (...) {
    }
}
