#include "HeightChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "DendrixCore.h"
#include "Lesson.h"
#include "TreeStepLog.h"

namespace {

// The heights after each insertion, as far as the insertions go.
THeightSeries Grow(BSTree<char>& tree, const std::string& text)
{
    THeightSeries series;
    series.heights.reserve(text.size());
    for (const char item : text) {
        series.error = InsertText(tree, std::string(1, item));
        if (!series.error.empty())
            break;
        series.heights.push_back(tree.height());
    }
    return series;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The text escaped for SVG's text and attributes.
std::string Escaped(const std::string& utf8)
{
    std::string out;
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A step between the axis's labels that gives at most about six of them.
int TickStep(int most)
{
    for (const int step : { 1, 2, 5, 10, 20, 50, 100 })
        if (most / step <= 6)
            return step;
    return 100;
}

const char* const kPlainColour = "#d9480f";
const char* const kAvlColour = "#1c7ed6";
const char* const kBoundColour = "#808080";

std::string Comparisons(int count)
{
    return count == 1 ? std::string("1 comparison") : std::to_string(count) + " comparisons";
}

} // namespace

TSearch SearchFor(BSTree<char>& tree, char item)
{
    std::vector<TTreeStep> steps;
    TreeStepLog<char> log(steps);
    tree.set_step_log(&log);
    tree.find(item);
    tree.set_step_log(nullptr);
    log.finish();
    TSearch search;
    for (const TTreeStep& step : steps) {
        if (step.kind == steps::Kind::Compared)
            ++search.comparisons;
        else if (step.kind == steps::Kind::Answered)
            search.found = step.answered();
    }
    return search;
}

THeightChart MeasureHeights(const std::string& text, const std::string& searched)
{
    THeightChart chart;
    const std::unique_ptr<BSTree<char>> plain = NewTree(TTreeKind::Plain);
    const std::unique_ptr<BSTree<char>> avl = NewTree(TTreeKind::Avl);
    chart.plain = Grow(*plain, text);
    chart.avl = Grow(*avl, text);
    for (const char item : searched) {
        const TSearch in_plain = SearchFor(*plain, item);
        chart.searches.push_back({ item, in_plain.comparisons, SearchFor(*avl, item).comparisons, in_plain.found });
    }
    return chart;
}

int LeastHeight(int n)
{
    // The smallest h whose full tree, 2^(h+1) - 1 nodes, holds n.
    int height = -1;
    for (long long full = 0; full < n; full = 2 * full + 1)
        ++height;
    return height;
}

namespace {

constexpr int kWidth = 480;
constexpr int kLeft = 44;
constexpr int kRight = 16;
constexpr int kTop = 46;
constexpr int kPlotHeight = 160;
constexpr int kLineHeight = 16;
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kBottom = kTop + kPlotHeight;

// Where the plot puts the n-th insertion and a height, for `count` insertions and heights up
// to `top`.
struct TPlot {
    int count;
    int top;
    double X(int n) const
    {
        return count <= 1 ? kLeft + kPlotWidth / 2.0 : kLeft + kPlotWidth * (n - 1) / static_cast<double>(count - 1);
    }
    double Y(double h) const { return kBottom - kPlotHeight * std::max(h, 0.0) / top; }
};

template <typename ValueAt>
std::string Polyline(const TPlot& plot, const ValueAt& value_at, int points, const char* colour, const char* dash)
{
    std::string out = "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"";
    if (dash != nullptr)
        out += std::string(" stroke-dasharray=\"") + dash + '"';
    out += " points=\"";
    // Piece by piece: a separator put in front of a number is what GCC 12 at -O3 (its bug
    // 105329) warns of as an overlapping copy.
    for (int n = 1; n <= points; ++n) {
        if (n > 1)
            out += ' ';
        out += Number(plot.X(n));
        out += ',';
        out += Number(plot.Y(value_at(n)));
    }
    return out + "\"/>\n";
}

// The title, the description for a screen reader and the legend, one entry per line drawn.
std::string Heading(const THeightChart& chart, int count)
{
    const int plain_height = chart.plain.heights.empty() ? -1 : chart.plain.heights.back();
    const int avl_height = chart.avl.heights.empty() ? -1 : chart.avl.heights.back();
    const std::string description = "After " + std::to_string(chart.plain.heights.size()) + " insertions the BST is "
        + std::to_string(plain_height) + " high and after " + std::to_string(chart.avl.heights.size())
        + " the AVL tree " + std::to_string(avl_height) + "; the least possible height is "
        + std::to_string(LeastHeight(count)) + ".";
    std::string svg = "<title id=\"chart-title\">Height after each insertion</title>\n";
    svg += "<desc id=\"chart-description\">" + Escaped(description) + "</desc>\n";
    svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"16\" fill=\"currentColor\" font-weight=\"bold\">"
           "Height after each insertion</text>\n";
    struct Entry {
        const char* name;
        const char* colour;
        const char* dash;
    };
    const Entry legend[] = {
        { "BST", kPlainColour, nullptr },
        { "AVL tree", kAvlColour, nullptr },
        { "least possible", kBoundColour, "6 4" },
        { "AVL greatest", kBoundColour, "2 3" },
    };
    int legend_x = kLeft;
    for (const Entry& entry : legend) {
        svg += "<line x1=\"" + std::to_string(legend_x) + "\" y1=\"32\" x2=\"" + std::to_string(legend_x + 20)
            + "\" y2=\"32\" stroke=\"" + entry.colour + "\" stroke-width=\"2\""
            + (entry.dash != nullptr ? std::string(" stroke-dasharray=\"") + entry.dash + '"' : std::string()) + "/>\n";
        svg += "<text x=\"" + std::to_string(legend_x + 24) + "\" y=\"36\" fill=\"currentColor\">" + entry.name
            + "</text>\n";
        legend_x += 24 + 7 * static_cast<int>(std::string(entry.name).size()) + 16;
    }
    return svg;
}

// The axes, with the heights' and the insertions' labels.
std::string Axes(const TPlot& plot)
{
    std::string svg = "<g stroke=\"currentColor\" stroke-width=\"1\">\n";
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(kTop) + "\" x2=\"" + std::to_string(kLeft)
        + "\" y2=\"" + std::to_string(kBottom) + "\"/>\n";
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(kBottom) + "\" x2=\""
        + std::to_string(kLeft + kPlotWidth) + "\" y2=\"" + std::to_string(kBottom) + "\"/>\n";
    svg += "</g>\n";
    const int y_step = TickStep(plot.top);
    for (int h = 0; h <= plot.top; h += y_step)
        svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + Number(plot.Y(h) + 4)
            + "\" text-anchor=\"end\" fill=\"currentColor\">" + std::to_string(h) + "</text>\n";
    if (plot.count > 0) {
        const int x_step = TickStep(plot.count);
        for (int n = 1; n <= plot.count; n = n == 1 && x_step > 1 ? x_step : n + x_step)
            svg += "<text x=\"" + Number(plot.X(n)) + "\" y=\"" + std::to_string(kBottom + 16)
                + "\" text-anchor=\"middle\" fill=\"currentColor\">" + std::to_string(n) + "</text>\n";
    }
    svg += "<text x=\"" + std::to_string(kLeft + kPlotWidth) + "\" y=\"" + std::to_string(kBottom + 32)
        + "\" text-anchor=\"end\" fill=\"currentColor\">items inserted</text>\n";
    svg += "<text x=\"12\" y=\"" + std::to_string(kTop + kPlotHeight / 2)
        + "\" transform=\"rotate(-90 12 " + std::to_string(kTop + kPlotHeight / 2)
        + ")\" text-anchor=\"middle\" fill=\"currentColor\">height in edges</text>\n";
    return svg;
}

// A line of words under the plot for each search charted.
std::string Searches(const THeightChart& chart)
{
    std::string svg;
    int line_y = kBottom + 32 + kLineHeight;
    for (const TSearchCost& search : chart.searches) {
        const std::string item = ItemName(search.item);
        const std::string sentence = "Find " + item + ": " + Comparisons(search.plain) + " in the BST, "
            + std::to_string(search.avl) + " in the AVL tree" + (search.found ? "" : " (" + item + " is not there)");
        svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(line_y) + "\" fill=\"currentColor\">"
            + Escaped(sentence) + "</text>\n";
        line_y += kLineHeight;
    }
    return svg;
}

} // namespace

std::string HeightChartSvg(const THeightChart& chart)
{
    const int count = static_cast<int>(std::max(chart.plain.heights.size(), chart.avl.heights.size()));
    const int height = kBottom + 40 + kLineHeight * static_cast<int>(chart.searches.size());
    int top_value = std::max(1, static_cast<int>(std::ceil(AvlHeightBound(std::max(count, 1)))));
    for (const int h : chart.plain.heights)
        top_value = std::max(top_value, h);
    for (const int h : chart.avl.heights)
        top_value = std::max(top_value, h);
    const TPlot plot { count, top_value };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\""
        + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + ' ' + std::to_string(height)
        + "\" role=\"img\" aria-labelledby=\"chart-title chart-description\" font-family=\"sans-serif\" "
          "font-size=\"12\">\n";
    svg += Heading(chart, count);
    svg += Axes(plot);
    if (count > 0) {
        svg += Polyline(plot, [](int n) { return static_cast<double>(LeastHeight(n)); }, count, kBoundColour, "6 4");
        svg += Polyline(plot, [](int n) { return AvlHeightBound(n); }, count, kBoundColour, "2 3");
        svg += Polyline(plot, [&](int n) { return static_cast<double>(chart.plain.heights[static_cast<std::size_t>(n - 1)]); },
            static_cast<int>(chart.plain.heights.size()), kPlainColour, nullptr);
        svg += Polyline(plot, [&](int n) { return static_cast<double>(chart.avl.heights[static_cast<std::size_t>(n - 1)]); },
            static_cast<int>(chart.avl.heights.size()), kAvlColour, nullptr);
    }
    svg += Searches(chart);
    return svg + "</svg>\n";
}
