#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh and checks it: its control data, no
# maintainer scripts, a file list that is exactly the installed layout under /usr, and no error
# or warning from lintian. As root it then installs the package with apt, runs both programs
# from /usr/bin (the window in a virtual X server, where it must show the first sample's tree),
# removes the package and checks that none of its files or folders is left.
#
#   tests/install/package_test.sh REAL_WINDOW_TEST
#
# REAL_WINDOW_TEST is the default build's tests/app/real_window_test.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/install/layout.sh

real_window_test=${1:?usage: tests/install/package_test.sh REAL_WINDOW_TEST}
version=$(project_version)
arch=$(dpkg --print-architecture)

scripts/package.sh
deb=build/package/dendrix_${version}_${arch}.deb
[[ -f $deb ]] || fail "scripts/package.sh wrote no $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == dendrix ]] || fail "the package is called '$(field Package)', not dendrix"
[[ $(field Version) == "$version" ]] || fail "the package's version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "the package is for '$(field Architecture)', not $arch"
[[ $(field Section) =~ ^(education|science)$ ]] || fail "the package's section is '$(field Section)'"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "the package has no maintainer or no description"
# Names only: the versions are dpkg-shlibdeps's to choose.
depends=$(field Depends | sed -E 's/[,|]/\n/g' | sed -E 's/^ *([^ ]+).*/\1/')
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-dejavu-core fonts-dejavu-extra qt6-qpa-plugins; do
    grep -qx "$package" <<<"$depends" || fail "the package does not depend on $package: $(field Depends)"
done
# A maintainer script could make files that dpkg does not know of and so never removes.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(^|/)(preinst|postinst|prerm|postrm|config)$' || true)
[[ -z $scripts ]] || fail "the package has maintainer scripts: $scripts"

listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' <<<"$listing" | sort)
folders=$(awk '$1 ~ /^d/ { sub(/^\./, "", $6); sub(/\/$/, "", $6); print $6 }' <<<"$listing")
diff -u <(installed_files | sed 's|^|/usr/|' | sort) <(echo "$files") \
    || fail "the package's files are not the installed layout (-: missing, +: not expected)"

# Debian's own checks of a package: any error or warning fails it, while the information and
# pedantic tags, which are advice, are only shown. CI runs as root, which lintian merely frowns
# on: --allow-root says that is meant. --no-cfg keeps a developer's own lintian settings out of
# the verdict.
report=$(lintian --allow-root --no-cfg --display-info --pedantic --fail-on error,warning "$deb" 2>&1) \
    || fail "lintian: $report"
if [[ -n $report ]]; then
    while IFS= read -r line; do
        echo "$test_name: lintian: $line"
    done <<<"$report"
fi

if (($(id -u) != 0)); then
    echo "$test_name: not root: the package was checked, not installed"
    exit 0
fi

[[ -x $real_window_test ]] || fail "$real_window_test is not there: build the default preset first"

apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120 "$@" >"$log" 2>&1 \
        || fail "apt-get $*: $(cat "$log")"
}
# Empty or "un" once dpkg has forgotten the package; "rc" would mean files left behind.
status() { dpkg-query -W -f='${db:Status-Abbrev}' dendrix 2>/dev/null || true; }
known() { [[ -n $(status) && $(status) != un* ]]; }

log=$(mktemp "${TMPDIR:-/tmp}/dendrix-apt.XXXXXX")
# A run that failed half-way leaves the package installed: this one starts from without it,
# and does not leave it installed either.
trap 'if known; then apt_get purge dendrix; fi; rm -f "$log"' EXIT
if known; then
    echo "$test_name: removing the dendrix package an earlier run left"
    apt_get purge dendrix
fi
new_folders=()
for folder in $folders; do
    [[ -d $folder ]] || new_folders+=("$folder")
done

apt_get install "./$deb"
[[ $(status) == ii* ]] || fail "apt-get install left dendrix as '$(status)'"
[[ $(/usr/bin/dendrix-render --version) == "dendrix-render $version" ]] \
    || fail "the installed dendrix-render says '$(/usr/bin/dendrix-render --version)', not version $version"
xvfb-run -a -s "-screen 0 1280x1024x24" "$real_window_test" /usr/bin/dendrix \
    || fail "the installed window did not show the first sample's tree"

apt_get remove dendrix
! known || fail "apt-get remove left dendrix as '$(status)'"
left=()
for path in $files "${new_folders[@]}"; do
    [[ ! -e $path ]] || left+=("$path")
done
((${#left[@]} == 0)) || fail "apt-get remove left: ${left[*]}"
echo "$test_name: $deb installed, run and removed without a trace"
