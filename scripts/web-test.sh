#!/usr/bin/env bash
# The browser edition's tests: builds the page (scripts/web.sh) when it is missing or older than
# anything it is made of, chooses the Node.js the tools run on and installs the pinned tools
# when they are missing or stale (scripts/web-tools.sh), and runs the tests in Debian's Chromium.
# Arguments go to Playwright (a file, -g PATTERN, ...). Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# The web app's folder (build/web/app) is written after the single file, its service worker
# last of all, so a build that stopped half way is seen as stale.
page=build/web/dendrix.html
last=build/web/app/sw.js
inputs=(
    trees view core lessons practice web/*.cpp web/*.h web/library.js web/loader.js web/page web/dendrix.html
    platform/Graphics.h platform/Application.h platform/Windows1252.h platform/Windows1252.cpp
    app/DendrixVersion.h.in CMakeLists.txt scripts/web.sh scripts/web-tools.sh web/package-lock.json
    app/make_icons.cpp app/DendrixIcon.cpp app/DendrixIcon.h app/CMakeLists.txt
)
if [[ ! -f "$page" || ! -f "$last" ]] || [[ -n "$(find "${inputs[@]}" -newer "$last" -print -quit)" ]]; then
    scripts/web.sh
else
    scripts/setup.sh
fi
source scripts/web-tools.sh

cd web
npx playwright test "$@"
