#!/usr/bin/env bash
# Proves that two builds of `sheetwright` write the same outputs: converts each PDF with both
# programs to xlsx and to csv and compares the csv files byte for byte and the workbooks part
# by part (names, order and bytes of every zip entry; in docProps/core.xml the created and
# modified times are masked, the only parts that hold the time). A speed change must pass it.
#
#   bench/compare-outputs.sh [-p PAGES] OLD_PROGRAM NEW_PROGRAM [FILE.pdf...]
#
# Without files: every PDF of the corpus (SHEETWRIGHT_CORPUS, default ../shared/corpus) and
# R's reference manual when Debian's r-doc-pdf is installed. -p converts only those pages of
# each file (as `convert -p`). Prints one line per difference and a summary; exit status 0
# when everything is the same, 1 otherwise.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pages=()
if [ "${1:-}" = -p ] && [ $# -ge 2 ]; then
    pages=(-p "$2")
    shift 2
fi
[ $# -ge 2 ] || { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
old=$1 new=$2
shift 2
inputs=("$@")
if [ ${#inputs[@]} -eq 0 ]; then
    corpus=${SHEETWRIGHT_CORPUS:-$top/../shared/corpus}
    mapfile -t inputs < <(find "$corpus" -name '*.pdf' | sort)
    manual=/usr/share/R/doc/manual/fullrefman.pdf
    [ -f "$manual" ] && inputs+=("$manual")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"
# The corpus's encrypted file opens with this user password; other files ignore it.
export SHEETWRIGHT_PASSWORD=userpassword

differences=0
compared=0
for pdf in "${inputs[@]}"; do
    name=$(basename "$pdf" .pdf)
    for format in xlsx csv; do
        a=$work/old.$format b=$work/new.$format
        rm -f "$a" "$b"
        "$old" convert -q "${pages[@]}" -o "$a" --force -f "$format" "$pdf" 2>"$work/old.err" || true
        "$new" convert -q "${pages[@]}" -o "$b" --force -f "$format" "$pdf" 2>"$work/new.err" || true
        if ! cmp -s "$work/old.err" "$work/new.err"; then
            echo "$name.$format: the error output differs"
            differences=$((differences + 1))
            continue
        fi
        [ -f "$a" ] || [ -f "$b" ] || continue # failed alike (the same reason)
        compared=$((compared + 1))
        if [ "$format" = csv ]; then
            cmp -s "$a" "$b" || { echo "$name.csv: differs"; differences=$((differences + 1)); }
            continue
        fi
        /usr/bin/python3 - "$a" "$b" "$name.xlsx" <<'EOF' || differences=$((differences + 1))
import re, sys, zipfile
old, new, label = sys.argv[1:4]
mask = re.compile(rb"(<dcterms:(created|modified)[^>]*>)[^<]*(</dcterms:)")
def parts(path):
    with zipfile.ZipFile(path) as z:
        return [(i.filename, mask.sub(rb"\1\3", z.read(i.filename))) for i in z.infolist()]
a, b = parts(old), parts(new)
if [n for n, _ in a] != [n for n, _ in b]:
    print(f"{label}: the parts differ in name or order")
    sys.exit(1)
bad = [n for (n, x), (_, y) in zip(a, b) if x != y]
for n in bad:
    print(f"{label}: {n} differs")
sys.exit(1 if bad else 0)
EOF
    done
done
echo "compared $compared outputs of ${#inputs[@]} PDFs: $differences differ"
[ "$differences" -eq 0 ]
