// The tree in the formats teachers put into their own documents: a Graphviz DOT graph, laid out
// by Graphviz, and a TikZ picture with the window's own geometry, for LaTeX. Both are UTF-8 text
// written without Qt, and every item, whatever its byte, is escaped for the format, so that no
// item can end a string, start a command or make the file fail to parse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "BSTree.h"
#include "Visualbstnode.h"

// Both formats show a node as the window's painter does in the style given (the tree kind's,
// TTreeKindRow::style): a black disc with its balance factor below it, or a red-black tree's
// disc in the node's colour with its black height below it and the broken rules marked.

// A digraph with one node per item, its subtree size (blue) above its balance factor (red) or
// its black height beside it, and invisible nodes where a child is missing and below every
// parent, so that dot keeps each left subtree left of its parent and each right subtree right
// of it.
std::string DotText(const BSTree<char>& tree, TNodeStyle style);

// \begin{tikzpicture} ... \end{tikzpicture}, needing only the tikz package: the window's discs,
// edges and labels at the window's positions, one unit a pixel of the window (0.75pt).
std::string TikzText(const BSTree<char>& tree, TNodeStyle style);
// The same picture of the tree below a node, such as a lesson's copy of a tree, to put into a
// document of one's own: without the file's first line, which tells how to \input it. With a
// dashed ring of a disc's size at each of the centres given, where a new node's disc would go:
// the empty places a practice sheet asks to choose from.
struct TikzPoint {
    int x = 0;
    int y = 0;
};
std::string TikzText(
    const BSTree<char>::BinTreeNode* root, TNodeStyle style, const std::vector<TikzPoint>& empty_places = {});

// Text in UTF-8, such as a lesson's sentence, as LaTeX in plain ASCII for the fonts the kernel
// loads, whatever it holds: an item in it is shown as TikzText shows it in a disc, the few
// symbols the sentences use (arrows, the minus sign, the comparisons) as math, and any other
// character the fonts lack by its code point.
std::string LatexText(std::string_view utf8);
