// Why balance matters, as a picture: the height of the tree after each insertion of a text,
// for every kind of tree in the kinds' table, beside the least height any tree of that many
// items can have and the greatest each balanced kind's can (TTreeKindRow::greatest_height),
// drawn and told in words; and what a search costs in each. The heights are read from real
// trees built as Build builds them, a search's cost from the steps it reports. The page's
// side-by-side view and dendrix-render draw the same chart, made here as SVG.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "BSTree.h"
#include "TreeKinds.h"

struct THeightSeries {
    std::vector<int> heights;  // in edges, after each insertion that went in
    std::string error;         // what stopped the insertions, as Build reports it; empty if none did
};

// How many comparisons a search for the item makes in each kind of tree, and whether it ends
// at the item.
struct TSearchCost {
    char item = '\0';
    std::array<int, kTreeKinds> comparisons {};  // in the order of TTreeKind
    bool found = false;
};

struct THeightChart {
    std::array<THeightSeries, kTreeKinds> series;  // in the order of TTreeKind
    std::vector<TSearchCost> searches;
};

// The text's items inserted in order into a tree of every kind, as Build inserts them, and a
// search for each of `searched` in every tree as they end.
THeightChart MeasureHeights(const std::string& text, const std::string& searched = {});

// What the tree's find makes of the item, from the steps it reports: how many comparisons, and
// whether it found the item. The log is attached for the one search and taken off again.
struct TSearch {
    int comparisons = 0;
    bool found = false;
};
TSearch SearchFor(BSTree<char>& tree, char item);

// The least height a binary tree of n nodes can have, ceil(log2(n + 1)) - 1, in edges; the
// greatest a kind's tree can have is its row's (TTreeKindRow::greatest_height).
int LeastHeight(int n);

// The chart as a standalone SVG document in UTF-8: its lines and labels in the text's colour
// (currentColor, black on its own), the trees' lines in their kinds' colours, which read on
// light and dark backgrounds alike, each kind's greatest height dotted in its colour and the
// least dashed in grey, and a title and a description for screen readers that tells the
// heights and the bounds. The legend and the searches' sentences wrap to the chart's width.
std::string HeightChartSvg(const THeightChart& chart);
