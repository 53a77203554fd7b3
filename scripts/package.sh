#!/usr/bin/env bash
# Builds the Debian package of both programs from a release build of its own, and prints its
# path and size:
#
#   build/package/dendrix_<version>_<architecture>.deb
#
# Install it with `sudo apt install ./build/package/dendrix_*.deb`, remove it with
# `sudo apt remove dendrix`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=build/package
# The package's programs are hardened as Debian builds its own: fortified functions and the stack
# protector from the compiler flags, read-only relocations and immediate binding from the linker
# flags. dpkg-buildflags knows this release's set; immediate binding is only in "all". They are
# given to this build alone, so the developers' presets keep their own flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DDENDRIX_BUILD_TESTS=OFF -DDENDRIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# A package of another version left from before must not pass for this one.
rm -f "$build"/dendrix_*.deb
(cd "$build" && cpack -G DEB)

packages=("$build"/dendrix_*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
    echo "package: expected one dendrix_*.deb in $build, found: ${packages[*]}" >&2
    exit 1
fi
echo "package: ${packages[0]} ($(stat -c %s "${packages[0]}") bytes)"
