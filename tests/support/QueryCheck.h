// Floor, ceiling and range asked of a tree and held to a sorted set of its items: the answer
// without a log against the set, the same answer with a log attached, and the steps the log
// got: each on a line of its own query's listing, the last and only Answered step telling the
// answer, a range's touched nodes those the reference says its walk must reach, and every
// skipped subtree and left-out node the one the step says. The lines the steps ran are
// gathered, so that a suite can tell which lines its cases reached.
#pragma once

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BSTree.h"
#include "Reference.h"
#include "TreeChecker.h"
#include "TreeListings.h"
#include "TreeStep.h"
#include "TreeStepLog.h"

namespace querycheck {

// The items worth asking about in a tree of chars: every item and both its neighbours, and the
// two ends of char's range (0x80, the least, sorts before every ASCII item).
inline std::vector<char> probes(const std::set<char>& items)
{
    std::set<char> chosen = {std::numeric_limits<char>::min(), std::numeric_limits<char>::max(), 'A', 'Z'};
    for (const char item : items) {
        chosen.insert(item);
        if (item != std::numeric_limits<char>::min())
            chosen.insert(static_cast<char>(item - 1));
        if (item != std::numeric_limits<char>::max())
            chosen.insert(static_cast<char>(item + 1));
    }
    return std::vector<char>(chosen.begin(), chosen.end());
}

template <typename T>
class Checker {
public:
    using Node = typename BSTree<T>::BinTreeNode;
    using Step = TreeStep<T>;

    explicit Checker(BSTree<T>& tree) : tree_(tree)
    {
        for (const T& item : tree.traverse(steps::Order::In))
            model_.insert(item);
    }

    // Floor and ceiling of x.
    void nearest(const T& x)
    {
        const std::string what = "of " + treecheck::item_text(x);
        answer_nearest("floor " + what, steps::Listing::Floor, reference::floor_in(model_, x),
            [&] { return tree_.floor(x); });
        answer_nearest("ceiling " + what, steps::Listing::Ceiling, reference::ceiling_in(model_, x),
            [&] { return tree_.ceiling(x); });
    }

    void range(const T& a, const T& b)
    {
        const std::string what = "range " + treecheck::item_text(a) + " to " + treecheck::item_text(b);
        const std::vector<T> expected = reference::range_in(model_, a, b);
        const std::vector<T> plain = tree_.range(a, b);
        if (plain != expected)
            problem(what, "gives " + items_text(plain) + ", the model " + items_text(expected));
        std::vector<Step> steps;
        const std::vector<T> logged = watched(steps, [&] { return tree_.range(a, b); });
        if (logged != plain)
            problem(what, "logged gives " + items_text(logged) + ", unlogged " + items_text(plain));
        if (!lines_of_own_listing(what, steps, steps::Listing::Range) || !one_answer_last(what, steps))
            return;
        range_steps(what, steps, a, b, plain);
    }

    const std::set<T>& model() const { return model_; }

    // Every disagreement, one line each; empty when there was none.
    const std::vector<std::string>& problems() const { return problems_; }
    const std::set<steps::Line>& lines() const { return lines_; }

private:
    template <typename Query>
    void answer_nearest(const std::string& what, steps::Listing listing, const std::optional<T>& expected,
        const Query& query)
    {
        const Node* plain = query();
        if (name(plain) != name(expected))
            problem(what, "gives " + name(plain) + ", the model " + name(expected));
        std::vector<Step> steps;
        const Node* logged = watched(steps, query);
        if (logged != plain)
            problem(what, "logged gives " + name(logged) + ", unlogged " + name(plain));
        if (!lines_of_own_listing(what, steps, listing) || !one_answer_last(what, steps))
            return;
        const Step& answer = steps.back();
        if (answer.answered() != (plain != nullptr) || (plain != nullptr && !(answer.node == plain->data)))
            problem(what, "the answer step names " + (answer.answered() ? treecheck::item_text(answer.node) : "none")
                + ", the query " + name(plain));
        // An answer of none tells where its search ended, unless there was nothing to search.
        if (!answer.answered() && answer.ended_beside() != !model_.empty())
            problem(what, "an answer of none tells " + std::string(answer.ended_beside() ? "" : "no ")
                + "empty link in a tree of " + std::to_string(model_.size()));
    }

    // The tree's answer with a log attached for it alone; the steps go into steps.
    template <typename Query>
    auto watched(std::vector<Step>& steps, const Query& query)
    {
        TreeStepLog<T> log(steps);
        tree_.set_step_log(&log);
        auto answer = query();
        tree_.set_step_log(nullptr);
        log.finish();
        if (log.failed())
            problem("a query", "its log failed");
        return answer;
    }

    bool lines_of_own_listing(const std::string& what, const std::vector<Step>& steps, steps::Listing listing)
    {
        bool all = true;
        for (const Step& step : steps) {
            lines_.insert(step.line);
            if (steps::line_index(listing, step.line) < 0 || steps::line_text(step.line).heading) {
                problem(what, std::string("a ") + steps::kind_name(step.kind) + " step names the line \""
                    + steps::line_text(step.line).text + "\", not a step's line of its own listing");
                all = false;
            }
        }
        return all;
    }

    bool one_answer_last(const std::string& what, const std::vector<Step>& steps)
    {
        int answers = 0;
        for (const Step& step : steps)
            answers += step.kind == steps::Kind::Answered ? 1 : 0;
        const bool last = !steps.empty() && steps.back().kind == steps::Kind::Answered;
        if (answers != 1 || !last)
            problem(what, std::to_string(answers) + " answer steps, " + (last ? "one" : "none") + " of them last");
        return answers == 1 && last;
    }

    void range_steps(const std::string& what, const std::vector<Step>& steps, const T& a, const T& b,
        const std::vector<T>& items)
    {
        using steps::Line;
        const Step& answer = steps.back();
        const Line expected_line = b < a ? Line::RangeReversed : model_.empty() ? Line::RangeEmpty : Line::RangeStart;
        if (answer.line != expected_line || (expected_line != Line::RangeStart && steps.size() != 1))
            problem(what, "answered on \"" + std::string(steps::line_text(answer.line).text) + "\" after "
                + std::to_string(steps.size() - 1) + " steps");
        int calls = 0;
        std::vector<T> visited;
        for (const Step& step : steps) {
            if (step.kind == steps::Kind::Called)
                ++calls;
            if (step.kind == steps::Kind::Visited) {
                visited.push_back(step.node);
                if (step.from != static_cast<int>(visited.size()))
                    problem(what, "visit of " + treecheck::item_text(step.node) + " numbered " + std::to_string(step.from));
            }
            if (step.kind == steps::Kind::Compared)
                left_out(what, step, a, b);
        }
        if (visited != items)
            problem(what, "visits " + items_text(visited) + ", answers " + items_text(items));
        const int reach = reference::range_reach(tree_.get_root(), a, b);
        if (calls != reach || answer.to != calls || answer.from != static_cast<int>(items.size()) || answer.answered())
            problem(what, std::to_string(calls) + " calls, the answer telling " + std::to_string(answer.from)
                + " items and " + std::to_string(answer.to) + " nodes; the reference reaches " + std::to_string(reach));
    }

    // A comparison in a range walk leaves out a subtree or the node itself; the bound it names
    // must be the one that does, beside the node on the side the step says.
    void left_out(const std::string& what, const Step& step, const T& a, const T& b)
    {
        using steps::Line;
        const Node* node = find_quietly(step.node);
        const T& bound = step.line == Line::RangeSkipLeft ? a
            : step.line == Line::RangeSkipRight           ? b
            : step.node < a                               ? a
                                                          : b;
        const steps::Way way = bound < step.node ? steps::Way::Left
            : step.node < bound                  ? steps::Way::Right
                                                 : steps::Way::Found;
        const Node* skipped = node == nullptr ? nullptr
            : step.line == Line::RangeSkipLeft ? node->left
            : step.line == Line::RangeSkipRight ? node->right
                                                : nullptr;
        bool right = node != nullptr && step.other == bound && step.way() == way;
        switch (step.line) {
        case Line::RangeSkipLeft:
            right = right && !(a < step.node) && skipped != nullptr && step.from == skipped->count;
            break;
        case Line::RangeSkipRight:
            right = right && !(step.node < b) && skipped != nullptr && step.from == skipped->count;
            break;
        case Line::RangeOutside:
            right = right && (step.node < a || b < step.node);
            break;
        default:
            right = false;
        }
        if (!right)
            problem(what, "a comparison at " + treecheck::item_text(step.node) + " with "
                + treecheck::item_text(step.other) + " on \"" + steps::line_text(step.line).text + "\" (from "
                + std::to_string(step.from) + ") leaves out the wrong thing");
    }

    const Node* find_quietly(const T& item) const
    {
        const Node* node = tree_.get_root();
        while (node != nullptr && !(node->data == item))
            node = item < node->data ? node->left : node->right;
        return node;
    }

    static std::string name(const Node* node)
    {
        return node != nullptr ? treecheck::item_text(node->data) : std::string("none");
    }
    static std::string name(const std::optional<T>& item)
    {
        return item ? treecheck::item_text(*item) : std::string("none");
    }
    static std::string items_text(const std::vector<T>& items)
    {
        std::string text = "[";
        for (const T& item : items)
            text += (text.size() > 1 ? " " : "") + treecheck::item_text(item);
        return text + "]";
    }

    void problem(const std::string& what, const std::string& wrong)
    {
        problems_.push_back(what + ": " + wrong + "; tree " + treecheck::dump(tree_.get_root()));
    }

    BSTree<T>& tree_;
    std::set<T> model_;
    std::vector<std::string> problems_;
    std::set<steps::Line> lines_;
};

// Every char as x, and every range between two probes: a = b, a > b, everything, nothing.
inline void ask_all(Checker<char>& checker)
{
    for (int x = std::numeric_limits<char>::min(); x <= std::numeric_limits<char>::max(); ++x)
        checker.nearest(static_cast<char>(x));
    const std::vector<char> chosen = probes(checker.model());
    for (const char a : chosen)
        for (const char b : chosen)
            checker.range(a, b);
}

} // namespace querycheck
