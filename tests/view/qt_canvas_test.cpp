// The first sample painted for real, with the Qt canvas on an image, and checked by its pixels:
// the recording canvas tells where things go, this tells that they show up in the right colours.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "QtCanvas.h"
#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "Visualbstree.h"

using namespace viewtest;

namespace {

bool near(QRgb pixel, const QColor& colour)
{
    const int tolerance = 40;
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// How many pixels of the rectangle (clipped to the image) are close to the colour.
int count_near(const QImage& image, int left, int top, int right, int bottom, const QColor& colour)
{
    int found = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            found += near(image.pixel(x, y), colour) ? 1 : 0;
    return found;
}

void collect(const TVisualBSTNode* node, std::vector<const TVisualBSTNode*>& out)
{
    if (node == nullptr)
        return;
    collect(node->left, out);
    out.push_back(node);
    collect(node->right, out);
}

} // namespace

TEST(QtCanvasPainting, FirstSampleShowsDiscsLettersCountsBalancesAndEdges)
{
    const auto tree = grow(Kind::Avl, "DIGPENSTUOCHLY");
    const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255), red(255, 0, 0);
    const QColor face = ToQColor(clBtnFace);
    ASSERT_FALSE(near(face.rgb(), black) || near(face.rgb(), blue) || near(face.rgb(), red))
        << "the button face must tell apart from the label colours for this test to mean anything";

    QImage image(450, 220, QImage::Format_RGB32);
    image.fill(Qt::magenta); // whatever FillRect leaves unpainted shows up wrong below
    {
        TQtCanvas canvas(&image);
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect({0, 0, image.width(), image.height()});
        TVisualBSTree mirror(&canvas);
        mirror.build(tree.get());
        mirror.draw();
        canvas.End();
    }
    image.save("/tmp/view-test.png"); // for a human look; a failure to save is no test failure

    TRecordingCanvas recorded;
    TVisualBSTree mirror(&recorded);
    mirror.build(tree.get());
    std::vector<const TVisualBSTNode*> nodes;
    collect(mirror.get_root(), nodes);
    ASSERT_EQ(nodes.size(), 14u);

    for (const TVisualBSTNode* node : nodes) {
        const int x = node->centre_x();
        const int y = node->centre_y();
        SCOPED_TRACE(std::string("node ") + node->item->data + " at " + std::to_string(x) + "," + std::to_string(y));
        // Left and right of the letter, still on the disc.
        EXPECT_TRUE(near(image.pixel(x - 8, y), black));
        EXPECT_TRUE(near(image.pixel(x + 8, y), black));
        EXPECT_GT(count_near(image, x - 6, y - 7, x + 6, y + 7, white), 0) << "the letter";
        EXPECT_GT(count_near(image, x - 12, y - 36, x + 12, y - 13, blue), 0) << "the count above";
        EXPECT_GT(count_near(image, x - 12, y + 13, x + 12, y + 36, red), 0) << "the balance below";
    }

    // Three quarters of the way along each edge, away from every disc and label.
    mirror.draw();
    for (const Segment& edge : edges_of(recorded)) {
        const int x = edge.from.x + (edge.to.x - edge.from.x) * 3 / 4;
        const int y = edge.from.y + (edge.to.y - edge.from.y) * 3 / 4;
        SCOPED_TRACE("edge from " + std::to_string(edge.from.x) + "," + std::to_string(edge.from.y) + " to " +
                     std::to_string(edge.to.x) + "," + std::to_string(edge.to.y));
        EXPECT_GT(count_near(image, x - 1, y - 1, x + 1, y + 1, black), 0);
    }

    // Far from every node: the background, exactly.
    for (const QPoint corner : {QPoint(2, 2), QPoint(447, 2), QPoint(2, 217), QPoint(447, 217), QPoint(440, 60)})
        EXPECT_EQ(QColor(image.pixel(corner)), face) << corner.x() << "," << corner.y();
}
