// The visual tree drawn on the recording canvas: where every disc, edge and label lands, the
// order of the painter's calls and the canvas state each call sees, and the message handling
// between nodes.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "RBTree.h"
#include "RecordingCanvas.h"
#include "ViewTestSupport.h"
#include "Visualbstnode.h"
#include "Visualbstree.h"

using namespace viewtest;

namespace {

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kFirstSample = "DIGPENSTUOCHLY";

// Installs the message handler the painter calls after each node, and remembers at each call how
// far the drawing had got, and which node had just been drawn (the letter of the third TextOut
// from the end: every node writes letter, count and balance in that order).
class PumpRecorder {
public:
    explicit PumpRecorder(const TRecordingCanvas& canvas)
    {
        Application.SetMessageHandler([this, &canvas] {
            calls_at_pump.push_back(canvas.Calls().size());
            const std::vector<TCanvasCall> outs = calls_of(canvas, TCanvasCall::TextOut);
            drawn_letters += outs.size() >= 3 ? outs[outs.size() - 3].text : std::string("?");
        });
    }
    ~PumpRecorder() { Application.SetMessageHandler(nullptr); }
    PumpRecorder(const PumpRecorder&) = delete;
    PumpRecorder& operator=(const PumpRecorder&) = delete;

    std::size_t pumps() const { return calls_at_pump.size(); }

    std::vector<std::size_t> calls_at_pump;
    std::string drawn_letters;
};

// In-order, the centres the mirror's own columns and depths give.
void centres_from_fields(const TVisualBSTNode* node, std::vector<Point>& out)
{
    if (node == nullptr)
        return;
    centres_from_fields(node->left, out);
    out.push_back({node->centre_x(), node->centre_y()});
    centres_from_fields(node->right, out);
}

} // namespace

TEST(VisualTreeEmpty, BuildLeavesRootEmptyAndDrawPaintsNothingAndHandlesNoMessages)
{
    TRecordingCanvas canvas;
    PumpRecorder pumps(canvas);
    TVisualBSTree mirror(&canvas);

    mirror.draw(); // never built
    const auto empty = grow(Kind::Plain, "");
    mirror.build(empty.get());
    EXPECT_EQ(mirror.get_root(), nullptr);
    mirror.draw();

    // An empty tree after a full one empties the mirror as well.
    const auto full = grow(Kind::Plain, "BAC");
    mirror.build(full.get());
    mirror.build(empty.get());
    EXPECT_EQ(mirror.get_root(), nullptr);
    mirror.draw();

    EXPECT_TRUE(canvas.Calls().empty());
    EXPECT_EQ(pumps.pumps(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Small shapes: exact centres and edge endpoints.

struct ShapeCase {
    const char* name;
    Kind kind;
    std::string items;
    std::string in_order;
    std::vector<Point> centres; // in in-order sequence, which is also the drawing order
    std::vector<Segment> edges; // in drawing order
    friend void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }
};

class SmallShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SmallShapes, DiscsAndEdgesLandOnTheGrid)
{
    const ShapeCase& c = GetParam();
    const auto tree = grow(c.kind, c.items);
    TRecordingCanvas canvas;
    PumpRecorder pumps(canvas);
    TVisualBSTree mirror(&canvas);
    mirror.build(tree.get());

    std::vector<Point> laid_out;
    centres_from_fields(mirror.get_root(), laid_out);
    EXPECT_EQ(laid_out, c.centres) << "from the mirror's columns and depths";

    mirror.draw();
    EXPECT_EQ(disc_centres(canvas), c.centres) << "from the discs drawn";
    const std::vector<TCanvasCall> discs = calls_of(canvas, TCanvasCall::Ellipse);
    for (std::size_t i = 0; i < discs.size() && i < c.centres.size(); ++i) {
        const Point p = c.centres[i];
        EXPECT_EQ(discs[i].args, (std::vector<int>{p.x - 12, p.y - 12, p.x + 12, p.y + 12})) << "disc " << i;
    }
    EXPECT_EQ(edges_of(canvas), c.edges);
    EXPECT_EQ(pumps.drawn_letters, c.in_order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallShapes,
    ::testing::Values(
        ShapeCase{"SingleNode", Kind::Plain, "A", "A", {{20, 40}}, {}},
        ShapeCase{"ChainLeaningRight",
                  Kind::Plain,
                  "ABC",
                  "ABC",
                  {{20, 40}, {50, 80}, {80, 120}},
                  {{{20, 40}, {42, 71}}, {{50, 80}, {72, 111}}}},
        ShapeCase{"ChainLeaningLeft",
                  Kind::Plain,
                  "CBA",
                  "ABC",
                  {{20, 120}, {50, 80}, {80, 40}},
                  // B's edge is drawn before C's: C comes after its whole left subtree.
                  {{{50, 80}, {27, 111}}, {{80, 40}, {57, 71}}}},
        ShapeCase{"RootWithTwoChildren",
                  Kind::Plain,
                  "BAC",
                  "ABC",
                  {{20, 80}, {50, 40}, {80, 80}},
                  {{{50, 40}, {27, 71}}, {{50, 40}, {72, 71}}}},
        // The AVL tree rebalances A, B, C into B(A, C): the mirror follows the tree, not the input.
        ShapeCase{"AvlRebalancedChain",
                  Kind::Avl,
                  "ABC",
                  "ABC",
                  {{20, 80}, {50, 40}, {80, 80}},
                  {{{50, 40}, {27, 71}}, {{50, 40}, {72, 71}}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The three labels of the root: texts and positions, each centred by its own measured width.

struct LabelCase {
    const char* name;
    Kind kind;
    std::string items;
    std::optional<int> balance; // written straight into the root's data node before drawing
    int char_width;
    int line_height;
    Point letter_at;
    std::string count;
    Point count_at;
    std::string balance_text;
    Point balance_at;
    friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
};

class RootLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RootLabels, TextAndPosition)
{
    const LabelCase& c = GetParam();
    const auto tree = grow(c.kind, c.items);
    if (c.balance)
        tree->get_root()->balance = *c.balance;
    TRecordingCanvas canvas(c.char_width, c.line_height);
    TVisualBSTree mirror(&canvas);
    mirror.build(tree.get());
    mirror.draw();

    const std::vector<TCanvasCall> outs = calls_of(canvas, TCanvasCall::TextOut);
    const std::string root_letter(1, tree->get_root()->data);
    std::size_t at = 0;
    while (at < outs.size() && outs[at].text != root_letter)
        at += 3;
    ASSERT_LT(at + 2, outs.size()) << "the root's letter was never written";

    EXPECT_EQ((Point{outs[at].args[0], outs[at].args[1]}), c.letter_at);
    EXPECT_EQ(outs[at + 1].text, c.count);
    EXPECT_EQ((Point{outs[at + 1].args[0], outs[at + 1].args[1]}), c.count_at);
    EXPECT_EQ(outs[at + 2].text, c.balance_text);
    EXPECT_EQ((Point{outs[at + 2].args[0], outs[at + 2].args[1]}), c.balance_at);
}

// With 7 px characters and 16 px lines: letter at (x - 3, y - 8), count at y - 29, balance at
// y + 13; a two-character label starts 7 px left of the centre, a three-character one 10 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootLabels,
    ::testing::Values(
        LabelCase{"SingleNode", Kind::Plain, "A", std::nullopt, 7, 16, {17, 32}, "1", {17, 11}, "0", {17, 53}},
        LabelCase{"BalanceMinusOne", Kind::Avl, "BA", std::nullopt, 7, 16, {47, 32}, "2", {47, 11}, "-1", {43, 53}},
        LabelCase{"BalancePlusOne", Kind::Avl, "AB", std::nullopt, 7, 16, {17, 32}, "2", {17, 11}, "+1", {13, 53}},
        LabelCase{"BalancePlusTwo", Kind::Plain, "A", 2, 7, 16, {17, 32}, "1", {17, 11}, "+2", {13, 53}},
        LabelCase{"BalanceMinusTen", Kind::Plain, "A", -10, 7, 16, {17, 32}, "1", {17, 11}, "-10", {10, 53}},
        LabelCase{"CountOfTwentySix", Kind::Plain, kAlphabet, std::nullopt, 7, 16, {17, 32}, "26", {13, 11}, "0", {17, 53}},
        // Odd sizes show that every offset comes from the measured metrics, halved by integer
        // division: 9 / 2 = 4, 13 / 2 = 6, count at y - 26 + 3, balance at y + 13 - 3.
        LabelCase{"OtherFontMetrics", Kind::Plain, "A", std::nullopt, 9, 13, {16, 34}, "1", {16, 17}, "0", {16, 50}}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(BalanceLabel, ExactlyOneSignAndNoOverflowAtTheExtremes)
{
    const struct {
        int balance;
        const char* label;
    } cases[] = {
        {0, "0"}, {1, "+1"}, {-1, "-1"}, {2, "+2"}, {-2, "-2"}, {INT_MAX, "+2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(balance_label(c.balance), c.label) << "balance " << c.balance;
}

TEST(NodeLetter, IsWrittenAsItsOneAnsiByte)
{
    // 0xE9 sorts before 'A' (items are signed), so it takes column 0 under A.
    const auto tree = grow(Kind::Plain, "A\xE9");
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);
    mirror.build(tree.get());
    mirror.draw();

    const std::vector<TCanvasCall> outs = calls_of(canvas, TCanvasCall::TextOut);
    ASSERT_EQ(outs.size(), 6u);
    EXPECT_EQ(outs[0].text, "\xE9");
    EXPECT_EQ(outs[3].text, "A");
    EXPECT_EQ(disc_centres(canvas), (std::vector<Point>{{20, 80}, {50, 40}}));
    EXPECT_EQ(calls_of(canvas, TCanvasCall::TextWidth)[0].text, "\xE9");
}

// ---------------------------------------------------------------------------------------------
// Larger trees: the grid's extent, every edge, and the drawing order.

struct ExtentCase {
    const char* name;
    Kind kind;
    std::string items;
    int size;
    int height;
    int rightmost_x; // 30 (n - 1) + 20
    int lowest_y;    // 40 height + 40
    friend void PrintTo(const ExtentCase& c, std::ostream* out) { *out << c.name; }
};

class LargerTrees : public ::testing::TestWithParam<ExtentCase> {};

namespace {

using DataNode = BSTree<char>::BinTreeNode;

// The expected picture from the data tree alone: in-order rank as column, distance from the root
// as row.
void place(const DataNode* node, int depth, int& next_column, std::map<const DataNode*, Point>& centre)
{
    if (node == nullptr)
        return;
    place(node->left, depth + 1, next_column, centre);
    centre[node] = {30 * next_column++ + 20, 40 * depth + 40};
    place(node->right, depth + 1, next_column, centre);
}

// Each node's edges, in the order the nodes are drawn, each ending on the child's rim: (+7, -9)
// from a left child's centre, (-8, -9) from a right child's.
void expected_edges(const DataNode* node, std::map<const DataNode*, Point>& centre, std::vector<Segment>& edges)
{
    if (node == nullptr)
        return;
    expected_edges(node->left, centre, edges);
    if (node->left)
        edges.push_back({centre[node], {centre[node->left].x + 7, centre[node->left].y - 9}});
    if (node->right)
        edges.push_back({centre[node], {centre[node->right].x - 8, centre[node->right].y - 9}});
    expected_edges(node->right, centre, edges);
}

} // namespace

TEST_P(LargerTrees, SpanTheirColumnsAndRowsWithEveryEdgeOnTheRim)
{
    const ExtentCase& c = GetParam();
    const auto tree = grow(c.kind, c.items);
    ASSERT_EQ(tree->size(), c.size);
    ASSERT_EQ(tree->height(), c.height);
    TRecordingCanvas canvas;
    PumpRecorder pumps(canvas);
    TVisualBSTree mirror(&canvas);
    mirror.build(tree.get());
    mirror.draw();

    const std::vector<Point> centres = disc_centres(canvas);
    ASSERT_EQ(centres.size(), static_cast<std::size_t>(c.size));
    int min_x = INT_MAX, max_x = INT_MIN, min_y = INT_MAX, max_y = INT_MIN;
    for (const Point& p : centres) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    EXPECT_EQ(min_x, 20);
    EXPECT_EQ(max_x, c.rightmost_x);
    EXPECT_EQ(min_y, 40);
    EXPECT_EQ(max_y, c.lowest_y);

    std::map<const DataNode*, Point> centre;
    int next_column = 0;
    place(tree->get_root(), 0, next_column, centre);
    std::vector<Segment> edges;
    expected_edges(tree->get_root(), centre, edges);
    EXPECT_EQ(edges_of(canvas), edges);

    std::string sorted = c.items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(pumps.drawn_letters, sorted) << "one message pump after each node, in in-order sequence";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargerTrees,
    ::testing::Values(ExtentCase{"AlphabetChain", Kind::Plain, kAlphabet, 26, 25, 770, 1040},
                      ExtentCase{"AlphabetAvl", Kind::Avl, kAlphabet, 26, 4, 770, 200},
                      ExtentCase{"ReversedAlphabetChain", Kind::Plain, "ZYXWVUTSRQPONMLKJIHGFEDCBA", 26, 25, 770, 1040},
                      ExtentCase{"FirstSampleBst", Kind::Plain, kFirstSample, 14, 6, 410, 280},
                      ExtentCase{"FirstSampleAvl", Kind::Avl, kFirstSample, 14, 3, 410, 160}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The painter's calls, one by one, with the state each one sees.

namespace {

std::string colour_name(TColor colour)
{
    if (colour == clBtnFace)
        return "btnface";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06x", colour);
    return buffer;
}

std::string font_text(const TFont& font, bool with_colour)
{
    std::string text = font.Name + "/" + std::to_string(font.Size);
    const char* names[] = {"bold", "italic", "underline", "strikeout"};
    for (TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (font.Style.Contains(style))
            text += std::string("/") + names[style];
    if (with_colour)
        text += "/" + colour_name(font.Color);
    return text;
}

std::string brush_text(const TBrush& brush)
{
    return colour_name(brush.Color) + (brush.Style == bsSolid ? "" : "/clear");
}

// One call with the parts of the canvas state that it depends on.
std::string describe(const TCanvasCall& call)
{
    auto point = [&](std::size_t i) { return std::to_string(call.args[i]) + "," + std::to_string(call.args[i + 1]); };
    const std::string pen = " pen=" + colour_name(call.pen.Color) + "/" + std::to_string(call.pen.Width);
    switch (call.kind) {
    case TCanvasCall::MoveTo:
        return "MoveTo(" + point(0) + ")" + pen;
    case TCanvasCall::LineTo:
        return "LineTo(" + point(0) + ")" + pen;
    case TCanvasCall::Ellipse:
        return "Ellipse(" + point(0) + "," + point(2) + ")" + pen + " brush=" + brush_text(call.brush);
    case TCanvasCall::FillRect:
        return "FillRect(" + point(0) + "," + point(2) + ")";
    case TCanvasCall::TextOut:
        return "TextOut(" + point(0) + ",'" + call.text + "') font=" + font_text(call.font, true) +
               " brush=" + brush_text(call.brush);
    case TCanvasCall::TextWidth:
        return "TextWidth('" + call.text + "') font=" + font_text(call.font, false);
    case TCanvasCall::TextHeight:
        return "TextHeight('" + call.text + "') font=" + font_text(call.font, false);
    }
    return "?";
}

} // namespace

TEST(NodePainter, CallsInOrderWithTheirPenBrushAndFont)
{
    const auto tree = grow(Kind::Plain, "BAC");
    TRecordingCanvas canvas;
    // Everything the painter relies on starts out wrong, except the face, which it must keep.
    canvas.Pen = {clRed, 5};
    canvas.Brush = {clWhite, bsSolid};
    canvas.Font = {"Canvas Face", 20, {fsItalic, fsUnderline}, clBlue};
    PumpRecorder pumps(canvas);
    TVisualBSTree mirror(&canvas);
    mirror.build(tree.get());
    mirror.draw();

    std::vector<std::string> drawn;
    for (const TCanvasCall& call : canvas.Calls())
        drawn.push_back(describe(call));

    const std::string font = "font=Canvas Face/10/bold";
    const std::vector<std::string> expected = {
        // A, the left leaf at (20, 80)
        "TextWidth('A') " + font,
        "TextHeight('A') " + font,
        "Ellipse(8,68,32,92) pen=000000/1 brush=000000",
        "TextOut(17,72,'A') " + font + "/ffffff brush=000000",
        "TextWidth('1') " + font,
        "TextHeight('1') " + font,
        "TextOut(17,51,'1') " + font + "/0000ff brush=btnface",
        "TextWidth('0') " + font,
        "TextHeight('0') " + font,
        "TextOut(17,93,'0') " + font + "/ff0000 brush=btnface",
        // B, the root at (50, 40), with both edges
        "TextWidth('B') " + font,
        "TextHeight('B') " + font,
        "MoveTo(50,40) pen=000000/1",
        "LineTo(27,71) pen=000000/1",
        "MoveTo(50,40) pen=000000/1",
        "LineTo(72,71) pen=000000/1",
        "Ellipse(38,28,62,52) pen=000000/1 brush=000000",
        "TextOut(47,32,'B') " + font + "/ffffff brush=000000",
        "TextWidth('3') " + font,
        "TextHeight('3') " + font,
        "TextOut(47,11,'3') " + font + "/0000ff brush=btnface",
        "TextWidth('0') " + font,
        "TextHeight('0') " + font,
        "TextOut(47,53,'0') " + font + "/ff0000 brush=btnface",
        // C, the right leaf at (80, 80)
        "TextWidth('C') " + font,
        "TextHeight('C') " + font,
        "Ellipse(68,68,92,92) pen=000000/1 brush=000000",
        "TextOut(77,72,'C') " + font + "/ffffff brush=000000",
        "TextWidth('1') " + font,
        "TextHeight('1') " + font,
        "TextOut(77,51,'1') " + font + "/0000ff brush=btnface",
        "TextWidth('0') " + font,
        "TextHeight('0') " + font,
        "TextOut(77,93,'0') " + font + "/ff0000 brush=btnface",
    };
    EXPECT_EQ(drawn, expected);

    EXPECT_EQ(pumps.calls_at_pump, (std::vector<std::size_t>{10, 24, 34})) << "once, right after each node";
    EXPECT_EQ(pumps.drawn_letters, "ABC");

    // What a node leaves behind for the next one.
    EXPECT_EQ(canvas.Font.Color, clRed);
    EXPECT_EQ(canvas.Font.Name, "Canvas Face");
    EXPECT_EQ(canvas.Brush, (TBrush{clBtnFace, bsSolid}));
    EXPECT_EQ(canvas.Pen, (TPen{clBlack, 1}));
}

namespace {

// The discs' colours and the labels below them, node by node in drawing order, and the links
// drawn in the broken rules' colour.
struct RedBlackPicture {
    std::vector<std::string> discs;   // "A red 1"
    std::vector<std::string> broken;  // the broken links' ends, "MoveTo(50,40)->LineTo(27,71)"
    std::vector<std::string> rings;   // the rings' colours
};

RedBlackPicture red_black_picture(const BSTree<char>& tree)
{
    TRecordingCanvas canvas;
    TVisualBSTree mirror(&canvas);
    mirror.build(&tree, TNodeStyle::RedBlack);
    mirror.draw();
    RedBlackPicture picture;
    const std::vector<TCanvasCall>& calls = canvas.Calls();
    std::string disc;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TCanvasCall& call = calls[i];
        if (call.kind == TCanvasCall::Ellipse && call.args[2] - call.args[0] > TVisualBSTNode::kNodeWidth)
            picture.rings.push_back(call.brush.Color == kWindowPalette.stale ? "stale" : "highlight");
        else if (call.kind == TCanvasCall::Ellipse)
            disc = call.brush.Color == kWindowPalette.red_node ? " red" : call.brush.Color == clBlack ? " black" : " ?";
        if (call.kind == TCanvasCall::MoveTo && call.pen.Width == TVisualBSTNode::kBrokenLinkWidth)
            picture.broken.push_back(describe(call) + "->" + describe(calls[i + 1]));
        // The letter, the size above, the label below: the node is complete at its third text.
        if (call.kind == TCanvasCall::TextOut && call.font.Color != clWhite && call.font.Color != clBlue) {
            const std::string colour = call.font.Color == kWindowPalette.stale ? " stale" : "";
            picture.discs.push_back(disc + " " + call.text + colour);
        }
    }
    return picture;
}

} // namespace

// A red-black node is drawn in its colour with its black height below; a colouring that a free
// rotation broke shows which rule it breaks: the red root ringed, the node whose sides differ
// with its label marked, a red node's link to a red child drawn wide.
TEST(RedBlackPainter, ColoursBlackHeightsAndBrokenRules)
{
    RBTree<char> tree;
    for (char item : std::string("BAC"))
        tree.insert(item);
    EXPECT_EQ(red_black_picture(tree).discs, (std::vector<std::string>{" red 1", " black 1", " red 1"}));
    EXPECT_TRUE(red_black_picture(tree).broken.empty());
    EXPECT_TRUE(red_black_picture(tree).rings.empty());

    // A up, red at the root, over B: A's right side has two black nodes, its left one.
    tree.rotate('B', 1);
    RedBlackPicture rotated = red_black_picture(tree);
    EXPECT_EQ(rotated.discs, (std::vector<std::string>{" red 2? stale", " black 1", " red 1"}));
    EXPECT_EQ(rotated.rings, std::vector<std::string>{"stale"});
    EXPECT_TRUE(rotated.broken.empty());

    // E(C red (A (, B red), D), F): rotating left at A brings B up under C, red under red, and
    // B's left side (A black) holds one black node more than its right.
    RBTree<char> pair;
    for (char item : std::string("AEFDCB"))
        pair.insert(item);
    pair.rotate('A', 0);
    const RedBlackPicture broken = red_black_picture(pair);
    EXPECT_EQ(broken.discs, (std::vector<std::string>{" black 1", " red 2? stale", " red 2", " black 1",
                                " black 2", " black 1"}));
    EXPECT_EQ(broken.broken.size(), 1u) << "the link from C down to B";
    EXPECT_TRUE(broken.rings.empty());
}
