#!/usr/bin/env bash
# Builds the libFuzzer targets of the three tree kinds and of practice (sets and answers, through the
# core), with AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a bounded time
# on a copy of its seed corpus.
# Fails on the first crash, leak or invariant break, and keeps the crashing input.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     default 30
#
# DENDRIX_FUZZ_TREES=<dir> builds against tree headers from another directory instead of trees/
# (any header it lacks, such as the bracket notation, still comes from trees/).
# Nothing is written into the checkout: builds, corpora and crash inputs go to a temp dir.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
trees="${DENDRIX_FUZZ_TREES:-$PWD/trees}"
work="$(mktemp -d "${TMPDIR:-/tmp}/dendrix-fuzz.XXXXXX")"
keep=0
trap '((keep)) || rm -rf "$work"' EXIT

# Practice runs the core and its lessons, with the mirror it lays trees out with.
practice_sources=(
    core/*.cpp languages/*.cpp lessons/*.cpp practice/*.cpp
    view/Visualbstnode.cpp view/Visualbstree.cpp platform/Windows1252.cpp
)

for kind in bst avl rb practice; do
    echo "== fuzz $kind: build"
    extra=()
    [[ $kind == practice ]] && extra=(-I view -I platform -I core -I languages -I lessons -I practice "${practice_sources[@]}")
    clang++ -std=c++20 -O1 -g -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -Wall -Wextra -Wpedantic -Werror \
        -I "$trees" -I trees -I tests/support -I render \
        "fuzz/${kind}_fuzz.cpp" "${extra[@]}" -o "$work/${kind}_fuzz"

    echo "== fuzz $kind: ${seconds} s"
    mkdir -p "$work/corpus-$kind" "$work/crash-$kind"
    cp fuzz/corpus/"$kind"/* "$work/corpus-$kind/"
    if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$work/${kind}_fuzz" \
        -max_total_time="$seconds" -max_len=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/crash-$kind/" "$work/corpus-$kind" 2>"$work/$kind.log"; then
        keep=1
        tail -n 60 "$work/$kind.log"
        echo "fuzz $kind: FAILED; input kept in $work/crash-$kind/" \
            "(replay: $work/${kind}_fuzz $work/crash-$kind/<file>)" >&2
        exit 1
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done ' "$work/$kind.log" || true
done
echo "== fuzz: no crash"
