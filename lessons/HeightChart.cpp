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

// The least height is no kind's, in grey; each kind's greatest is dotted in the kind's own
// colour, so that every bound is told from the others and belongs to its tree's line.
const char* const kLeastColour = "#808080";
const char* const kLeastDash = "6 4";
const char* const kGreatestDash = "2 3";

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
    std::array<std::unique_ptr<BSTree<char>>, kTreeKinds> trees;
    for (const TTreeKindRow& row : TreeKinds()) {
        const auto kind = static_cast<std::size_t>(row.kind);
        trees[kind] = NewTree(row.kind);
        chart.series[kind] = Grow(*trees[kind], text);
    }
    for (const char item : searched) {
        TSearchCost cost;
        cost.item = item;
        for (std::size_t kind = 0; kind < kTreeKinds; ++kind) {
            const TSearch search = SearchFor(*trees[kind], item);
            cost.comparisons[kind] = search.comparisons;
            // Every tree holds the same items, a repeat stopping each at the same place: the
            // first one's search tells whether the item is there.
            if (kind == 0)
                cost.found = search.found;
        }
        chart.searches.push_back(cost);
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
constexpr int kPlotHeight = 160;
constexpr int kLineHeight = 16;
constexpr int kPlotWidth = kWidth - kLeft - kRight;
// The legend's first row, and the gap between its last row and the plot.
constexpr int kLegendTop = 32;
constexpr int kLegendGap = 14;

// Where the plot puts the n-th insertion and a height, for `count` insertions and heights up
// to `top`, its top edge at `plot_top` (below the legend, however many rows it takes).
struct TPlot {
    int count;
    int top;
    int plot_top;
    int Bottom() const { return plot_top + kPlotHeight; }
    double X(int n) const
    {
        return count <= 1 ? kLeft + kPlotWidth / 2.0 : kLeft + kPlotWidth * (n - 1) / static_cast<double>(count - 1);
    }
    double Y(double h) const { return Bottom() - kPlotHeight * std::max(h, 0.0) / top; }
};

// One line of the legend, drawn as the line it names is.
struct TLegendEntry {
    const char* name;
    const char* colour;
    const char* dash;
};

// Every line the chart draws: each kind's tree, the least height, each kind's greatest.
std::vector<TLegendEntry> Legend()
{
    std::vector<TLegendEntry> legend;
    for (const TTreeKindRow& row : TreeKinds())
        legend.push_back({ row.called, row.chart_colour, nullptr });
    legend.push_back({ "least possible", kLeastColour, kLeastDash });
    for (const TTreeKindRow& row : TreeKinds())
        if (row.greatest_height != nullptr)
            legend.push_back({ row.greatest_name, row.chart_colour, kGreatestDash });
    return legend;
}

// A legend entry's width at the chart's font: its sample line, the gap, its name, and the gap
// before the next entry.
int LegendWidth(const TLegendEntry& entry)
{
    return 24 + 7 * static_cast<int>(std::string(entry.name).size()) + 16;
}

// The legend's entries in rows as wide as the plot, each entry with where it goes.
struct TPlacedEntry {
    TLegendEntry entry;
    int x;
    int y;
};
std::vector<TPlacedEntry> LegendRows()
{
    std::vector<TPlacedEntry> placed;
    int x = kLeft;
    int y = kLegendTop;
    for (const TLegendEntry& entry : Legend()) {
        // The gap after an entry may reach past the edge; its name may not.
        if (x > kLeft && x + LegendWidth(entry) - 16 > kWidth - kRight) {
            x = kLeft;
            y += kLineHeight;
        }
        placed.push_back({ entry, x, y });
        x += LegendWidth(entry);
    }
    return placed;
}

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
std::string Heading(const THeightChart& chart, int count, const std::vector<TPlacedEntry>& legend)
{
    std::string description;
    for (const TTreeKindRow& row : TreeKinds()) {
        const std::size_t kind = static_cast<std::size_t>(row.kind);
        const std::vector<int>& heights = chart.series[kind].heights;
        const std::string height = std::to_string(heights.empty() ? -1 : heights.back());
        if (kind == 0)
            description = "After " + std::to_string(heights.size()) + " insertions the " + row.called + " is " + height
                + " high";
        else
            description += (kind + 1 == kTreeKinds ? " and after " : ", after ") + std::to_string(heights.size())
                + " the " + row.called + ' ' + height;
    }
    description += "; the least possible height is " + std::to_string(LeastHeight(count));
    // The bounds in words, as far as the chart draws them: a kind's greatest for as many items.
    std::vector<std::string> bounds;
    for (const TTreeKindRow& row : TreeKinds())
        if (row.greatest_height != nullptr)
            bounds.push_back(
                std::string("the ") + row.called + "'s greatest " + Number(row.greatest_height(std::max(count, 1))));
    for (std::size_t i = 0; i < bounds.size(); ++i)
        description += (i + 1 == bounds.size() ? " and " : ", ") + bounds[i];
    description += '.';
    std::string svg = "<title id=\"chart-title\">Height after each insertion</title>\n";
    svg += "<desc id=\"chart-description\">" + Escaped(description) + "</desc>\n";
    svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"16\" fill=\"currentColor\" font-weight=\"bold\">"
           "Height after each insertion</text>\n";
    for (const auto& [entry, x, y] : legend) {
        svg += "<line x1=\"" + std::to_string(x) + "\" y1=\"" + std::to_string(y) + "\" x2=\"" + std::to_string(x + 20)
            + "\" y2=\"" + std::to_string(y) + "\" stroke=\"" + entry.colour + "\" stroke-width=\"2\""
            + (entry.dash != nullptr ? std::string(" stroke-dasharray=\"") + entry.dash + '"' : std::string()) + "/>\n";
        svg += "<text x=\"" + std::to_string(x + 24) + "\" y=\"" + std::to_string(y + 4) + "\" fill=\"currentColor\">"
            + entry.name + "</text>\n";
    }
    return svg;
}

// The axes, with the heights' and the insertions' labels.
std::string Axes(const TPlot& plot)
{
    std::string svg = "<g stroke=\"currentColor\" stroke-width=\"1\">\n";
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(plot.plot_top) + "\" x2=\""
        + std::to_string(kLeft)
        + "\" y2=\"" + std::to_string(plot.Bottom()) + "\"/>\n";
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(plot.Bottom()) + "\" x2=\""
        + std::to_string(kLeft + kPlotWidth) + "\" y2=\"" + std::to_string(plot.Bottom()) + "\"/>\n";
    svg += "</g>\n";
    const int y_step = TickStep(plot.top);
    for (int h = 0; h <= plot.top; h += y_step)
        svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + Number(plot.Y(h) + 4)
            + "\" text-anchor=\"end\" fill=\"currentColor\">" + std::to_string(h) + "</text>\n";
    if (plot.count > 0) {
        const int x_step = TickStep(plot.count);
        for (int n = 1; n <= plot.count; n = n == 1 && x_step > 1 ? x_step : n + x_step)
            svg += "<text x=\"" + Number(plot.X(n)) + "\" y=\"" + std::to_string(plot.Bottom() + 16)
                + "\" text-anchor=\"middle\" fill=\"currentColor\">" + std::to_string(n) + "</text>\n";
    }
    svg += "<text x=\"" + std::to_string(kLeft + kPlotWidth) + "\" y=\"" + std::to_string(plot.Bottom() + 32)
        + "\" text-anchor=\"end\" fill=\"currentColor\">items inserted</text>\n";
    svg += "<text x=\"12\" y=\"" + std::to_string(plot.plot_top + kPlotHeight / 2)
        + "\" transform=\"rotate(-90 12 " + std::to_string(plot.plot_top + kPlotHeight / 2)
        + ")\" text-anchor=\"middle\" fill=\"currentColor\">height in edges</text>\n";
    return svg;
}

// The sentence of each search charted: what it costs in each kind's tree.
std::vector<std::string> SearchSentences(const THeightChart& chart)
{
    std::vector<std::string> sentences;
    for (const TSearchCost& search : chart.searches) {
        const std::string item = ItemName(search.item);
        std::string sentence = "Find " + item + ": ";
        for (const TTreeKindRow& row : TreeKinds()) {
            const std::size_t kind = static_cast<std::size_t>(row.kind);
            const int comparisons = search.comparisons[kind];
            sentence += (kind == 0 ? Comparisons(comparisons) : ", " + std::to_string(comparisons)) + " in the "
                + row.called;
        }
        if (!search.found)
            sentence += " (" + item + " is not there)";
        sentences.push_back(sentence);
    }
    return sentences;
}

// A sentence in lines that fit the plot's width at the legend's measure of a character, broken
// after a space, which each line but the last keeps: the lines' texts joined are the sentence.
std::vector<std::string> Wrapped(const std::string& sentence)
{
    const std::size_t most = kPlotWidth / 7;
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (sentence.size() - from > most) {
        const std::size_t space = sentence.rfind(' ', from + most);
        if (space == std::string::npos || space < from)
            break;
        lines.push_back(sentence.substr(from, space + 1 - from));
        from = space + 1;
    }
    lines.push_back(sentence.substr(from));
    return lines;
}

int SearchLines(const THeightChart& chart)
{
    int lines = 0;
    for (const std::string& sentence : SearchSentences(chart))
        lines += static_cast<int>(Wrapped(sentence).size());
    return lines;
}

// Under the plot, each search's sentence as one text in as many lines as it takes.
std::string Searches(const THeightChart& chart, const TPlot& plot)
{
    std::string svg;
    int line_y = plot.Bottom() + 32 + kLineHeight;
    for (const std::string& sentence : SearchSentences(chart)) {
        svg += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(line_y) + "\" fill=\"currentColor\">";
        const std::vector<std::string> lines = Wrapped(sentence);
        for (std::size_t i = 0; i < lines.size(); ++i)
            svg += "<tspan x=\"" + std::to_string(kLeft) + "\" dy=\"" + std::to_string(i == 0 ? 0 : kLineHeight) + "\">"
                + Escaped(lines[i]) + "</tspan>";
        svg += "</text>\n";
        line_y += kLineHeight * static_cast<int>(lines.size());
    }
    return svg;
}

} // namespace

std::string HeightChartSvg(const THeightChart& chart)
{
    int count = 0;
    for (const THeightSeries& series : chart.series)
        count = std::max(count, static_cast<int>(series.heights.size()));
    const std::vector<TPlacedEntry> legend = LegendRows();
    const int plot_top = legend.back().y + kLegendGap;
    int top_value = 1;
    for (const TTreeKindRow& row : TreeKinds())
        if (row.greatest_height != nullptr)
            top_value = std::max(top_value, static_cast<int>(std::ceil(row.greatest_height(std::max(count, 1)))));
    for (const THeightSeries& series : chart.series)
        for (const int h : series.heights)
            top_value = std::max(top_value, h);
    const TPlot plot { count, top_value, plot_top };
    const int height = plot.Bottom() + 40 + kLineHeight * SearchLines(chart);

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\""
        + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + ' ' + std::to_string(height)
        + "\" role=\"img\" aria-labelledby=\"chart-title chart-description\" font-family=\"sans-serif\" "
          "font-size=\"12\">\n";
    svg += Heading(chart, count, legend);
    svg += Axes(plot);
    if (count > 0) {
        svg += Polyline(
            plot, [](int n) { return static_cast<double>(LeastHeight(n)); }, count, kLeastColour, kLeastDash);
        for (const TTreeKindRow& row : TreeKinds())
            if (row.greatest_height != nullptr)
                svg += Polyline(plot, row.greatest_height, count, row.chart_colour, kGreatestDash);
        for (const TTreeKindRow& row : TreeKinds()) {
            const std::vector<int>& heights = chart.series[static_cast<std::size_t>(row.kind)].heights;
            svg += Polyline(plot, [&](int n) { return static_cast<double>(heights[static_cast<std::size_t>(n - 1)]); },
                static_cast<int>(heights.size()), row.chart_colour, nullptr);
        }
    }
    svg += Searches(chart, plot);
    return svg + "</svg>\n";
}
