#!/usr/bin/env bash
# The whole check: set up, then configure, build and run every test in the normal build and
# in the AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

for preset in default asan; do
    echo "== $preset: configure, build, test"
    cmake --preset "$preset"
    cmake --build --preset "$preset" --parallel "$(nproc)"
    ctest --preset "$preset" --parallel "$(nproc)"
done

echo "== fuzz: each tree kind for a bounded time"
scripts/fuzz.sh 30
