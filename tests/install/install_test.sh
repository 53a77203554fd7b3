#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR, under a prefix of its own, and checks what a
# desktop gets from it: exactly the expected files, a desktop entry and a metainfo file that
# the validators accept, icons as large as their folders say, manual pages that render without
# a warning and document every option, and a dendrix-render that runs from there.
#
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/install/layout.sh

build=${1:?usage: tests/install/install_test.sh BUILD_DIR}
version=$(project_version)
work=$(mktemp -d "${TMPDIR:-/tmp}/dendrix-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
# No default gives this prefix, so a path fixed in the build instead of taken from the prefix
# shows up as a file in the wrong place.
prefix=opt/dendrix
root=$work/destdir/$prefix

DESTDIR=$work/destdir cmake --install "$build" --prefix "/$prefix" >"$work/install.log" \
    || fail "cmake --install $build: $(cat "$work/install.log")"
diff -u <(installed_files | sed "s|^|$prefix/|" | sort) \
    <(cd "$work/destdir" && find . -type f -o -type l | sed 's|^\./||' | sort) \
    || fail "the installed files are not the expected ones (-: missing, +: not expected)"

desktop=$root/share/applications/org.dendrix.Dendrix.desktop
# Education and Science are both main categories, and the entry names both on purpose: the
# validator's hint that it may show in both menus is no fault.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
if grep -v ': hint: ' <<<"$report" | grep -q .; then
    fail "desktop-file-validate: $report"
fi
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x $root/bin/$program ]] || fail "the desktop entry starts '$program', which is not installed"
icon=$(sed -n 's/^Icon=//p' "$desktop")
while IFS= read -r path; do
    [[ $(basename "${path%.*}") == "$icon" ]] || fail "the desktop entry's icon is '$icon', the theme holds $path"
done < <(installed_files | grep '^share/icons/')

metainfo=$root/share/metainfo/org.dendrix.Dendrix.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
# The whole tree as well: that finds a launchable naming no installed desktop entry.
report=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $report"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not version $version"

for png in "$root"/share/icons/hicolor/*x*/apps/*.png; do
    size=${png#"$root/share/icons/hicolor/"}
    size=${size%%/*}
    file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," \
        || fail "${png#"$root/"} is not a $size PNG image: $(file -b "$png")"
done
svg=$root/share/icons/hicolor/scalable/apps/org.dendrix.Dendrix.svg
file -b "$svg" | grep -q '^SVG' || fail "${svg#"$root/"} is not an SVG image: $(file -b "$svg")"

render=$root/bin/dendrix-render
export QT_QPA_PLATFORM=offscreen
[[ $("$render" --version) == "dendrix-render $version" ]] \
    || fail "the installed dendrix-render says '$("$render" --version)', not version $version"
"$render" --avl --png "$work/tree.png" DIGPENSTUOCHLY || fail "the installed dendrix-render failed to draw"
file -b "$work/tree.png" | grep -q '^PNG image data' || fail "the installed dendrix-render wrote no PNG image"

for page in "$root"/share/man/man1/*.1.gz; do
    name=$(basename "$page")
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$name renders with warnings: $warnings"
    LC_ALL=C MANWIDTH=80 man -l "$page" | grep -q "Dendrix $version" || fail "$name does not name version $version"
done

# Every option --help lists must have its entry in the manual, under the same names and with the
# same value: "  -o, --png <file>   Write..." there is "       -o, --png file" here.
manual=$(LC_ALL=C MANWIDTH=80 man -l "$root/share/man/man1/dendrix-render.1.gz")
entries=$("$render" --help | sed -nE 's/^  ((-[[:alnum:]], )?--[[:alnum:]-]+( <[[:alnum:]-]+>)?).*/\1/p' | tr -d '<>')
[[ -n $entries ]] || fail "found no option in dendrix-render --help"
missing=()
while IFS= read -r entry; do
    grep -qE -- "^ +$entry( {2,}|$)" <<<"$manual" || missing+=("$entry")
done <<<"$entries"
((${#missing[@]} == 0)) || fail "dendrix-render.1 has no entry for: $(printf '%s; ' "${missing[@]}")"

echo "$test_name: $(installed_files | wc -l) files installed under /$prefix, all checked"
