#!/usr/bin/env bash
# clang-tidy (bugprone-*, performance-*; .clang-tidy says which are left out and why) on the
# engine's sources: foundation/, layout/, xlsx/, ocr/, convert/, cli/ and their headers. Exits 1 on
# any finding, 77 (skipped) when clang-tidy is not installed.
#
#   scripts/clang-tidy.sh [BUILD]   BUILD holds compile_commands.json (default build/)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
jobs=${JOBS:-$(nproc)}
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
[ -n "$tidy" ] || { echo "clang-tidy: run-clang-tidy not found (scripts/setup.sh test)" >&2; exit 77; }
[ -f "$build/compile_commands.json" ] || { echo "clang-tidy: no $build/compile_commands.json" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$tidy" -p "$build" -j "$jobs" -quiet "$top/(foundation|layout|xlsx|ocr|convert|cli)/.*\\.cpp\$" \
    >"$log" 2>&1; then
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error):' | sort -u >&2 || tail -20 "$log" >&2
    echo "clang-tidy: findings in the engine (see above)" >&2
    exit 1
fi
echo "clang-tidy: the engine is clean"
