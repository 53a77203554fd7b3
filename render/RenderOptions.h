// The command line of dendrix-render: what to build, which operations to apply, and which
// outputs to write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "Exercise.h"
#include "TreeSteps.h"

struct RenderOptions {
    TTreeKind kind = TTreeKind::Plain; // the kind of tree built, chosen by its option (--avl)
    QString png_path;
    QString svg_path;
    QString dot_path;
    QString tikz_path;
    QString steps_prefix;
    QString height_chart_path;
    bool each_step = false; // --steps writes a frame per step of the algorithms, not per operation
    bool explain = false;
    bool json = false;      // --explain prints its lessons as JSON, --exercises its set
    bool text = false;
    bool details = false;
    bool orders = false;
    std::vector<CommandStep> operations; // in the order the command line gives them
    std::string searched; // the items of the --find options, in order (ANSI), for the height chart
    QString text_argument; // "-" reads the text from standard input; empty with --random
    int random_count = 0; // with --random, the text is RandomText(random_count, seed)
    std::optional<std::uint32_t> seed; // --seed; without it, the run draws one
    // --exercises: a practice set on trees of its own instead of the text's tree, its seed
    // that of --seed (or the one drawn), written to these files and as JSON with --json.
    std::optional<TExerciseSettings> exercises;
    QString sheet_path;
    QString solutions_path;
};

struct CommandLine {
    enum Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Run;
    RenderOptions options;
    QString help; // for ShowHelp
    QString error; // for Fail: one line, without the program's name
};

// arguments as QCoreApplication::arguments() gives them, the program first.
CommandLine ParseCommandLine(const QStringList& arguments);
