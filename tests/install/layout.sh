# shellcheck shell=bash
# What the install and package tests share: how they fail, the version, and the files an
# install consists of. Sourced by them from the root of the checkout.

test_name=$(basename "$0" .sh)

fail() {
    echo "$test_name: FAILED: $*" >&2
    exit 1
}

# The one version there is: project() in CMakeLists.txt.
project_version() {
    sed -n 's/^project(Dendrix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# Every file an install holds, relative to its prefix: nothing may be missing, nothing more may
# come along. The web edition's page belongs to it once that has been built.
installed_files() {
    cat <<'EOT'
bin/dendrix
bin/dendrix-render
share/applications/org.dendrix.Dendrix.desktop
share/doc/dendrix/changelog.gz
share/doc/dendrix/copyright
share/icons/hicolor/16x16/apps/org.dendrix.Dendrix.png
share/icons/hicolor/32x32/apps/org.dendrix.Dendrix.png
share/icons/hicolor/48x48/apps/org.dendrix.Dendrix.png
share/icons/hicolor/64x64/apps/org.dendrix.Dendrix.png
share/icons/hicolor/128x128/apps/org.dendrix.Dendrix.png
share/icons/hicolor/256x256/apps/org.dendrix.Dendrix.png
share/icons/hicolor/scalable/apps/org.dendrix.Dendrix.svg
share/man/man1/dendrix.1.gz
share/man/man1/dendrix-render.1.gz
share/metainfo/org.dendrix.Dendrix.metainfo.xml
EOT
    if [[ -f build/web/dendrix.html ]]; then
        echo share/dendrix/dendrix.html
    fi
}
