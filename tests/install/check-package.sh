#!/usr/bin/env bash
# Builds the Debian package of a build (cpack, as `cmake --build BUILD --target package` does,
# into a folder of its own) and checks it: what it installs, that its dependencies name the
# shared libraries the program links, that its AppStream metainfo validates, and that the
# packaged program converts, reading by OCR with the packaged module.
#
#   tests/install/check-package.sh BUILD_FOLDER VERSION SAMPLE.pdf
set -euo pipefail
build=$1
version=$2
sample=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

(cd "$build" && cpack --config CPackConfig.cmake -B "$stage/out") >"$stage/cpack.log" 2>&1 || {
    cat "$stage/cpack.log" >&2
    fail "cpack failed"
}
deb=$(ls "$stage"/out/sheetwright_"$version"_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no sheetwright_${version}_<arch>.deb made"

[ "$(dpkg-deb -f "$deb" Package)" = sheetwright ] || fail "wrong package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb -f "$deb" Depends)
# From the libraries the executables link, and the character maps.
for library in libqt6widgets6 libpoppler libtinyxml2 libminizip zlib1g libc6 poppler-data \
    libtesseract liblept; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# The listing's sixth field on is the path (with " -> target" after a link's).
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*$//; s|^\./|/|' >"$stage/files"
for file in /usr/bin/sheetwright /usr/lib/sheetwright/sheetwright \
    /usr/lib/sheetwright/sheetwright-window /usr/lib/sheetwright/CMAP/cmapfile \
    /usr/lib/sheetwright/sheetwright-ocr.so \
    /usr/share/applications/sheetwright.desktop /usr/share/man/man1/sheetwright.1 \
    /usr/share/icons/hicolor/128x128/apps/sheetwright.png \
    "/usr/lib/sheetwright/Res/Operation manual/manual.html"; do
    grep -qxF "$file" "$stage/files" || fail "the package does not install $file"
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$stage/files" || fail "no AppStream metainfo"

dpkg-deb -x "$deb" "$stage/root"
grep -qx 'Exec=/usr/bin/sheetwright %F' "$stage/root/usr/share/applications/sheetwright.desktop" ||
    fail "the desktop entry does not start /usr/bin/sheetwright"
metainfo=$(ls "$stage"/root/usr/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$stage/validate.log" 2>&1 || {
    cat "$stage/validate.log" >&2
    fail "appstreamcli does not accept $(basename "$metainfo")"
}
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names another release"
"$stage/root/usr/lib/sheetwright/sheetwright" --version | grep -qx "sheetwright $version" ||
    fail "the packaged program does not run"
# It reads pages by OCR with the packaged module (exit status 3: it found none).
mkdir "$stage/home"
HOME=$stage/home XDG_DATA_HOME=$stage/home "$stage/root/usr/lib/sheetwright/sheetwright" convert \
    -q --ocr always -f json -o "$stage/read.jsonl" "$sample" ||
    fail "the packaged program could not read $sample by OCR (exit status $?)"
grep -q '"text"' "$stage/read.jsonl" || fail "OCR read nothing of $sample"
echo "check-package: $(basename "$deb") installs the program, its desktop files and valid metainfo"
