#!/usr/bin/env bash
# Whole-process figures of `sheetwright convert` against Poppler's pdftotext on the same
# pages. Two tables:
#
# Per input: every PDF of the corpus plus the generated inputs of sw_bench_make_pdfs (a
# 300-page dense statement, its first page alone, a page of 20,000 short strings). For each
# input, in the same round: convert to xlsx, convert to csv, pdftotext -layout, pdftotext
# -raw; one warm-up round, then RUNS rounds (default 5). Prints the minimum and median wall
# time of each, pages per second and peak resident memory of the conversions, and the ratio
# of our median to pdftotext -layout's; then the totals over the corpus.
#
# Speed goals: the corpus (one process per file, xlsx), R's 2,415-page reference manual
# (Debian's r-doc-pdf, installed here when missing) to xlsx and to csv, each against
# pdftotext -layout on the same files, in wall time and in CPU time (user + system); the
# manual's workbook with -j 2 and -j 8; the dense generated pages (100,000 strings at one
# spot, 100,000 stacked 0.01 pt apart, 200,000 random words) with their peak memory; and the
# whole corpus as one batch with -j 1 against -j 2. Commands alternate within each round;
# medians of RUNS rounds and their ratios.
#
#   bench/run-bench.sh [-n RUNS] [-b BUILD_FOLDER] [-c CORPUS_FOLDER] [-o TABLE.md] [-g|-G]
#                      [FILE.pdf...]
#
# -g: the speed goals only; -G: the per-input table only. Needs the `time`, `poppler-utils`
# packages (scripts/setup.sh test) and a build (it builds the two targets it runs, with 2
# jobs). Run by hand on a quiet machine; the load average is printed with the figures.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=5
build=$top/build
corpus=${SHEETWRIGHT_CORPUS:-$top/../shared/corpus}/tabula
table=
perInput=1
goals=1
manual=/usr/share/R/doc/manual/fullrefman.pdf
while getopts "n:b:c:o:gG" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    c) corpus=$OPTARG ;;
    o) table=$OPTARG ;;
    g) perInput=0 ;;
    G) goals=0 ;;
    *) sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

for tool in /usr/bin/time pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || { echo "run-bench: $tool is missing (scripts/setup.sh test)" >&2; exit 1; }
done
targets=(sheetwright sw_bench_make_pdfs)
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/gen" "$work/out"
export HOME=$work/home XDG_DATA_HOME=$work/home/data QT_QPA_PLATFORM=offscreen
# The corpus's encrypted file opens with this user password; other files ignore it.
password=userpassword
export SHEETWRIGHT_PASSWORD=$password

inputs=("$@")
if [ ${#inputs[@]} -eq 0 ] && [ "$perInput" -eq 1 ]; then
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

# timed NAME COMMAND...: one run of a command; appends "wall user+sys rss_kib" to $work/NAME.
timed() {
    local name=$1
    shift
    rm -rf "$work/out" && mkdir -p "$work/out"
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
        echo "run-bench: failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }' "$work/time" >>"$work/$name"
}

# median NAME COLUMN: the median of one column of $work/NAME.
median() {
    awk -v c="$2" '{ print $c }' "$work/$1" | sort -n | awk '{ v[NR] = $1 }
        END { printf "%.3f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# goal_row LABEL A B: a row of the goals table for the runs recorded as A against B.
goal_row() {
    local aw ac bw bc mem
    aw=$(median "$2" 1) ac=$(median "$2" 2) bw=$(median "$3" 1) bc=$(median "$3" 2)
    mem=$(sort -n -k3 "$work/$2" | tail -n1 | awk '{ printf "%.1f", $3 / 1024 }')
    goal_rows+=("$(awk -v l="$1" -v aw="$aw" -v ac="$ac" -v bw="$bw" -v bc="$bc" -v m="$mem" \
        'BEGIN { printf "| %s | %.2f s | %.2f s | %.2f s | %.2f s | %.2f × | %.2f × | %s |", l, aw, ac, bw, bc, aw / bw, ac / bc, m }')")
    echo "${goal_rows[-1]}" >&2
}

# rounds A_NAME A_COMMAND B_NAME B_COMMAND: one warm-up and $runs counted rounds of A then B.
rounds() {
    rm -f "$work/$1" "$work/$3"
    for round in $(seq 0 "$runs"); do
        timed "$1" bash -c "$2"
        timed "$3" bash -c "$4"
        if [ "$round" -eq 0 ]; then
            rm -f "$work/$1" "$work/$3"
        fi
    done
}

# The corpus, the manual and the batch against -j 1; fills goal_rows.
goals_section() {
    local p c m o
    printf -v p %q "$build/sheetwright"
    printf -v c %q "$corpus"
    printf -v m %q "$manual"
    printf -v o %q "$work/out"
    if [ ! -f "$manual" ]; then
        echo "run-bench: installing r-doc-pdf for $manual" >&2
        local as_root=()
        [ "$(id -u)" -eq 0 ] || as_root=(sudo)
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends r-doc-pdf >/dev/null
    fi
    if [ -d "$corpus" ]; then
        # One process a file, as someone converting them one by one would run them.
        rounds corpus-xlsx "for f in $c/*.pdf; do $p convert -q -j 1 -d $o \"\$f\"; done" \
            corpus-layout "for f in $c/*.pdf; do pdftotext -upw $password -layout \"\$f\" $o/t.txt; done"
        goal_row "all corpus PDFs, one process each, xlsx" corpus-xlsx corpus-layout
    fi
    local pages
    pages=$(pdfinfo "$manual" | awk '/^Pages:/ { print $2 }')
    for format in xlsx csv; do
        rounds "manual-$format" "$p convert -q -j 1 -f $format -o $o/m.$format $m" \
            manual-layout "pdftotext -layout $m $o/m.txt"
        goal_row "R's reference manual, $pages pages, $format" "manual-$format" manual-layout
    done
    # One document on several cores: the same workbook with -j 2 and -j 8.
    for workers in 2 8; do
        rounds "manual-j$workers" "$p convert -q -j $workers -o $o/m.xlsx $m" \
            manual-layout "pdftotext -layout $m $o/m.txt"
        goal_row "R's reference manual, xlsx, -j $workers" "manual-j$workers" manual-layout
    done
    # Pages whose strings crowd together: no step may grow with the square of a page's
    # strings. Our conversion alone (pdftotext -layout takes a minute and more on the first
    # two): medians of its wall and CPU time and its peak memory.
    "$build/sw_bench_make_pdfs" --dense spot 100000 "$work/gen/spot.pdf" >/dev/null
    "$build/sw_bench_make_pdfs" --dense stacked 100000 "$work/gen/stacked.pdf" >/dev/null
    "$build/sw_bench_make_pdfs" --dense random 200000 "$work/gen/random.pdf" >/dev/null
    for dense in "spot:100,000 strings at one spot" "stacked:100,000 strings 0.01 pt apart" \
        "random:200,000 words at random places"; do
        local name=${dense%%:*} round
        rm -f "$work/dense-$name"
        for round in $(seq 0 "$runs"); do
            timed "dense-$name" "$build/sheetwright" convert -q -j 1 -o "$work/out/d.xlsx" \
                "$work/gen/$name.pdf"
            [ "$round" -gt 0 ] || rm -f "$work/dense-$name"
        done
        dense_rows+=("$(awk -v l="${dense#*:}" -v w="$(median "dense-$name" 1)" \
            -v c="$(median "dense-$name" 2)" -v m="$(median "dense-$name" 3)" \
            'BEGIN { printf "| %s, xlsx | %.2f s | %.2f s | %.1f |", l, w, c, m / 1024 }')")
        echo "${dense_rows[-1]}" >&2
    done
    if [ -d "$corpus" ]; then
        rounds batch-j2 "$p convert -q -j 2 -d $o $c/*.pdf" batch-j1 "$p convert -q -j 1 -d $o $c/*.pdf"
        # The same columns: -j 2 where Sheetwright stands, -j 1 where pdftotext does.
        goal_row "the corpus as one batch, -j 2 against -j 1" batch-j2 batch-j1
    fi
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
rows=()
summary=$work/summary
: >"$summary"
if [ "$perInput" -eq 1 ]; then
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
fi

goal_rows=()
dense_rows=()
if [ "$goals" -eq 1 ]; then
    goals_section
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
    echo "Load average before: $load_before; after: $load_after."
    if [ "$perInput" -eq 1 ]; then
        echo
        echo "Wall times in seconds as minimum / median of $runs runs; peak resident memory in MiB"
        echo "(xlsx / csv / pdftotext -layout)."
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
    fi
    if [ "$goals" -eq 1 ]; then
        echo
        echo "Speed goals: medians of $runs rounds (after one warm-up), wall and CPU (user + system)"
        echo "seconds of whole processes; the commands of a row alternate within each round."
        echo
        echo "| work | Sheetwright wall | CPU | pdftotext -layout wall | CPU | wall ratio | CPU ratio | peak MiB |"
        echo "|---|---:|---:|---:|---:|---:|---:|---:|"
        printf '%s\n' "${goal_rows[@]}"
        echo
        echo "Dense pages: medians of $runs runs, wall and CPU seconds and peak resident memory."
        echo
        echo "| page | wall | CPU | peak MiB |"
        echo "|---|---:|---:|---:|"
        printf '%s\n' "${dense_rows[@]}"
    fi
} | if [ -n "$table" ]; then tee "$table"; else cat; fi
