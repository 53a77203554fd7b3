// The steps a tree reports (see TreeObserver), written down by the tree itself: a TreeStepLog
// attached with set_step_log appends one LoggedStep per hook, in order, without a virtual call.
// For a program that keeps every step of every operation (a lesson's history), this costs a
// fraction of what an observer's calls do.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "TreeObserver.h"

template <typename T>
struct LoggedStep {
    // One per hook of TreeObserver, named after it.
    enum class TKind : unsigned char {
        Compared,
        Duplicate,
        Linked,
        CountChanged,
        BalanceChanged,
        OutOfBalance,
        DoubleRotation,
        Rotated,
        FreeRotation,
        RotationRefused,
        RemovalFound,
        RemovalCase,
        PredecessorFound,
        ItemCopied,
        Freed,
        Retrace,
    };
    TKind kind = TKind::Compared;
    T node {};
    T other {};            // the searched item, the parent, the predecessor, the item copied in
    unsigned char how = 0; // the hook's way, side, removal case or double rotation, as a number
    unsigned char why = 0; // RotationRefused: the refusal; Linked: 1 when linked as the root
    int from = 0;          // a count or balance factor before; OutOfBalance: the balance factor
    int to = 0;
};

// The hooks have TreeObserver's names and arguments, so that the algorithms call either alike;
// each is made part of the algorithm that calls it, which a compiler left to itself does not
// always do inside a recursive one.
// A step that finds no memory is lost and the log marks itself failed: a hook may not throw.
template <typename T>
class TreeStepLog {
public:
    using Observer = TreeObserver<T>;
    using Step = LoggedStep<T>;
    using K = typename Step::TKind;

    // Steps go after those the list holds.
    explicit TreeStepLog(std::vector<Step>& steps) : steps_(steps) {}
    TreeStepLog(const TreeStepLog&) = delete;
    TreeStepLog& operator=(const TreeStepLog&) = delete;

    bool failed() const { return failed_; }

    [[gnu::always_inline]] void compared(const T& node, const T& item, typename Observer::Way way) noexcept
    {
        add(K::Compared, node, item, number(way));
    }
    [[gnu::always_inline]] void duplicate(const T& node) noexcept { add(K::Duplicate, node); }
    [[gnu::always_inline]] void linked(const T& item, const T* parent, typename Observer::Side side) noexcept
    {
        add(K::Linked, item, parent != nullptr ? *parent : T {}, number(side),
            static_cast<unsigned char>(parent == nullptr ? 1 : 0));
    }
    [[gnu::always_inline]] void count_changed(const T& node, int from, int to) noexcept { add(K::CountChanged, node, T {}, 0, 0, from, to); }
    [[gnu::always_inline]] void balance_changed(const T& node, int from, int to) noexcept
    {
        add(K::BalanceChanged, node, T {}, 0, 0, from, to);
    }
    [[gnu::always_inline]] void out_of_balance(const T& node, int balance) noexcept
    {
        add(K::OutOfBalance, node, T {}, 0, 0, balance);
    }
    [[gnu::always_inline]] void double_rotation(const T& node, typename Observer::DoubleKind kind) noexcept
    {
        add(K::DoubleRotation, node, T {}, number(kind));
    }
    [[gnu::always_inline]] void rotated(const T& node, typename Observer::Side direction) noexcept
    {
        add(K::Rotated, node, T {}, number(direction));
    }
    [[gnu::always_inline]] void free_rotation(const T& node, typename Observer::Side direction) noexcept
    {
        add(K::FreeRotation, node, T {}, number(direction));
    }
    [[gnu::always_inline]] void rotation_refused(const T& item, typename Observer::Side direction, typename Observer::Refusal why) noexcept
    {
        add(K::RotationRefused, item, T {}, number(direction), number(why));
    }
    [[gnu::always_inline]] void removal_found(const T& node) noexcept { add(K::RemovalFound, node); }
    [[gnu::always_inline]] void removal_case(const T& node, typename Observer::RemovalCase which) noexcept
    {
        add(K::RemovalCase, node, T {}, number(which));
    }
    [[gnu::always_inline]] void predecessor_found(const T& node, const T& predecessor) noexcept
    {
        add(K::PredecessorFound, node, predecessor);
    }
    [[gnu::always_inline]] void item_copied(const T& was, const T& now) noexcept { add(K::ItemCopied, was, now); }
    [[gnu::always_inline]] void freed(const T& node) noexcept { add(K::Freed, node); }
    [[gnu::always_inline]] void retrace(const T& node, typename Observer::Side from) noexcept { add(K::Retrace, node, T {}, number(from)); }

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
    [[gnu::always_inline]] void add(K kind, const T& node, const T& other = T {}, unsigned char how = 0,
        unsigned char why = 0, int from = 0, int to = 0) noexcept
    {
        if (steps_.size() == steps_.capacity() && !grow())
            return;
        Step& step = steps_.emplace_back();
        step.kind = kind;
        step.how = how;
        step.why = why;
        step.from = from;
        step.to = to;
        if constexpr (std::is_nothrow_copy_assignable_v<T>) {
            step.node = node;
            step.other = other;
        } else {
            try {
                step.node = node;
                step.other = other;
            } catch (...) {
                failed_ = true;
            }
        }
    }

    bool grow() noexcept
    {
        if (failed_)
            return false;
        try {
            steps_.reserve(steps_.size() < 32 ? 64 : 2 * steps_.size());
        } catch (...) {
            failed_ = true;
        }
        return !failed_;
    }

    std::vector<Step>& steps_;
    bool failed_ = false;
};
