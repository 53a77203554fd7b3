#!/usr/bin/env bash
# Installs, from Debian's packages and only where missing, everything that building, testing
# and running Dendrix needs. Safe to run again; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config git python3
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev
    fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth libxcb1-dev
    clang
    valgrind
    graphviz texlive-latex-base texlive-pictures poppler-utils
    gettext
    desktop-file-utils appstream man-db dpkg-dev file lintian
    emscripten chromium
)

sudo=()
if ((EUID != 0)); then
    sudo=(sudo)
fi
updated=0

# Installs those of the named packages that are not installed yet. The environment goes through
# env, since sudo resets it: apt must never stop to ask.
install_missing() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0
    echo "setup: installing ${missing[*]}"
    if ((!updated)); then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        updated=1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

install_missing "${packages[@]}"

# The sanitizers' and the fuzzer's runtime must be that of the installed clang, whichever
# version this release of Debian makes the default. Releases before 12 ship it inside
# libclang-common-N-dev, which clang already brought.
clang_major=$(clang -dumpversion | cut -d. -f1)
if apt-cache show "libclang-rt-${clang_major}-dev" >/dev/null 2>&1; then
    install_missing "libclang-rt-${clang_major}-dev"
fi

# The browser tests' tools come from the npm registry, through npm, and run on Node.js: where
# there is none, Debian's. Machines whose Node.js does not come from Debian bring their own npm,
# which Debian's would clash with. Where the Node.js found is older than those tools need,
# scripts/node.sh brings a pinned one into build/node.
if ! command -v node >/dev/null 2>&1; then
    install_missing nodejs
fi
if ! command -v npm >/dev/null 2>&1; then
    install_missing npm
fi

echo "setup: every package is installed"
