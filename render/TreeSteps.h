// The lesson a command line describes, played through the core as the window plays its
// commands: an empty tree of the kind, as a Build of an empty text makes it, then the text's
// characters inserted in order, as Build inserts them, then the operations of the letter
// buttons and the questions put to the tree; each step one command of the core.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BSTree.h"
#include "DendrixCore.h"
#include "Lesson.h"
#include "Operations.h"

struct CommandStep {
    TRequest request;
    // Where the step came from, for the error message: "'G', character 9 of the text",
    // "--remove B", "--select 5", "--min".
    std::string origin;
};

// The text's insertions, in order, then the command line's operations.
std::vector<CommandStep> LessonSteps(const std::string& text, const std::vector<CommandStep>& operations);

// dendrix-render's face of the core: there is nothing on screen to bring up to date, and the
// error a command reports is kept for the run to say where it happened.
class RenderFace : public TDendrixFace {
public:
    std::optional<std::string> error;

    void WriteText(const std::string&) override { }
    void ClearCanvas() override { }
    void RefreshView() override { }
    void UpdateStatus() override { }
    void ReportError(const std::string& text) override { error = text; }
    void ClearMessages() override { error.reset(); }
};

// A core without a surface (the pictures are painted from the tree) and the steps run on it.
class LessonRun {
public:
    explicit LessonRun(TTreeKind kind);

    const BSTree<char>& Tree() const { return *core_.Tree(); }
    // The core, whose history holds the steps once Explain has run them.
    TDendrixCore& Core() { return core_; }

    // Runs the steps in order, calling after_step with the number (from 1) of each step that
    // succeeded. The first tree error ends the lesson, the tree keeping what the steps before it
    // made; its message, the library's own followed by where it happened, is returned.
    std::optional<std::string> Play(
        const std::vector<CommandStep>& steps, const std::function<void(std::size_t)>& after_step = {});

    // Runs the steps as Play does, recording them in the core's history, and calls explained
    // with the number, the operation and the lesson of every step run: the page's lesson of the
    // operation, in the same sentences. A step that fails has its lesson too, with what the tree
    // did up to the failure, before its message is returned.
    using Explained = std::function<void(std::size_t, const TOperation&, const TLesson&)>;
    std::optional<std::string> Explain(const std::vector<CommandStep>& steps, const Explained& explained);

private:
    RenderFace face_;
    TDendrixCore core_ { face_ };
};
