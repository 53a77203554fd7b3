#!/usr/bin/env bash
# Builds the browser edition: the tree library, the mirror, the core and the page's canvas and
# face, compiled to WebAssembly by Debian's em++, then put with the page's script (its modules
# in web/page/, bundled by esbuild) into the page template, as build/web/dendrix.html: one file
# that works from file:// and from any static web server and asks nothing of any other host.
# From that file it then makes build/web/app/, the same page as an installable web app that
# opens offline once visited.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# esbuild, pinned in web/package-lock.json, from the npm registry.
source scripts/web-tools.sh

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

# The page's script: web/page/main.js and the modules it imports, bundled into one classic
# script (an IIFE), which runs inline from file://, where a module script could load no
# imports, and puts none of its names among the window's globals; strict, as modules are.
# Minified (to a quarter less than its spaces and comments alone would save), with every
# function and class keeping its own name, so that an error in the console still names the
# sources' functions; not mapped. Bundled first, as it takes a moment and the program most of
# a minute. DENDRIX_WEB_READABLE=1 leaves it as written, for reading a profile (bench/profile.mjs)
# by the sources' own names (the program's functions keep theirs too); such a page may pass the
# size limit, which is then not enforced.
minify=(--minify --keep-names)
names=()
if [[ "${DENDRIX_WEB_READABLE:-0}" == 1 ]]; then
    minify=()
    names=(--profiling-funcs)
fi
web/node_modules/.bin/esbuild web/page/main.js --bundle --format=iife --banner:js="'use strict';" \
    "${minify[@]}" --log-level=warning --outfile="$out/page.js"
# The program's loader (web/loader.js), which ends the module's script, in a function of its own.
web/node_modules/.bin/esbuild web/loader.js --format=iife --banner:js="'use strict';" \
    "${minify[@]}" --log-level=warning --outfile="$out/loader.js"

sources=(
    view/Visual234Tree.cpp view/Visualbstnode.cpp view/Visualbstree.cpp
    core/*.cpp languages/*.cpp lessons/*.cpp practice/*.cpp
    platform/Windows1252.cpp
    web/WebCanvas.cpp web/WebPage.cpp web/main.cpp
)
echo "web: compiling ${#sources[@]} sources with $(em++ --version | head -n 1)"
# The core catches what a tree throws, so exceptions must be caught: by WebAssembly's own
# exception handling, which every browser the page runs in has. Emscripten's other way sends every
# call that an exception might cross out through a JavaScript wrapper and back in, which took a
# tenth of a keystroke's time on calls that never throw, and made the file a tenth larger.
# Nothing is made from text at run time (DYNAMIC_EXECUTION=0), so the page's policy can forbid
# eval. The program's bytes go into the page gzipped, in base64 (a third of what they are as they
# stand); the page's loader (web/loader.js) inflates and compiles them itself while the rest of
# the page is read and starts, and the page hands the module the compiled program
# (Module.instantiateWasm), which it makes at once as given (WASM_ASYNC_COMPILATION=0), where
# the asynchronous way would first try to fetch the bytes, which the page's policy forbids.
# Optimised for size: the time of a picture goes to the browser's painting, not to the program
# (-O2 makes the file a sixth larger and no picture measurably faster; -Oz saves 1 % more of the
# page and opened it no faster).
em++ -std=c++20 -Os -Wall -Wextra -Wpedantic -Werror \
    -fwasm-exceptions \
    -Itrees -Iview -Iplatform -Icore -Ilanguages -Ilessons -Ipractice -Iweb -I"$out/gen" \
    "${sources[@]}" \
    --js-library web/library.js \
    -sMODULARIZE=1 -sEXPORT_NAME=createDendrix -sENVIRONMENT=web \
    -sALLOW_MEMORY_GROWTH=1 -sDYNAMIC_EXECUTION=0 -sWASM_ASYNC_COMPILATION=0 \
    "${names[@]}" -o "$out/dendrix.js"

python3 - "$out/dendrix.js" "$out/dendrix.wasm" web/dendrix.html "$out/dendrix.html" "$out/page.js" "$out/loader.js" <<'EOF'
import base64
import gzip
import hashlib
import re
import sys

module_path, wasm_path, template_path, output_path, page_path, loader_path = sys.argv[1:]
# The module's factory, then the loader that starts compiling the program it will be handed.
module = open(module_path, encoding="utf-8").read() + "\n" + open(loader_path, encoding="utf-8").read()
# No time stamp in the gzip header: the same sources make the same page.
program = base64.b64encode(gzip.compress(open(wasm_path, "rb").read(), 9, mtime=0)).decode("ascii")
template = open(template_path, encoding="utf-8").read()
page = open(page_path, encoding="utf-8").read()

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
    if [[ "${DENDRIX_WEB_READABLE:-0}" == 1 ]]; then
        echo "web: the page is larger than 300 KB, as a readable build may be" >&2
    else
        echo "web: the page is larger than 300 KB" >&2
        exit 1
    fi
fi

# The same page as an installable web app that opens offline once visited, in a folder that a
# course's web server serves as it is: the page as index.html, its manifest, its icons and a
# service worker that keeps the folder's files. The folder is made from the single file, so the
# two cannot drift apart.
app="$out/app"
description=$(sed -n '/^project(Dendrix/,/)/s/^ *DESCRIPTION "\([^"]*\)".*/\1/p' CMakeLists.txt)
if [[ -z "$description" ]]; then
    echo "web: cannot find the project's description in CMakeLists.txt" >&2
    exit 1
fi

# The app's icons are the window's, drawn by the desktop's own icon tool (app/make_icons.cpp) in
# a build of its own that makes that tool alone; without the tests and the benchmarks it needs
# only the Qt packages that set-up has installed.
icons=build/web-icons
if [[ ! -f "$icons/CMakeCache.txt" ]]; then
    cmake -S . -B "$icons" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DDENDRIX_BUILD_TESTS=OFF -DDENDRIX_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$icons" --target dendrix-icons >/dev/null
rm -rf "$icons/drawn"
"$icons/app/dendrix-icons" "$icons/drawn" 192 512 maskable-512

# A fresh folder each time, so that nothing of an older build is served beside the new one.
rm -rf "$app"
mkdir -p "$app"
python3 - "$out/dendrix.html" "$icons/drawn" "$app" "$description" "$app_id" <<'EOF'
import base64
import hashlib
import json
import os
import re
import sys

page_path, icons_path, app_path, description, app_id = sys.argv[1:]
html = open(page_path, encoding="utf-8").read()
icons = [
    {"src": "dendrix-192.png", "sizes": "192x192", "type": "image/png"},
    {"src": "dendrix-512.png", "sizes": "512x512", "type": "image/png"},
    {"src": "dendrix-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
]
# The title bar's navy of the classic desktop, the icon's own edge colour.
theme_color = "#000080"


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def replace_once(text, old, new):
    if text.count(old) != 1:
        sys.exit(f"web: the page must hold {old!r} once to become the app's index.html")
    return text.replace(old, new)


# Where the browser lets it (a secure context: https, or this machine), the page has the
# service worker keep the folder once it has loaded; elsewhere it works as it always does.
register = """
'use strict';
if ('serviceWorker' in navigator)
    window.addEventListener('load', () => {
        navigator.serviceWorker.register('sw.js').catch((error) => {
            console.warn('Dendrix will not open offline from here:', error.message);
        });
    });
"""

# The single file's policy, widened by exactly what the folder needs: its manifest, its service
# worker, its icons from the folder and the registration script.
policy_tag = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html)
if policy_tag is None:
    sys.exit("web: the page has no security policy to extend")
directives = {}
for directive in policy_tag.group(1).split(";"):
    if directive.strip():
        name, *values = directive.split()
        directives[name] = values
directives["script-src"] = directives["script-src"] + [sha256(register)]
directives["img-src"] = directives.get("img-src", []) + ["'self'"]
directives["manifest-src"] = ["'self'"]
directives["worker-src"] = ["'self'"]
policy = "; ".join(" ".join([name, *values]) for name, values in directives.items())
html = html.replace(policy_tag.group(0), policy_tag.group(0).replace(policy_tag.group(1), policy))

head = (f'<link rel="manifest" href="manifest.webmanifest">\n'
        f'<meta name="theme-color" content="{theme_color}">\n'
        f'<link rel="icon" type="image/png" sizes="192x192" href="dendrix-192.png">\n'
        f'<link rel="apple-touch-icon" href="dendrix-192.png">\n')
html = replace_once(html, "</head>", head + "</head>")
html = replace_once(html, "</body>", "<script>" + register + "</script>\n</body>")

manifest = {
    # Resolved against the host alone: the app stays the one installed when its folder moves
    # on its server (two copies on one host count as one app).
    "id": app_id,
    "name": "Dendrix",
    "short_name": "Dendrix",
    "description": description,
    "lang": "en",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "background_color": "#ffffff",
    "theme_color": theme_color,
    "icons": icons,
}

files = {"index.html": html.encode("utf-8"),
         "manifest.webmanifest": (json.dumps(manifest, indent=4) + "\n").encode("utf-8")}
for icon in icons:
    files[icon["src"]] = open(os.path.join(icons_path, icon["src"]), "rb").read()

# The cache is named after what it holds: another build, another name, another worker.
digest = hashlib.sha256()
for name in sorted(files):
    digest.update(name.encode("utf-8") + b"\0" + hashlib.sha256(files[name]).digest())
version = digest.hexdigest()[:16]

worker = f"""// Dendrix's service worker: at install it keeps the folder's files in a cache named after a
// hash of them, and it answers from that cache first, so that the page opens offline once it has
// been visited. A new build has another hash, so the browser installs a new worker, which takes
// over at once and deletes the older build's cache.
'use strict';

const kFiles = {json.dumps(sorted(files))};
// Other copies of Dendrix on the same host (other folders, other scopes) keep caches of their own.
const kPrefix = 'dendrix ' + self.registration.scope + ' ';
const kCache = kPrefix + '{version}';

self.addEventListener('install', (event) => {{
    // Past the browser's HTTP cache, which may still hold an older build's files.
    const requests = kFiles.map((file) => new Request(file, {{ cache: 'reload' }}));
    event.waitUntil(
        caches
            .open(kCache)
            .then((cache) => cache.addAll(requests))
            .then(() => self.skipWaiting())
    );
}});

self.addEventListener('activate', (event) => {{
    const older = (name) => name.startsWith(kPrefix) && name !== kCache;
    event.waitUntil(caches.keys().then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name)))));
}});

self.addEventListener('fetch', (event) => {{
    const request = event.request;
    if (request.method !== 'GET')
        return;
    // The folder's own address is its page.
    const url = new URL(request.url);
    const key = url.origin + url.pathname === self.registration.scope ? 'index.html' : request;
    event.respondWith(
        caches
            .open(kCache)
            .then((cache) => cache.match(key, {{ ignoreSearch: true }}))
            .then((kept) => kept || fetch(request))
    );
}});
"""
files["sw.js"] = worker.encode("utf-8")

for name, data in files.items():
    open(os.path.join(app_path, name), "wb").write(data)
print(f"web: {app_path}/, the installable web app (cache {version}):")
for name in files:
    print(f"web:     {name}, {len(files[name])} bytes")
EOF
