// The tree as text, in ANSI like its items: the bracket notation X(L, R) and the four
// traversal orders.
#pragma once

#include <string>

#include "BSTree.h"

// X(L, R) with "." for an empty subtree and a leaf as its item alone; an empty tree is ".".
// With details every item is followed by [count,balance], the balance signed as in the picture.
std::string BracketText(const BSTree<char>& tree, bool details);

// "in-order:", "pre-order:", "post-order:" and "level-order:" lines, each sequence written as
// one string of items, so that it can be given back as a text.
std::string TraversalText(const BSTree<char>& tree);
