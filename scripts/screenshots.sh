#!/usr/bin/env bash
# Starts the real program under Xvfb, adds two corpus PDFs through its Add Files dialog and
# saves screenshots of the empty window, the window with its tasks and the task list's
# context menu into docs/screenshots/. Needs a build (./run.sh build) and the test packages
# (xvfb, xdotool: scripts/setup.sh test).
#
#   scripts/screenshots.sh [BUILD_FOLDER]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
corpus=${SHEETWRIGHT_CORPUS:-$top/../shared/corpus}/tabula
out=$top/docs/screenshots

if [ -z "${SHEETWRIGHT_UNDER_XVFB:-}" ]; then
    exec env SHEETWRIGHT_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

for file in eu-002.pdf argentina_diputados_voting_record.pdf; do
    [ -f "$corpus/$file" ] || { echo "screenshots: $corpus/$file is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/data" "$out"
mkdir -m 700 "$work/runtime"
export HOME=$work XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

"$build/sheetwright" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Sheetwright$' | head -n1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
grab() { "$build/tools/sw_screen_grab" "$out/$1" "$2" "$3" "$4" "$5"; }
# The window itself (its own border lines frame it).
grab empty.png "$X" "$Y" "$WIDTH" "$HEIGHT"

# Add Files sits at the left of the status bar (49 pixels high, at the bottom).
xdotool mousemove $((X + 60)) $((Y + HEIGHT - 24)) click 1
sleep 1.5
xdotool type --delay 15 "$corpus"
xdotool key Return
sleep 0.7
xdotool type --delay 15 '"eu-002.pdf" "argentina_diputados_voting_record.pdf"'
xdotool key Return
sleep 1.5

# Hover the second row (rows are 53 pixels high below the 34-pixel caption bar).
xdotool mousemove $((X + 220)) $((Y + 34 + 53 + 30))
sleep 0.5
grab window.png "$X" "$Y" "$WIDTH" "$HEIGHT"

xdotool mousemove $((X + 160)) $((Y + 34 + 26)) click 3
sleep 0.7
xdotool mousemove $((X + 190)) $((Y + 34 + 26 + 24 + 3 + 12))
sleep 0.5
grab context-menu.png "$X" "$Y" "$WIDTH" "$HEIGHT"
echo "screenshots: $out/{empty,window,context-menu}.png"
