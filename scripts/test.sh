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

# What a packager builds: the two programs from Qt alone. Finding any test or benchmark package
# here would fail the configure step.
echo "== programs alone: configure and build without tests and benchmarks"
cmake -S . -B build/programs -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDENDRIX_WERROR=ON \
    -DDENDRIX_BUILD_TESTS=OFF -DDENDRIX_BUILD_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >/dev/null
cmake --build build/programs --parallel "$(nproc)" --target dendrix dendrix-render

echo "== fuzz: each tree kind for a bounded time"
scripts/fuzz.sh 30

echo "== node: the Node.js the browser tools run on, the machine's or a pinned one"
tests/install/node_test.sh

echo "== web: the browser edition, built and tested in Chromium"
scripts/web-test.sh

echo "== install: the default build into a temporary DESTDIR"
tests/install/install_test.sh build/default

# As root (CI is) this also installs the package with apt, runs it and removes it again.
echo "== package: build the Debian package, check it, install, run and remove it"
tests/install/package_test.sh build/default/tests/app/real_window_test
