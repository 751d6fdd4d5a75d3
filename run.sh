#!/usr/bin/env bash
# One entry point for people and CI.
#
#   ./run.sh convert [options] FILE.pdf...   install what is missing, build, convert
#   ./run.sh test                            install what is missing, build, run every test
#                                            (normal build, then the engine under ASan+UBSan)
#   ./run.sh build                           install what is missing and build
#
# Installing needs root: run as root or with sudo. The build itself runs as the owner of
# this checkout, so `sudo ./run.sh ...` leaves no root-owned files in a user's tree.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cmd=${1:-}
[ $# -gt 0 ] && shift

usage() {
    sed -n '2,10p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

case "$cmd" in
convert | build) profile=build ;;
test) profile=test ;;
--as-owner) profile= ;;
*) usage ;;
esac

if [ -n "$profile" ]; then
    "$top/scripts/setup.sh" "$profile"
    owner=$(stat -c %U "$top")
    if [ "$(id -u)" -eq 0 ] && [ "$owner" != root ] && [ "$owner" != UNKNOWN ]; then
        exec runuser -u "$owner" -- "$top/run.sh" --as-owner "$cmd" "$@"
    fi
else
    cmd=$1
    shift
fi

jobs=${JOBS:-$(nproc)}

build_main() {
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$top/build" -j "$jobs" "$@"
}

case "$cmd" in
build) build_main ;;
convert)
    build_main --target sheetwright >&2
    exec "$top/build/sheetwright" convert "$@"
    ;;
test) exec "$top/scripts/test-all.sh" ;;
esac
