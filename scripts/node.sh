# shellcheck shell=bash
# Decides which Node.js the browser edition's tools run on (npm, Playwright, the benchmarks and
# the README's pictures), says which and why, and puts its folder first on the PATH: the
# machine's own where it is 20 or newer, as Playwright needs, and otherwise the one pinned in
# scripts/node/, installed from the npm registry into build/node/ the first time. Sourced after
# scripts/setup.sh (which brings Debian's Node.js and npm where there are none) by the scripts
# that run those tools; `source scripts/node.sh` does the same for a bash shell of one's own.

dendrix_choose_node() {
    local root version major arch cpu pinned dir bin npm npm_run
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd) || return
    if ! version=$(node --version 2>/dev/null); then
        echo "node: no Node.js on the PATH; scripts/setup.sh installs Debian's" >&2
        return 1
    fi
    major=${version#v}
    major=${major%%.*}
    if [[ $major =~ ^[0-9]+$ ]] && ((major >= 20)); then
        echo "node: using the machine's $version"
        return 0
    fi

    # npm's packages of Node.js are named after Node's names of the processors, not Debian's.
    arch=$(dpkg --print-architecture) || return
    case $arch in
        amd64) cpu=x64 ;;
        arm64) cpu=arm64 ;;
        *)
            echo "node: the machine's $version is older than 20, and no Node.js is pinned for $arch" \
                "(only for amd64 and arm64): install Node.js 20 or newer first on the PATH" >&2
            return 1
            ;;
    esac
    pinned=$(sed -n "s/.*\"node-linux-$cpu\": *\"\([0-9.]*\)\".*/\1/p" "$root/scripts/node/$arch/package.json")
    if [[ -z $pinned ]]; then
        echo "node: scripts/node/$arch/package.json pins no node-linux-$cpu" >&2
        return 1
    fi
    dir=$root/build/node
    bin=$dir/node_modules/node-linux-$cpu/bin

    # The lock file pins the package and the hash npm checks it against. The package ships the
    # node binary alone and runs no install script; npm is told to run none all the same. npm
    # runs on the node installed beside it, the one it came with, not on whichever node the
    # path finds first.
    if ! cmp -s "$root/scripts/node/$arch/package-lock.json" "$dir/package-lock.json" \
        || [[ $("$bin/node" --version 2>/dev/null) != "v$pinned" ]]; then
        echo "node: installing the Node.js v$pinned pinned in scripts/node/$arch into build/node"
        if ! npm=$(command -v npm); then
            echo "node: no npm on the PATH; scripts/setup.sh installs Debian's" >&2
            return 1
        fi
        npm_run=("$npm")
        if [[ -x $(dirname "$npm")/node ]]; then
            npm_run=("$(dirname "$npm")/node" "$npm")
        fi
        if ! { rm -rf "$dir" && mkdir -p "$dir" \
            && cp "$root/scripts/node/$arch/package.json" "$root/scripts/node/$arch/package-lock.json" "$dir/" \
            && (cd "$dir" && "${npm_run[@]}" ci --ignore-scripts --no-audit --no-fund); }; then
            echo "node: cannot install the pinned Node.js into build/node" >&2
            return 1
        fi
        if [[ $("$bin/node" --version 2>/dev/null) != "v$pinned" ]]; then
            echo "node: build/node holds no working Node.js v$pinned" >&2
            return 1
        fi
    fi
    echo "node: the machine's $version is older than 20: using the pinned v$pinned in build/node"
    export PATH=$bin:$PATH
    # Debian's npm finds its modules only where Debian's own node looks by itself.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

dendrix_choose_node
