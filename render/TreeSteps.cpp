#include "TreeSteps.h"

#include <new>

#include "BSTException.h"

std::vector<TreeStep> LessonSteps(const std::string& text, const std::vector<TreeOperation>& operations)
{
    std::vector<TreeStep> steps;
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

std::optional<std::string> PlayLesson(
    BSTree<char>& tree, const std::vector<TreeStep>& steps, const std::function<void(std::size_t)>& after_step)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            apply(tree, steps[i].operation);
        } catch (const BSTException& e) {
            return std::string(e.what()) + " (" + steps[i].origin + ")";
        } catch (const std::bad_alloc&) {
            return "Out of memory (" + steps[i].origin + ")";
        }
        if (after_step)
            after_step(i + 1);
    }
    return std::nullopt;
}
