#!/usr/bin/env bash
# The manual page renders without a warning, and every option the program's --help texts
# list is in it.
#
#   tests/cli/man-page.sh PROGRAM MANUAL_PAGE
set -euo pipefail
program=$1
page=$2

fail() {
    echo "man-page: $*" >&2
    exit 1
}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) ||
    fail "man could not render $page"
[ -z "$warnings" ] || fail "man warns: $warnings"
warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff could not read $page"
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null)

# The options of each --help: long ones, and short ones where they are listed ("-f, --x").
helps=$("$program" convert --help)
if dump=$("$program" dump-text --help 2>/dev/null); then
    helps+=$'\n'$dump
else
    helps+=$'\n'$("$program" --help)
fi
options=$(grep -oE '(^|[ [,])--?[a-zA-Z][a-zA-Z0-9-]*' <<<"$helps" | sed 's/^[ [,]//' | sort -u)
[ -n "$options" ] || fail "no option found in the --help texts"
missing=()
for option in $options; do
    grep -qE -- "(^|[^a-zA-Z0-9-])$option([^a-zA-Z0-9-]|\$)" <<<"$rendered" || missing+=("$option")
done
[ ${#missing[@]} -eq 0 ] || fail "options missing from the manual page: ${missing[*]}"
echo "man-page: $(wc -w <<<"$options") options, no warnings"
