// How a tree tells its steps: a TreeStepLog attached with set_step_log, to which the tree's
// algorithms append one TreeStep per step as they make it, each with the line of the listing
// that makes it. The steps are stored straight into the list, without a virtual call, so that
// keeping every step of every operation (a lesson's history) costs a fraction of the work.
//
// Every step is written once it has been made, so replaying the steps in order on a copy of
// the tree before the operation passes through every tree the real one passed through; the two
// markers (DoubleRotation, FreeRotation) are the exception, announcing the single rotation(s)
// that come next. An operation writes to the log attached when it started.
//
// The log writes into the list's own room, which it makes in large pieces, and the list holds
// exactly the steps written only once the log has finished (finish(), or its end): until then
// its size() tells how many there are. (Appending one step at a time through the list cost a
// call per step that did not fit inline.)
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "TreeStep.h"

// The hooks are named after the kinds of step. Each is made part of the algorithm that calls
// it, which a compiler left to itself does not always do inside a recursive one. A step that
// finds no memory is lost and the log marks itself failed: a hook may not throw, as it runs in
// the middle of an algorithm that has not yet put everything right.
template <typename T>
class TreeStepLog {
public:
    using Step = TreeStep<T>;
    using K = steps::Kind;
    using Line = steps::Line;

    // Steps go after those the list holds.
    explicit TreeStepLog(std::vector<Step>& steps) : steps_(steps), size_(steps.size()) {}
    TreeStepLog(const TreeStepLog&) = delete;
    TreeStepLog& operator=(const TreeStepLog&) = delete;
    ~TreeStepLog() { finish(); }

    bool failed() const { return failed_; }
    // The steps the list holds, those written here included.
    std::size_t size() const { return size_; }
    // The list holds the steps written, and no more; nothing is written after this.
    void finish() noexcept
    {
        if (finished_)
            return;
        finished_ = true;
        if (size_ < steps_.size())
            steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(size_), steps_.end());
    }

    // A range walk's comparison that skips a subtree gives the subtree's size (TreeStep.h).
    [[gnu::always_inline]] void compared(Line line, const T& node, const T& item, steps::Way way,
        int skipped = 0) noexcept
    {
        add(K::Compared, line, node, item, number(way), 0, skipped);
    }
    [[gnu::always_inline]] void duplicate(Line line, const T& node) noexcept { add(K::Duplicate, line, node); }
    // The parent is null for the root.
    [[gnu::always_inline]] void linked(Line line, const T& item, const T* parent, steps::Side side,
        bool red = false) noexcept
    {
        add(K::Linked, line, item, parent != nullptr ? *parent : T {}, number(side),
            static_cast<unsigned char>((parent == nullptr ? steps::kLinkedRoot : 0) | (red ? steps::kLinkedRed : 0)));
    }
    [[gnu::always_inline]] void count_changed(Line line, const T& node, int from, int to) noexcept
    {
        add(K::CountChanged, line, node, T {}, 0, 0, from, to);
    }
    [[gnu::always_inline]] void balance_changed(Line line, const T& node, int from, int to) noexcept
    {
        add(K::BalanceChanged, line, node, T {}, 0, 0, from, to);
    }
    [[gnu::always_inline]] void out_of_balance(Line line, const T& node, int balance, steps::Remedy remedy) noexcept
    {
        add(K::OutOfBalance, line, node, T {}, number(remedy), 0, balance);
    }
    [[gnu::always_inline]] void double_rotation(Line line, const T& node, steps::DoubleKind kind) noexcept
    {
        add(K::DoubleRotation, line, node, T {}, number(kind));
    }
    [[gnu::always_inline]] void rotated(Line line, const T& node, steps::Side direction) noexcept
    {
        add(K::Rotated, line, node, T {}, number(direction));
    }
    [[gnu::always_inline]] void free_rotation(Line line, const T& node, steps::Side direction) noexcept
    {
        add(K::FreeRotation, line, node, T {}, number(direction));
    }
    [[gnu::always_inline]] void rotation_refused(Line line, const T& item, steps::Side direction, steps::Refusal why) noexcept
    {
        add(K::RotationRefused, line, item, T {}, number(direction), number(why));
    }
    [[gnu::always_inline]] void removal_found(Line line, const T& node) noexcept { add(K::RemovalFound, line, node); }
    [[gnu::always_inline]] void removal_case(Line line, const T& node, steps::RemovalCase which) noexcept
    {
        add(K::RemovalCase, line, node, T {}, number(which));
    }
    [[gnu::always_inline]] void predecessor_found(Line line, const T& node, const T& predecessor) noexcept
    {
        add(K::PredecessorFound, line, node, predecessor);
    }
    [[gnu::always_inline]] void successor_found(Line line, const T& node, const T& successor) noexcept
    {
        add(K::SuccessorFound, line, node, successor);
    }
    [[gnu::always_inline]] void item_copied(Line line, const T& was, const T& now) noexcept
    {
        add(K::ItemCopied, line, was, now);
    }
    [[gnu::always_inline]] void freed(Line line, const T& node) noexcept { add(K::Freed, line, node); }
    [[gnu::always_inline]] void retrace(Line line, const T& node, steps::Side from) noexcept
    {
        add(K::Retrace, line, node, T {}, number(from));
    }
    [[gnu::always_inline]] void not_found(Line line, const T& item) noexcept { add(K::NotFound, line, item); }

    [[gnu::always_inline]] void recoloured(Line line, const T& node, bool from_red, bool to_red) noexcept
    {
        add(K::Recoloured, line, node, T {}, 0, 0, from_red ? 1 : 0, to_red ? 1 : 0);
    }
    // The nodes of the case and the flags of those that are empty links (TreeStep.h); number is
    // the case's one figure (a colour).
    [[gnu::always_inline]] void fix_case(Line line, steps::FixCase which, unsigned char flags, const T& node,
        const T& other, const T& third, const T& fourth, int number = 0) noexcept
    {
        add(K::FixCase, line, node, other, static_cast<unsigned char>(which), flags, number, 0, third, fourth);
    }
    [[gnu::always_inline]] void freed_colour(Line line, unsigned char flags, const T& child, const T& parent,
        steps::Side side, bool red) noexcept
    {
        add(K::FreedColour, line, child, parent, number(side), flags, red ? 1 : 0);
    }
    [[gnu::always_inline]] void violation(Line line, const T& node, steps::Property property, const T& other = T {},
        int from = 0, int to = 0) noexcept
    {
        add(K::Violation, line, node, other, number(property), 0, from, to);
    }

    [[gnu::always_inline]] void walked(Line line, const T& node, const T& child, steps::Side side) noexcept
    {
        add(K::Walked, line, node, child, number(side));
    }
    [[gnu::always_inline]] void rank_added(Line line, const T& node, int from, int to) noexcept
    {
        add(K::RankAdded, line, node, T {}, 0, 0, from, to);
    }
    [[gnu::always_inline]] void size_compared(Line line, const T& node, int k, int left_size, steps::Way way) noexcept
    {
        add(K::SizeCompared, line, node, T {}, number(way), 0, k, left_size);
    }
    [[gnu::always_inline]] void called(Line line, const T& node) noexcept { add(K::Called, line, node); }
    [[gnu::always_inline]] void visited(Line line, const T& node, int place) noexcept
    {
        add(K::Visited, line, node, T {}, 0, 0, place);
    }
    [[gnu::always_inline]] void returned(Line line, const T& node) noexcept { add(K::Returned, line, node); }
    [[gnu::always_inline]] void queued(Line line, const T& node) noexcept { add(K::Queued, line, node); }
    // The answer names the node (null for none) and a number (a rank, the k asked for, how many
    // were visited), and another that bears on it (the tree's size, for a k out of range).
    [[gnu::always_inline]] void answered(Line line, const T* node, int number = 0, int bearing = 0) noexcept
    {
        add(K::Answered, line, node != nullptr ? *node : T {}, T {}, 0, node != nullptr ? steps::kAnswerNode : 0,
            number, bearing);
    }
    // An answer of none whose search ended at the empty link on side of the node `beside`.
    [[gnu::always_inline]] void answered_none_beside(Line line, const T& beside, steps::Side side) noexcept
    {
        add(K::Answered, line, T {}, beside, number(side), steps::kAnswerBeside);
    }

private:
    template <typename E>
    static unsigned char number(E value)
    {
        return static_cast<unsigned char>(value);
    }

    // A step's fields are stored straight into the list (a step made first and then copied
    // whole would be read back before its parts are written, which stalls the processor), so
    // the steps of a busy operation cost little more than the operation. Only growing the
    // list can fail.
    [[gnu::always_inline]] void add(K kind, Line line, const T& node, const T& other = T {}, unsigned char how = 0,
        unsigned char detail = 0, int from = 0, int to = 0, const T& third = T {}, const T& fourth = T {}) noexcept
    {
        if (size_ == steps_.size() && !grow())
            return;
        Step& step = steps_[size_++];
        step.kind = kind;
        step.line = line;
        step.how = how;
        step.detail = detail;
        step.from = from;
        step.to = to;
        if constexpr (std::is_nothrow_copy_assignable_v<T>) {
            step.node = node;
            step.other = other;
            step.third = third;
            step.fourth = fourth;
        } else {
            try {
                step.node = node;
                step.other = other;
                step.third = third;
                step.fourth = fourth;
            } catch (...) {
                failed_ = true;
            }
        }
    }

    bool grow() noexcept
    {
        if (failed_ || finished_)
            return false;
        try {
            // Room for a few hundred steps more at a time; the list itself doubles its capacity
            // as it must. (Room as large as the list would be made anew, and cleared, by every
            // operation of a long history.)
            steps_.resize(steps_.size() + kRoom);
        } catch (...) {
            failed_ = true;
        }
        return !failed_;
    }

    static constexpr std::size_t kRoom = 256;

    std::vector<Step>& steps_;
    std::size_t size_;
    bool failed_ = false;
    bool finished_ = false;
};
