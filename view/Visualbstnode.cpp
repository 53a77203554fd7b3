#include "Visualbstnode.h"

#include <cmath>
#include <string>

#include "Application.h"

std::string balance_label(int balance)
{
    const long long value = balance;
    if (value > 0)
        return "+" + std::to_string(value);
    if (value < 0)
        return "-" + std::to_string(-value);
    return "0";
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

    canvas->Pen.Width = 1;
    canvas->Pen.Color = clBlack;

    // Edges end on the child's rim, 45 degrees up from its centre, facing the parent's side.
    const double dx = std::cos(kEdgeAngle) * kHalfWidth;
    const double dy = std::sin(kEdgeAngle) * kHalfHeight;
    if (left != nullptr) {
        const int cx = left->centre_x();
        const int cy = left->centre_y();
        canvas->MoveTo(x, y);
        canvas->LineTo(static_cast<int>(std::trunc(cx + dx - 1)), static_cast<int>(std::trunc(cy - dy)));
    }
    if (right != nullptr) {
        const int cx = right->centre_x();
        const int cy = right->centre_y();
        canvas->MoveTo(x, y);
        canvas->LineTo(static_cast<int>(std::trunc(cx - dx + 1)), static_cast<int>(std::trunc(cy - dy)));
    }

    canvas->Brush.Color = clBlack;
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
    w = canvas->TextWidth(label);
    h = canvas->TextHeight(label);
    canvas->Font.Color = clRed;
    canvas->TextOut(x - w / 2, y + h - 3, label);

    Application.ProcessMessages();
}
