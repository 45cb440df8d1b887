#!/usr/bin/env python3
"""Fails when a source file reaches past its layer.

    common < data < settings < shell < output < subsystems < app, admin

- a folder includes only its own layer and the layers below it (the
  subsystems may include one another's core, never app/);
- a screen of a subsystem (a file under <subsystem>/gui/) never includes
  another subsystem's screens: those open through the command table, and
  values come back through the command context or a signal the main window
  connects (app/ may include every screen);
- the command-line tool (admin/) uses the core of every folder, never a
  screen (a gui/ folder): it runs without a display;
- no screen (a file under a gui/ folder) brings in the row store, the table
  catalogue or a Qt SQL header other than the connection handle, whether it includes them itself or through
  one of the project's headers (the includes are followed to the end):
  screens reach data through a core class of their subsystem;
- no screen's header names the connection (QSqlDatabase): a screen gets the
  data module (TDm&) or the core object it needs, never a connection.

Usage: check-layers.py [src folder]; prints each offence and exits 1.
"""
import functools
import pathlib
import re
import sys

LAYERS = ["common", "data", "settings", "shell", "output"]
SUBSYSTEMS = ["customers", "salon", "office", "cards", "messaging", "reports", "maintenance"]
TOP = "app"
TOOLS = ["admin"]
PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<([^>]+)>", re.MULTILINE)
# Every Qt SQL header but the connection handle, which core classes take in
# their constructors and so reaches screens through their headers.
SQL_HEADER = re.compile(r"^(QtSql(/.*)?|QSql\w*)$")
CONNECTION_HEADER = re.compile(r"^(QtSql/)?QSqlDatabase$")
STORE_HEADERS = {"data/RowStore.h", "data/TableCatalogue.h"}
CONNECTION_NAMED = re.compile(r"\bQSqlDatabase\b")


def allowed_folders(folder):
    if folder in LAYERS:
        return set(LAYERS[: LAYERS.index(folder) + 1])
    if folder in SUBSYSTEMS:
        return set(LAYERS) | set(SUBSYSTEMS)
    return None  # app and main.cpp may include everything


def is_screen(relative):
    return "gui" in relative.parts[:-1]


class Tree:
    """The project's sources and the includes each of them names."""

    def __init__(self, src):
        self.src = src

    def resolve(self, including, name):
        """The project file an include names (beside the including file, or
        from the source root), or None for a generated or outside header."""
        for base in (self.src / including.parent, self.src):
            candidate = (base / name).resolve()
            if candidate.is_file() and self.src.resolve() in candidate.parents:
                return candidate.relative_to(self.src.resolve())
        return None

    @functools.lru_cache(maxsize=None)
    def text(self, relative):
        return (self.src / relative).read_text(encoding="utf-8")

    @functools.lru_cache(maxsize=None)
    def project_includes(self, relative):
        found = []
        for name in PROJECT_INCLUDE.findall(self.text(relative)):
            target = self.resolve(relative, name)
            if target is not None:
                found.append(target)
        return tuple(found)

    @functools.lru_cache(maxsize=None)
    def sql_headers(self, relative):
        names = SYSTEM_INCLUDE.findall(self.text(relative))
        return tuple(f"<{name}>" for name in names if SQL_HEADER.match(name) and not CONNECTION_HEADER.match(name))

    def store_access(self, start):
        """What of the store a file brings, each with the shortest chain of
        the project's headers it comes through: {header: chain}."""
        came_from = {start: None}
        queue = [start]
        reached = {}
        while queue:
            current = queue.pop(0)
            chain = []
            step = current
            while step != start:
                chain.insert(0, str(step))
                step = came_from[step]
            if str(current) in STORE_HEADERS:
                reached.setdefault(str(current), tuple(chain[:-1]))
                continue
            for header in self.sql_headers(current):
                reached.setdefault(header, tuple(chain))
            for target in self.project_includes(current):
                if target not in came_from:
                    came_from[target] = current
                    queue.append(target)
        return reached


def folder_of(relative):
    return relative.parts[0] if len(relative.parts) > 1 else TOP


def screen_owner(relative):
    """The subsystem a screen belongs to, or None outside a subsystem's gui/."""
    parts = relative.parts
    if len(parts) > 2 and parts[0] in SUBSYSTEMS and parts[1] == "gui":
        return parts[0]
    return None


def offences(src):
    tree = Tree(src)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src)
        folder = folder_of(relative)
        includes = tree.project_includes(relative)
        if folder in TOOLS:
            for target in includes:
                if is_screen(target):
                    yield f"{relative}: the command-line tool includes a screen {target}"
        allowed = allowed_folders(folder)
        if allowed is not None:
            for target in includes:
                if folder_of(target) not in allowed:
                    yield f"{relative}: includes {target.parts[0]}/, above its layer"
        owner = screen_owner(relative)
        if owner is not None:
            for target in includes:
                other = screen_owner(target)
                if other is not None and other != owner:
                    yield f"{relative}: includes {target}, a screen of {other}/ (open it through the command table)"
        if is_screen(relative) and relative.suffix == ".h" and CONNECTION_NAMED.search(tree.text(relative)):
            yield f"{relative}: a screen's header names QSqlDatabase (take TDm& or a core object)"
        if is_screen(relative):
            for header, chain in sorted(tree.store_access(relative).items()):
                through = f" through {' -> '.join(chain)}" if chain else ""
                yield f"{relative}: a screen brings {header}{through}"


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
