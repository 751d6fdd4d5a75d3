"""Writes every non-empty cell of a workbook as openpyxl reads it, one a line:

    dump_cells.py WORKBOOK OUTPUT

Each line holds, tab-separated: the sheet's number (from 1), the cell reference, the kind
(n number, d date, s text), the value (a number as Python writes it, a date as YYYY-MM-DD,
text as it is) and the cell's number format. Exits with 1 when openpyxl cannot read it.

    dump_cells.py --csv SHEET.csv OUTPUT

writes the fields of a comma-separated file (as LibreOffice exports a sheet) the same way:
the cell reference and the text, tab-separated.
"""
import csv
import datetime
import sys

import openpyxl  # noqa: E402


def main(path, output):
    book = openpyxl.load_workbook(path)
    lines = []
    for number, sheet in enumerate(book.worksheets, start=1):
        for row in sheet.iter_rows():
            for cell in row:
                value = cell.value
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    kind, text = "d", value.date().isoformat()
                elif isinstance(value, (int, float)):
                    kind, text = "n", repr(value)
                else:
                    kind, text = "s", str(value)
                lines.append("\t".join([str(number), cell.coordinate, kind, text,
                                        cell.number_format]))
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def dump_csv(path, output):
    with open(path, newline="", encoding="utf-8") as source:
        rows = list(csv.reader(source))
    with open(output, "w", encoding="utf-8") as out:
        for r, row in enumerate(rows, start=1):
            for c, text in enumerate(row):
                if text:
                    out.write("%s%d\t%s\n" % (column_name(c), r, text))


if __name__ == "__main__":
    try:
        if sys.argv[1] == "--csv":
            dump_csv(sys.argv[2], sys.argv[3])
        else:
            main(sys.argv[1], sys.argv[2])
    except Exception as error:  # any reader failure is the finding
        print("%s: %s" % (type(error).__name__, error))
        sys.exit(1)
