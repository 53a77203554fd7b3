#!/usr/bin/env bash
# Builds the default preset and measures everything the README's Performance table shows: the
# tree library at scale, what recording the lessons costs a Build, one keystroke to the picture (offscreen, then in a real window under
# Xvfb), and start-up from outside the program. Prints the table of medians at the end.
# BENCH_REPETITIONS (default 5), TREE_REPETITIONS (default 9) and STARTUP_RUNS (default 9) set
# how many runs each median has.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# BENCH_BUILD_DIR measures in a build directory of its own, configured as the default preset.
build=${BENCH_BUILD_DIR:-build/default}
if [[ -n "${BENCH_BUILD_DIR:-}" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENDRIX_WERROR=ON >/dev/null
else
    cmake --preset default >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target trees_bench core_bench keystroke_bench startup_bench dendrix

results=$build/bench/results
mkdir -p "$results"
repetitions=${BENCH_REPETITIONS:-5}
runs=${STARTUP_RUNS:-9}
screen="-screen 0 1024x768x24"
common=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_out_format=json)

echo "== trees at scale"
# The machine is shared: interleaving the repetitions of all cases at random spreads a slow spell
# over every tree alike instead of charging it to whichever case was running.
"$build/bench/trees_bench" "${common[@]}" --benchmark_repetitions="${TREE_REPETITIONS:-9}" \
    --benchmark_enable_random_interleaving=true --benchmark_out="$results/trees.json"

echo "== recording a Build's lessons, and a traversal's lesson"
"$build/bench/core_bench" "${common[@]}" --benchmark_repetitions="${TREE_REPETITIONS:-9}" \
    --benchmark_enable_random_interleaving=true --benchmark_out="$results/core.json"

echo "== keystroke to picture, offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/keystroke_bench" "${common[@]}" \
    --benchmark_out="$results/keystroke_offscreen.json"

echo "== keystroke to picture, real window under Xvfb"
xvfb-run -a -s "$screen" env QT_QPA_PLATFORM=xcb "$build/bench/keystroke_bench" "${common[@]}" \
    --benchmark_out="$results/keystroke_xcb.json"

echo "== start-up under Xvfb"
xvfb-run -a -s "$screen" "$build/bench/startup_bench" "$build/app/dendrix" "$runs" | tee "$results/startup.txt"

echo "== summary (medians; ratios within this run)"
python3 bench/summarise.py "$results"
