// The two kinds of tree as the tests see them: naming them in test parameters, making one of
// either, telling which one a tree is, and what each kind promises about its balance factors
// and its duplicates.
#pragma once

#include <memory>
#include <ostream>

#include "AVLTree.h"
#include "BSTree.h"
#include "TreeChecker.h"

namespace treecheck {

enum class Kind { Plain, Avl };

// For running one test on both kinds: testing::ValuesIn(kBothKinds).
inline constexpr Kind kBothKinds[] = {Kind::Plain, Kind::Avl};

inline const char* kind_name(Kind kind) { return kind == Kind::Avl ? "Avl" : "Plain"; }

// Lets GoogleTest name the kind in test parameters instead of dumping its bytes.
inline void PrintTo(Kind kind, std::ostream* out) { *out << kind_name(kind); }

// Held through the base class, as the window holds its tree.
template <typename T = char>
std::unique_ptr<BSTree<T>> make_tree(Kind kind)
{
    if (kind == Kind::Avl)
        return std::make_unique<AVLTree<T>>();
    return std::make_unique<BSTree<T>>();
}

template <typename T>
bool is_avl(const BSTree<T>* tree)
{
    return dynamic_cast<const AVLTree<T>*>(tree) != nullptr;
}

template <typename T>
Kind kind_of(const BSTree<T>& tree)
{
    return is_avl(&tree) ? Kind::Avl : Kind::Plain;
}

// A plain tree keeps every balance factor at 0; an AVL tree keeps true ones until a plain
// rotation leaves them stale.
inline Balances balances_for(Kind kind, bool rotated)
{
    if (kind == Kind::Plain)
        return Balances::AllZero;
    return rotated ? Balances::Any : Balances::True;
}

// What the BSTException of a rejected duplicate says.
inline const char* duplicate_message(Kind kind)
{
    return kind == Kind::Avl ? "insert_item2: Duplicate value" : "insert_item: Duplicate value";
}

} // namespace treecheck
