// Finds the tree's discs in a picture of the screen: black rings about 24 pixels across with a
// light letter inside, wherever the window happens to stand.
#pragma once

#include <vector>

#include <QImage>
#include <QPoint>

inline bool isBlack(QRgb pixel) { return qRed(pixel) < 60 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Centres of the discs found, each once.
inline std::vector<QPoint> findDiscs(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QPoint ring[] = {{-9, 0}, {9, 0}, {0, -9}, {0, 9}, {-7, -7}, {7, -7}, {-7, 7}, {7, 7}};
    const QPoint outside[] = {{-15, 0}, {15, 0}, {0, -15}, {0, 15}};
    std::vector<QPoint> centres;
    for (int y = 15; y < image.height() - 15; ++y) {
        for (int x = 15; x < image.width() - 15; ++x) {
            bool disc = true;
            for (const QPoint& offset : ring)
                disc = disc && isBlack(image.pixel(x + offset.x(), y + offset.y()));
            int dark = 0;
            for (const QPoint& offset : outside)
                dark += isBlack(image.pixel(x + offset.x(), y + offset.y())) ? 1 : 0;
            if (!disc || dark > 1)
                continue;
            bool known = false;
            for (const QPoint& centre : centres)
                known = known || (centre - QPoint(x, y)).manhattanLength() <= 8;
            if (!known)
                centres.emplace_back(x, y);
        }
    }
    return centres;
}
