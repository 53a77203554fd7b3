// The 2-3-4 tree drawn beside a red-black tree: the nodes it is made of, and where they land.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RBTree.h"
#include "RecordingCanvas.h"
#include "Visual234Tree.h"

namespace {

std::string boxes_text(const TVisual234Tree& picture)
{
    std::string text;
    for (const TVisual234Tree::Box& box : picture.boxes()) {
        text += text.empty() ? "" : " ";
        for (std::size_t i = 0; i < box.items.size(); ++i)
            text += std::string(1, box.items[i]) + (box.red[i] ? "r" : "");
    }
    return text;
}

// What a 2-3-4 tree is: every node of one to three items with one child more than items or
// none, every leaf at one depth, the items in order from left to right; and the picture has
// no two boxes overlapping on a level, every child below its parent.
void expect_a_2_3_4_tree(const TVisual234Tree& picture, const std::string& sorted)
{
    const auto& boxes = picture.boxes();
    std::string in_order;
    int leaf_y = -1;
    const auto walk = [&](auto&& self, std::size_t at) -> void {
        const TVisual234Tree::Box& box = boxes[at];
        ASSERT_GE(box.items.size(), 1u);
        ASSERT_LE(box.items.size(), 3u);
        if (box.children.empty()) {
            if (leaf_y < 0)
                leaf_y = box.y;
            EXPECT_EQ(box.y, leaf_y) << "every leaf at one depth";
            in_order += std::string(box.items.begin(), box.items.end());
            return;
        }
        ASSERT_EQ(box.children.size(), box.items.size() + 1);
        for (std::size_t i = 0; i < box.children.size(); ++i) {
            EXPECT_GT(boxes[box.children[i]].y, box.y);
            self(self, box.children[i]);
            if (i < box.items.size())
                in_order += box.items[i];
        }
    };
    ASSERT_FALSE(boxes.empty());
    walk(walk, 0);
    EXPECT_EQ(in_order, sorted);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].y == boxes[j].y) {
                EXPECT_TRUE(boxes[i].x + boxes[i].width() <= boxes[j].x || boxes[j].x + boxes[j].width() <= boxes[i].x)
                    << "boxes " << i << " and " << j << " overlap";
            }
    for (const auto& box : boxes)
        EXPECT_LE(box.x + box.width(), picture.width());
}

TEST(TwoThreeFour, EachBlackNodeWithItsRedChildrenIsOneNode)
{
    RBTree<char> tree;
    for (char item : std::string("DIGPENSTUOCHLY"))
        tree.insert(item);
    TRecordingCanvas canvas;
    TVisual234Tree picture(&canvas);
    picture.build(tree.get_root());
    expect_a_2_3_4_tree(picture, "CDEGHILNOPSTUY");

    RBTree<char> three;
    for (char item : std::string("BAC"))
        three.insert(item);
    picture.build(three.get_root());
    EXPECT_EQ(boxes_text(picture), "ArBCr") << "one node of three children's worth: a 4-node";
}

TEST(TwoThreeFour, RandomTreesStandForTwoThreeFourTrees)
{
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        std::string items = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        std::shuffle(items.begin(), items.end(), random);
        items.resize(1 + random() % items.size());
        RBTree<char> tree;
        for (char item : items)
            tree.insert(item);
        for (std::size_t i = 0; i < items.size() / 3; ++i)
            tree.remove(items[i]);
        std::string left = items.substr(items.size() / 3);
        std::sort(left.begin(), left.end());
        TRecordingCanvas canvas;
        TVisual234Tree picture(&canvas);
        picture.build(tree.get_root());
        if (left.empty()) {
            EXPECT_TRUE(picture.boxes().empty());
            continue;
        }
        expect_a_2_3_4_tree(picture, left);
        if (testing::Test::HasFailure())
            return;
    }
}

// A red node under a red one (a colouring broken by hand) heads a node of its own: every item
// still shows once, in order.
TEST(TwoThreeFour, ABrokenColouringStillShowsEveryItemOnce)
{
    RBTree<char> tree;
    for (char item : std::string("AEFDCB"))
        tree.insert(item);
    tree.rotate('A', 0);  // B, red, comes up under C, red
    TRecordingCanvas canvas;
    TVisual234Tree picture(&canvas);
    picture.build(tree.get_root());
    std::string items;
    for (const auto& box : picture.boxes())
        items += std::string(box.items.begin(), box.items.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, "ABCDEF");
    picture.draw();
    EXPECT_FALSE(canvas.Calls().empty());
}

} // namespace
