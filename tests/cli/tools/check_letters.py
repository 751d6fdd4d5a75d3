"""Checks that every letter a PDF page draws is visible in the workbook exactly once.

    check_letters.py SHEETWRIGHT PDF [--password-file FILE] [--keep DIR] [-v]

Runs `SHEETWRIGHT dump-text` and `SHEETWRIGHT convert` on PDF (with HOME and
XDG_DATA_HOME in a folder of their own, so that no preference of the user's applies) and
compares, page by page, what the page draws with what openpyxl reads from sheet N:

- a letter is any character but white space and the control characters XML cannot carry;
- a cell counts only when it is visible: the cells a merged range covers, all but its
  first, are hidden from the reader (openpyxl reads them as empty);
- text cells give their letters;
- number cells are compared by value: each is paired with a drawn text that reads as that
  number (read with either thousands convention, with currency signs, percent signs,
  parentheses, signs and exponents as a spreadsheet reads them), and that text's letters
  count as shown. The texts tried, the likeliest first: the words of a line as drawn (strings that
  touch), their parts and neighbours a space apart, any run of strings on one line (a
  number drawn glyph by glyph), and last the number's own written forms (text that stands
  on no line, such as a rotated page's). Of one value's texts the shortest comes first;
  a longer one replaces it when its further letters are left over at the end ("$ 12").
  Date cells pair with a drawn date of the same day.

The letters a page draws must be the letters its sheet shows: none missing (hidden under
a range, dropped) and none extra (shown twice, made up). Prints one line per page that
differs, and with -v one line per page; exits 1 when any page differs, 2 when the tools
fail.
"""
import argparse
import collections
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import warnings

warnings.simplefilter("ignore")

import openpyxl  # noqa: E402
from openpyxl.cell.cell import MergedCell  # noqa: E402

# The number reading takes "?" as a currency sign too: "1901?" is 1901 shown through 0"?".
CURRENCY = "$€£¥₹₩¢?"
MONTHS = {name: number for number, names in enumerate(
    [("jan", "january"), ("feb", "february"), ("mar", "march"), ("apr", "april"),
     ("may",), ("jun", "june"), ("jul", "july"), ("aug", "august"),
     ("sep", "sept", "september"), ("oct", "october"), ("nov", "november"),
     ("dec", "december")], start=1) for name in names}


def is_letter(ch):
    if ch.isspace():
        return False
    code = ord(ch)
    # What XML 1.0 cannot carry never reaches a workbook.
    if code < 0x20 or 0xD800 <= code <= 0xDFFF or code in (0xFFFE, 0xFFFF):
        return False
    return unicodedata.category(ch) != "Cc"


def letters(text):
    return collections.Counter(ch for ch in text if is_letter(ch))


def number_values(text):
    """The values a spreadsheet could read from text, or an empty list."""
    t = text.strip().replace("\u2212", "-")
    # An en dash directly before the digits is a minus too ("–38").
    t = re.sub(r"^\u2013(?=[0-9.,$(])", "-", t)
    if not t:
        return []
    negative = False
    if t.startswith("(") and t.endswith(")"):
        negative, t = True, t[1:-1].strip()
    percent = False
    for _ in range(2):
        if t[:1] and t[:1] in "+-":
            negative, t = negative or t[0] == "-", t[1:].strip()
        if t.endswith("-"):
            negative, t = True, t[:-1].strip()
        if t.endswith("%"):
            percent, t = True, t[:-1].strip()
        if t[:1] and t[:1] in CURRENCY:
            t = t[1:].strip()
        if t[-1:] and t[-1:] in CURRENCY:
            t = t[:-1].strip()
    # Scientific notation: "1.5E-3", "4.440892e-16", "1e3".
    scale = 1.0
    exponent = re.fullmatch(r"(.*[0-9])[eE]([+-]?[0-9]{1,3})", t)
    if exponent:
        t, scale = exponent.group(1), float("1e" + exponent.group(2))
    if not t or not re.fullmatch(r"[0-9][0-9.,]*|[.,][0-9]+", t):
        return []
    values = []
    for group, point in ((",", "."), (".", ",")):
        if t.startswith(group) or t.endswith(group):
            continue  # ".39" is 0.39 or nothing, never 39
        plain = t.replace(group, "")
        if plain.count(point) > 1:
            continue
        try:
            value = float(plain.replace(point, "."))
        except ValueError:
            continue
        value = (-value if negative else value) * scale
        values.append(value)
        if percent:
            values.append(value / 100.0)
    return values


def date_parts(text):
    """(year, month, day) readings of a drawn date, or an empty set."""
    numbers = [int(n) for n in re.findall(r"[0-9]+", text)]
    months = [MONTHS[w] for w in re.findall(r"[a-z]+", text.lower()) if w in MONTHS]
    found = set()
    if len(numbers) == 3 and not months:
        a, b, c = numbers
        for year, month, day in ((a, b, c), (c, a, b), (c, b, a)):
            found.add((year, month, day))
    elif len(numbers) == 2 and len(months) == 1:
        a, b = numbers
        found.update({(a, months[0], b), (b, months[0], a)})
    return {(y + (2000 if y < 50 else 1900) if y < 100 else y, m, d) for y, m, d in found}


def drawn_lines(records):
    """The page's strings as lines: strings of one direction on one baseline, left to right
    as they read (dump-text measures each string in its direction's reading frame)."""
    lines = []
    for r in sorted(records, key=lambda r: (r.get("direction", 0), r["y"] or 0.0, r["x"] or 0.0)):
        if (lines and r.get("direction", 0) == lines[-1][0].get("direction", 0)
                and abs((r["y"] or 0.0) - (lines[-1][0]["y"] or 0.0)) < 1.0):
            lines[-1].append(r)
        else:
            lines.append([r])
    return [sorted(line, key=lambda r: r["x"] or 0.0) for line in lines]


def drawn_words(line):
    """The texts of the strings of one line that touch (less than a point apart), as a
    reader sees them, with the gap to the next word."""
    words = []
    right = None
    for r in line:
        x = r["x"] or 0.0
        if right is not None and abs(x - right) < 1.0:
            words[-1][0] += r["text"]
        else:
            if words:
                words[-1][1] = x - right
            words.append([r["text"], None, max(r["displayFontSize"] or 0.0, 1.0)])
        right = x + (r["width"] or 0.0)
    return words


def candidate_texts(records):
    """Drawn texts a number cell may come from, the likeliest first: the words as drawn,
    then their parts split at spaces and words a space apart read together ("$ 12"), then
    any run of strings on a line (pieces of a word drawn out of order)."""
    words_first, parts, runs = [], [], []
    for line in drawn_lines(records):
        words = drawn_words(line)
        for i, (text, _, _) in enumerate(words):
            words_first.append(text.strip())
            parts.extend(text.split())
            joined = text.strip()
            for k in range(i, min(i + 3, len(words) - 1)):
                gap, size = words[k][1], words[k][2]
                if gap is None or gap > 0.6 * size:
                    break
                joined += " " + words[k + 1][0].strip()
                parts.append(joined)
        for i in range(len(line)):
            text = ""
            for r in line[i:i + 16]:
                text += r["text"]
                if len(text) > 32:
                    break
                runs.append(text.strip())
    return [sorted(set(t for t in tier if t)) for tier in (words_first, parts, runs)]


def value_key(value):
    return float("%.9g" % value)


def number_candidates(texts):
    """Texts by the value they read as, and the texts that read as dates. Of the texts of
    one value the shortest come first ("4" before "4,000", which reads as 4 with a decimal
    comma; "11" before a footnote's "11."); pairing trades up to longer ones ("$ 12" for
    "12") when their further letters are left over."""
    by_value = collections.defaultdict(list)
    dates = []
    for text in sorted(texts, key=lambda t: (sum(letters(t).values()), t)):
        need = letters(text)
        for value in number_values(text):
            by_value[value_key(value)].append(need)
        parts = date_parts(text)
        if parts:
            dates.append((parts, need))
    return by_value, dates


def written_forms(value):
    """The texts a number is commonly drawn as, for pages whose strings do not stand on
    lines (rotated text): plain, and with thousands grouped."""
    if isinstance(value, (datetime.datetime, datetime.date)) or isinstance(value, bool):
        return []
    if float(value).is_integer():
        whole = int(value)
        return ["{:,}".format(whole), str(whole)]
    return ["{:,}".format(value), repr(value)]


def options_for(value, by_value, dates):
    if isinstance(value, (datetime.datetime, datetime.date)):
        day = (value.year, value.month, value.day)
        return [need for parts, need in dates if day in parts]
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return by_value.get(value_key(value), [])
    return []


def fits(need, pool):
    return all(pool[ch] >= k for ch, k in need.items())


def size(counter):
    return sum(counter.values())


def rebalance(paired, left, budget=200000):
    """Trades the paired cells up to longer texts of their values so that no letter is left
    over, when some choice of trades does: a search over the cells that could take more
    letters, within budget steps. Changes the pairs and takes their letters out of left;
    leaves both as they are when the search finds no such choice."""
    movable = []
    for pair in paired:
        pool = left + pair[1]
        options = sorted((need for need in pair[0] if size(need) > size(pair[1])
                          and fits(need, pool) and need != pair[1]), key=size, reverse=True)
        if options:
            movable.append((pair, [pair[1]] + options))
    supplied = set(ch for _, options in movable for need in options for ch in need)
    if not movable or any(ch not in supplied for ch in left):
        return
    # The most a cell can add, summed from the end: a bound for pruning.
    reach = [0] * (len(movable) + 1)
    for i in range(len(movable) - 1, -1, -1):
        pair, options = movable[i]
        reach[i] = reach[i + 1] + size(options[1]) - size(pair[1])
    steps = [0]
    chosen = [None] * len(movable)

    def search(i, rest):
        steps[0] += 1
        if not +rest:
            chosen[i:] = [None] * (len(movable) - i)
            return True
        if i == len(movable) or steps[0] > budget or reach[i] < size(rest):
            return False
        pair, options = movable[i]
        pool = rest + pair[1]
        for need in options[1:] + options[:1]:
            if fits(need, pool):
                chosen[i] = need
                if search(i + 1, pool - need):
                    return True
        return False

    if not search(0, left):
        return
    for (pair, _), need in zip(movable, chosen):
        if need is not None:
            pair[1] = need
    left.clear()


def pair_numbers(numbers, records, left):
    """Pairs each number cell with a drawn text of its value whose letters are still in
    left, taking them out; the likeliest texts go to all cells before the next likeliest.
    Returns the cells left unpaired."""
    forms = [form for _, value in numbers for form in written_forms(value)]
    tiers = [number_candidates(tier) for tier in candidate_texts(records) + [forms]]
    paired = []  # (options of every tier, letters taken)
    unpaired = []
    for coordinate, value in numbers:
        options = [need for by_value, dates in tiers for need in options_for(value, by_value, dates)]
        unpaired.append((coordinate, value, options))
    for by_value, dates in tiers:
        waiting = []
        for coordinate, value, options in unpaired:
            match = next((need for need in options_for(value, by_value, dates)
                          if fits(need, left)), None)
            if match:
                left -= match
                paired.append([options, match])
            else:
                waiting.append((coordinate, value, options))
        unpaired = waiting
    waiting = []
    for coordinate, value, options in unpaired:
        match = next((need for need in options if fits(need, left)), None)
        if match:
            left -= match
        else:
            waiting.append("%s=%r" % (coordinate, value))
    # A greedy pairing may give a cell a shorter text of its value ("7" drawn elsewhere)
    # than its own ("7.0"): trade up while letters are left over, once every cell has had
    # its chance (a trade must not take the point another cell's "4.46" needs); all cells
    # together first (one trade alone may take a letter that another needs: "3" trading up
    # to "$3" takes the "$" of "$15.00"), then one by one.
    rebalance(paired, left)
    improved = True
    while improved and +left:
        improved = False
        for pair in paired:
            pool = left + pair[1]
            better = max((need for need in pair[0] if fits(need, pool)),
                         key=lambda need: sum(need.values()))
            if sum(better.values()) > sum(pair[1].values()):
                left += pair[1]
                left -= better
                pair[1] = better
                improved = True
    return waiting


def visible_cells(sheet):
    for row in sheet.iter_rows():
        for cell in row:
            if isinstance(cell, MergedCell) or cell.value is None:
                continue
            yield cell


def compare_page(records, sheet):
    drawn = collections.Counter()
    for r in records:
        drawn.update(letters(r["text"]))
    shown = collections.Counter()
    numbers = []
    if sheet is not None:
        for cell in visible_cells(sheet):
            value = cell.value
            if isinstance(value, str):
                shown.update(letters(value))
            else:
                numbers.append((cell.coordinate, value))
    left = drawn - shown
    extra = shown - drawn
    unmatched = pair_numbers(numbers, records, left)
    return left, extra, unmatched


def sample(counter, limit=40):
    text = "".join(ch * k for ch, k in sorted(counter.items()))
    return text if len(text) <= limit else text[:limit] + "..."


def run(command, env):
    return subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sheetwright")
    parser.add_argument("pdf")
    parser.add_argument("--password-file")
    parser.add_argument("--keep", help="folder to keep the workbook and the dump in")
    parser.add_argument("-v", "--verbose", action="store_true")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"))
        folder = args.keep or home
        base = os.path.splitext(os.path.basename(args.pdf))[0]
        workbook = os.path.join(folder, base + ".xlsx")
        password = ["--password-file", args.password_file] if args.password_file else []
        dump = run([args.sheetwright, "dump-text", args.pdf] + password, env)
        if dump.returncode != 0:
            print("dump-text failed: %s" % dump.stderr.decode(errors="replace").strip())
            return 2
        made = run([args.sheetwright, "convert", "-q", "--force", "-o", workbook, args.pdf]
                   + password, env)
        if made.returncode != 0:
            print("convert failed: %s" % made.stderr.decode(errors="replace").strip())
            return 2
        if args.keep:
            with open(os.path.join(folder, base + ".jsonl"), "wb") as out:
                out.write(dump.stdout)
        pages = collections.defaultdict(list)
        for line in dump.stdout.decode("utf-8").splitlines():
            record = json.loads(line)
            pages[record["page"]].append(record)
        book = openpyxl.load_workbook(workbook)

    sheets = book.worksheets
    lost_total = extra_total = unmatched_total = 0
    for page in range(1, max(len(sheets), max(pages, default=0)) + 1):
        sheet = sheets[page - 1] if page <= len(sheets) else None
        lost, extra, unmatched = compare_page(pages.get(page, []), sheet)
        lost_total += sum(lost.values())
        extra_total += sum(extra.values())
        unmatched_total += len(unmatched)
        if lost or extra or unmatched or args.verbose:
            line = "%s page %d: %d lost, %d extra, %d numbers unmatched" % (
                base, page, sum(lost.values()), sum(extra.values()), len(unmatched))
            if lost:
                line += "; lost " + repr(sample(lost))
            if extra:
                line += "; extra " + repr(sample(extra))
            if unmatched:
                line += "; unmatched " + ", ".join(unmatched[:5])
            print(line)
    print("%s: %d pages, %d letters lost, %d extra, %d numbers unmatched" % (
        base, len(sheets), lost_total, extra_total, unmatched_total))
    return 1 if lost_total or extra_total or unmatched_total else 0


if __name__ == "__main__":
    sys.exit(main())
