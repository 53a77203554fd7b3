// dendrix-render: the window's picture of a tree, outside the window. Builds the tree and
// applies the operations of the letter buttons through the window's own core, and writes the picture to PNG or
// SVG files (one PNG per operation or per step of its algorithm if asked), the tree as DOT or
// TikZ for teachers' documents, and to standard output the tree as text and the steps of every
// operation in the sentences of the page's steps panel, and the chart of how high the text's
// trees grow; or, instead of a tree, a practice set for paper, its questions and its answers.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include "AnsiText.h"
#include "DendrixVersion.h"
#include "Exercise.h"
#include "ExerciseSheet.h"
#include "HeightChart.h"
#include "LessonJson.h"
#include "LessonPlayer.h"
#include "PictureWriter.h"
#include "QtCanvas.h"
#include "RandomText.h"
#include "RenderOptions.h"
#include "TreeFormats.h"
#include "TreeSteps.h"
#include "TreeText.h"

namespace {

enum ExitStatus { kDone = 0, kTreeError = 1, kUsageError = 2 };

const char* const kProgram = "dendrix-render";

// Drawing needs no screen, only fonts: without a display the offscreen platform serves, so the
// program runs over ssh, in scripts and in CI as it does on a desktop.
void choose_platform()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Standard error is where this program reports what went wrong; a session without a runtime
// directory (cron, containers) must not add Qt's note about it to every run.
QtMessageHandler default_message_handler = nullptr;

void message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    default_message_handler(type, context, message);
}

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// What went wrong, or a note the user needs to repeat the run, as one line of standard error.
void print_error(const QString& message)
{
    print(stderr, QStringLiteral("%1: %2\n").arg(kProgram, message));
}

std::optional<std::string> read_text(const QString& argument)
{
    if (argument != QLatin1String("-"))
        return ToAnsi(argument);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = input.readAll();
    // What echo or an editor puts at the end of a line is not an item.
    if (bytes.endsWith('\n'))
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    return ToAnsi(QString::fromUtf8(bytes));
}

QString frame_path(const QString& prefix, std::size_t step, int digits)
{
    return QStringLiteral("%1-%2.png").arg(prefix).arg(step, digits, 10, QLatin1Char('0'));
}

int number_width(std::size_t count)
{
    int digits = 3;
    for (std::size_t limit = 1000; count >= limit && digits < 20; limit *= 10)
        ++digits;
    return digits;
}

// A step's number and sentence, the numbers of one operation right-aligned.
QString lesson_step(const TLesson& lesson, std::size_t frame)
{
    const int width = static_cast<int>(QString::number(lesson.frames.size() - 1).size());
    return QStringLiteral("  %1. %2").arg(frame, width).arg(QString::fromStdString(lesson.frames[frame].sentence));
}

// The operation's title, then every step's sentence numbered from 1. The first frame, the tree
// before the operation, says little more than the title does and is left out.
QString explanation(const TLesson& lesson)
{
    QString text = QString::fromStdString(lesson.title) + QLatin1Char('\n');
    for (std::size_t frame = 1; frame < lesson.frames.size(); ++frame)
        text += lesson_step(lesson, frame) + QLatin1Char('\n');
    return text;
}

// A step's frame, captioned as --explain prints it. Only the tree an operation leaves behind
// shows what a bare rotation broke (an AVL tree's stale balance factors): in the middle of an
// operation they are being put right.
LessonPicture step_picture(const TLesson& lesson, const TLessonFrame& step, std::size_t frame)
{
    LessonPicture picture;
    picture.root = step.tree.Root();
    picture.style = TreeKindOf(lesson.kind).style;
    picture.focus = step.focus;
    const std::span<const char> path = lesson.Path(step);
    picture.path.assign(path.begin(), path.end());
    if (frame + 1 == lesson.frames.size())
        picture.stale = BrokenNodes(lesson.kind, picture.root);
    picture.caption = QString::fromStdString(lesson.title) + QLatin1Char('\n') + lesson_step(lesson, frame);
    if (lesson.traversal)
        picture.caption += QStringLiteral("\n%1\n%2").arg(
            QString::fromStdString(OutputLine(lesson, step)), QString::fromStdString(WaitingLine(lesson, step)));
    return picture;
}

// Every frame of every operation in the core's history, in order, as the steps panel steps
// through them from the first, with its lesson and its place in it. The first frame of each
// operation (the tree before it, which the previous one ended with) is left out, as --explain
// leaves it out. visit returns false to stop.
template <typename Visit>
void walk_frames(TDendrixCore& core, const Visit& visit)
{
    if (!core.GoTo(0, false))
        return;
    TLessonPlayer player(core);
    while (player.Forward()) {
        if (player.FrameIndex() == 0)
            continue;
        const TLessonFrame& frame = player.Frame();
        if (!visit(player.Lesson(), frame, static_cast<std::size_t>(player.FrameIndex())))
            return;
    }
}

// The output to the path, or none for an empty path: an option not given.
std::optional<OutputFile> output_to(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return std::optional<OutputFile>(std::in_place, path);
}

// Every output asked for opened before anything is done, so that a path that cannot be written
// stops the run while no file has been touched; false, told, if one cannot be.
bool open_outputs(std::initializer_list<std::optional<OutputFile>*> outputs)
{
    for (std::optional<OutputFile>* output : outputs) {
        if (*output && !(*output)->open()) {
            print_error((*output)->error());
            return false;
        }
    }
    return true;
}

// The text `make` makes, written to the output if it was asked for; false, told, if it cannot be.
template <typename Make> bool write_text(std::optional<OutputFile>& output, const Make& make)
{
    if (!output || output->writeText(make()))
        return true;
    print_error(output->error());
    return false;
}

// The practice set's outputs. As for a tree, the files are opened before the set is made and
// each is written whole or not at all.
int run_exercises(const RenderOptions& options)
{
    TExerciseSettings settings = *options.exercises;
    if (!options.seed) {
        settings.seed = std::random_device {}();
        print_error(QStringLiteral("--exercises drew --seed %1: give it again for the same questions.").arg(settings.seed));
    }
    std::optional<OutputFile> sheet = output_to(options.sheet_path);
    std::optional<OutputFile> solutions = output_to(options.solutions_path);
    if (!open_outputs({ &sheet, &solutions }))
        return kUsageError;

    const TExerciseSet set = MakeExerciseSet(settings);
    if (options.json) {
        print(stdout, QString::fromStdString(ExerciseSetJson(set)) + QLatin1Char('\n'));
        std::fflush(stdout);
    }
    const bool written = write_text(sheet, [&] { return ExerciseSheetTex(set); })
        && write_text(solutions, [&] { return ExerciseSolutionsTex(set); });
    return written ? kDone : kUsageError;
}

int run(const RenderOptions& options)
{
    if (options.exercises)
        return run_exercises(options);
    std::optional<std::string> text;
    if (options.random_count > 0) {
        // A seed drawn here is told, so that the same tree can be had again.
        const std::uint32_t seed = options.seed ? *options.seed : std::random_device {}();
        text = RandomText(options.random_count, seed);
        if (!options.seed)
            print_error(QStringLiteral("--random %1 --seed %2 made %3")
                            .arg(options.random_count)
                            .arg(seed)
                            .arg(FromAnsi(*text)));
    } else {
        text = read_text(options.text_argument);
    }
    if (!text) {
        print_error(QStringLiteral("cannot read the text from standard input."));
        return kUsageError;
    }
    const std::vector<CommandStep> steps = LessonSteps(*text, options.operations);

    std::optional<OutputFile> png = output_to(options.png_path);
    std::optional<OutputFile> svg = output_to(options.svg_path);
    std::optional<OutputFile> dot = output_to(options.dot_path);
    std::optional<OutputFile> tikz = output_to(options.tikz_path);
    std::optional<OutputFile> height_chart = output_to(options.height_chart_path);
    if (!open_outputs({ &png, &svg, &dot, &tikz, &height_chart }))
        return kUsageError;
    if (!options.steps_prefix.isEmpty()) {
        // How many frames --each-step makes is known only once the lessons are told; the
        // first frame's directory is what matters here.
        OutputFile first(frame_path(options.steps_prefix, 1, number_width(steps.size())));
        if (!first.open()) {
            print_error(first.error());
            return kUsageError;
        }
        first.discard();
    }

    LessonRun lesson_run(options.kind);
    const BSTree<char>& tree = lesson_run.Tree();
    const TTreeKindRow& kind = TreeKindOf(options.kind);
    // Frames share one size, that of the largest step, so that a slide show does not jump.
    QSize frame_size;
    const bool each_step = options.each_step; // the command line makes sure of --steps
    std::size_t frame_count = each_step ? 0 : steps.size();
    const auto measure_operation = [&] {
        if (!options.steps_prefix.isEmpty())
            frame_size = frame_size.expandedTo(PictureSize(tree, kind.style));
    };
    std::optional<std::string> tree_error;
    if (options.explain || each_step) {
        if (options.json)
            print(stdout, QStringLiteral("["));
        tree_error = lesson_run.Explain(steps, [&](std::size_t number, const TOperation& operation, const TLesson& lesson) {
            if (options.json)
                print(stdout, QString::fromUtf8(number == 1 ? "\n" : ",\n")
                        + QString::fromStdString(LessonJson(operation, lesson, BracketText(tree, false))));
            else if (options.explain)
                print(stdout, explanation(lesson));
            if (!each_step)
                measure_operation();
        });
        if (options.json)
            print(stdout, QStringLiteral("\n]\n"));
    } else {
        tree_error = lesson_run.Play(steps, [&](std::size_t) { measure_operation(); });
    }
    std::fflush(stdout);
    if (tree_error)
        print_error(FromAnsi(*tree_error));

    QString output;
    if (options.text)
        output += FromAnsi(BracketText(tree, options.details)) + QLatin1Char('\n');
    if (options.details)
        output += QStringLiteral("Height: %1\nSize: %2\n").arg(tree.height()).arg(tree.size());
    if (options.orders)
        output += FromAnsi(TraversalText(tree));
    print(stdout, output);
    std::fflush(stdout);

    QString kind_noun = QString::fromLatin1(kind.noun);
    kind_noun[0] = kind_noun[0].toUpper();
    const QString title = QStringLiteral("%1 of %2").arg(kind_noun, FromAnsi(*text));
    const QSize size = PictureSize(tree, kind.style);
    if (png && !png->writePng(PaintImage(tree, kind.style, size))) {
        print_error(png->error());
        return kUsageError;
    }
    if (svg && !svg->writeSvg(tree, kind.style, size, title)) {
        print_error(svg->error());
        return kUsageError;
    }
    // The height chart is of the text's own trees, as Build makes them: the operations after it
    // are not charted.
    if (!write_text(dot, [&] { return DotText(tree, kind.style); })
        || !write_text(tikz, [&] { return TikzText(tree, kind.style); })
        || !write_text(height_chart, [&] { return HeightChartSvg(MeasureHeights(*text, options.searched)); }))
        return kUsageError;

    if (!options.steps_prefix.isEmpty()) {
        // Per operation, the same steps once more on a tree of their own, now drawing each one;
        // per step, the player walks the history again.
        LessonRun replay(options.kind);
        std::optional<QString> frame_error;
        const auto write_frame = [&](std::size_t number, const QImage& image) {
            OutputFile frame(frame_path(options.steps_prefix, number, number_width(frame_count)));
            if (!frame.open() || !frame.writePng(image))
                frame_error = frame.error();
        };
        if (each_step) {
            // The player walks the history twice: to measure every frame, then to draw it. It
            // puts other trees in the core's place, so the tree above is not looked at again.
            walk_frames(lesson_run.Core(), [&](const TLesson& lesson, const TLessonFrame& frame, std::size_t index) {
                ++frame_count;
                frame_size = frame_size.expandedTo(PictureSize(step_picture(lesson, frame, index)));
                return true;
            });
            std::size_t number = 0;
            walk_frames(lesson_run.Core(), [&](const TLesson& lesson, const TLessonFrame& frame, std::size_t index) {
                write_frame(++number, PaintImage(step_picture(lesson, frame, index), frame_size));
                return !frame_error;
            });
        } else {
            replay.Play(steps, [&](std::size_t step) {
                if (!frame_error)
                    write_frame(step, PaintImage(replay.Tree(), kind.style, frame_size));
            });
        }
        if (frame_error) {
            print_error(*frame_error);
            return kUsageError;
        }
    }
    return tree_error ? kTreeError : kDone;
}

} // namespace

int main(int argc, char** argv)
{
    choose_platform();
    default_message_handler = qInstallMessageHandler(message_handler);
    try {
        QGuiApplication application(argc, argv);
        QGuiApplication::setApplicationName(QString::fromLatin1(kProgram));
        QGuiApplication::setApplicationVersion(QStringLiteral(DENDRIX_VERSION));
        InstallFontSubstitutes();

        const CommandLine command_line = ParseCommandLine(QGuiApplication::arguments());
        switch (command_line.action) {
        case CommandLine::ShowHelp:
            print(stdout, command_line.help);
            return kDone;
        case CommandLine::ShowVersion:
            print(stdout, QStringLiteral("%1 %2\n").arg(kProgram, DENDRIX_VERSION));
            return kDone;
        case CommandLine::Fail:
            print_error(command_line.error);
            return kUsageError;
        case CommandLine::Run:
            break;
        }
        return run(command_line.options);
    } catch (const std::bad_alloc&) {
        print_error(QStringLiteral("Out of memory"));
        return kTreeError;
    }
}
