#!/usr/bin/env bash
# The table score of the dev-bench documents (../shared/dev-bench, score_tables.py: F1 of the
# cells' adjacency relations against hand-made truth), on the documents as they are and on
# copies drawn another way (variants.py: turned sideways, upside down, shown upright through
# /Rotate, scanned), and on a scan of the ruled ones (ruledscanned: variants.py only copies the
# documents of tables/, so it is run on a copy of itself whose tables/ are the ruled ones).
#
#   scripts/table-score.sh [-p PROGRAM] [-f FLOORS] [-v] [KIND...]
#
# KIND: original (default), ruled, sideways90, sideways270, upside180, rotate90, scanned,
# ruledscanned.
# Prints "KIND  F1 micro  F1 per document" a line; with -f, FLOORS holds "KIND FLOOR" lines
# and the script exits 1 when a kind scores below its floor. -v prints the scorer's report.
# Exits 77 when the dev-bench or its Python modules are missing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$top/build/sheetwright
floors=
verbose=
while getopts 'p:f:v' option; do
    case "$option" in
    p) program=$OPTARG ;;
    f) floors=$OPTARG ;;
    v) verbose=1 ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(original)
bench=${SHEETWRIGHT_SHARED:-$top/../shared}/dev-bench
python=/usr/bin/python3
jobs=${JOBS:-$(nproc)}

[ -f "$bench/score_tables.py" ] || { echo "table-score: no dev-bench at $bench" >&2; exit 77; }
"$python" -c 'import openpyxl' 2>/dev/null || { echo "table-score: no python3-openpyxl" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"

variants=()
for kind in "${kinds[@]}"; do
    case "$kind" in
    original | ruled) ;;
    ruledscanned)
        mkdir -p "$work/ruledbench/tables"
        cp "$bench/variants.py" "$bench/mkscan.py" "$work/ruledbench/"
        cp "$bench"/ruled/*.pdf "$work/ruledbench/tables/"
        if ! "$python" "$work/ruledbench/variants.py" "$work/ruledvariants" scanned \
            >"$work/ruledvariants.log" 2>&1; then
            echo "table-score: variants.py failed: $(tail -n 3 "$work/ruledvariants.log")" >&2
            exit 77
        fi
        ;;
    sideways90 | sideways270 | upside180 | rotate90 | scanned) variants+=("$kind") ;;
    *) echo "table-score: unknown kind $kind" >&2; exit 2 ;;
    esac
done
if [ ${#variants[@]} -gt 0 ] && ! "$python" "$bench/variants.py" "$work/variants" "${variants[@]}" \
    >"$work/variants.log" 2>&1; then
    echo "table-score: variants.py failed: $(tail -n 3 "$work/variants.log")" >&2
    exit 77
fi

failed=0
for kind in "${kinds[@]}"; do
    source=$work/variants/$kind
    truth=$bench/tables
    case "$kind" in
    original) source=$bench/tables ;;
    ruled) source=$bench/ruled truth=$bench/ruled ;;
    ruledscanned) source=$work/ruledvariants/scanned truth=$bench/ruled ;;
    esac
    out=$work/out-$kind
    mkdir -p "$out"
    ls "$source"/*.pdf | xargs -P "$jobs" -I{} sh -c \
        'HOME="$3" XDG_DATA_HOME="$3" "$4" convert -q --thousands auto -o "$1/$(basename "$2" .pdf).xlsx" "$2" </dev/null >/dev/null 2>&1 || true' \
        _ "$out" {} "$work/home" "$program"
    TABLES_DIR=$truth "$python" "$bench/score_tables.py" --out-dir "$out" --ext xlsx -v \
        --json "$work/$kind.json" >"$work/$kind.txt"
    [ -n "$verbose" ] && cat "$work/$kind.txt"
    read -r micro perdoc < <("$python" -c '
import json, sys
t = json.load(open(sys.argv[1]))["totals"]
print("%.2f %.2f" % (100 * t["micro"]["f1"], 100 * t["per_document"]["f1"]))' "$work/$kind.json")
    line=$(printf '%-12s F1 %6s micro  %6s per document' "$kind" "$micro" "$perdoc")
    if [ -n "$floors" ]; then
        floor=$(awk -v k="$kind" '$1 == k { print $2 }' "$floors")
        if [ -n "$floor" ]; then
            if awk -v s="$micro" -v f="$floor" 'BEGIN { exit !(s + 0 < f + 0) }'; then
                line="$line  BELOW THE FLOOR $floor"
                failed=1
            else
                line="$line  (floor $floor)"
            fi
        fi
    fi
    echo "$line"
done
exit $failed
