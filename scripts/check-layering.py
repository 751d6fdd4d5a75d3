#!/usr/bin/env python3
"""The dependency rule of ARCHITECTURE.md, checked: reads the folder table ("Folders and the
dependency rule") and fails on any include that crosses it.

A file of a folder may reach, through its own includes and those of every project header they
bring in, only its own folder, the folders its row's "May use" names, and the outside
libraries named there (Qt: any <Q...> header). "everything above" is every folder and library
named in the rows above; "nothing" is nothing. A header that leaks a folder into another one
that may not use it is a crossing of the file that includes it, shown with the chain of
includes.

    scripts/check-layering.py [TREE]     TREE defaults to the checkout this script is in
    scripts/check-layering.py --self-test   checks the checker on small trees of its own

Exits 0 when nothing crosses, 1 with one line per crossing, 2 when the table cannot be read
or names a folder that does not exist, or a library folder is missing from it.
"""
import os
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
OUTSIDE = {"Qt": re.compile(r"^Qt|^Q[A-Z]")}


def fail(message, code=2):
    print("layering: " + message, file=sys.stderr)
    sys.exit(code)


def read_table(tree):
    """[(folder, {allowed folders and libraries})] in table order."""
    path = os.path.join(tree, "ARCHITECTURE.md")
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as error:
        fail("cannot read %s: %s" % (path, error))
    rows = []
    header = None
    for line in lines:
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if header is None:
            if cells and cells[0] == "Folder" and "May use" in cells:
                header = cells
            continue
        if not line.startswith("|"):
            break
        if set(line) <= set("|-: "):
            continue
        if len(cells) != len(header):
            fail("a row of the folder table has %d cells, not %d: %s" % (len(cells), len(header), line))
        folder = re.fullmatch(r"`([^`/]+)/`", cells[0])
        if not folder:
            fail("the folder cell %r is not `name/`" % cells[0])
        rows.append((folder.group(1), cells[header.index("May use")]))
    if not rows:
        fail("no folder table (a header row | Folder | ... | May use |) in ARCHITECTURE.md")
    folders = {name for name, _ in rows}
    table = []
    above = set()
    for name, may_use in rows:
        allowed = set()
        # "Qt (Gui and Svg)": what is in parentheses only says more.
        for word in re.split(r"\s*,\s*", re.sub(r"\([^)]*\)", "", may_use).strip()):
            if word == "nothing":
                continue
            if word == "everything above":
                allowed |= above
            elif word in folders or word in OUTSIDE:
                allowed.add(word)
            else:
                fail("the row of %s/ may use %r, which is no folder of the table nor %s"
                     % (name, word, " or ".join(sorted(OUTSIDE))))
        table.append((name, allowed))
        above |= allowed | {name}
    for name, _ in table:
        if not os.path.isdir(os.path.join(tree, name)):
            fail("the table names %s/, which is not in the tree" % name)
    return table


def library_folders(tree):
    """Top-level folders whose CMakeLists.txt makes a library."""
    found = set()
    for name in os.listdir(tree):
        cmake = os.path.join(tree, name, "CMakeLists.txt")
        if name in ("tests", "bench", "fuzz", "examples") or not os.path.isfile(cmake):
            continue
        if re.search(r"\badd_library\s*\(", open(cmake, encoding="utf-8").read()):
            found.add(name)
    return found


class Includes:
    """The project headers and outside libraries each file includes, read once."""

    def __init__(self, tree):
        self.tree = tree
        self.cache = {}

    def of(self, relative):
        if relative not in self.cache:
            project, outside = [], set()
            try:
                text = open(os.path.join(self.tree, relative), encoding="utf-8", errors="replace")
                lines = text.read().splitlines()
            except OSError:
                lines = []
            for line in lines:
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                if kind == '"':
                    here = os.path.normpath(os.path.join(os.path.dirname(relative), name))
                    for candidate in (os.path.normpath(name), here):
                        if os.path.isfile(os.path.join(self.tree, candidate)):
                            project.append(candidate)
                            break
                else:
                    outside |= {lib for lib, pattern in OUTSIDE.items() if pattern.match(name)}
            self.cache[relative] = (project, outside)
        return self.cache[relative]


def top_folder(relative):
    return relative.split(os.sep, 1)[0] if os.sep in relative else ""


def crossings(tree, table):
    includes = Includes(tree)
    allowed_of = dict(table)
    found = []
    for folder, allowed in table:
        for root, _, names in os.walk(os.path.join(tree, folder)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                start = os.path.relpath(os.path.join(root, name), tree)
                # Breadth first, so that each place is reported through its shortest chain.
                chains = {start: [start]}
                queue = [start]
                reported = set()  # each folder or library once a file, by its shortest chain
                while queue:
                    current = queue.pop(0)
                    project, outside = includes.of(current)
                    for lib in sorted(outside - allowed - reported):
                        reported.add(lib)
                        found.append("%s uses %s (%s)" % (start, lib, " -> ".join(chains[current])))
                    for header in project:
                        if header in chains:
                            continue
                        chains[header] = chains[current] + [header]
                        owner = top_folder(header)
                        if owner != folder and owner not in allowed:
                            if owner not in reported:
                                reported.add(owner)
                                found.append("%s reaches %s/ (%s)"
                                             % (start, owner or "the top folder",
                                                " -> ".join(chains[header])))
                        elif owner in allowed_of or owner == folder:
                            queue.append(header)
    return found


def check(tree):
    """The crossings of tree, after the checks that end the run (exit 2)."""
    table = read_table(tree)
    missing = sorted(library_folders(tree) - {name for name, _ in table})
    if missing:
        fail("library folders missing from the folder table: " + ", ".join(m + "/" for m in missing))
    return table, crossings(tree, table)


def self_test():
    import tempfile

    table = ("| Folder | Library | What it holds | May use |\n|---|---|---|---|\n"
             "| `base/` | `b` | x | nothing |\n| `mid/` | `m` | x | base |\n"
             "| `top/` | `t` | x | mid, Qt |\n| `all/` | `a` | x | everything above |\n")
    files = {
        "base/B.h": "#pragma once\n",
        "mid/M.h": '#include "base/B.h"\n',
        "top/T.cpp": '#include "mid/M.h"\n#include <QWidget>\n',  # base/ through mid/M.h
        "base/Q.cpp": "#include <QString>\n",  # base may use no library
        "all/A.cpp": '#include "top/T.cpp"\n#include <QLabel>\n',  # everything above: fine
    }
    expected = [
        "base/Q.cpp uses Qt (base/Q.cpp)",
        "top/T.cpp reaches base/ (top/T.cpp -> mid/M.h -> base/B.h)",
    ]
    with tempfile.TemporaryDirectory() as tree:
        open(os.path.join(tree, "ARCHITECTURE.md"), "w").write("# Layers\n\n" + table)
        for name, text in files.items():
            os.makedirs(os.path.join(tree, os.path.dirname(name)), exist_ok=True)
            open(os.path.join(tree, name), "w").write(text)
        _, found = check(tree)
    if sorted(found) != expected:
        print("layering: the self-test found %r, not %r" % (sorted(found), expected))
        return 1
    print("layering: the self-test found what it should")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    tree = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    table, found = check(tree)
    for line in found:
        print("layering: " + line)
    if found:
        print("layering: %d include(s) cross ARCHITECTURE.md's folder table" % len(found))
        return 1
    print("layering: no include crosses the folder table (%d folders)" % len(table))
    return 0


if __name__ == "__main__":
    sys.exit(main())
