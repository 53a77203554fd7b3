# shellcheck shell=bash
# Brings the browser edition's tools from the npm registry, as pinned in web/package-lock.json
# (esbuild, which bundles the page's scripts, and the test tools), into web/node_modules when
# they are missing or stale, on the Node.js that scripts/node.sh chooses and puts first on the
# PATH. Sourced after scripts/setup.sh (which brings Node.js and npm) by scripts/web.sh and
# scripts/web-test.sh; no browser is ever fetched.

source "$(dirname "${BASH_SOURCE[0]}")/node.sh"

dendrix_web_tools() {
    local web
    web=$(cd "$(dirname "${BASH_SOURCE[0]}")/../web" && pwd) || return
    # npm records what it installed in node_modules/.package-lock.json; a lock file newer than
    # that record means the pinned versions changed since.
    if [[ ! -f $web/node_modules/.package-lock.json || $web/package-lock.json -nt $web/node_modules/.package-lock.json ]]; then
        echo "web-tools: installing the tools pinned in web/package-lock.json"
        (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund) || return
    fi
}

dendrix_web_tools
