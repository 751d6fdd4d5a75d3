"""Checks that a workbook is what a spreadsheet reader accepts.

    check_workbook.py WORKBOOK SHEETS

Every XML part of the zip container (*.xml, *.rels) must be well-formed XML 1.0 to a
strict parser (expat: characters XML forbids, bad UTF-8, unbalanced tags and undeclared
entities are errors), and openpyxl must load the workbook, with SHEETS worksheets, and
read every cell without a warning (a style sheet without its default cell style is one).
Prints the first problem and exits with 1; exits with 0 when there is none.
"""
import sys
import warnings
import xml.parsers.expat
import zipfile

warnings.simplefilter("error")

import openpyxl  # noqa: E402


def main(path, sheets):
    with zipfile.ZipFile(path) as archive:
        if archive.testzip() is not None:
            return "a zip entry is damaged"
        for name in archive.namelist():
            if not (name.endswith(".xml") or name.endswith(".rels")):
                continue
            parser = xml.parsers.expat.ParserCreate()
            try:
                parser.Parse(archive.read(name), True)
            except xml.parsers.expat.ExpatError as error:
                return "%s is not well-formed: %s" % (name, error)
    book = openpyxl.load_workbook(path)
    if len(book.worksheets) != sheets:
        return "%d worksheets, not %d" % (len(book.worksheets), sheets)
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                _ = cell.value, cell.number_format, cell.font
    return None


if __name__ == "__main__":
    try:
        problem = main(sys.argv[1], int(sys.argv[2]))
    except Exception as error:  # any reader failure is the finding
        problem = "%s: %s" % (type(error).__name__, error)
    if problem:
        print(problem)
        sys.exit(1)
