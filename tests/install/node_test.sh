#!/usr/bin/env bash
# Checks scripts/node.sh, the choice of the Node.js that the browser edition's tools run on:
# the machine's own where it is 20 or newer; where it is older, the pinned one, installed into
# the build tree the first time and found there again with no npm at all; and a clear refusal
# on a processor nothing is pinned for. A copy of the script and its pins, in a tree of its own
# under build/, stands for the checkout: the first install is a real one, from the npm
# registry (or npm's cache), and the checkout's own build/node is left alone.
#
#   tests/install/node_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/install/layout.sh

work=$PWD/build/node-test
rm -rf "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/checkout/scripts" "$work/old" "$work/no-npm" "$work/riscv"
cp -r scripts/node.sh scripts/node "$work/checkout/scripts/"

real_node=$(command -v node) || fail "no node on the PATH"
real_version=$(node --version)

# An older Node.js that runs nothing: any tool still started on it fails. An npm that fails,
# for the runs that must need none. A processor nothing is pinned for.
cat >"$work/old/node" <<'EOT'
#!/bin/sh
[ "$1" = --version ] && echo v18.19.0 && exit 0
echo "the old node was asked to run: $*" >&2
exit 1
EOT
cat >"$work/no-npm/npm" <<'EOT'
#!/bin/sh
echo "npm was run: $*" >&2
exit 1
EOT
cat >"$work/riscv/dpkg" <<'EOT'
#!/bin/sh
[ "$1" = --print-architecture ] && echo riscv64 && exit 0
exit 1
EOT
chmod +x "$work/old/node" "$work/no-npm/npm" "$work/riscv/dpkg"

# Sources the copy of scripts/node.sh in a fresh shell whose PATH is $1, and prints what it
# said, then the node the tools find, the version it tells and the file it runs from.
choose() {
    PATH=$1 bash -c 'set -euo pipefail
        source "$1"
        echo "found $(command -v node)"
        echo "version $(node --version)"
        echo "runs $(node -p process.execPath)"' _ "$work/checkout/scripts/node.sh" 2>&1
}

# The machine's own where it is new enough, with no npm run and nothing put in the build tree.
if [[ ${real_version#v} =~ ^([0-9]+)\. ]] && ((BASH_REMATCH[1] >= 20)); then
    expected="node: using the machine's $real_version
found $real_node
version $real_version
runs $(readlink -f "$real_node")"
    output=$(choose "$work/no-npm:$PATH") || fail "with the machine's $real_version: $output"
    [[ $output == "$expected" ]] || fail "with the machine's $real_version, expected
$expected
got
$output"
    [[ ! -e $work/checkout/build ]] || fail "with the machine's $real_version, the build tree was written"
else
    echo "$test_name: the machine's $real_version is older than 20: the case of a new enough one is left out"
fi

arch=$(dpkg --print-architecture)
case $arch in
    amd64) cpu=x64 ;;
    arm64) cpu=arm64 ;;
    *) cpu= ;;
esac
if [[ -n $cpu ]]; then
    # What the lock file pins, read apart from how scripts/node.sh reads its pin.
    pinned=$(grep -A1 "\"node_modules/node-linux-$cpu\"" "scripts/node/$arch/package-lock.json" \
        | sed -n 's/.*"version": "\(.*\)".*/\1/p')
    [[ -n $pinned ]] || fail "scripts/node/$arch/package-lock.json pins no node-linux-$cpu"
    binary=$work/checkout/build/node/node_modules/node-linux-$cpu/bin/node
    chose_pinned="node: the machine's v18.19.0 is older than 20: using the pinned v$pinned in build/node
found $binary
version v$pinned
runs $binary"

    # An older node first on the PATH: the pinned one is installed and chosen.
    output=$(choose "$work/old:$PATH") || fail "with an older node: $output"
    grep -Fxq "node: installing the Node.js v$pinned pinned in scripts/node/$arch into build/node" \
        <<<"$output" || fail "with an older node, nothing said it installs the pinned one: $output"
    [[ $output == *"$chose_pinned" ]] || fail "with an older node, expected to end with
$chose_pinned
got
$output"
    installed=$(stat -c '%i %Y' "$binary")

    # Again, with an npm that fails: the pinned one is found as it was installed.
    output=$(choose "$work/no-npm:$work/old:$PATH") || fail "with the pinned one installed: $output"
    [[ $output == "$chose_pinned" ]] || fail "with the pinned one installed, expected
$chose_pinned
got
$output"
    [[ $(stat -c '%i %Y' "$binary") == "$installed" ]] || fail "the pinned node was installed again"

    # A build tree whose pin is not the checkout's is installed again.
    echo '{}' >"$work/checkout/build/node/package-lock.json"
    output=$(choose "$work/old:$PATH") || fail "with a stale build/node: $output"
    [[ $output == *"node: installing the Node.js v$pinned"*"$chose_pinned" ]] \
        || fail "with a stale build/node, the pinned one was not installed again: $output"
else
    echo "$test_name: nothing is pinned for $arch: the cases of an older node are left out"
fi

# A processor nothing is pinned for, with an older node: refused, saying why, and nothing
# installed.
rm -rf "$work/checkout/build"
if output=$(choose "$work/riscv:$work/no-npm:$work/old:$PATH"); then
    fail "on riscv64 with an older node, the choice did not fail: $output"
fi
[[ $output == *"no Node.js is pinned for riscv64"* ]] || fail "on riscv64, the refusal does not say why: $output"
[[ ! -e $work/checkout/build ]] || fail "on riscv64, the build tree was written"

echo "$test_name: passed"
