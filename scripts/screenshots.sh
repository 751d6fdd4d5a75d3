#!/usr/bin/env bash
# Starts the real program under Xvfb (a coloured desktop and a compositing manager, so the
# window's translucent shadow shows as on a desktop) and drives it like a user: opens the
# application menu and the Preferences dialog, adds two corpus PDFs through its Add Files
# dialog, opens the task menu, adds the corpus's encrypted PDF (typing its password into the
# prompt), adds a long generated report, converts everything and saves screenshots along the
# way into docs/screenshots/: the window on the desktop with its shadow, the empty window,
# the application menu, the Preferences dialog, the tasks with the options panel's preview,
# the context menu, the password prompt, a run in progress and the finished run. Needs a
# build (./run.sh build) and the test packages (xvfb, xdotool, xcompmgr, xlogo:
# scripts/setup.sh test).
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

for file in eu-002.pdf argentina_diputados_voting_record.pdf encrypted.pdf; do
    [ -f "$corpus/$file" ] || { echo "screenshots: $corpus/$file is missing" >&2; exit 1; }
done

work=$(mktemp -d)
app= compositor= backdrop=
trap 'kill $app $compositor $backdrop 2>/dev/null || true; rm -rf "$work"' EXIT
# The home folder is named like a user's, since the options panel shows the end of the
# output folder's path.
mkdir -p "$work/data" "$work/home/you" "$out"
mkdir -m 700 "$work/runtime"
export HOME=$work/home/you XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

# A desktop: a coloured background (a screen-sized window in one colour, below everything
# mapped later) and a compositing manager that blends translucent windows over it (without
# one, X shows their colours with the alpha ignored).
xlogo -geometry 1280x800+0+0 -bw 0 -bg '#4A6F8F' -fg '#4A6F8F' &
backdrop=$!
sleep 0.5
xcompmgr &
compositor=$!
sleep 0.5

"$build/sheetwright" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Sheetwright$' | head -n1)
sleep 0.5
# Room around the window for its shadow.
xdotool windowmove "$window" 160 110
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT
grab() { "$build/tools/sw_screen_grab" "$out/$1" "$2" "$3" "$4" "$5"; }
# The window on the desktop with its shadow (24 pixels wide), then the window itself (its own
# border lines frame it).
grab desktop.png $((X - 60)) $((Y - 50)) $((WIDTH + 120)) $((HEIGHT + 100))
grab empty.png "$X" "$Y" "$WIDTH" "$HEIGHT"

# The application menu: its button is the fourth from the right of the caption bar (each
# 40 pixels wide, the last one pixel in from the edge); the menu opens below it.
xdotool mousemove $((X + WIDTH - 1 - 160 + 20)) $((Y + 16)) click 1
sleep 0.7
xdotool mousemove $((X + WIDTH - 160 + 40)) $((Y + 34 - 5 + 24 * 3 + 3 + 12))
sleep 0.5
grab menu.png "$X" "$Y" $((WIDTH + 80)) "$HEIGHT"
# Its first command opens the Preferences dialog.
xdotool mousemove $((X + WIDTH - 160 + 40)) $((Y + 34 - 5 + 12)) click 1
settings=$(xdotool search --sync --onlyvisible --name '^Preferences$' | head -n1)
sleep 1
(
    eval "$(xdotool getwindowgeometry --shell "$settings")"
    grab preferences.png "$X" "$Y" "$WIDTH" "$HEIGHT"
)
xdotool key Escape
sleep 0.7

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
xdotool key Escape
sleep 0.5

# Add Files with a full path: the encrypted PDF asks for its password.
add_file() {
    xdotool mousemove $((X + 60)) $((Y + HEIGHT - 24)) click 1
    sleep 1.5
    xdotool type --delay 15 "$1"
    xdotool key Return
}
add_file "$corpus/encrypted.pdf"
sleep 1.5
xdotool type --delay 40 "userpassword"
sleep 0.4
grab password-prompt.png "$X" "$Y" "$WIDTH" "$HEIGHT"
xdotool key Return
sleep 1.5

# A long report, so that the run can be watched.
/usr/bin/python3 - "$work/annual-report.pdf" <<'PY'
import sys
pages, objects = 1000, []
def add(body):
    objects.append(body)
    return len(objects) + 2
font = add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
kids = []
for page in range(1, pages + 1):
    rows = ["BT /F1 9 Tf"]
    for row in range(60):
        y = 760 - row * 12
        cells = ["Item %d.%d" % (page, row), "%d" % (page * 1000 + row * 7), "%.2f" % (row * 3.25 + page), "%d%%" % (row % 100)]
        for column, text in enumerate(cells):
            rows.append("1 0 0 1 %d %d Tm (%s) Tj" % (60 + column * 130, y, text))
    rows.append("ET")
    data = "\n".join(rows).encode()
    content = add("<< /Length %d >>\nstream\n" % len(data) + data.decode() + "\nendstream")
    kids.append(add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 %d 0 R >> >> /Contents %d 0 R >>" % (font, content)))
out = b"%PDF-1.4\n"
offsets = []
bodies = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join("%d 0 R" % k for k in kids), len(kids))] + objects
for number, body in enumerate(bodies, 1):
    offsets.append(len(out))
    out += ("%d 0 obj\n%s\nendobj\n" % (number, body)).encode()
xref = len(out)
out += ("xref\n0 %d\n0000000000 65535 f \n" % (len(bodies) + 1)).encode()
out += "".join("%010d 00000 n \n" % o for o in offsets).encode()
out += ("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(bodies) + 1, xref)).encode()
open(sys.argv[1], "wb").write(out)
PY
add_file "$work/annual-report.pdf"
sleep 1.5

# Convert sits left of the options-panel button at the right of the status bar.
xdotool mousemove $((X + WIDTH - 52 - 59)) $((Y + HEIGHT - 24)) click 1
sleep 2
xdotool mousemove $((X + 400)) $((Y + 400))
grab run.png "$X" "$Y" "$WIDTH" "$HEIGHT"
# The workbook gets its final name when it is complete.
for _ in $(seq 1 180); do
    ls "$HOME/Documents/Sheetwright" 2>/dev/null | grep -q '^annual-report.*\.xlsx$' && break
    sleep 1
done
sleep 4
grab done.png "$X" "$Y" "$WIDTH" "$HEIGHT"
echo "screenshots: $out/{desktop,empty,menu,preferences,window,context-menu,password-prompt,run,done}.png"
