#!/usr/bin/env bash
# Sets everything up, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target dendrix --parallel "$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    cat >&2 <<'EOT'
run: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
     On a desktop, run this from a terminal inside the session. On a machine without one,
     start it in a virtual X server:
         xvfb-run -a -s "-screen 0 1280x1024x24" build/default/app/dendrix
EOT
    exit 1
fi
exec build/default/app/dendrix "$@"
