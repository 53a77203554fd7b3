// The table of tree kinds, looked up by kind, by name and from a tree (see TreeKinds.h).
#include "TreeKinds.h"

namespace {

constexpr bool KindsInOrder()
{
    for (std::size_t i = 0; i < kTreeKinds; ++i)
        if (static_cast<std::size_t>(kTreeKindRows[i].kind) != i)
            return false;
    return true;
}
static_assert(KindsInOrder(), "a row for every tree kind, in the order of TTreeKind");

// A face writes every kind's name, its words and an empty tree of it; only the kind built when
// no option chooses another has no option of its own.
constexpr bool EveryKindComplete()
{
    for (const TTreeKindRow& row : kTreeKindRows) {
        // The functions are not compared with null here, as under the sanitizers a function's
        // address is no constant: the kinds' test makes and tells a tree of every kind.
        if (row.name == nullptr || row.label == nullptr || row.called == nullptr || row.noun == nullptr
            || row.below == nullptr || row.chart_colour == nullptr)
            return false;
        if ((row.option_letter == nullptr) != (row.option_help == nullptr))
            return false;
    }
    return kTreeKindRows[0].option_help == nullptr;
}
static_assert(EveryKindComplete(), "every tree kind's words, its tree, and an option for all but the first");

} // namespace

std::span<const TTreeKindRow> TreeKinds()
{
    return kTreeKindRows;
}

const TTreeKindRow& TreeKindOf(TTreeKind kind)
{
    return kTreeKindRows[static_cast<std::size_t>(kind)];
}

const TTreeKindRow* FindTreeKind(std::string_view name)
{
    for (const TTreeKindRow& row : kTreeKindRows)
        if (name == row.name)
            return &row;
    return nullptr;
}

TTreeKind KindOf(const BSTree<char>& tree)
{
    for (std::size_t i = kTreeKinds; i-- > 0;)
        if (kTreeKindRows[i].is(tree))
            return kTreeKindRows[i].kind;
    return TTreeKind::Plain;
}

std::unique_ptr<BSTree<char>> NewTree(TTreeKind kind)
{
    return TreeKindOf(kind).make();
}

std::vector<const BSTree<char>::BinTreeNode*> BrokenNodes(TTreeKind kind, const BSTree<char>::BinTreeNode* root)
{
    const auto broken = TreeKindOf(kind).broken;
    return broken != nullptr ? broken(root) : std::vector<const BSTree<char>::BinTreeNode*> {};
}

std::string TreeKindNames(std::string_view last)
{
    std::string names;
    for (std::size_t i = 0; i < kTreeKinds; ++i) {
        if (i > 0)
            names += i + 1 == kTreeKinds ? last : std::string_view(", ");
        names += kTreeKindRows[i].name;
    }
    return names;
}
