// The lesson a command line describes, played through the core as the window plays its
// commands: an empty tree of the kind, as a Build of an empty text makes it, then the text's
// characters inserted in order, as Build inserts them, then the single-item operations of the
// letter buttons; each step one command of the core.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BSTree.h"
#include "DendrixCore.h"
#include "Lesson.h"

// A core command that takes one item.
using ItemCommand = void (*)(TDendrixCore& core, char item);

// The core's commands the operations stand for.
void InsertCommand(TDendrixCore& core, char item);
void RemoveCommand(TDendrixCore& core, char item);
void RotateLeftCommand(TDendrixCore& core, char item);
void RotateRightCommand(TDendrixCore& core, char item);

// One operation of the command line: the option that asked for it (its long name, without
// dashes), its core command and its item.
struct ItemOperation {
    std::string option;
    ItemCommand command = nullptr;
    char item = '\0'; // ANSI
};

struct CommandStep {
    ItemCommand command = nullptr;
    char item = '\0';
    // Where the step came from, for the error message: "'G', character 9 of the text", "--remove B".
    std::string origin;
};

std::vector<CommandStep> LessonSteps(const std::string& text, const std::vector<ItemOperation>& operations);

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
