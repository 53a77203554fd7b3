/*
 * Paints one node on its canvas: the lines to its children, a ring if one is due, the disc with
 * its item, the subtree size above and a balance factor or black height below. Later layers cover
 * earlier ones, so the order inside draw matters. Each child is asked where its line should end,
 * but its disc is left to its own draw call. The item, canvas and palette must be set beforehand,
 * as they are used without a check.
 */
#include "Visualbstnode.h"

#include <cmath>
#include <string>

#include "Application.h"

// Gives the sign explicitly: 2 becomes "+2", -1 becomes "-1" and 0 stays bare.
std::string balance_label(int balance)
{
    // Widened first, so that negating the smallest int below cannot overflow.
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
    // A point on the ellipse of the disc, found from the angle in radians and the two half axes. A
    // left child is met on its right side and a right child on its left, each one pixel in towards
    // the centre.
    const double dx = std::cos(kEdgeAngle) * kHalfWidth;
    const double dy = std::sin(kEdgeAngle) * kHalfHeight;
    const double x = is_left_child ? centre_x() + dx - 1 : centre_x() - dx + 1;
    return { static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(centre_y() - dy)) };
}

// A question mark flags a doubtful figure: a stale balance of 1 reads "+1?", and a black height
// whose sides differ gets the same mark.
std::string TVisualBSTNode::lower_label() const
{
    if (style == TNodeStyle::RedBlack)
        return std::to_string(colouring.black_height) + (colouring.unequal_sides ? "?" : "");
    return balance_label(item->balance) + ((marks & kStale) != 0 ? "?" : "");
}

void TVisualBSTNode::draw()
{
    const int x = centre_x();
    const int y = centre_y();

    std::string label(1, item->data);
    // The font is set before measuring, since the text's size depends on it.
    canvas->Font.Size = kLabelFontSize;
    canvas->Font.Style = {fsBold};
    int w = canvas->TextWidth(label);
    int h = canvas->TextHeight(label);

    const TPalette& colours = *palette;
    canvas->Pen.Width = kPenWidth;
    canvas->Pen.Color = colours.line;

    const bool red_black = style == TNodeStyle::RedBlack;
    for (const TVisualBSTNode* child : { left, right }) {
        if (child == nullptr)
            continue;
        const bool broken = red_black && item->red && child->item->red;
        if (broken) {
            canvas->Pen.Width = kBrokenLinkWidth;
            canvas->Pen.Color = colours.stale;
        }
        const Point end = child->parent_edge_end(child == left);
        // Starts at the centre; the disc painted later hides the inner part of the line.
        canvas->MoveTo(x, y);
        canvas->LineTo(end.x, end.y);
        // The pen is put back so that the other child's line and the disc's outline are not drawn
        // in the broken style.
        if (broken) {
            canvas->Pen.Width = kPenWidth;
            canvas->Pen.Color = colours.line;
        }
    }

    // A red-black disc keeps its colour, so the node in focus has a wider ring instead; a red
    // root, which the colouring forbids, has a ring of the broken rules' colour.
    const bool focus = (marks & kFocus) != 0;
    int ring = 0;
    TColor ring_color = colours.highlight;
    // Only one ring is drawn, the first that applies: focus, then path, then red root. A red root
    // on the path therefore shows the path's ring.
    if (red_black && focus) {
        ring = 2 * kRingWidth;
    } else if ((marks & kPath) != 0) {
        ring = kRingWidth;
    } else if (red_black && colouring.red_root) {
        ring = kRingWidth;
        ring_color = colours.stale;
    }
    if (ring > 0) {
        canvas->Brush.Color = ring_color;
        canvas->Pen.Color = ring_color;
        // A filled ellipse, larger by ring on every side; the disc drawn over it leaves just the
        // band visible.
        canvas->Ellipse(x - kHalfWidth - ring, y - kHalfHeight - ring, x + kHalfWidth + ring, y + kHalfHeight + ring);
        canvas->Pen.Color = colours.line;
    }
    const bool highlit = !red_black && focus;
    if (red_black)
        canvas->Brush.Color = item->red ? colours.red_node : colours.disc;
    else
        canvas->Brush.Color = highlit ? colours.highlight : colours.disc;
    canvas->Ellipse(x - kHalfWidth, y - kHalfHeight, x + kHalfWidth, y + kHalfHeight);
    canvas->Font.Color = highlit ? colours.highlight_item : colours.item;
    canvas->TextOut(x - w / 2, y - h / 2, label);

    // Each label is measured just before it is written, so each is centred by its own width.
    label = std::to_string(item->count);
    w = canvas->TextWidth(label);
    h = canvas->TextHeight(label);
    canvas->Brush.Color = colours.face;
    canvas->Font.Color = colours.size;
    // Mirrors the lower label about the centre: with h = 16 this one spans 29 to 13 above y, the
    // other 13 to 29 below.
    canvas->TextOut(x - w / 2, y - 2 * h + 3, label);

    label = lower_label();
    w = canvas->TextWidth(label);
    h = canvas->TextHeight(label);
    if (red_black)
        canvas->Font.Color = colouring.unequal_sides ? colours.stale : colours.black_height;
    else
        canvas->Font.Color = (marks & kStale) != 0 ? colours.stale : colours.balance;
    canvas->TextOut(x - w / 2, y + h - 3, label);

    Application.ProcessMessages();
}
