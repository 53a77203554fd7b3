// The core's Build of 256 items, every char value once, with recording off and on, for both
// kinds: what keeping a lesson's steps costs a command (the aim: recording at most doubles
// it). The mirror is built and laid out as the window's is, on a canvas that paints nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "DendrixCore.h"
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

class TBenchFace : public TDendrixFace {
public:
    void WriteText(const std::string&) override {}
    void ClearCanvas() override {}
    void RefreshView() override {}
    void UpdateStatus() override {}
    void ReportError(const std::string&) override {}
    void ClearMessages() override {}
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
    TBenchFace face;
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

} // namespace

BENCHMARK_MAIN();
