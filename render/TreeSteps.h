// The lesson a command line describes: the text's characters inserted in order, as the window's
// Build does, then the single-item operations of the letter buttons, one step each.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BSTree.h"
#include "Lesson.h"

struct TreeOperation {
    enum Kind { Insert, Remove, RotateLeft, RotateRight };
    Kind kind = Insert;
    char item = '\0'; // ANSI
};

struct CommandStep {
    TreeOperation operation;
    // Where the step came from, for the error message: "'G', character 9 of the text", "--remove B".
    std::string origin;
};

std::vector<CommandStep> LessonSteps(const std::string& text, const std::vector<TreeOperation>& operations);

// The long option that asks for an operation of this kind, without its dashes.
const char* OperationOptionName(TreeOperation::Kind kind);

// Runs the steps in order on the tree, calling after_step with the number (from 1) of each step
// that succeeded. The first tree error ends the lesson, the tree keeping what the steps before
// it made; its message, the library's own followed by where it happened, is returned.
std::optional<std::string> PlayLesson(
    BSTree<char>& tree, const std::vector<CommandStep>& steps, const std::function<void(std::size_t)>& after_step = {});

// Runs the steps as PlayLesson does, the tree writing down in a step log what it does in each, and
// calls explained with the number and the lesson of every step run: the page's lesson of the
// operation, in the same sentences. A step that fails has its lesson too, with what the tree did
// up to the failure, before its message is returned.
std::optional<std::string> ExplainLesson(BSTree<char>& tree, const std::vector<CommandStep>& steps,
    const std::function<void(std::size_t, const TLesson&)>& explained);
