#!/usr/bin/env bash
# Fails when a tracked C++ file does not follow .clang-format. Needs clang-format 15 or later
# (InsertBraces); Debian 12's default clang-format is 14, so the versioned one comes first.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ ${#files[@]} -eq 0 ] && exit 0
formatter=$(command -v clang-format-15 || command -v clang-format)
"$formatter" --dry-run --Werror "${files[@]}"
