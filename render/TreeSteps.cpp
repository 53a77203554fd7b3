#include "TreeSteps.h"

#include <new>

#include "AVLTree.h"
#include "BSTException.h"

std::vector<CommandStep> LessonSteps(const std::string& text, const std::vector<TreeOperation>& operations)
{
    std::vector<CommandStep> steps;
    steps.reserve(text.size() + operations.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        steps.push_back({ { TreeOperation::Insert, text[i] },
            std::string("'") + text[i] + "', character " + std::to_string(i + 1) + " of the text" });
    for (const TreeOperation& operation : operations)
        steps.push_back({ operation, std::string("--") + OperationOptionName(operation.kind) + ' ' + operation.item });
    return steps;
}

const char* OperationOptionName(TreeOperation::Kind kind)
{
    switch (kind) {
    case TreeOperation::Insert:
        return "insert";
    case TreeOperation::Remove:
        return "remove";
    case TreeOperation::RotateLeft:
        return "rotate-left";
    case TreeOperation::RotateRight:
        return "rotate-right";
    }
    return "";
}

static void apply(BSTree<char>& tree, const TreeOperation& operation)
{
    // The calls the letter buttons make, so that an AVL tree balances its insertions and a
    // rotation leaves the stored balance factors as they were.
    switch (operation.kind) {
    case TreeOperation::Insert:
        tree.insert(operation.item);
        break;
    case TreeOperation::Remove:
        tree.remove(operation.item);
        break;
    case TreeOperation::RotateLeft:
        tree.rotate(operation.item, 0);
        break;
    case TreeOperation::RotateRight:
        tree.rotate(operation.item, 1);
        break;
    }
}

// The library's message when the tree refuses the step; the caller adds where it happened.
static std::optional<std::string> try_apply(BSTree<char>& tree, const TreeOperation& operation)
{
    try {
        apply(tree, operation);
    } catch (const BSTException& e) {
        return std::string(e.what());
    } catch (const std::bad_alloc&) {
        return std::string("Out of memory");
    }
    return std::nullopt;
}

static std::string located(const std::string& message, const CommandStep& step)
{
    return message + " (" + step.origin + ")";
}

std::optional<std::string> PlayLesson(
    BSTree<char>& tree, const std::vector<CommandStep>& steps, const std::function<void(std::size_t)>& after_step)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (const std::optional<std::string> error = try_apply(tree, steps[i].operation))
            return located(*error, steps[i]);
        if (after_step)
            after_step(i + 1);
    }
    return std::nullopt;
}

static TOperation::TAction action_of(TreeOperation::Kind kind)
{
    switch (kind) {
    case TreeOperation::Insert:
        return TOperation::TAction::Insert;
    case TreeOperation::Remove:
        return TOperation::TAction::Remove;
    case TreeOperation::RotateLeft:
        return TOperation::TAction::RotateLeft;
    case TreeOperation::RotateRight:
        return TOperation::TAction::RotateRight;
    }
    return TOperation::TAction::Insert;
}

std::optional<std::string> ExplainLesson(BSTree<char>& tree, const std::vector<CommandStep>& steps,
    const std::function<void(std::size_t, const TLesson&)>& explained)
{
    if (steps.empty())
        return std::nullopt;
    const bool avl = dynamic_cast<const AVLTree<char>*>(&tree) != nullptr;
    // The lesson tells each operation from the tree before it, kept here as the window's
    // history keeps it: a copy that only the recorded steps change.
    TTreeState state;
    try {
        state = TTreeState { true, avl, TTreeCopy(tree.get_root()) };
    } catch (const std::bad_alloc&) {
        return located("Out of memory", steps.front());
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TOperation operation;
        operation.action = action_of(steps[i].operation.kind);
        operation.item = steps[i].operation.item;
        operation.avl = avl;
        TreeStepLog<char> log(operation.steps);
        tree.set_step_log(&log);
        const std::optional<std::string> error = try_apply(tree, steps[i].operation);
        tree.set_step_log(nullptr);
            // A lesson that lost a step would tell of another tree than the real one: a recording
        // without memory stops the run as a tree without memory does.
        if (log.failed())
            return located("Out of memory", steps[i]);
        TLesson lesson;
        try {
            if (error)
                operation.error = *error;
            lesson = Explain(operation, state);
            if (!error)
                ApplyOperation(state, operation);
        } catch (const std::bad_alloc&) {
            return located("Out of memory", steps[i]);
        }
        explained(i + 1, lesson);
        if (error)
            return located(*error, steps[i]);
    }
    return std::nullopt;
}
