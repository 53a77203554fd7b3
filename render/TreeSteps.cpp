#include "TreeSteps.h"

#include <new>

std::vector<CommandStep> LessonSteps(const std::string& text, const std::vector<CommandStep>& operations)
{
    std::vector<CommandStep> steps;
    steps.reserve(text.size() + operations.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        steps.push_back({ { TOperation::TAction::Insert, text[i] },
            std::string("'") + text[i] + "', character " + std::to_string(i + 1) + " of the text" });
    steps.insert(steps.end(), operations.begin(), operations.end());
    return steps;
}

static std::string located(const std::string& message, const CommandStep& step)
{
    return message + " (" + step.origin + ")";
}

LessonRun::LessonRun(TTreeKind kind)
{
    core_.Build(std::string(), kind);
}

std::optional<std::string> LessonRun::Play(
    const std::vector<CommandStep>& steps, const std::function<void(std::size_t)>& after_step)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        face_.error.reset();
        core_.Run(steps[i].request);
        if (face_.error)
            return located(*face_.error, steps[i]);
        if (after_step)
            after_step(i + 1);
    }
    return std::nullopt;
}

std::optional<std::string> LessonRun::Explain(const std::vector<CommandStep>& steps, const Explained& explained)
{
    if (steps.empty())
        return std::nullopt;
    // The history starts from the tree as it stands, and each step's lesson is told from it.
    core_.SetRecording(true);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        face_.error.reset();
        core_.Run(steps[i].request);
        // A history that lost a step (it found no memory for it) would tell of another tree
        // than the real one: that stops the run as a tree without memory does.
        if (core_.HistorySize() == 0)
            return located("Out of memory", steps[i]);
        TOperation operation;
        TLesson lesson;
        try {
            operation = core_.Operation(core_.HistorySize() - 1);
            lesson = LessonOf(core_, core_.HistorySize() - 1, false);
        } catch (const std::bad_alloc&) {
            return located("Out of memory", steps[i]);
        }
        explained(i + 1, operation, lesson);
        if (face_.error)
            return located(*face_.error, steps[i]);
    }
    return std::nullopt;
}
