"""Checks the outputs for data tools against the workbook of the same conversion.

    check_data_outputs.py WORKBOOK CSV JSONL [LIBREOFFICE_BOOK]

WORKBOOK is the .xlsx, CSV the UTF-8 CSV written with --page-column, JSONL the JSON Lines
file, all three of one PDF and page range; LIBREOFFICE_BOOK, when given, is CSV as
LibreOffice read it (every column as text) and saved as .xlsx.

openpyxl must read the workbook without a warning; every sheet is named after its page
("Page 3"). Every cell openpyxl reads must be in the CSV (read by Python's csv module and
by pandas, which must agree) and in the JSON Lines at its page, row and column with the
same text, or the same number, or the same day; a JSON cell also carries the workbook's
number format and merged range, and bold and italic as the number cells' fonts say. Nothing
may be in the CSV or the JSON that the workbook does not hold. Prints the first problem and
exits with 1; exits with 0 when there is none.
"""
import csv
import datetime
import json
import sys
import warnings

warnings.simplefilter("error")

import openpyxl  # noqa: E402
import pandas  # noqa: E402


def fail(message):
    print(message)
    sys.exit(1)


def workbook_cells(path):
    book = openpyxl.load_workbook(path)
    cells = {}
    spans = {}
    formats = {}
    fonts = {}
    for sheet in book.worksheets:
        if not sheet.title.startswith("Page "):
            fail(f"sheet {sheet.title!r} is not named after its page")
        page = int(sheet.title[5:])
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None and cell.value != "":
                    key = (page, cell.row, cell.column)
                    cells[key] = cell.value
                    formats[key] = cell.number_format
                    fonts[key] = (bool(cell.font.b), bool(cell.font.i))
        for merged in sheet.merged_cells.ranges:
            spans[(page, merged.min_row, merged.min_col)] = (
                merged.max_row - merged.min_row + 1,
                merged.max_col - merged.min_col + 1,
            )
    return cells, spans, formats, fonts


def same(expected, field, where):
    """Whether a CSV or JSON field holds what the workbook's cell holds."""
    if isinstance(expected, datetime.datetime):
        ok = field == expected.date().isoformat()
    elif isinstance(expected, (int, float)):
        try:
            ok = float(field) == float(expected)
        except (TypeError, ValueError):
            ok = False
    else:
        ok = field == expected
    if not ok:
        fail(f"{where}: {field!r} where the workbook holds {expected!r}")


def csv_cells(path):
    with open(path, "rb") as raw:
        data = raw.read()
    if data and not data.endswith(b"\r\n"):
        fail("the CSV does not end with CRLF")
    if data.startswith(b"\xef\xbb\xbf"):
        fail("the CSV starts with a byte order mark")
    with open(path, newline="", encoding="utf-8") as text:
        records = list(csv.reader(text))
    widths = {len(record) for record in records}
    if len(widths) > 1:
        fail(f"CSV records of different widths: {sorted(widths)}")
    if records:  # pandas refuses an empty file
        frame = pandas.read_csv(path, header=None, dtype=str, keep_default_na=False,
                                encoding="utf-8")
        if frame.values.tolist() != records:
            fail("pandas and the csv module read the CSV differently")
    cells = {}
    rows = {}
    for record in records:
        page = int(record[0])
        rows[page] = rows.get(page, 0) + 1
        for column, field in enumerate(record[1:], start=1):
            if field != "":
                cells[(page, rows[page], column)] = field
    return cells


def main():
    cells, spans, formats, fonts = workbook_cells(sys.argv[1])

    read = csv_cells(sys.argv[2])
    for key, value in cells.items():
        same(value, read.get(key), f"CSV page {key[0]} row {key[1]} column {key[2]}")
    for key in read.keys() - cells.keys():
        fail(f"CSV page {key[0]} row {key[1]} column {key[2]} holds {read[key]!r}; "
             "the workbook holds nothing there")

    objects = {}
    with open(sys.argv[3], encoding="utf-8") as lines:
        for line in lines:
            item = json.loads(line)
            objects[(item["page"], item["row"], item["column"])] = item
    for key, value in cells.items():
        where = f"JSON page {key[0]} row {key[1]} column {key[2]}"
        item = objects.get(key)
        if item is None:
            fail(f"{where}: missing; the workbook holds {value!r}")
        if isinstance(value, (int, float, datetime.datetime)):
            kind = "date" if isinstance(value, datetime.datetime) else "number"
            if item["type"] != kind:
                fail(f"{where}: type {item['type']!r}, the workbook holds a {kind}")
            same(value, item["value"], where)
            if item["numberFormat"] != formats[key] and formats[key] != "General":
                fail(f"{where}: format {item['numberFormat']!r}, workbook {formats[key]!r}")
            if (item["bold"], item["italic"]) != fonts[key]:
                fail(f"{where}: bold, italic {item['bold']}, {item['italic']}; "
                     f"the workbook's font {fonts[key]}")
        else:
            if item["type"] != "text":
                fail(f"{where}: type {item['type']!r} for the text {value!r}")
            same(value, item["text"], where)
        span = spans.get(key, (1, 1))
        if (item["rowSpan"], item["columnSpan"]) != span:
            fail(f"{where}: spans {item['rowSpan']}x{item['columnSpan']}, merged {span}")
    for key in objects.keys() - cells.keys():
        fail(f"JSON page {key[0]} row {key[1]} column {key[2]}: not in the workbook")

    if len(sys.argv) > 4:
        # LibreOffice read the CSV (all columns as text): the same fields, page column first.
        shown = {}
        rows = {}
        for row in openpyxl.load_workbook(sys.argv[4]).active.iter_rows(values_only=True):
            page = int(row[0])
            rows[page] = rows.get(page, 0) + 1
            for column, value in enumerate(row[1:], start=1):
                if value not in (None, ""):
                    shown[(page, rows[page], column)] = str(value)
        if shown != read:
            for key in sorted(shown.keys() | read.keys()):
                if shown.get(key) != read.get(key):
                    fail(f"LibreOffice reads {shown.get(key)!r} at {key}, "
                         f"the CSV holds {read.get(key)!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
