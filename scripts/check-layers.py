#!/usr/bin/env python3
"""Fails when a source file reaches past its layer.

    common < data < settings < shell < subsystems < app, admin

- a folder includes only its own layer and the layers below it (the
  subsystems may include one another's core and screens, never app/);
- the command-line tool (admin/) uses the core of every folder, never a
  screen (a gui/ folder): it runs without a display;
- no screen (a file under a gui/ folder) includes the row store, the table
  catalogue or Qt's SQL query classes: screens reach data through a core
  class of their subsystem.

Usage: check-layers.py [src folder]; prints each offence and exits 1.
"""
import pathlib
import re
import sys

LAYERS = ["common", "data", "settings", "shell"]
SUBSYSTEMS = ["customers", "salon", "office", "cards", "messaging", "reports", "maintenance"]
TOP = "app"
TOOLS = ["admin"]
SCREEN_INCLUDE = re.compile(r'^\s*#include\s+("(?:[a-z]+/)+gui/[^"]*")', re.MULTILINE)
SCREEN_FORBIDDEN = [
    re.compile(r'#include\s+"data/RowStore\.h"'),
    re.compile(r'#include\s+"data/TableCatalogue\.h"'),
    re.compile(r"#include\s+<(QtSql/)?QSql(Query|QueryModel|TableModel|Record)>"),
]
INCLUDE = re.compile(r'^\s*#include\s+"([a-z]+)/', re.MULTILINE)


def allowed_folders(folder):
    if folder in LAYERS:
        return set(LAYERS[: LAYERS.index(folder) + 1])
    if folder in SUBSYSTEMS:
        return set(LAYERS) | set(SUBSYSTEMS)
    return None  # app and main.cpp may include everything


def offences(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = relative.parts[0] if len(relative.parts) > 1 else TOP
        text = path.read_text(encoding="utf-8")
        if folder in TOOLS:
            for match in SCREEN_INCLUDE.finditer(text):
                yield f"{relative}: the command-line tool includes a screen {match.group(1)}"
        allowed = allowed_folders(folder)
        if allowed is not None:
            for target in INCLUDE.findall(text):
                if target not in allowed:
                    yield f"{relative}: includes {target}/, above its layer"
        if "gui" in relative.parts[:-1]:
            for pattern in SCREEN_FORBIDDEN:
                for match in pattern.finditer(text):
                    yield f"{relative}: a screen includes {match.group(0).split()[-1]}"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    found = list(offences(src))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} layer offence(s); see docs/ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
