#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/) and runs each for a bounded time.
#
#   scripts/fuzz.sh [TIME_PER_TARGET] [TARGET...]
#
# TIME_PER_TARGET is seconds (default 120) or minutes with an m: `scripts/fuzz.sh 10m` runs
# each target for ten minutes by hand; test-all.sh runs each for 20 s; 0 only replays the
# seeds. Targets: fuzz_page_range, fuzz_settings, fuzz_analysis, fuzz_pdf_conversion
# (default: all). Each run starts from the seeds in fuzz/corpus/<target>/ (kept small;
# every input that once crashed is among them, so each run replays them first) and, for the
# PDF target, the corpus's PDFs under 64 KB. Inputs that reach new code go to
# build-fuzz/corpus/<target>/, outside the repository. A crash stops the script with status
# 1 and leaves its input as build-fuzz/findings/<target>/crash-*: fix the fault, then add
# the input to fuzz/corpus/<target>/ and a regression test. Needs the test packages
# (scripts/setup.sh test: clang, libclang-rt-14-dev).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-120}
[ $# -gt 0 ] && shift
if [[ $seconds =~ ^([0-9]+)m$ ]]; then
    seconds=$((10#${BASH_REMATCH[1]} * 60))
elif ! [[ $seconds =~ ^[0-9]+$ ]]; then
    echo "fuzz: the time per target is N (seconds) or Nm (minutes), not $seconds" >&2
    exit 2
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_page_range fuzz_settings fuzz_analysis fuzz_pdf_conversion)
build=$top/build-fuzz
jobs=${JOBS:-2}
corpus=${SHEETWRIGHT_CORPUS:-$top/../shared/corpus}/tabula

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSHEETWRIGHT_FUZZ=ON -DSHEETWRIGHT_GUI=OFF -DSHEETWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for target in "${targets[@]}"; do
    seeds=$top/fuzz/corpus/$target
    work=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$work" "$findings"
    dirs=("$work" "$seeds")
    options=(-timeout=30 -rss_limit_mb=2560 -print_final_stats=1)
    case $target in
    fuzz_pdf_conversion)
        if [ -d "$corpus" ]; then
            extra=$build/corpus-seeds/$target
            mkdir -p "$extra"
            find "$corpus" -maxdepth 1 -name '*.pdf' -size -64k -exec cp -t "$extra" {} +
            dirs+=("$extra")
        fi
        options+=(-max_len=65536)
        ;;
    fuzz_analysis) options+=(-max_len=16384) ;;
    *) options+=(-max_len=4096) ;;
    esac
    if [ "$seconds" -eq 0 ]; then
        options+=(-runs=0)
    else
        options+=(-max_total_time="$seconds")
    fi
    printf '\n==== %s: %s\n' "$target" "$([ "$seconds" -eq 0 ] && echo "replaying the seeds" || echo "$seconds s")"
    log=$findings/last-run.log
    if ! (cd "$findings" && "$build/$target" "${options[@]}" "${dirs[@]}") >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz: $target found a fault; its input is in $findings" >&2
        exit 1
    fi
    grep -E '^(#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
echo "fuzz: no faults found"
