// The canvas over QPainter: paints onto an image, or any other paint device such as an SVG
// generator, with the conventions the drawing expects of a canvas (shapes inside their
// rectangles, text cells filled by a solid brush, sizes in points at 96 dots per inch, system
// colours from the application's palette).
#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPoint>

#include "Graphics.h"

QColor ToQColor(TColor color);

// The faces the program asks for by name are not on Linux desktops; this names the installed
// faces that come closest in width, for the whole application.
void InstallFontSubstitutes();

class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPaintDevice* target = nullptr);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    // Ends any painting on the previous device. The device must outlive its use here.
    void SetTarget(QPaintDevice* target);
    QPaintDevice* Target() const { return target_; }

    // Finishes the painting in progress, so the image can be resized or read safely (an SVG
    // generator writes its document out here). The next call that paints starts a new one.
    void End();

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    struct FontCache {
        TFont key;
        QFont font;
        QFontMetrics metrics;
    };

    QPainter* painter();
    const FontCache& font();
    void applyPen(QPainter& p) const;
    void applyBrush(QPainter& p) const;

    QPaintDevice* target_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QPoint position_;
    std::optional<FontCache> font_cache_;
};
