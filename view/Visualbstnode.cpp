#include "Visualbstnode.h"

#include <cmath>
#include <string>

#include "Application.h"

std::string balance_label(int balance)
{
    const long long value = balance;
    // Appended rather than put in front: with "+" + text, GCC 12 at -O3 (its bug 105329) warns
    // of an overlapping copy that cannot happen.
    if (value > 0)
        return std::string(1, '+').append(std::to_string(value));
    if (value < 0)
        return std::string(1, '-').append(std::to_string(-value));
    return "0";
}

TVisualBSTNode::Point TVisualBSTNode::parent_edge_end(bool is_left_child) const
{
    const double dx = std::cos(kEdgeAngle) * kHalfWidth;
    const double dy = std::sin(kEdgeAngle) * kHalfHeight;
    const double x = is_left_child ? centre_x() + dx - 1 : centre_x() - dx + 1;
    return { static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(centre_y() - dy)) };
}

void TVisualBSTNode::draw()
{
    const int x = centre_x();
    const int y = centre_y();

    std::string label(1, item->data);
    canvas->Font.Size = kLabelFontSize;
    canvas->Font.Style = {fsBold};
    int w = canvas->TextWidth(label);
    int h = canvas->TextHeight(label);

    canvas->Pen.Width = kPenWidth;
    canvas->Pen.Color = clBlack;

    if (left != nullptr) {
        const Point end = left->parent_edge_end(true);
        canvas->MoveTo(x, y);
        canvas->LineTo(end.x, end.y);
    }
    if (right != nullptr) {
        const Point end = right->parent_edge_end(false);
        canvas->MoveTo(x, y);
        canvas->LineTo(end.x, end.y);
    }

    if ((marks & kPath) != 0) {
        canvas->Brush.Color = kHighlightColor;
        canvas->Pen.Color = kHighlightColor;
        canvas->Ellipse(x - kHalfWidth - kRingWidth, y - kHalfHeight - kRingWidth, x + kHalfWidth + kRingWidth,
            y + kHalfHeight + kRingWidth);
        canvas->Pen.Color = clBlack;
    }
    canvas->Brush.Color = (marks & kFocus) != 0 ? kHighlightColor : clBlack;
    canvas->Ellipse(x - kHalfWidth, y - kHalfHeight, x + kHalfWidth, y + kHalfHeight);
    canvas->Font.Color = clWhite;
    canvas->TextOut(x - w / 2, y - h / 2, label);

    // Each label is measured just before it is written, so each is centred by its own width.
    label = std::to_string(item->count);
    w = canvas->TextWidth(label);
    h = canvas->TextHeight(label);
    canvas->Brush.Color = clBtnFace;
    canvas->Font.Color = clBlue;
    canvas->TextOut(x - w / 2, y - 2 * h + 3, label);

    label = balance_label(item->balance);
    if ((marks & kStale) != 0)
        label += "?";
    w = canvas->TextWidth(label);
    h = canvas->TextHeight(label);
    canvas->Font.Color = (marks & kStale) != 0 ? kStaleColor : clRed;
    canvas->TextOut(x - w / 2, y + h - 3, label);

    Application.ProcessMessages();
}
