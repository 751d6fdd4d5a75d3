#!/usr/bin/env bash
# Scanned pages: `sheetwright convert` (render, orientation, deskew, OCR, analysis, workbook)
# against what a user would run by hand on the same pages, one after another: `pdftoppm -r 300
# -gray` and then the `tesseract` command on each page image. The scans are the dev-bench's
# image-only copies (variants.py scanned: 200 dpi grey, turned up to 0.6 degrees, speckled).
# For each document, RUNS rounds (default 3) with the commands alternating; prints the median
# wall time of each, per page, the ratio (goal: at most 1.5), the CPU time of ours, and the
# peak memory (resident set) of each: ours reads pages on several threads, each with an OCR
# engine of its own; by hand one tesseract runs at a time. With -l, a long scan as well: the
# six documents' pages one after another, and twice more (40 pages).
#
#   bench/ocr-bench.sh [-n RUNS] [-b BUILD_FOLDER] [-l]
#
# Needs poppler-utils, tesseract-ocr, python3-pypdf, python3-pil, img2pdf (scripts/setup.sh
# test) and a build. Run by hand on a quiet machine.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=3
build=$top/build
long=
while getopts "n:b:l" opt; do
    case $opt in
    n) runs=$OPTARG ;;
    b) build=$OPTARG ;;
    l) long=1 ;;
    *) exit 2 ;;
    esac
done
bench=${SHEETWRIGHT_SHARED:-$top/../shared}/dev-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out" "$work/pages"
/usr/bin/python3 "$bench/variants.py" "$work/v" scanned >/dev/null

seconds() { # command...: wall seconds; CPU seconds in $cpu, peak resident MB in $peak
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    cpu=$(awk '{ print $1 + $2 }' "$work/time")
    peak=$(awk '{ printf "%.0f", $3 / 1024 }' "$work/time")
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
byHand() { # pdf: pdftoppm, then tesseract on each page
    rm -f "$work/pages"/*
    pdftoppm -r 300 -gray "$1" "$work/pages/p"
    for image in "$work/pages"/*; do
        tesseract "$image" "$image" tsv
    done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

scans=("$work/v/scanned"/*.pdf)
if [ -n "$long" ]; then
    qpdf --empty --pages "${scans[@]}" "$work/v/scanned/us-017.pdf" "$work/v/scanned/us-020.pdf" \
        -- "$work/long.pdf"
    scans+=("$work/long.pdf")
fi

printf '%-8s %5s %12s %12s %8s %12s %8s %8s\n' document pages 'ours s/page' 'hand s/page' ratio \
    'ours cpu/p' 'ours MB' 'hand MB'
totalOurs=0 totalHand=0 totalPages=0
for pdf in "${scans[@]}"; do
    name=$(basename "$pdf" .pdf)
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    : >"$work/ours" >"$work/hand" >"$work/cpu" >"$work/ourPeak" >"$work/handPeak"
    for ((round = 0; round < runs; round++)); do
        seconds env HOME="$work/home" XDG_DATA_HOME="$work/home" "$build/sheetwright" convert -q \
            -o "$work/out/$name.xlsx" --force "$pdf" >>"$work/ours"
        echo >>"$work/ours"
        echo "$cpu" >>"$work/cpu"
        echo "$peak" >>"$work/ourPeak"
        export -f byHand
        seconds env work="$work" bash -c "byHand $pdf" >>"$work/hand"
        echo >>"$work/hand"
        echo "$peak" >>"$work/handPeak"
    done
    ours=$(median <"$work/ours")
    hand=$(median <"$work/hand")
    cpuMedian=$(median <"$work/cpu")
    printf '%-8s %5d %12.2f %12.2f %8.2f %12.2f %8s %8s\n' "$name" "$pages" \
        "$(awk -v t="$ours" -v p="$pages" 'BEGIN { print t / p }')" \
        "$(awk -v t="$hand" -v p="$pages" 'BEGIN { print t / p }')" \
        "$(awk -v a="$ours" -v b="$hand" 'BEGIN { print a / b }')" \
        "$(awk -v t="$cpuMedian" -v p="$pages" 'BEGIN { print t / p }')" \
        "$(sort -n "$work/ourPeak" | tail -n 1)" "$(sort -n "$work/handPeak" | tail -n 1)"
    if [ "$pdf" != "$work/long.pdf" ]; then
        totalOurs=$(awk -v a="$totalOurs" -v b="$ours" 'BEGIN { print a + b }')
        totalHand=$(awk -v a="$totalHand" -v b="$hand" 'BEGIN { print a + b }')
        totalPages=$((totalPages + pages))
    fi
done
printf '%-8s %5d %12.2f %12.2f %8.2f\n' all "$totalPages" \
    "$(awk -v t="$totalOurs" -v p="$totalPages" 'BEGIN { print t / p }')" \
    "$(awk -v t="$totalHand" -v p="$totalPages" 'BEGIN { print t / p }')" \
    "$(awk -v a="$totalOurs" -v b="$totalHand" 'BEGIN { print a / b }')"
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
