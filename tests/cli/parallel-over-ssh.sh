#!/usr/bin/env bash
# The README's command that spreads an archive of PDFs over several machines with GNU
# parallel, run against this machine twice: with the login ":" (parallel runs the jobs here,
# as the README's test case says), and through a stand-in for ssh that runs each "remote"
# command in a folder of its own, so that every PDF is really sent there with rsync and every
# workbook sent back. Each time, every output must arrive and hold one sheet a page, and the
# "remote" must be left empty.
#
#   parallel-over-ssh.sh SHEETWRIGHT_PROGRAM CORPUS_FOLDER
#
# Exit status 77 (skipped) when GNU parallel or rsync is missing (scripts/setup.sh test).
set -euo pipefail
program=$1
corpus=$2/tabula
for tool in parallel rsync pdfinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh test)"; exit 77; }
done
[ -d "$corpus" ] || { echo "no corpus at $corpus"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/archive/2019" "$work/archive/2020" "$work/remote" "$work/home"
for name in us-020 schools eu-017 m27; do
    cp "$corpus/$name.pdf" "$work/archive/2019/"
done
# Two PDFs of the same name in different folders.
cp "$corpus/mednine.pdf" "$work/archive/2020/us-020.pdf"
cp "$corpus/twotables.pdf" "$work/archive/2020/"
export HOME=$work/home XDG_DATA_HOME=$work/home/data
cd "$work"

# A stand-in for ssh: drops its options and the host name and runs the command with the
# "remote" folder as its home and working folder. Like sshd it sets SHELL: parallel's remote
# wrapper runs each job with $SHELL and silently reports success when that is empty.
cat >"$work/fake-ssh" <<'EOF'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
    case $1 in
    -o | -l | -p | -i | -F | -S) shift 2 ;;
    --) shift; break ;;
    -*) shift ;;
    *) break ;;
    esac
done
shift # the host
[ "${1:-}" = -- ] && shift
cd "${FAKE_REMOTE:?}" && HOME=$FAKE_REMOTE SHELL=/bin/bash exec bash -c "$*"
EOF
chmod +x "$work/fake-ssh"
export FAKE_REMOTE=$work/remote

failures=0
check_outputs() {
    local label=$1 pdf out pages sheets
    while IFS= read -r pdf; do
        out=${pdf%.pdf}.xlsx
        if [ ! -f "$out" ]; then
            echo "$label: $out did not arrive"
            failures=$((failures + 1))
            continue
        fi
        pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
        sheets=$(/usr/bin/python3 -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
print(sum(n.startswith("xl/worksheets/sheet") for n in z.namelist()) if z.testzip() is None else -1)' "$out")
        if [ "$sheets" != "$pages" ]; then
            echo "$label: $out has $sheets sheets for $pages pages"
            failures=$((failures + 1))
        fi
        rm -f "$out"
    done < <(find archive -name '*.pdf')
}

# The README's command; --will-cite only quiets parallel's notice.
echo ":" >machines.txt
find archive -name '*.pdf' | parallel --will-cite --sshloginfile machines.txt --retries 2 --trc {.}.xlsx \
    "$program" convert -q -o {.}.xlsx {}
check_outputs "this machine (:)"

echo "2/remotehost" >machines.txt
find archive -name '*.pdf' | parallel --will-cite --ssh "$work/fake-ssh" \
    --sshloginfile machines.txt --retries 2 --trc {.}.xlsx "$program" convert -q -o {.}.xlsx {}
check_outputs "through ssh"
if [ -n "$(ls -A "$work/remote")" ]; then
    echo "the remote keeps files:"
    find "$work/remote"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "every output arrived, both ways"
[ "$failures" -eq 0 ]
