#!/usr/bin/env bash
# The cells of real PDFs, kept as golden outputs: the JSON Lines (`convert -f json`) of every
# corpus PDF and every dev-bench PDF live under tests/golden/, named after the PDF's folder.
#
#   scripts/golden.sh check [PROGRAM]   converts them all and compares; exits 1 with a diff
#                                       summary and the first differing lines of each file
#   scripts/golden.sh bless [PROGRAM]   writes the outputs as the new golden files (after an
#                                       intended change; commit the diff with the change)
#   scripts/golden.sh diff [PROGRAM]    like check, but prints every changed line
#   scripts/golden.sh shapes [PROGRAM]  converts them all and checks the sheets' shapes
#                                       (tests/cli/tools/check_shapes.py: no staircase, no
#                                       sheet absurdly wider than its rows)
#
# PROGRAM defaults to build/sheetwright. Each conversion runs with HOME and XDG_DATA_HOME in a
# folder of its own (no preference of the user's applies) and --thousands auto. Nothing in
# the JSON Lines varies between runs, so the comparison is byte for byte.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-check}
program=${2:-$top/build/sheetwright}
shared=${SHEETWRIGHT_SHARED:-$top/../shared}
golden=$top/tests/golden
jobs=${JOBS:-$(nproc)}

case "$mode" in
check | bless | diff | shapes) ;;
*)
    sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
[ -x "$program" ] || { echo "golden: no program at $program" >&2; exit 2; }

sources=(corpus/tabula dev-bench/tables dev-bench/ruled)
pdfs=()
for folder in "${sources[@]}"; do
    [ -d "$shared/$folder" ] || continue
    for pdf in "$shared/$folder"/*.pdf; do
        pdfs+=("${pdf#"$shared"/}")
    done
done
if [ ${#pdfs[@]} -eq 0 ]; then
    echo "golden: no PDFs under $shared" >&2
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/out"
printf 'userpassword\n' >"$work/password"

convert_one() {
    local relative=$1 out
    out=$work/out/${relative%.pdf}.jsonl
    mkdir -p "$(dirname "$out")"
    if ! HOME=$work/home XDG_DATA_HOME=$work/home "$program" convert -q --thousands auto \
        --password-file "$work/password" -f json -o - "$shared/$relative" \
        >"$out" 2>"$out.err" </dev/null; then
        echo "golden: $relative did not convert: $(head -c 300 "$out.err")" >&2
        return 1
    fi
    rm -f "$out.err"
}
export -f convert_one
export work shared program
printf '%s\n' "${pdfs[@]}" | xargs -P "$jobs" -I{} bash -c 'convert_one "$1"' _ {}

if [ "$mode" = shapes ]; then
    mapfile -t outputs < <(find "$work/out" -name '*.jsonl' | sort)
    (cd "$work/out" && /usr/bin/python3 "$top/tests/cli/tools/check_shapes.py" "${outputs[@]#"$work/out/"}")
    echo "golden: the sheets of ${#pdfs[@]} PDFs keep their shape"
    exit 0
fi
if [ "$mode" = bless ]; then
    for folder in "${sources[@]}"; do
        rm -rf "${golden:?}/$folder"
    done
    cp -r "$work/out/." "$golden/"
    echo "golden: blessed ${#pdfs[@]} outputs into tests/golden/"
    exit 0
fi

changed=0
for relative in "${pdfs[@]}"; do
    name=${relative%.pdf}.jsonl
    if [ ! -f "$golden/$name" ]; then
        echo "NEW      $name (no golden output; run scripts/golden.sh bless)"
        changed=$((changed + 1))
        continue
    fi
    if ! cmp -s "$golden/$name" "$work/out/$name"; then
        changed=$((changed + 1))
        diff -u "$golden/$name" "$work/out/$name" | tail -n +3 >"$work/diff" || true
        removed=$(grep -c '^-' "$work/diff" || true)
        added=$(grep -c '^+' "$work/diff" || true)
        echo "CHANGED  $name: $removed cells gone, $added cells new"
        if [ "$mode" = diff ]; then
            cat "$work/diff"
        else
            sed -n '1,12p' "$work/diff"
        fi
    fi
done
for kept in $(cd "$golden" && find . -name '*.jsonl' | sed 's|^\./||'); do
    [ -f "$work/out/$kept" ] || { echo "GONE     $kept (its PDF is missing)"; changed=$((changed + 1)); }
done
if [ $changed -gt 0 ]; then
    echo "golden: $changed of ${#pdfs[@]} outputs differ; if the change is intended, run scripts/golden.sh bless and commit the diff"
    exit 1
fi
echo "golden: all ${#pdfs[@]} outputs unchanged"
