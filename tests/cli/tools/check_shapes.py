"""Checks the shape of the sheets a conversion gives, from its JSON Lines cells.

    check_shapes.py FILE.jsonl... [-v]

Two faults that leave every letter in place but make a sheet useless:

- a staircase: STAIR_ROWS or more consecutive sheet rows whose first filled column moves
  right on every row (each line of a block given the next column);
- a sheet absurdly wider than the page's columns: more sheet columns than WIDTH_FACTOR times
  the most cells any one of its rows holds, plus WIDTH_SLACK. The corpus's widest honest
  sheet uses about 4 columns per cell of its fullest row (cs-en-us-pbms.pdf: 53 columns,
  13 cells; label columns that indent, headings set over several columns); a staircase
  (12s0324.pdf: 946 columns for 36 cells) or a page cut into a column per letter goes far
  past 4 x cells + 12.

Prints one line per fault and page; exits 1 when any page has one, 2 on unreadable input.
"""
import argparse
import collections
import json
import sys

STAIR_ROWS = 6
WIDTH_FACTOR = 4
WIDTH_SLACK = 12


def read_pages(path):
    pages = collections.defaultdict(list)
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.strip():
                cell = json.loads(line)
                pages[cell["page"]].append(cell)
    return pages


def staircase(cells):
    """The first row of the longest run of rows whose first column grows, with its length."""
    first_column = {}
    for cell in cells:
        row = cell["row"]
        first_column[row] = min(first_column.get(row, cell["column"]), cell["column"])
    best_start, best_length = None, 0
    start, length, previous_row, previous_column = None, 0, None, None
    for row in sorted(first_column):
        column = first_column[row]
        if previous_row is not None and row == previous_row + 1 and column > previous_column:
            length += 1
        else:
            start, length = row, 1
        if length > best_length:
            best_start, best_length = start, length
        previous_row, previous_column = row, column
    return best_start, best_length


def width_fault(cells):
    """(sheet columns, cells of the fullest row) when the sheet is too wide for them."""
    width = max(cell["column"] + cell["columnSpan"] - 1 for cell in cells)
    per_row = collections.Counter(cell["row"] for cell in cells)
    fullest = max(per_row.values())
    if width > WIDTH_FACTOR * fullest + WIDTH_SLACK:
        return width, fullest
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("files", nargs="+")
    parser.add_argument("-v", action="store_true")
    args = parser.parse_args()
    faults = 0
    for path in args.files:
        try:
            pages = read_pages(path)
        except (OSError, ValueError, KeyError) as error:
            print(f"{path}: unreadable: {error}")
            return 2
        for page, cells in sorted(pages.items()):
            start, length = staircase(cells)
            if length >= STAIR_ROWS:
                faults += 1
                print(f"{path}: page {page}: staircase of {length} rows from row {start}")
            wide = width_fault(cells)
            if wide:
                faults += 1
                print(f"{path}: page {page}: {wide[0]} columns for at most {wide[1]} cells a row")
            if args.v:
                width = max(c["column"] + c["columnSpan"] - 1 for c in cells)
                print(f"{path}: page {page}: stairs {length}, width {width}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
