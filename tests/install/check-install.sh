#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what a desktop needs: the program with
# Res/, CMAP/ and its OCR module beside the real executable, the command on the PATH as a link to it, the
# desktop entry (offered for PDFs) and the icon; then runs the installed program.
#
#   tests/install/check-install.sh BUILD_FOLDER VERSION SAMPLE.pdf
set -euo pipefail
build=$1
expected_version=$2
sample=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

fail() {
    echo "check-install: $*" >&2
    exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 || {
    cat "$stage.log" >&2
    rm -f "$stage.log"
    fail "cmake --install failed"
}
rm -f "$stage.log"
root=$stage/usr
program=$root/lib/sheetwright/sheetwright

[ -x "$program" ] && [ ! -L "$program" ] || fail "no executable at lib/sheetwright/sheetwright"
[ -L "$root/bin/sheetwright" ] || fail "bin/sheetwright is not a symbolic link"
[ "$(readlink "$root/bin/sheetwright")" = ../lib/sheetwright/sheetwright ] ||
    fail "bin/sheetwright points at $(readlink "$root/bin/sheetwright")"
cmp -s "$build/CMAP/cmapfile" "$root/lib/sheetwright/CMAP/cmapfile" || fail "CMAP/cmapfile missing"
[ -f "$root/lib/sheetwright/sheetwright-ocr.so" ] || fail "no OCR module at lib/sheetwright/sheetwright-ocr.so"

# Every skin picture and the manual, nothing else (the renderer's stamp stays behind).
(cd "$build/Res" && find . -type f ! -name .rendered | sort) >"$stage/built"
(cd "$root/lib/sheetwright/Res" && find . -type f | sort) >"$stage/installed"
diff -u "$stage/built" "$stage/installed" >&2 || fail "Res/ differs from the build's"
for name in manual.chm manual.html; do
    head -c 15 "$root/lib/sheetwright/Res/Operation manual/$name" | grep -q '<!DOCTYPE html>' ||
        fail "Res/Operation manual/$name is not the manual"
done

entry=$root/share/applications/sheetwright.desktop
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Exec=/usr/bin/sheetwright %F' "$entry" || fail "desktop entry: wrong Exec line"
grep -qx 'Icon=sheetwright' "$entry" || fail "desktop entry: wrong Icon line"
grep -Eq '^MimeType=(.*;)?application/pdf;' "$entry" || fail "desktop entry: not offered for PDFs"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop entry does not validate"
fi
icon=$root/share/icons/hicolor/128x128/apps/sheetwright.png
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "icon is not a PNG"
# PNG header: width and height are the two big-endian words after "IHDR".
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 0 128 0 0 0 128" ] ||
    fail "icon is not 128 x 128"

# The manual page and the bash completion, where man and bash-completion look.
cmp -s "$(dirname "$0")/../../docs/sheetwright.1" "$root/share/man/man1/sheetwright.1" ||
    fail "no manual page at share/man/man1/sheetwright.1"
[ -f "$root/share/bash-completion/completions/sheetwright" ] ||
    fail "no bash completion at share/bash-completion/completions/sheetwright"

# The installed program runs through the link and converts.
version=$("$root/bin/sheetwright" --version) || fail "--version failed"
[ "$version" = "sheetwright $expected_version" ] || fail "--version printed '$version'"
mkdir "$stage/out"
(cd "$stage" && HOME=$stage XDG_DATA_HOME=$stage/data "$root/bin/sheetwright" convert -q \
    -d "$stage/out" "$sample") || fail "the installed program could not convert $sample"
ls "$stage/out"/*.xlsx >/dev/null 2>&1 || fail "no workbook written"
# And reads pages by OCR with the installed module (exit status 3 would say it found none).
(cd "$stage" && HOME=$stage XDG_DATA_HOME=$stage/data "$root/bin/sheetwright" convert -q \
    --ocr always -f json -o "$stage/out/read.jsonl" "$sample") ||
    fail "the installed program could not read $sample by OCR (exit status $?)"
grep -q '"text"' "$stage/out/read.jsonl" || fail "OCR read nothing of $sample"
echo "check-install: the installed layout is complete"
