#include "TreeFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "Visualbstnode.h"
#include "Visualbstree.h"
#include "Windows1252.h"

namespace {

using Node = TVisualBSTNode;
// The files take the window's colours.
constexpr const TPalette& kColours = kWindowPalette;

// The window's pixels are those of a 96 dots-per-inch screen.
constexpr double kPixelsPerInch = 96;
constexpr double kPointsPerPixel = 72 / kPixelsPerInch;

// What each byte of Windows-1252 stands for where it differs from Latin-1; 0 where the code page
// leaves the byte undefined.
constexpr std::array<char32_t, 32> kWindows1252High { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

char32_t code_point(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252High[byte - 0x80u];
    return byte;
}

bool is_letter_or_digit(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// With a point for the decimal point whatever the locale Qt has set: both formats need one.
std::string number(double value)
{
    char text[32];
    return std::string(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
}

std::string hex_colour(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFFu));
    return text;
}

std::string rgb_colour(TColor colour)
{
    return std::to_string((colour >> 16) & 0xFFu) + ',' + std::to_string((colour >> 8) & 0xFFu) + ','
        + std::to_string(colour & 0xFFu);
}

// What the window's painter shows of a node beside its letter and its count, as it colours it
// (TVisualBSTNode::draw): a red-black tree's disc in the node's colour with its black height
// below, in the broken rules' colour where its two sides differ, and a red root ringed in that
// colour; any other node a black disc with its balance factor in red below.
struct NodeLook {
    bool red_disc = false;
    bool black_height = false;
    bool unequal_sides = false;
    bool ringed = false;

    TColor disc() const { return red_disc ? kColours.red_node : kColours.disc; }
    TColor below() const
    {
        if (!black_height)
            return kColours.balance;
        return unequal_sides ? kColours.stale : kColours.black_height;
    }
};

NodeLook look_of(const Node* node)
{
    if (node->style != TNodeStyle::RedBlack)
        return {};
    return { node->item->red, true, node->colouring.unequal_sides, node->colouring.red_root };
}

// The link from a red node to a red child, which the colouring forbids: drawn wide, in the
// broken rules' colour.
bool broken_link(const Node* parent, const Node* child)
{
    return parent->style == TNodeStyle::RedBlack && parent->item->red && child->item->red;
}

// How deep the node's in-order neighbour on one side lies within the node's own subtree: the
// node's column has to reach down that far to stand between the two.
int neighbour_depth(const Node* node, bool left_side)
{
    const Node* child = left_side ? node->left : node->right;
    if (child == nullptr)
        return node->depth;
    while ((left_side ? child->right : child->left) != nullptr)
        child = left_side ? child->right : child->left;
    return child->depth;
}

// Letters and digits as they are, printable non-ASCII characters in UTF-8, everything else as a
// numeric reference, which Graphviz resolves in any label: no byte can then close the string.
// Graphviz reads a backslash, even one it got from a reference, as the start of one of its own
// escapes (\N, \l, ...), so a backslash is written as its escape. Control characters have no
// glyph: they are shown by their Unicode pictures (U+2400...), undefined bytes by U+FFFD.
std::string dot_label(char item)
{
    if (item == '\\')
        return R"(\\)";
    const auto byte = static_cast<unsigned char>(item);
    char32_t shown = code_point(byte);
    if (byte < 0x20)
        shown = 0x2400 + byte;
    else if (byte == 0x7F)
        shown = 0x2421;
    else if (shown == 0)
        shown = 0xFFFD;

    std::string label;
    if (is_letter_or_digit(byte) || (shown >= 0xA0 && byte >= 0x80))
        append_utf8(label, shown);
    else
        label = "&#" + std::to_string(shown) + ';';
    return label;
}

// The graph's text, growing as the nodes are walked. Graphviz lays out a tree compactly and puts a
// parent straight over any one of its children, so a lone right child could end up below its
// parent and a left subtree reach past its parent's column. What keeps order: an invisible
// placeholder for a missing child, so a lone child stands where it would beside a sibling, and
// under every parent an invisible column of nodes between its two subtrees, heavy enough for dot
// to keep it vertical, down to the depth of its in-order neighbours: both neighbours then lie on
// their side of it, so every item's x follows the in-order sequence.
class DotWriter {
public:
    std::string text;

    void subtree(const Node* node)
    {
        if (node == nullptr)
            return;
        const NodeLook look = look_of(node);
        text += "    " + id(node) + " [label=\"" + dot_label(node->item->data) + "\", xlabel=<<FONT COLOR=\""
            + hex_colour(kColours.size) + "\">" + std::to_string(node->item->count) + "</FONT><BR/><FONT COLOR=\""
            + hex_colour(look.below()) + "\">" + node->lower_label() + "</FONT>>]";
        // The black disc is every node's own (the graph's default); a ring is Graphviz's
        // outline, drawn wide.
        if (look.red_disc || look.ringed) {
            text.pop_back();
            if (look.red_disc)
                text += ", fillcolor=\"" + hex_colour(look.disc()) + '"';
            text += ", color=\"" + hex_colour(look.ringed ? kColours.stale : look.disc()) + '"';
            if (look.ringed)
                text += ", penwidth=" + std::to_string(Node::kRingWidth);
            text += ']';
        }
        text += ";\n";
        if (node->left == nullptr && node->right == nullptr)
            return;

        // Graphviz keeps a node's out-edges in the order they are written: left, column, right.
        child(node, node->left, "L");
        const int column_depth = std::max(neighbour_depth(node, true), neighbour_depth(node, false));
        std::string above = id(node);
        for (int depth = node->depth + 1; depth <= column_depth; ++depth) {
            const std::string below = id(node) + '_' + std::to_string(depth);
            text += "    " + below + " [style=invis, label=\"\", width=0.01, height=0.01];\n";
            text += "    " + above + " -> " + below + " [style=invis, weight=1000];\n";
            above = below;
        }
        child(node, node->right, "R");

        subtree(node->left);
        subtree(node->right);
    }

private:
    static std::string id(const Node* node) { return 'n' + std::to_string(node->column); }

    void child(const Node* parent, const Node* child, const char* side)
    {
        if (child != nullptr) {
            text += "    " + id(parent) + " -> " + id(child);
            if (broken_link(parent, child))
                text += " [color=\"" + hex_colour(kColours.stale) + "\", penwidth="
                    + std::to_string(Node::kBrokenLinkWidth) + ']';
            text += ";\n";
            return;
        }
        const std::string placeholder = id(parent) + side;
        text += "    " + placeholder + " [style=invis, label=\"\"];\n";
        text += "    " + id(parent) + " -> " + placeholder + " [style=invis];\n";
    }
};

// How LaTeX writes the bytes 0x80-0xFF with only what the kernel and tikz load: OT1 text fonts
// with their accents, and math symbols. Anything that would need T1 or TS1 fonts (which pdflatex
// could only draw as bitmaps made on the fly, if at all) is left out, and shown by its code.
// clang-format off
constexpr std::array<const char*, 128> kLatexHigh {
    /* 0x80 */ nullptr, nullptr, nullptr, nullptr,
    /* 0x84 */ nullptr, R"(\dots)", R"(\ensuremath{\dagger})", R"(\ensuremath{\ddagger})",
    /* 0x88 */ R"(\^{})", nullptr, R"(\v{S})", nullptr,
    /* 0x8C */ R"(\OE)", nullptr, R"(\v{Z})", nullptr,
    /* 0x90 */ nullptr, R"(\textquoteleft)", R"(\textquoteright)", R"(\textquotedblleft)",
    /* 0x94 */ R"(\textquotedblright)", R"(\ensuremath{\bullet})", R"(\textendash)", R"(\textemdash)",
    /* 0x98 */ R"(\~{})", R"(\textsuperscript{TM})", R"(\v{s})", nullptr,
    /* 0x9C */ R"(\oe)", nullptr, R"(\v{z})", R"(\"{Y})",
    /* 0xA0 */ R"(~)", R"(\textexclamdown)", nullptr, R"(\ensuremath{\pounds})",
    /* 0xA4 */ nullptr, nullptr, nullptr, R"(\ensuremath{\S})",
    /* 0xA8 */ R"(\"{})", nullptr, R"(\textsuperscript{\underline{a}})", nullptr,
    /* 0xAC */ R"(\ensuremath{\neg})", R"(\char45 )", nullptr, R"(\={})",
    /* 0xB0 */ R"(\ensuremath{^{\circ}})", R"(\ensuremath{\pm})", R"(\textsuperscript{2})", R"(\textsuperscript{3})",
    /* 0xB4 */ R"(\'{})", R"(\ensuremath{\mu})", R"(\ensuremath{\P})", R"(\ensuremath{\cdot})",
    /* 0xB8 */ R"(\c{})", R"(\textsuperscript{1})", R"(\textsuperscript{\underline{o}})", nullptr,
    /* 0xBC */ R"(\ensuremath{\frac{1}{4}})", R"(\ensuremath{\frac{1}{2}})",
    /* 0xBE */ R"(\ensuremath{\frac{3}{4}})", R"(\textquestiondown)",
    /* 0xC0 */ R"(\`{A})", R"(\'{A})", R"(\^{A})", R"(\~{A})",
    /* 0xC4 */ R"(\"{A})", R"(\r{A})", R"(\AE)", R"(\c{C})",
    /* 0xC8 */ R"(\`{E})", R"(\'{E})", R"(\^{E})", R"(\"{E})",
    /* 0xCC */ R"(\`{I})", R"(\'{I})", R"(\^{I})", R"(\"{I})",
    /* 0xD0 */ nullptr, R"(\~{N})", R"(\`{O})", R"(\'{O})",
    /* 0xD4 */ R"(\^{O})", R"(\~{O})", R"(\"{O})", R"(\ensuremath{\times})",
    /* 0xD8 */ R"(\O)", R"(\`{U})", R"(\'{U})", R"(\^{U})",
    /* 0xDC */ R"(\"{U})", R"(\'{Y})", nullptr, R"(\ss)",
    /* 0xE0 */ R"(\`{a})", R"(\'{a})", R"(\^{a})", R"(\~{a})",
    /* 0xE4 */ R"(\"{a})", R"(\r{a})", R"(\ae)", R"(\c{c})",
    /* 0xE8 */ R"(\`{e})", R"(\'{e})", R"(\^{e})", R"(\"{e})",
    /* 0xEC */ R"(\`{\i})", R"(\'{\i})", R"(\^{\i})", R"(\"{\i})",
    /* 0xF0 */ nullptr, R"(\~{n})", R"(\`{o})", R"(\'{o})",
    /* 0xF4 */ R"(\^{o})", R"(\~{o})", R"(\"{o})", R"(\ensuremath{\div})",
    /* 0xF8 */ R"(\o)", R"(\`{u})", R"(\'{u})", R"(\^{u})",
    /* 0xFC */ R"(\"{u})", R"(\'{y})", nullptr, R"(\"{y})",
};
// clang-format on

// Computer Modern's typewriter face, asked for by encoding as well as by name, so that a document
// in T1 changes nothing.
constexpr std::string_view kTypewriter = R"(\fontencoding{OT1}\fontfamily{cmtt}\fontseries{m}\fontshape{n})";

// A character the fonts lack, shown by its code in small typewriter letters.
std::string latex_code(const char* code)
{
    return '{' + std::string(kTypewriter) + R"(\fontsize{6}{6}\selectfont )" + code + '}';
}

// Every item as a fixed piece of LaTeX chosen by its byte, never the byte itself unless it is a
// letter or a digit: no item can reach TeX's input as a command, a brace or a comment. The other
// ASCII characters go by character code, in the item's own face where OT1 and T1 both hold them
// at their ASCII code, else in Computer Modern's typewriter face, which holds them all (OT1's
// text faces have a quote where the backslash is, dashes for braces); a character code is also
// immune to whatever a document's language makes active.
std::string latex_item(char item)
{
    const auto byte = static_cast<unsigned char>(item);
    if (is_letter_or_digit(byte))
        return std::string(1, item);
    if (byte == ' ')
        return R"(\ )";
    if (byte > ' ' && byte < 0x7F) {
        // OT1 and T1 alike hold these at their ASCII codes.
        static constexpr std::string_view kSameInOT1AndT1 = "!()*+,-./:;=?@[]";
        if (kSameInOT1AndT1.find(static_cast<char>(byte)) != std::string_view::npos)
            return R"(\char)" + std::to_string(byte) + ' ';
        // The typewriter face has 13 for the upright quote and 18 for the grave; 39 and 96 curl.
        const int code = byte == '\'' ? 13 : byte == '`' ? 18 : byte;
        return '{' + std::string(kTypewriter) + R"(\selectfont\char)" + std::to_string(code) + '}';
    }
    if (byte >= 0x80 && kLatexHigh[byte - 0x80u] != nullptr)
        return kLatexHigh[byte - 0x80u];
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(byte));
    return latex_code(code);
}

// The symbols of the lessons' sentences that Windows-1252 lacks, as math, which the kernel's
// fonts hold.
struct LatexSymbol {
    char32_t code;
    const char* latex;
};
constexpr LatexSymbol kLatexSymbols[] = {
    { 0x2190, R"(\ensuremath{\leftarrow})" },
    { 0x2191, R"(\ensuremath{\uparrow})" },
    { 0x2192, R"(\ensuremath{\rightarrow})" },
    { 0x2193, R"(\ensuremath{\downarrow})" },
    { 0x2212, R"(\ensuremath{-})" },
    { 0x2260, R"(\ensuremath{\neq})" },
    { 0x2264, R"(\ensuremath{\leq})" },
    { 0x2265, R"(\ensuremath{\geq})" },
};

// One character of running text. A sentence names a control character or the space by its
// Unicode picture (U+2400...), where a disc shows the character by its code: the text shows it
// as the disc does, and the space as the typewriter face's visible space.
std::string latex_character(char32_t code)
{
    if (code == ' ')
        return " ";
    // Punctuation as the text fonts have it, which reads better between words than a character
    // code: none of these starts a ligature with what latex_item makes of its neighbours.
    if (code < 0x80 && std::string_view(".,:;()!?").find(static_cast<char>(code)) != std::string_view::npos)
        return std::string(1, static_cast<char>(code));
    if (code == '\'')
        return R"(\textquoteright{})";
    if (code == 0x2420)
        return '{' + std::string(kTypewriter) + R"(\selectfont\char32})";
    if (code >= 0x2400 && code < 0x2420)
        return latex_item(static_cast<char>(code - 0x2400));
    if (code == 0x2421)
        return latex_item('\x7F');
    if (const std::optional<char> byte = AnsiCharacter(code))
        return latex_item(*byte);
    for (const LatexSymbol& symbol : kLatexSymbols)
        if (symbol.code == code)
            return symbol.latex;
    char shown[16];
    std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code <= 0x10FFFF ? code : 0xFFFD));
    return latex_code(shown);
}

std::string point(int x, int y)
{
    return '(' + std::to_string(x) + ',' + std::to_string(y) + ')';
}

// In the order the painter draws, so that what overlaps in the window overlaps alike.
void tikz_subtree(std::string& out, const Node* node)
{
    if (node == nullptr)
        return;
    tikz_subtree(out, node->left);
    const int x = node->centre_x();
    const int y = node->centre_y();
    for (const Node* child : { node->left, node->right }) {
        if (child == nullptr)
            continue;
        const Node::Point end = child->parent_edge_end(child == node->left);
        out += std::string("  \\draw[") + (broken_link(node, child) ? "dendrix broken edge" : "dendrix edge") + "] "
            + point(x, y) + " -- " + point(end.x, end.y) + ";\n";
    }
    const NodeLook look = look_of(node);
    const auto disc = [&](const char* style, int ring) {
        out += std::string("  \\fill[") + style + "] " + point(x, y) + " circle[x radius="
            + std::to_string(Node::kHalfWidth + ring) + ", y radius=" + std::to_string(Node::kHalfHeight + ring)
            + "];\n";
    };
    if (look.ringed)
        disc("dendrix root ring", Node::kRingWidth);
    disc(look.red_disc ? "dendrix red disc" : "dendrix disc", 0);
    out += "  \\node[dendrix item] at " + point(x, y) + " {" + latex_item(node->item->data) + "};\n";
    out += "  \\node[dendrix count] at " + point(x, y - Node::kHalfHeight) + " {" + std::to_string(node->item->count)
        + "};\n";
    const char* below = !look.black_height ? "dendrix balance"
        : look.unequal_sides                ? "dendrix unequal height"
                                            : "dendrix black height";
    out += std::string("  \\node[") + below + "] at " + point(x, y + Node::kHalfHeight) + " {"
        + node->lower_label() + "};\n";
    tikz_subtree(out, node->right);
}

} // namespace

std::string DotText(const BSTree<char>& tree, TNodeStyle style)
{
    TVisualBSTree mirror(nullptr);
    mirror.build(&tree, style);

    DotWriter writer;
    writer.text = "// Drawn by dendrix-render; lay it out with Graphviz: dot -Tsvg tree.dot -o tree.svg\n"
                  "digraph tree {\n"
                  "    graph [ordering=out, charset=\"UTF-8\"];\n"
                  "    node [shape=circle, fixedsize=true, width="
        + number(2 * Node::kHalfWidth / kPixelsPerInch) + ", style=filled, color=\"" + hex_colour(clBlack)
        + "\", fillcolor=\"" + hex_colour(clBlack) + "\", fontcolor=\"" + hex_colour(clWhite)
        + "\", fontname=\"Helvetica-Bold\", fontsize=" + std::to_string(Node::kLabelFontSize)
        + "];\n"
          "    edge [dir=none, color=\""
        + hex_colour(clBlack) + "\"];\n";
    writer.subtree(mirror.get_root());
    writer.text += "}\n";
    return writer.text;
}

std::string TikzText(const BSTree<char>& tree, TNodeStyle style)
{
    return "% Drawn by dendrix-render: \\input this file in a LaTeX document that loads tikz.\n"
        + TikzText(tree.get_root(), style);
}

std::string TikzText(
    const BSTree<char>::BinTreeNode* root, TNodeStyle style, const std::vector<TikzPoint>& empty_places)
{
    TVisualBSTree mirror(nullptr);
    mirror.build(root, style);

    const std::string font = R"(\fontsize{)" + std::to_string(Node::kLabelFontSize) + "}{"
        + std::to_string(Node::kLabelFontSize * 6 / 5) + R"(}\selectfont\sffamily\bfseries)";
    std::string out = "% One unit is one pixel of the window, y growing downward as there.\n"
                      "\\begin{tikzpicture}[x="
        + number(kPointsPerPixel) + "pt, y=-" + number(kPointsPerPixel)
        + "pt,\n"
          "    dendrix edge/.style={draw=dendrixedge, line width="
        + number(Node::kPenWidth * kPointsPerPixel)
        + "pt},\n"
          "    dendrix disc/.style={fill=dendrixdisc},\n"
          "    dendrix label/.style={font={"
        + font
        + "}, inner sep=0pt},\n"
          "    dendrix item/.style={dendrix label, text=dendrixitem, text height=1.5ex, text depth=0pt},\n"
          "    dendrix count/.style={dendrix label, text=dendrixcount, anchor=south, inner sep=2pt},\n"
          "    dendrix balance/.style={dendrix label, text=dendrixbalance, anchor=north, inner sep=2pt}";
    const bool red_black = style == TNodeStyle::RedBlack;
    if (red_black)
        out += ",\n"
               "    dendrix red disc/.style={fill=dendrixred},\n"
               "    dendrix root ring/.style={fill=dendrixbroken},\n"
               "    dendrix broken edge/.style={draw=dendrixbroken, line width="
            + number(Node::kBrokenLinkWidth * kPointsPerPixel)
            + "pt},\n"
              "    dendrix black height/.style={dendrix balance, text=dendrixblackheight},\n"
              "    dendrix unequal height/.style={dendrix balance, text=dendrixbroken}";
    if (!empty_places.empty())
        out += ",\n    dendrix place/.style={draw=dendrixedge, dashed, line width="
            + number(Node::kPenWidth * kPointsPerPixel) + "pt}";
    out += "]\n";
    std::vector<std::pair<const char*, TColor>> colours { { "dendrixedge", kColours.line },
        { "dendrixdisc", kColours.disc }, { "dendrixitem", kColours.item }, { "dendrixcount", kColours.size },
        { "dendrixbalance", kColours.balance } };
    if (red_black)
        colours.insert(colours.end(),
            { { "dendrixred", kColours.red_node }, { "dendrixblackheight", kColours.black_height },
                { "dendrixbroken", kColours.stale } });
    for (const auto& [name, colour] : colours)
        out += "  \\definecolor{" + std::string(name) + "}{RGB}{" + rgb_colour(colour) + "}\n";
    tikz_subtree(out, mirror.get_root());
    for (const TikzPoint& place : empty_places)
        out += "  \\draw[dendrix place] " + point(place.x, place.y) + " circle[x radius=" + std::to_string(Node::kHalfWidth)
            + ", y radius=" + std::to_string(Node::kHalfHeight) + "];\n";
    out += "\\end{tikzpicture}\n";
    return out;
}

std::string LatexText(std::string_view utf8)
{
    std::string latex;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::string piece = latex_character(NextCodePoint(utf8, at));
        latex += piece;
        // A command word such as \dots would run on into the letters after it, and the space
        // that ends \char45 would take with it the space between two words.
        if (piece.size() > 1 && piece.front() == '\\'
            && (std::isalpha(static_cast<unsigned char>(piece.back())) || piece.back() == ' '))
            latex += "{}";
    }
    return latex;
}
