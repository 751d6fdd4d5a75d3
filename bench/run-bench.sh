#!/usr/bin/env bash
# Whole-process figures of `sheetwright convert` against Poppler's pdftotext on the same
# pages: every PDF of the corpus plus the generated inputs of sw_bench_make_pdfs (a 300-page
# dense statement, its first page alone, a page of 20,000 short strings).
#
#   bench/run-bench.sh [-n RUNS] [-b BUILD_FOLDER] [-c CORPUS_FOLDER] [-o TABLE.md] [FILE.pdf...]
#
# For each input, in the same round: convert to xlsx, convert to csv, pdftotext -layout,
# pdftotext -raw; one warm-up round, then RUNS rounds (default 5). Prints, per input, the
# minimum and median wall time of each, pages per second and peak resident memory of the
# conversions, and the ratio of our median to pdftotext -layout's; then the totals over
# the corpus and the figures the goals name. Needs the `time` and `poppler-utils` packages
# (scripts/setup.sh test) and a build (it builds the two targets it runs, with 2 jobs).
#
# Run by hand on a quiet machine; the load average is printed with the figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=5
build=$top/build
corpus=${SHEETWRIGHT_CORPUS:-$top/../shared/corpus}/tabula
table=
while getopts "n:b:c:o:" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    c) corpus=$OPTARG ;;
    o) table=$OPTARG ;;
    *) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

for tool in /usr/bin/time pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing (scripts/setup.sh test)" >&2; exit 1; }
done
cmake --build "$build" -j2 --target sheetwright sw_bench_make_pdfs >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/gen" "$work/out"
export HOME=$work/home XDG_DATA_HOME=$work/home/data QT_QPA_PLATFORM=offscreen
# The corpus's encrypted file opens with this user password; other files ignore it.
password=userpassword
export SHEETWRIGHT_PASSWORD=$password

inputs=("$@")
if [ ${#inputs[@]} -eq 0 ]; then
    "$build/sw_bench_make_pdfs" "$work/gen" >/dev/null
    inputs=("$work"/gen/*.pdf)
    if [ -d "$corpus" ]; then
        inputs+=("$corpus"/*.pdf)
    else
        echo "run-bench: no corpus at $corpus; generated inputs only" >&2
    fi
fi

now_ns() { date +%s%N; }

# run_one NAME COMMAND...: one timed run; appends "wall_ms rss_kib" to $work/NAME.
run_one() {
    local name=$1
    shift
    rm -rf "$work/out" && mkdir -p "$work/out"
    local start end
    start=$(now_ns)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>"$work/err" || {
        echo "run-bench: failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    end=$(now_ns)
    echo "$(((end - start) / 1000)) $(tail -n1 "$work/rss")" >>"$work/$name"
}

# stats NAME: "min_s median_s peak_mib" of the recorded runs.
stats() {
    sort -n "$work/$1" | awk '{ t[NR] = $1 / 1e6; if ($2 > m) m = $2 }
        END { med = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
              printf "%.3f %.3f %.1f\n", t[1], med, m / 1024 }'
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
summary=$work/summary
: >"$summary"
for pdf in "${inputs[@]}"; do
    name=$(basename "$pdf")
    upw=()
    pdfinfo "$pdf" >/dev/null 2>&1 || upw=(-upw "$password")
    pages=$(pdfinfo "${upw[@]}" "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
    rm -f "$work"/xlsx "$work"/csv "$work"/layout "$work"/raw
    for round in $(seq 0 "$runs"); do
        for kind in xlsx csv layout raw; do
            case $kind in
            xlsx | csv) cmd=("$build/sheetwright" convert -q -f "$kind" -d "$work/out" "$pdf") ;;
            layout | raw) cmd=(pdftotext "${upw[@]}" "-$kind" "$pdf" "$work/out/text.txt") ;;
            esac
            run_one "$kind" "${cmd[@]}"
        done
        if [ "$round" -eq 0 ]; then # the warm-up round is not counted
            rm -f "$work"/xlsx "$work"/csv "$work"/layout "$work"/raw
        fi
    done
    read -r xmin xmed xmem <<<"$(stats xlsx)"
    read -r cmin cmed cmem <<<"$(stats csv)"
    read -r lmin lmed lmem <<<"$(stats layout)"
    read -r rmin rmed _ <<<"$(stats raw)"
    row=$(awk -v n="$name" -v p="$pages" -v xmin="$xmin" -v xmed="$xmed" -v xmem="$xmem" \
        -v cmin="$cmin" -v cmed="$cmed" -v cmem="$cmem" -v lmin="$lmin" -v lmed="$lmed" \
        -v lmem="$lmem" -v rmin="$rmin" -v rmed="$rmed" 'BEGIN {
        printf "| %s | %d | %.3f / %.3f | %.3f / %.3f | %.3f / %.3f | %.3f / %.3f | %.1f | %.2f | %.2f | %.1f / %.1f / %.1f |",
            n, p, xmin, xmed, cmin, cmed, lmin, lmed, rmin, rmed, p / xmed, xmed / lmed,
            cmed / lmed, xmem, cmem, lmem }')
    rows+=("$row")
    echo "$row" >&2
    corpus_file=0
    case $pdf in "$corpus"/*) corpus_file=1 ;; esac
    echo "$name $pages $xmed $cmed $lmed $rmed $xmem $corpus_file" >>"$summary"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
    echo "Wall times in seconds as minimum / median of $runs runs; peak resident memory in MiB"
    echo "(xlsx / csv / pdftotext -layout). Load average before: $load_before; after: $load_after."
    echo
    echo "| input | pages | xlsx | csv | pdftotext -layout | pdftotext -raw | xlsx pages/s | xlsx ÷ layout | csv ÷ layout | peak MiB |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    printf '%s\n' "${rows[@]}"
    echo
    awk '
        $8 == 1 { n++; x += $3; c += $4; l += $5; r += $6;
                  if ($3 / $5 > worst) { worst = $3 / $5; worstName = $1 } }
        $1 == "statement-300.pdf" { mem300 = $7 }
        $1 == "statement-1.pdf" { mem1 = $7 }
        $1 == "strings-20000.pdf" { s20k = $3 }
        END {
            if (n > 0) {
                printf "- Corpus (%d files), sum of medians: xlsx %.2f s, csv %.2f s, pdftotext -layout %.2f s, -raw %.2f s; xlsx ÷ layout %.2f, csv ÷ layout %.2f.\n", n, x, c, l, r, x / l, c / l
                printf "- Worst corpus file, xlsx ÷ layout: %s at %.2f.\n", worstName, worst
            }
            if (mem300 > 0 && mem1 > 0)
                printf "- Peak memory, xlsx: 300-page statement %.1f MiB, its first page alone %.1f MiB (difference %.1f MiB).\n", mem300, mem1, mem300 - mem1
            if (s20k > 0)
                printf "- The 20,000-string page to xlsx: median %.3f s.\n", s20k
        }' "$summary"
} | if [ -n "$table" ]; then tee "$table"; else cat; fi
