#!/usr/bin/env bash
# The whole test suite: formatting, the normal build with every test (widgets run on
# Qt's offscreen platform; clang-tidy on the engine is one of them), then the engine and
# its tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for
# a short while each (FUZZ_SECONDS, default 20; 0 replays their seeds only). Packages must be
# installed (scripts/setup.sh test).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

step() { printf '\n==== %s\n' "$*"; }

step "formatting"
"$top/scripts/check-format.sh"

step "build (RelWithDebInfo, assertions on)"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHEETWRIGHT_WERROR=ON
cmake --build "$top/build" -j "$jobs"

step "tests"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

step "build (engine, ASan+UBSan)"
cmake -S "$top" -B "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DSHEETWRIGHT_GUI=OFF \
    -DSHEETWRIGHT_SANITIZE=ON -DSHEETWRIGHT_WERROR=ON
cmake --build "$top/build-asan" -j "$jobs"

step "tests (engine, ASan+UBSan)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
    LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"

step "fuzz targets (clang, libFuzzer; ${FUZZ_SECONDS:-20} s each after replaying the seeds)"
JOBS=$jobs "$top/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"

step "all tests passed"
