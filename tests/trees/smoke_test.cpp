/*
 * Inserts the same letters into a plain and an AVL tree, then checks each one's exact shape and
 * balance factors.
 */
#include <gtest/gtest.h>

#include "AVLTree.h"
#include "TreeChecker.h"

TEST(Smoke, BothKindsBuildTheFirstSample)
{
    BSTree<char> plain;
    AVLTree<char> avl;
    for (char c : std::string("DIGPENSTUOCHLY")) {
        plain.insert(c);
        avl.insert(c);
    }
    EXPECT_EQ(treecheck::shape(plain.get_root()), "D(C, I(G(E, H), P(N(L, O), S(., T(., U(., Y))))))");
    EXPECT_EQ(treecheck::shape(avl.get_root()), "N(G(D(C, E), I(H, L)), S(P(O, .), U(T, Y)))");
    // Plain nodes keep balance factor 0 however they lean: D's right side is five levels deeper
    // than its left.
    EXPECT_TRUE(treecheck::check(plain, treecheck::Balances::AllZero).ok());
    EXPECT_TRUE(treecheck::check(avl, treecheck::Balances::True).ok());
}
