#!/usr/bin/env bash
# Drives the bash completion as bash does (COMP_WORDS, COMP_CWORD, the function it
# registered) and checks what it offers; every option of `convert --help` must be offered.
#
#   tests/cli/completion.sh PROGRAM COMPLETION_SCRIPT
set -uo pipefail
program=$(realpath "$1")
script=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir reports
touch a.pdf b.PDF notes.txt reports/c.pdf

fail() {
    echo "completion: $*" >&2
    exit 1
}

# shellcheck source=/dev/null
source "$script" || fail "cannot source $script"
function=$(complete -p sheetwright | sed -E 's/.*-F ([^ ]+) .*/\1/')
[ -n "$function" ] || fail "no completion function registered for sheetwright"

# offered WORD... : the sorted candidates for the last word of the command line.
offered() {
    COMP_WORDS=(sheetwright "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" sheetwright "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    [ "$got" = "$want" ] || fail "sheetwright $* <TAB>: offered '$got', expected '$want'"
}

expect "a.pdf b.PDF convert dump-text reports" ""
expect "convert" con
expect "--help --version" --
expect "csv json xlsx" convert -f ""
expect "csv" convert --format c
expect "utf16 utf8" convert -f csv --csv ""
expect "auto comma dot" convert --thousands ""
expect "a.pdf b.PDF reports" convert ""
expect "reports/c.pdf" convert reports/
expect "reports" convert -d ""
expect "--page-column --pages --password-file" convert --pa
expect "--pages --password-file" dump-text a.pdf --pa

# Every option --help lists is offered.
offered_all=$(offered convert --)
for option in $("$program" convert --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
    grep -qw -- "$option" <<<"$offered_all" || fail "convert --$option not completed"
done
echo "completion: ok"
