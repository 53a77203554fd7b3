#!/usr/bin/env bash
# Builds the browser edition: the tree library, the mirror, the core and the page's canvas and
# face, compiled to WebAssembly by Debian's em++, then put with the page's script into the
# page template, as build/web/dendrix.html: one file that works from file:// and from any
# static web server and asks nothing of any other host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Emscripten's tools run on the node its configuration names, /usr/bin/node, not on the first
# one on the path: the machine's own, which Debian's emscripten is made for, never the one
# scripts/node.sh may choose. Where /usr/bin/node is not Debian's own, only this finds the
# modules Debian packaged for them.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

out=build/web
mkdir -p "$out/gen"

# The version and the release date come from the one place that holds them, as the window's do.
version=$(sed -n 's/^project(Dendrix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
release_date=$(sed -n 's/^set(DENDRIX_RELEASE_DATE "\([^"]*\)")/\1/p' CMakeLists.txt)
app_id=$(sed -n 's/^set(DENDRIX_APP_ID "\([^"]*\)")/\1/p' CMakeLists.txt)
if [[ -z "$version" || -z "$release_date" ]]; then
    echo "web: cannot find the version and the release date in CMakeLists.txt" >&2
    exit 1
fi
sed -e "s/@PROJECT_VERSION@/$version/" -e "s/@DENDRIX_RELEASE_DATE@/$release_date/" \
    -e "s/@DENDRIX_APP_ID@/$app_id/" app/DendrixVersion.h.in >"$out/gen/DendrixVersion.h.new"
if ! cmp -s "$out/gen/DendrixVersion.h.new" "$out/gen/DendrixVersion.h"; then
    mv "$out/gen/DendrixVersion.h.new" "$out/gen/DendrixVersion.h"
else
    rm "$out/gen/DendrixVersion.h.new"
fi

sources=(
    view/Visualbstnode.cpp view/Visualbstree.cpp
    core/DendrixCore.cpp core/Exercise.cpp core/LessonJson.cpp
    core/HeightChart.cpp core/Lesson.cpp core/LessonPlayer.cpp core/RandomText.cpp
    platform/Windows1252.cpp
    web/WebCanvas.cpp web/WebPage.cpp web/main.cpp
)
echo "web: compiling ${#sources[@]} sources with $(em++ --version | head -n 1)"
# The core catches what a tree throws, so exceptions must be caught. Nothing is made from text at
# run time (DYNAMIC_EXECUTION=0), so the page's policy can forbid eval. The program's bytes go
# into the page gzipped, in base64 (a third of what they are as they stand); the page inflates
# them and hands them to the module (Module.wasmBinary), which compiles them as they are given
# (WASM_ASYNC_COMPILATION=0), where the asynchronous way would first try to fetch them, which
# the page's policy forbids. Optimised for size: the time of a picture goes to the browser's
# painting, not to the program (-O2 makes the file a sixth larger and no picture measurably
# faster).
em++ -std=c++20 -Os -Wall -Wextra -Wpedantic -Werror \
    -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 \
    -Itrees -Iview -Iplatform -Icore -Iweb -I"$out/gen" \
    "${sources[@]}" \
    --js-library web/library.js \
    -sMODULARIZE=1 -sEXPORT_NAME=createDendrix -sENVIRONMENT=web \
    -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 -sWASM_ASYNC_COMPILATION=0 \
    -o "$out/dendrix.js"

# The page's script, one file per concern, in a fixed order: main.js, last, starts the program
# once the others have set up their controls. They become one function of one inline script,
# sharing its names.
page_scripts=(web/page/controls.js web/page/queries.js web/page/picture.js web/page/zoom.js web/page/nodes.js
    web/page/steps.js web/page/address.js web/page/practice.js web/page/main.js)

python3 - "$out/dendrix.js" "$out/dendrix.wasm" web/dendrix.html "$out/dendrix.html" "${page_scripts[@]}" <<'EOF'
import base64
import gzip
import hashlib
import re
import sys

module_path, wasm_path, template_path, output_path, *page_paths = sys.argv[1:]
module = open(module_path, encoding="utf-8").read()
# No time stamp in the gzip header: the same sources make the same page.
program = base64.b64encode(gzip.compress(open(wasm_path, "rb").read(), 9, mtime=0)).decode("ascii")
template = open(template_path, encoding="utf-8").read()
page = "'use strict';\n\n(function () {\n" + "\n".join(
    open(path, encoding="utf-8").read() for path in page_paths) + "})();\n"

for name, script in (("the compiled program", module), ("the page's script", page)):
    # Inside an inline script these would end it, or start a comment the parser keeps open.
    if re.search(r"</script|<!--", script, re.IGNORECASE):
        sys.exit(f"web: {name} holds a sequence that an inline script cannot")


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


style = re.search(r"<style>(.*?)</style>", template, re.DOTALL).group(1)
html = template.replace("@SCRIPT_HASHES@", sha256(module) + " " + sha256(page))
html = html.replace("@STYLE_HASH@", sha256(style))
html = html.replace("<script>@MODULE@</script>", "<script>" + module + "</script>")
html = html.replace("<script>@PAGE@</script>", "<script>" + page + "</script>")
html = html.replace(">@PROGRAM@</script>", ">" + program + "</script>")
open(output_path, "w", encoding="utf-8").write(html)
EOF

size=$(stat -c %s "$out/dendrix.html")
echo "web: $out/dendrix.html, $size bytes"
# The page is meant to be mailed and put on course pages as it is.
if ((size > 300 * 1024)); then
    echo "web: the page is larger than 300 KB" >&2
    exit 1
fi
