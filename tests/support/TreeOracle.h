// One tree and a std::set model of it, every operation applied to both and checked in full: the
// invariant checker after each one, the items against the model, size, height and the root's
// count, a rotation against the reference rotation, and for an operation that must change
// nothing, the whole tree before and after. After every operation the queries are asked too,
// against the model: those about its item (find, successor, predecessor, floor, ceiling, rank,
// and select of that rank), a select that moves along from one operation to the next and two
// out of range, the minimum and the maximum; and after every fourth, the four traversals,
// against the model and a plain walk of the tree's shape, and the range from the previous
// operation's item to this one's (either way round, or a single item), against the model.
// A red-black tree is run beside the book's own (RedBlackReference.h) as well and must equal it
// node for node and colour for colour after every operation. Once a plain rotation has broken
// its colouring the book's algorithms no longer apply: the reference then takes the tree over as
// it stands after each operation, and the strict checks come back as soon as the colouring holds
// again (an empty tree's always does).
// The seeded differential test and the fuzz targets both drive it, so a tree is judged by the
// very same checks whoever chooses the operations.
//
// The fuzz targets' input, and the seed corpus, is a list of operations of two bytes each
// (opcode, item). Opcode byte modulo 16: 0-6 insert, 7-8 remove (a node with two children
// taking its predecessor's item), 9-10 remove by successor, 11-12 left rotation, 13-14 right
// rotation, 15 clear. Inserts dominate so that random inputs grow trees big enough to
// rebalance; the canonical bytes (fuzz/make_corpus.sh writes them) are 0x00, 0x07, 0x09, 0x0b,
// 0x0d and 0x0f.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <iterator>
#include <utility>
#include <vector>

#include "BSTException.h"
#include "BSTree.h"
#include "RedBlackReference.h"
#include "Reference.h"
#include "TreeChecker.h"
#include "TreeKind.h"

namespace oracle {

enum class Op { Insert, Remove, RemoveBySuccessor, RotateLeft, RotateRight, Clear };

inline Op decode(std::uint8_t opcode)
{
    const int op = opcode % 16;
    if (op <= 6)
        return Op::Insert;
    if (op <= 8)
        return Op::Remove;
    if (op <= 10)
        return Op::RemoveBySuccessor;
    if (op <= 12)
        return Op::RotateLeft;
    if (op <= 14)
        return Op::RotateRight;
    return Op::Clear;
}

inline const char* op_name(Op op)
{
    switch (op) {
    case Op::Insert: return "insert";
    case Op::Remove: return "remove";
    case Op::RemoveBySuccessor: return "remove by successor";
    case Op::RotateLeft: return "rotate left";
    case Op::RotateRight: return "rotate right";
    case Op::Clear: return "clear";
    }
    return "?";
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

template <typename T>
class Differential {
public:
    // Told every disagreement: the number of the operation (from 0) and what went wrong, with
    // the tree as it stands. The run goes on when it returns.
    using Problem = std::function<void(std::size_t operation, const std::string& what)>;

    Differential(treecheck::Kind kind, Problem problem)
        : kind_(kind), tree_(treecheck::make_tree<T>(kind)), problem_(std::move(problem))
    {
        if (kind == treecheck::Kind::RedBlack)
            book_ = std::make_unique<reference::RedBlackTree<T>>();
    }

    void apply(Op op, const T& item)
    {
        op_ = op;
        item_ = item;
        const bool rotation = op == Op::RotateLeft || op == Op::RotateRight;
        // Only a tree that keeps the colouring is held to the book's algorithms.
        const bool by_the_book = book_ != nullptr && !stale_ && !rotation;
        switch (op) {
        case Op::Insert: apply_insert(); break;
        case Op::Remove: apply_remove(false); break;
        case Op::RemoveBySuccessor: apply_remove(true); break;
        case Op::RotateLeft:
        case Op::RotateRight: apply_rotation(op == Op::RotateLeft); break;
        case Op::Clear:
            tree_->clear();
            model_.clear();
            stale_ = false;
            break;
        }
        if (book_ != nullptr)
            follow_in_the_book(op, by_the_book);
        verify();
        ++operations_;
        previous_ = item;
    }

    void insert(const T& item) { apply(Op::Insert, item); }
    void remove(const T& item) { apply(Op::Remove, item); }
    void remove_by_successor(const T& item) { apply(Op::RemoveBySuccessor, item); }
    // Direction as the tree takes it: 0 left, 1 right.
    void rotate(const T& item, int direction) { apply(direction == 0 ? Op::RotateLeft : Op::RotateRight, item); }

    const std::set<T>& model() const { return model_; }

private:
    std::string snapshot() const { return treecheck::dump(tree_->get_root()); }

    void fail(const std::string& what) const
    {
        std::string context = std::string(treecheck::kind_name(kind_)) + " tree, operation " +
                              std::to_string(operations_) + ", " + op_name(op_);
        if (op_ != Op::Clear)
            context += " " + treecheck::item_text(item_);
        problem_(operations_, context + ": " + what + "\ntree now: " + snapshot());
    }

    void apply_insert()
    {
        const bool present = model_.count(item_) != 0;
        const std::string before = present ? snapshot() : std::string();
        try {
            tree_->insert(item_);
            if (present)
                fail("a duplicate was accepted without an exception");
            model_.insert(item_);
        } catch (const BSTException& error) {
            if (!present)
                return fail(std::string("inserting an absent item threw: ") + error.what());
            if (error.error_code() != BSTException::DuplicateValue)
                fail("duplicate reported with code " + std::to_string(error.error_code()));
            const std::string expected = treecheck::duplicate_message(kind_);
            if (error.what() != expected)
                fail(std::string("duplicate reported as \"") + error.what() + "\", expected \"" + expected + "\"");
            if (snapshot() != before)
                fail("a rejected duplicate changed the tree, before: " + before);
        }
    }

    void apply_remove(bool by_successor)
    {
        const bool present = model_.erase(item_) != 0;
        const std::string before = present ? std::string() : snapshot();
        if (by_successor)
            tree_->remove_by_successor(item_);
        else
            tree_->remove(item_);
        if (!present && snapshot() != before)
            fail("removing an absent item changed the tree, before: " + before);
        // No node is left whose balance factor a rotation could have made stale.
        if (model_.empty())
            stale_ = false;
    }

    // A plain rotation must give the reference rotation's shape and leave every stored balance
    // factor alone; one that cannot be made must change nothing at all.
    void apply_rotation(bool left)
    {
        auto expected = reference::copy_of<T>(tree_->get_root());
        const std::string before = treecheck::outline(expected.get());
        const auto balances_before = treecheck::stored_balances(tree_->get_root());
        const bool made = reference::rotate(expected, item_, left);
        const std::string unchanged = made ? std::string() : snapshot();

        tree_->rotate(item_, left ? 0 : 1);

        if (!made && snapshot() != unchanged)
            fail("a rotation that cannot be made changed the tree, before: " + unchanged);
        const std::string got = treecheck::outline(tree_->get_root());
        const std::string want = treecheck::outline(expected.get());
        if (got != want)
            fail("rotation gave " + got + ", expected " + want + ", before: " + before);
        if (treecheck::stored_balances(tree_->get_root()) != balances_before)
            fail("a plain rotation changed a balance factor, before: " + before);
        if (made && book_ == nullptr)
            stale_ = true;
    }

    // The same operation in the book's tree, which stands as the tree did before it. A rotation
    // keeps the colours in both; after one, or on a tree whose colouring was broken already, the
    // book takes the tree over and the colouring decides whether the strict checks are back.
    void follow_in_the_book(Op op, bool by_the_book)
    {
        switch (op) {
        case Op::Insert:
            if (by_the_book)
                book_->insert(item_);
            break;
        case Op::Remove:
        case Op::RemoveBySuccessor:
            if (by_the_book)
                book_->remove(item_, op == Op::Remove ? steps::Replacement::Predecessor : steps::Replacement::Successor);
            break;
        case Op::RotateLeft:
        case Op::RotateRight: book_->rotate(item_, op == Op::RotateLeft); break;
        case Op::Clear: book_->clear(); break;
        }
        const bool rotation = op == Op::RotateLeft || op == Op::RotateRight;
        if (by_the_book || rotation || op == Op::Clear) {
            const std::string got = treecheck::painted(tree_->get_root());
            const std::string want = treecheck::painted(book_->snapshot().get());
            if (got != want)
                fail("the tree is " + got + ", the book's " + want);
        }
        if (!by_the_book) {
            book_->assign(tree_->get_root());
            stale_ = !treecheck::red_black_problems(tree_->get_root()).empty();
        }
    }

    void verify()
    {
        using treecheck::Balances;
        const Balances balances = treecheck::balances_for(kind_, stale_);
        const auto report = treecheck::check_kind(*tree_, kind_, stale_);
        if (!report.ok())
            fail("invariant checker:\n" + report.text());
        if (!std::equal(report.in_order.begin(), report.in_order.end(), model_.begin(), model_.end()))
            fail("in-order items differ from the model");
        const int n = static_cast<int>(model_.size());
        if (tree_->size() != n)
            fail("size() " + std::to_string(tree_->size()) + ", model holds " + std::to_string(n));
        const auto* root = tree_->get_root();
        if ((root == nullptr) != (n == 0))
            fail("root and model disagree about emptiness");
        if (root != nullptr && root->count != n)
            fail("root count " + std::to_string(root->count) + ", model holds " + std::to_string(n));
        const int height = tree_->height();
        const int real = treecheck::height(root);
        if (height != real)
            fail("height() " + std::to_string(height) + ", real " + std::to_string(real));
        if (n == 0 ? height != -1 : height > n - 1)
            fail("height " + std::to_string(height) + " impossible for " + std::to_string(n) + " nodes");
        if (balances == Balances::True && height > avl_height_limit(n))
            fail("height " + std::to_string(height) + " too tall for an AVL tree of " + std::to_string(n));
        verify_queries();
    }

    using Node = typename BSTree<T>::BinTreeNode;

    static std::string named(const Node* node)
    {
        return node != nullptr ? treecheck::item_text(node->data) : std::string("none");
    }

    static std::string named(typename std::set<T>::const_iterator at, bool there)
    {
        return there ? treecheck::item_text(*at) : std::string("none");
    }

    void expect(const char* query, const std::string& got, const std::string& want) const
    {
        if (got != want)
            fail(std::string(query) + " gives " + got + ", the model " + want);
    }

    void verify_queries() const
    {
        const BSTree<T>& tree = *tree_;
        const auto at = model_.find(item_);
        const bool present = at != model_.end();
        const int n = static_cast<int>(model_.size());
        expect("find", named(tree.find(item_)), named(at, present));
        const auto next = present ? std::next(at) : model_.end();
        expect("successor", named(tree.successor(item_)), named(next, next != model_.end()));
        const bool has_previous = present && at != model_.begin();
        expect("predecessor", named(tree.predecessor(item_)), named(has_previous ? std::prev(at) : at, has_previous));
        const auto nearest = [](const std::optional<T>& item) {
            return item ? treecheck::item_text(*item) : std::string("none");
        };
        expect("floor", named(tree.floor(item_)), nearest(reference::floor_in(model_, item_)));
        expect("ceiling", named(tree.ceiling(item_)), nearest(reference::ceiling_in(model_, item_)));
        const int rank = present ? static_cast<int>(std::distance(model_.begin(), at)) + 1 : 0;
        expect("rank", std::to_string(tree.rank(item_)), std::to_string(rank));
        expect("minimum", named(tree.minimum()), named(model_.begin(), n > 0));
        expect("maximum", named(tree.maximum()), named(n > 0 ? std::prev(model_.end()) : model_.end(), n > 0));
        for (int k : {0, n + 1, rank, n > 0 ? static_cast<int>(operations_ % static_cast<std::size_t>(n)) + 1 : 1}) {
            const bool in_range = k >= 1 && k <= n;
            expect(("select " + std::to_string(k)).c_str(), named(tree.select(k)),
                named(in_range ? std::next(model_.begin(), k - 1) : model_.end(), in_range));
        }
        // The traversals, each a walk of the whole tree into a list, are the dearest of these
        // checks, with the range, a walk of its part; they read only the shape, so every fourth
        // operation is enough.
        if (operations_ % 4 != 0)
            return;
        if (tree.range(previous_, item_) != reference::range_in(model_, previous_, item_))
            fail("the range from " + treecheck::item_text(previous_) + " differs from the model");
        if (tree.traverse(steps::Order::In) != std::vector<T>(model_.begin(), model_.end()))
            fail("the in-order traversal differs from the model");
        for (steps::Order order : {steps::Order::Pre, steps::Order::Post}) {
            std::vector<T> expected;
            reference::walk(tree.get_root(), order, expected);
            if (tree.traverse(order) != expected)
                fail(std::string(order == steps::Order::Pre ? "pre" : "post") + "-order traversal differs from a walk");
        }
        std::vector<T> levels;
        reference::level_order(tree.get_root(), levels);
        if (tree.traverse(steps::Order::Level) != levels)
            fail("the level-order traversal differs from a walk");
    }

    treecheck::Kind kind_;
    std::unique_ptr<BSTree<T>> tree_;
    Problem problem_;
    std::set<T> model_;
    // Set by a rotation in an AVL tree: its balance factors need no longer match its shape. In a
    // red-black tree: its colouring is broken.
    bool stale_ = false;
    std::unique_ptr<reference::RedBlackTree<T>> book_; // for a red-black tree only
    std::size_t operations_ = 0;
    Op op_ = Op::Clear;
    T item_{};
    T previous_{};
};

// Applies the operations the bytes encode, in order; a byte left over at the end is ignored.
// An item byte is read as a char, so that bytes above 0x7f order before ASCII as in the window.
template <typename T>
void feed(Differential<T>& run, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t at = 0; at + 1 < size; at += 2)
        run.apply(decode(data[at]), static_cast<T>(static_cast<char>(data[at + 1])));
}

} // namespace oracle
