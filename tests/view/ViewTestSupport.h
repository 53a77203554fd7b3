// Small helpers shared by the drawing tests: growing a tree from a string of items, and reading a
// recorded drawing back as discs, edges and labels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BSTree.h"
#include "RecordingCanvas.h"
#include "TreeKind.h"

namespace viewtest {

using treecheck::Kind;

inline std::unique_ptr<BSTree<char>> grow(Kind kind, std::string_view items)
{
    auto tree = treecheck::make_tree(kind);
    for (char item : items)
        tree->insert(item);
    return tree;
}

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

struct Segment {
    Point from;
    Point to;
    bool operator==(const Segment&) const = default;
};

inline std::vector<TCanvasCall> calls_of(const TRecordingCanvas& canvas, TCanvasCall::Kind kind)
{
    std::vector<TCanvasCall> found;
    for (const TCanvasCall& call : canvas.Calls())
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

// Every MoveTo followed at once by a LineTo, in the order drawn.
inline std::vector<Segment> edges_of(const TRecordingCanvas& canvas)
{
    std::vector<Segment> edges;
    const std::vector<TCanvasCall>& calls = canvas.Calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].kind == TCanvasCall::MoveTo && calls[i + 1].kind == TCanvasCall::LineTo)
            edges.push_back({{calls[i].args[0], calls[i].args[1]}, {calls[i + 1].args[0], calls[i + 1].args[1]}});
    return edges;
}

// Centres of the discs, in the order drawn.
inline std::vector<Point> disc_centres(const TRecordingCanvas& canvas)
{
    std::vector<Point> centres;
    for (const TCanvasCall& call : calls_of(canvas, TCanvasCall::Ellipse))
        centres.push_back({(call.args[0] + call.args[2]) / 2, (call.args[1] + call.args[3]) / 2});
    return centres;
}

inline std::string texts_of(const std::vector<TCanvasCall>& calls)
{
    std::string joined;
    for (const TCanvasCall& call : calls)
        joined += (joined.empty() ? "" : " ") + call.text;
    return joined;
}

} // namespace viewtest
