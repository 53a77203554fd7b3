// The core's Build of 256 items, every char value once, with recording off and on, for both
// kinds: what keeping a lesson's steps costs a command (the aim: recording at most doubles
// it); and that Build as a keystroke makes it, with its last insertion's lesson. The mirror is
// built and laid out as the window's is, on a canvas that paints nothing.
// And a traversal of those 256 items as a lesson: the query recorded, then its lesson's words
// made, as the steps panel opens it (the aim: 2 ms in the page). And practice: a set of 20
// questions of every kind made (the aim: 20 ms in the page), and an answer graded with its
// feedback written as the page reads it (the aim: well within a frame, 16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "DendrixCore.h"
#include "Exercise.h"
#include "Graphics.h"

namespace {

// Measures text as a fixed-width font would and draws nothing.
class TNullCanvas : public TCanvas {
public:
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void FillRect(const TRect&) override {}
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string& text) override { return 7 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 16; }
};

// Every char value once, in a fixed shuffle: a plain tree of it is of the height random
// insertions give (about 2.5 times the least), not a chain.
std::string AllItemsShuffled()
{
    std::string text;
    for (int code = 0; code < 256; ++code)
        text.push_back(static_cast<char>(code));
    std::uint64_t state = 0x5EED0003;
    for (std::size_t i = text.size(); i > 1; --i) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        std::swap(text[i - 1], text[(z ^ (z >> 31)) % i]);
    }
    return text;
}

// state.range(0): 1 for the plain kind; state.range(1): 1 for recording.
void BM_Build(benchmark::State& state)
{
    TQuietFace face;
    const std::string text = AllItemsShuffled();
    const TTreeKind kind = state.range(0) != 0 ? TTreeKind::Plain : TTreeKind::Avl;
    const bool recording = state.range(1) != 0;
    TNullCanvas canvas;
    TDendrixCore core(face);
    core.CreateVisualTree(&canvas);
    for (auto _ : state) {
        // Each Build starts a history of its own, so that the history's trimming at its limit
        // does not come into one Build's time; turning recording on with no tree copies none.
        if (recording) {
            core.SetRecording(false);
            core.Clear();
            core.SetRecording(true);
        } else {
            core.Clear();
        }
        core.Build(text, kind);
        benchmark::DoNotOptimize(core.Size());
    }
    if (core.Size() != 256)
        state.SkipWithError("the Build did not take every item");
    if (recording && core.HistorySize() != 257)
        state.SkipWithError("the Build was not recorded as 257 operations");
    state.SetItemsProcessed(state.iterations() * 256);
}

BENCHMARK(BM_Build)->ArgNames({ "plain", "recording" })->ArgsProduct({ { 1, 0 }, { 0, 1 } });

// A keystroke's work in the core, as the page does it with Auto build: the text built again,
// recorded, after the Builds before it (their history kept, as typing keeps it), and the last
// insertion's lesson made in words, as the steps panel opens it at its end. The text loses its
// last item and gets it back by turns. state.range(0): 1 for the plain kind.
void BM_BuildAndLesson(benchmark::State& state)
{
    TQuietFace face;
    const std::string text = AllItemsShuffled();
    const std::string texts[] = { text.substr(0, text.size() - 1), text };
    const TTreeKind kind = state.range(0) != 0 ? TTreeKind::Plain : TTreeKind::Avl;
    TNullCanvas canvas;
    TDendrixCore core(face);
    core.CreateVisualTree(&canvas);
    core.SetRecording(true);
    std::size_t turn = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        core.Build(texts[turn++ % 2], kind);
        const TLesson lesson = LessonOf(core, core.HistorySize() - 1, false);
        frames = lesson.frames.size();
        benchmark::DoNotOptimize(frames);
    }
    if (frames < 3)
        state.SkipWithError("the last insertion's lesson has no steps");
}

BENCHMARK(BM_BuildAndLesson)->ArgName("plain")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// state.range(0): the order, as the traversal rows name it.
void BM_TraversalLesson(benchmark::State& state)
{
    TQuietFace face;
    TDendrixCore core(face);
    core.SetRecording(true);
    core.Build(AllItemsShuffled(), TTreeKind::Plain);
    const char* const orders[] = { "pre", "in", "post", "level" };
    const TOperation::TAction order = FindOperation("traverse", orders[state.range(0)])->action;
    std::size_t frames = 0;
    for (auto _ : state) {
        core.Run({ order });
        const TLesson lesson = LessonOf(core, core.HistorySize() - 1, false);
        frames = lesson.frames.size();
        benchmark::DoNotOptimize(frames);
        // The history is kept from growing to its limit, where it drops its oldest half: the
        // query is taken off again, to be dropped by the next.
        state.PauseTiming();
        core.GoTo(core.HistorySize() - 1, false);
        state.ResumeTiming();
    }
    if (frames < 256)
        state.SkipWithError("the lesson did not visit every node");
    state.counters["frames"] = static_cast<double>(frames);
}

BENCHMARK(BM_TraversalLesson)->ArgName("order")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A set of 20 questions of every kind, on AVL trees of state.range(0) items.
void BM_ExerciseSet(benchmark::State& state)
{
    TExerciseSettings settings;
    settings.count = 20;
    settings.size = static_cast<int>(state.range(0));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        settings.seed = seed++;
        const TExerciseSet set = MakeExerciseSet(settings);
        benchmark::DoNotOptimize(set.questions.data());
    }
}

BENCHMARK(BM_ExerciseSet)->ArgName("size")->Arg(9)->Arg(40)->Unit(benchmark::kMillisecond);

// Every question of a set graded with a wrong answer of its form (the wrong answers take the
// longer way: the step they depart at is looked for), the feedback written as JSON. The goal is
// at most 10 µs an answer (per_answer).
void BM_GradeWrongAnswer(benchmark::State& state)
{
    TExerciseSettings settings;
    settings.count = static_cast<int>(QuestionKinds().size());
    settings.size = 40;
    const TExerciseSet set = MakeExerciseSet(settings);
    std::vector<TResponse> wrong;
    for (const TQuestion& question : set.questions) {
        TResponse response = question.answer;
        response.item = question.text[0] == question.answer.item ? question.text[1] : question.text[0];
        response.number += 1;
        if (!response.items.empty())
            response.items.pop_back();
        response.place.side = response.place.side == steps::Side::Left ? steps::Side::Right : steps::Side::Left;
        if (!response.moves.empty()) {
            response.moves = { response.moves.front() };
            response.moves.front().place = response.place;
        }
        wrong.push_back(response);
    }
    for (auto _ : state)
        for (std::size_t i = 0; i < wrong.size(); ++i) {
            const std::string json = FeedbackJson(Grade(set.questions[i], wrong[i]));
            benchmark::DoNotOptimize(json.data());
        }
    state.counters["per_answer"] = benchmark::Counter(static_cast<double>(wrong.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GradeWrongAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
