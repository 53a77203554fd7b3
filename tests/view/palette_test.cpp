// The painters' colours: the window's row as the window has always drawn, and every label of the
// page's rows readable on what it stands on.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Palette.h"

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them, for 0x00RRGGBB.
double luminance(TColor colour)
{
    const auto channel = [](TColor value) {
        const double c = static_cast<double>(value & 0xFFu) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour >> 16) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour);
}

double contrast(TColor a, TColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Dendrix-render's files and the window's tests pin these too; this row is where they all come
// from, so a change here would change the window.
TEST(Palette, TheWindowKeepsItsColours)
{
    const TPalette& row = kWindowPalette;
    const std::vector<TColor> colours { row.face, row.line, row.disc, row.item, row.size, row.balance, row.stale,
        row.highlight, row.highlight_item, row.red_node, row.black_height, row.box, row.box_ink };
    const std::vector<TColor> always { clBtnFace, clBlack, clBlack, clWhite, clBlue, clRed, 0x8E24AAu, 0xD35400u,
        clWhite, 0xC62828u, 0x37474Fu, clWhite, clBlack };
    EXPECT_EQ(colours, always);
}

TEST(Palette, ThePageReadsInEitherScheme)
{
    struct Pair {
        const char* what;
        TColor ink;
        TColor ground;
    };
    for (const auto& [scheme, row] : { std::pair { "light", kLightPalette }, std::pair { "dark", kDarkPalette } }) {
        const Pair pairs[] = {
            { "item on its disc", row.item, row.disc },
            { "subtree size", row.size, row.face },
            { "balance factor", row.balance, row.face },
            { "stale balance factor", row.stale, row.face },
            { "black height", row.black_height, row.face },
            { "item on the step's disc", row.highlight_item, row.highlight },
            { "search path's ring", row.highlight, row.face },
            { "item on a red disc", row.item, row.red_node },
            { "black item in a box", row.box_ink, row.box },
            { "red item in a box", row.red_node, row.box },
            { "edge", row.line, row.face },
            { "keyboard's ring", row.cursor, row.face },
        };
        for (const Pair& pair : pairs)
            EXPECT_GE(contrast(pair.ink, pair.ground), 4.5) << scheme << ": " << pair.what;
        EXPECT_EQ(row.face & kSystemColorFlag, 0u) << scheme << ": a face of its own, not the system's";
    }
}
