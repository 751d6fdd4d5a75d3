"""Reads a workbook back with openpyxl and writes what it holds as plain lines.

    read_workbook.py WORKBOOK OUTPUT

Lines of OUTPUT (fields separated by tabs; backslash, tab, line feed and carriage return
in texts written as \\, \t, \n, \r):
    sheet  <index>  <title>
    cell   <index>  <reference>  <s|n>  <value>  <number format>
(a date cell's value is its serial day number, as the file stores it)
    merge  <index>  <range>
Any warning of the reader counts as an error (a style sheet without its default cell
style is one): the exit status is then not 0.
"""
import datetime
import sys
import warnings

warnings.simplefilter("error")

import openpyxl  # noqa: E402
from openpyxl.utils.datetime import to_excel  # noqa: E402


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def main(path, output):
    book = openpyxl.load_workbook(path)
    lines = []
    for index, sheet in enumerate(book.worksheets, start=1):
        lines.append("sheet\t%d\t%s" % (index, escape(sheet.title)))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if isinstance(cell.value, str):
                    kind, value = "s", cell.value
                elif isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool):
                    kind, value = "n", repr(cell.value)
                elif isinstance(cell.value, datetime.datetime):
                    kind, value = "n", repr(to_excel(cell.value))
                else:
                    raise TypeError("%s!%s holds a %s" % (sheet.title, cell.coordinate,
                                                         type(cell.value).__name__))
                lines.append("cell\t%d\t%s\t%s\t%s\t%s" % (index, cell.coordinate, kind,
                                                          escape(value),
                                                          escape(cell.number_format)))
        for merged in sheet.merged_cells.ranges:
            lines.append("merge\t%d\t%s" % (index, merged.coord))
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
