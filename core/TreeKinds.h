// The kinds of tree a student can build, as data: one row each in one table, with everything
// the faces, the lessons and the practice say or decide of a kind (its name in an address and
// on a command line, its words, how to make one, what its pictures mark and how the height
// chart draws it). A kind is a class in trees/ with its listings and its steps; here it is a
// value of TTreeKind and a row, and in the operations' table a column of listings
// (Operations.cpp). Nothing else asks which kind a tree is.
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "AVLTree.h"
#include "BSTree.h"
#include "RBTree.h"
#include "Visualbstnode.h"

// The kind of tree a Build makes ("BST" or "AVL Tree" in the window, which offers those two), one
// per row of the table below, in its order.
enum class TTreeKind : unsigned char { Plain, Avl, RedBlack };

// The nodes under root whose stored balance factor differs from their true height difference,
// as a plain rotation leaves them in an AVL tree (made in TreeCopy.cpp).
std::vector<const BSTree<char>::BinTreeNode*> StaleBalances(const BSTree<char>::BinTreeNode* root);

// The greatest height, in edges, an AVL tree of n nodes can have: at most
// 1.4405 log2(n + 2) - 1.3277.
inline double AvlHeightBound(int n)
{
    return 1.4405 * std::log2(static_cast<double>(n) + 2.0) - 1.3277;
}

// The greatest height, in edges, a red-black tree of n nodes can have: the book's 2 log2(n + 1)
// counts the edges down to the empty links below the deepest node, one more than here.
inline double RedBlackHeightBound(int n)
{
    return 2.0 * std::log2(static_cast<double>(n) + 1.0) - 1.0;
}

struct TTreeKindRow {
    using TNode = BSTree<char>::BinTreeNode;

    TTreeKind kind;
    // As the address (kind=avl), dendrix-render's option (--avl), the practice's words and the
    // JSON's tree_kind write it.
    const char* name;
    // The choice of it in the window and on the page ("AVL Tree"), which the page's
    // side-by-side view titles its tree with too.
    const char* label;
    // What the lessons' titles and sentences and the height chart call it ("Insert C into the
    // BST"), and what the practice's prompts do ("this binary search tree"), capitalised for
    // dendrix-render's pictures' titles.
    const char* called;
    const char* noun;
    // What the number under each node is, and how the pictures draw a node.
    const char* below;
    TNodeStyle style;
    // dendrix-render's option that chooses it: its one letter and its help. None for the kind
    // built when no option chooses another.
    const char* option_letter;
    const char* option_help;
    // An empty tree of the kind, and whether a tree is of it (or of a kind derived from it).
    std::unique_ptr<BSTree<char>> (*make)();
    bool (*is)(const BSTree<char>& tree);
    // The nodes a picture between operations marks as a bare rotation left them, not as the
    // kind keeps them (an AVL tree's stale balance factors); null for a kind that keeps nothing
    // a rotation can break.
    std::vector<const TNode*> (*broken)(const TNode* root);
    // The height chart: the colour of the kind's line, and the greatest height a tree of the
    // kind with n items can have, with its name in the legend (null for none beyond n - 1).
    const char* chart_colour;
    double (*greatest_height)(int n);
    const char* greatest_name;
};

namespace tree_kinds {

template <typename Tree>
std::unique_ptr<BSTree<char>> Make()
{
    return std::make_unique<Tree>();
}

// Every tree is a BSTree.
template <typename Tree>
bool Is(const BSTree<char>& tree)
{
    if constexpr (std::is_same_v<Tree, BSTree<char>>)
        return true;
    else
        return dynamic_cast<const Tree*>(&tree) != nullptr;
}

} // namespace tree_kinds

// Every kind, in the order of TTreeKind. A plain tree is what every face builds unless told
// otherwise, and every kind's class derives from BSTree: the plain row fits any tree, and a
// tree is of the last row that fits it.
inline constexpr TTreeKindRow kTreeKindRows[] = {
    { TTreeKind::Plain, "bst", "BST", "BST", "binary search tree", "balance factor", TNodeStyle::Balance, nullptr, nullptr,
        tree_kinds::Make<BSTree<char>>, tree_kinds::Is<BSTree<char>>, nullptr, "#d9480f", nullptr, nullptr },
    { TTreeKind::Avl, "avl", "AVL Tree", "AVL tree", "AVL tree", "balance factor", TNodeStyle::Balance, "a",
        "Build an AVL tree instead of a plain binary search tree.", tree_kinds::Make<AVLTree<char>>,
        tree_kinds::Is<AVLTree<char>>, StaleBalances, "#1c7ed6", AvlHeightBound, "AVL greatest" },
    { TTreeKind::RedBlack, "rb", "Red-black", "red-black tree", "red-black tree", "black height", TNodeStyle::RedBlack,
        "b", "Build a red-black tree instead of a plain binary search tree.", tree_kinds::Make<RBTree<char>>,
        tree_kinds::Is<RBTree<char>>, nullptr, "#c2255c", RedBlackHeightBound, "red-black greatest" },
};
inline constexpr std::size_t kTreeKinds = std::size(kTreeKindRows);

std::span<const TTreeKindRow> TreeKinds();
const TTreeKindRow& TreeKindOf(TTreeKind kind);
// The row of that name ("avl"), or none.
const TTreeKindRow* FindTreeKind(std::string_view name);
// The kind of the tree.
TTreeKind KindOf(const BSTree<char>& tree);
// An empty tree of the kind.
std::unique_ptr<BSTree<char>> NewTree(TTreeKind kind);
// What a picture of a tree of the kind between operations marks as broken (see
// TTreeKindRow::broken); none for a kind that keeps nothing a rotation can break.
std::vector<const BSTree<char>::BinTreeNode*> BrokenNodes(TTreeKind kind, const BSTree<char>::BinTreeNode* root);
// Every kind's name in the table's order, the last two joined by `last`: "bst or avl".
std::string TreeKindNames(std::string_view last);
