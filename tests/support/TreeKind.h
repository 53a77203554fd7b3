// The kinds of tree as the tests see them: naming them in test parameters, making one of any,
// telling which one a tree is, and what each kind promises about its balance factors, its
// colours and its duplicates.
#pragma once

#include <memory>
#include <ostream>

#include "AVLTree.h"
#include "BSTree.h"
#include "RBTree.h"
#include "TreeChecker.h"

namespace treecheck {

enum class Kind { Plain, Avl, RedBlack };

// For running one test on the plain and the AVL kind: testing::ValuesIn(kBothKinds).
inline constexpr Kind kBothKinds[] = {Kind::Plain, Kind::Avl};

// For the suites whose promises every kind keeps: testing::ValuesIn(kEveryKind).
inline constexpr Kind kEveryKind[] = {Kind::Plain, Kind::Avl, Kind::RedBlack};

inline const char* kind_name(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return "Plain";
    case Kind::Avl: return "Avl";
    case Kind::RedBlack: return "RedBlack";
    }
    return "?";
}

// Lets GoogleTest name the kind in test parameters instead of dumping its bytes.
inline void PrintTo(Kind kind, std::ostream* out) { *out << kind_name(kind); }

// Held through the base class, as the window holds its tree.
template <typename T = char>
std::unique_ptr<BSTree<T>> make_tree(Kind kind)
{
    if (kind == Kind::Avl)
        return std::make_unique<AVLTree<T>>();
    if (kind == Kind::RedBlack)
        return std::make_unique<RBTree<T>>();
    return std::make_unique<BSTree<T>>();
}

template <typename T>
bool is_avl(const BSTree<T>* tree)
{
    return dynamic_cast<const AVLTree<T>*>(tree) != nullptr;
}

template <typename T>
bool is_red_black(const BSTree<T>* tree)
{
    return dynamic_cast<const RBTree<T>*>(tree) != nullptr;
}

template <typename T>
Kind kind_of(const BSTree<T>& tree)
{
    if (is_red_black(&tree))
        return Kind::RedBlack;
    return is_avl(&tree) ? Kind::Avl : Kind::Plain;
}

// A plain and a red-black tree keep every balance factor at 0; an AVL tree keeps true ones
// until a plain rotation leaves them stale.
inline Balances balances_for(Kind kind, bool rotated)
{
    if (kind != Kind::Avl)
        return Balances::AllZero;
    return rotated ? Balances::Any : Balances::True;
}

// Only a red-black tree has red nodes, and it keeps the red-black properties until a plain
// rotation breaks them.
inline Colours colours_for(Kind kind, bool rotated)
{
    if (kind != Kind::RedBlack)
        return Colours::AllBlack;
    return rotated ? Colours::Any : Colours::RedBlack;
}

// Everything the kind promises of a tree, with or without plain rotations since it was empty.
template <typename T>
Report<T> check_kind(const BSTree<T>& tree, Kind kind, bool rotated)
{
    return check(tree, balances_for(kind, rotated), colours_for(kind, rotated));
}

// What the BSTException of a rejected duplicate says.
inline const char* duplicate_message(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return "insert_item: Duplicate value";
    case Kind::Avl: return "insert_item2: Duplicate value";
    case Kind::RedBlack: return "rb_insert: Duplicate value";
    }
    return "?";
}

} // namespace treecheck
