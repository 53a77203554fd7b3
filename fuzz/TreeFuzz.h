// The libFuzzer harness shared by both tree kinds. The input is read as a list of operations,
// two bytes each (opcode, item); every operation goes to the tree and to a std::set model, and
// after each one the whole tree is checked. Any disagreement prints what went wrong, with the
// operations so far and the tree, and traps, so libFuzzer keeps the input as a crash.
//
// Opcode byte modulo 16: 0-6 insert, 7-10 remove, 11-12 left rotation, 13-14 right rotation,
// 15 clear. Inserts dominate so that random inputs grow trees big enough to rebalance; the
// canonical bytes (make_corpus.sh writes them) are 0x00, 0x07, 0x0b, 0x0d and 0x0f.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BSTException.h"
#include "BSTree.h"
#include "TreeChecker.h"

namespace treefuzz {

using Node = BSTree<char>::BinTreeNode;

enum class Op { Insert, Remove, Left, Right, Clear };

inline Op decode(std::uint8_t opcode)
{
    const int op = opcode % 16;
    if (op <= 6)
        return Op::Insert;
    if (op <= 10)
        return Op::Remove;
    if (op <= 12)
        return Op::Left;
    if (op <= 14)
        return Op::Right;
    return Op::Clear;
}

inline const char* op_name(Op op)
{
    switch (op) {
    case Op::Insert: return "insert";
    case Op::Remove: return "remove";
    case Op::Left: return "rotate left";
    case Op::Right: return "rotate right";
    case Op::Clear: return "clear";
    }
    return "?";
}

inline std::string item_text(char item)
{
    const auto byte = static_cast<unsigned char>(item);
    char text[8];
    if (byte >= 0x21 && byte < 0x7f)
        std::snprintf(text, sizeof text, "%c", item);
    else
        std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

// Everything a node stores, in pre-order with "." for an empty link: equal dumps mean equal
// trees, so an operation that must change nothing can be checked in full.
inline std::string dump(const Node* node)
{
    if (node == nullptr)
        return ".";
    std::string text = item_text(node->data) + "[" + std::to_string(node->count) + "," +
                       std::to_string(node->balance) + "]";
    if (node->left == nullptr && node->right == nullptr)
        return text;
    return text + "(" + dump(node->left) + " " + dump(node->right) + ")";
}

// The tree's shape alone, items only, for comparing with the expected shape of a rotation.
struct Shape {
    char item;
    std::unique_ptr<Shape> left, right;
};

inline std::unique_ptr<Shape> copy_shape(const Node* node)
{
    if (node == nullptr)
        return nullptr;
    auto shape = std::make_unique<Shape>();
    shape->item = node->data;
    shape->left = copy_shape(node->left);
    shape->right = copy_shape(node->right);
    return shape;
}

inline std::string shape_text(const Shape* shape)
{
    if (shape == nullptr)
        return ".";
    std::string text = item_text(shape->item);
    if (shape->left == nullptr && shape->right == nullptr)
        return text;
    return text + "(" + shape_text(shape->left.get()) + " " + shape_text(shape->right.get()) + ")";
}

inline std::string shape_text(const Node* node)
{
    const auto shape = copy_shape(node);
    return shape_text(shape.get());
}

// A second, deliberately naive rotation to hold the tree's against. Returns false when the
// rotation cannot be made (absent item, missing child), in which case nothing may change.
inline bool reference_rotate(std::unique_ptr<Shape>& link, char item, bool left)
{
    if (link == nullptr)
        return false;
    if (item != link->item)
        return reference_rotate(item < link->item ? link->left : link->right, item, left);
    if (left) {
        if (link->right == nullptr)
            return false;
        std::unique_ptr<Shape> b = std::move(link->right);
        link->right = std::move(b->left);
        b->left = std::move(link);
        link = std::move(b);
    } else {
        if (link->left == nullptr)
            return false;
        std::unique_ptr<Shape> b = std::move(link->left);
        link->left = std::move(b->right);
        b->right = std::move(link);
        link = std::move(b);
    }
    return true;
}

inline void balances_of(const Node* node, std::vector<std::pair<char, int>>& out)
{
    if (node == nullptr)
        return;
    balances_of(node->left, out);
    out.emplace_back(node->data, node->balance);
    balances_of(node->right, out);
}

inline int real_height(const Node* node)
{
    if (node == nullptr)
        return -1;
    const int left = real_height(node->left);
    const int right = real_height(node->right);
    return 1 + (left > right ? left : right);
}

// The tallest an AVL tree of n nodes can be: the smallest one of height h has
// N(h) = N(h-1) + N(h-2) + 1 nodes, N(0) = 1 and N(-1) = 0.
inline int avl_height_limit(int n)
{
    if (n == 0)
        return -1;
    long shorter = 0, smallest = 1;
    for (int h = 0;; ++h) {
        const long next = smallest + shorter + 1;
        if (next > n)
            return h;
        shorter = smallest;
        smallest = next;
    }
}

template <typename Tree>
class Run {
public:
    Run(bool avl, const std::uint8_t* data, std::size_t size) : avl_(avl), data_(data), size_(size) {}

    void all()
    {
        for (std::size_t at = 0; at + 1 < size_; at += 2) {
            step_ = at / 2;
            const Op op = decode(data_[at]);
            const char item = static_cast<char>(data_[at + 1]);
            apply(op, item);
            verify(op, item);
        }
    }

private:
    [[noreturn]] void fail(Op op, char item, const std::string& what)
    {
        std::fprintf(stderr, "\n== %s tree: %s\n", avl_ ? "AVL" : "plain", what.c_str());
        std::fprintf(stderr, "== at operation %zu: %s %s\n", step_, op_name(op), item_text(item).c_str());
        std::fprintf(stderr, "== operations so far:");
        for (std::size_t at = 0; at + 1 < size_ && at / 2 <= step_; at += 2) {
            const Op done = decode(data_[at]);
            if (done == Op::Clear)
                std::fprintf(stderr, " | clear");
            else
                std::fprintf(stderr, " | %s %s", op_name(done), item_text(static_cast<char>(data_[at + 1])).c_str());
        }
        std::fprintf(stderr, "\n== tree now: %s\n", dump(tree_->get_root()).c_str());
        __builtin_trap();
    }

    void apply(Op op, char item)
    {
        const bool present = model_.count(item) != 0;
        switch (op) {
        case Op::Insert: {
            const std::string before = present ? dump(tree_->get_root()) : std::string();
            bool threw = false;
            try {
                tree_->insert(item);
            } catch (const BSTException& e) {
                threw = true;
                if (!present)
                    fail(op, item, std::string("insert of an absent item threw: ") + e.what());
                if (e.error_code() != BSTException::DuplicateValue)
                    fail(op, item, "duplicate reported with code " + std::to_string(e.error_code()));
                const char* expected = avl_ ? "insert_item2: Duplicate value" : "insert_item: Duplicate value";
                if (std::strcmp(e.what(), expected) != 0)
                    fail(op, item, std::string("duplicate reported as \"") + e.what() + "\", expected \"" + expected + "\"");
                if (dump(tree_->get_root()) != before)
                    fail(op, item, "a rejected duplicate changed the tree, before: " + before);
            }
            if (present && !threw)
                fail(op, item, "duplicate was accepted without an exception");
            model_.insert(item);
            break;
        }
        case Op::Remove: {
            const std::string before = present ? std::string() : dump(tree_->get_root());
            tree_->remove(item);
            if (!present && dump(tree_->get_root()) != before)
                fail(op, item, "removing an absent item changed the tree, before: " + before);
            model_.erase(item);
            if (model_.empty())
                balances_true_ = true;
            break;
        }
        case Op::Left:
        case Op::Right: {
            auto expected = copy_shape(tree_->get_root());
            std::vector<std::pair<char, int>> balances_before;
            balances_of(tree_->get_root(), balances_before);
            const bool left = op == Op::Left;
            const std::string before = shape_text(expected.get());
            const bool made = reference_rotate(expected, item, left);
            const std::string unchanged = made ? std::string() : dump(tree_->get_root());
            tree_->rotate(item, left ? 0 : 1);
            if (!made && dump(tree_->get_root()) != unchanged)
                fail(op, item, "a rotation that cannot be made changed the tree, before: " + before);
            const std::string got = shape_text(tree_->get_root());
            if (got != shape_text(expected.get()))
                fail(op, item, "rotation gave " + got + ", expected " + shape_text(expected.get()) +
                                   ", before: " + before);
            std::vector<std::pair<char, int>> balances_after;
            balances_of(tree_->get_root(), balances_after);
            if (balances_after != balances_before)
                fail(op, item, "a plain rotation changed a balance factor, before: " + before);
            // The stored balances no longer need to match the shape, until the tree is empty again.
            if (made && avl_)
                balances_true_ = false;
            break;
        }
        case Op::Clear:
            tree_->clear();
            model_.clear();
            balances_true_ = true;
            break;
        }
    }

    void verify(Op op, char item)
    {
        using treecheck::Balances;
        const Balances balances = !avl_ ? Balances::AllZero : balances_true_ ? Balances::True : Balances::Any;
        const auto report = treecheck::check(*tree_, balances);
        if (!report.ok())
            fail(op, item, "invariant checker:\n" + report.text());
        if (!std::equal(report.in_order.begin(), report.in_order.end(), model_.begin(), model_.end()))
            fail(op, item, "in-order items differ from the model");
        const int n = static_cast<int>(model_.size());
        if (tree_->size() != n)
            fail(op, item, "size() " + std::to_string(tree_->size()) + ", model holds " + std::to_string(n));
        const Node* root = tree_->get_root();
        if ((root == nullptr) != (n == 0))
            fail(op, item, "root and model disagree about emptiness");
        if (root != nullptr && root->count != n)
            fail(op, item, "root count " + std::to_string(root->count) + ", model holds " + std::to_string(n));
        const int height = tree_->height();
        if (height != real_height(root))
            fail(op, item, "height() " + std::to_string(height) + ", real " + std::to_string(real_height(root)));
        if (n == 0 ? height != -1 : height > n - 1)
            fail(op, item, "height " + std::to_string(height) + " impossible for " + std::to_string(n) + " nodes");
        if (balances == Balances::True && height > avl_height_limit(n))
            fail(op, item, "height " + std::to_string(height) + " too tall for an AVL tree of " + std::to_string(n));
    }

    bool avl_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t step_ = 0;
    // Driven through the base class, as the window drives it.
    std::unique_ptr<BSTree<char>> tree_ = std::make_unique<Tree>();
    std::set<char> model_;
    bool balances_true_ = true;
};

} // namespace treefuzz
