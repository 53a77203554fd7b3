// The drawing surface: it owns an image the size of its area, which the tree is drawn into
// outside any paint event, and its paint event only copies that image to the screen.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "QtCanvas.h"

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas* Canvas() { return &canvas_; }
    const QImage& Image() const { return image_; }

    // Readies the canvas for a drawing and makes the image the size of the area again; only
    // between drawings.
    void PrepareImage();

    // Ends the painting into the image and asks for it to be shown.
    void FinishPainting();

    // Shows what has been drawn so far, during a drawing: once a frame has passed since the
    // drawing began or was last shown, since copying the whole surface to the screen costs more
    // than drawing a node.
    void ShowProgress();

    // Called when a paint cannot be served from the image, because the area changed size.
    void SetStaleHandler(std::function<void()> handler) { stale_handler_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    TQtCanvas canvas_{&image_};
    std::function<void()> stale_handler_;
    QElapsedTimer since_shown_;
};
