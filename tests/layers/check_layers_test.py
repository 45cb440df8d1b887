#!/usr/bin/env python3
"""The layer check on a small tree of its own: clean, it passes; each broken
include of the table below makes it fail and names the file."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# A tree that keeps every rule, with the shapes the rules must tell apart: a
# SQL header two project headers away, a core header that carries only the
# connection handle, screens of one subsystem and of the output layer.
CLEAN_TREE = {
    "common/Text.h": "#pragma once\n#include <QString>\n",
    "data/RowStore.h": '#pragma once\n#include "common/Text.h"\n#include <QSqlQuery>\n',
    "data/Query.h": "#pragma once\n#include <QSqlQuery>\n",
    "data/Model.h": '#pragma once\n#include "Query.h"\n',
    "data/TDm.h": "#pragma once\n#include <QSqlDatabase>\n",
    "data/TDm.cpp": '#include "TDm.h"\n#include "RowStore.h"\n',
    "output/Report.h": '#pragma once\n#include "common/Text.h"\n',
    "output/gui/Preview.h": '#pragma once\n#include "output/Report.h"\n',
    "office/Designers.h": '#pragma once\n#include "data/TDm.h"\n',
    "office/Designers.cpp": '#include "Designers.h"\n#include "data/RowStore.h"\n',
    "office/gui/Picker.h": '#pragma once\n#include "office/Designers.h"\n',
    "office/gui/List.cpp": '#include "Picker.h"\n#include "output/gui/Preview.h"\n',
    "reports/Queries.h": '#pragma once\n#include "office/Designers.h"\n',
    "reports/gui/Analyze.cpp": '#include "reports/Queries.h"\n#include "output/gui/Preview.h"\n',
    "app/gui/Main.cpp": '#include "office/gui/Picker.h"\n#include "reports/Queries.h"\n',
    "admin/Tool.cpp": '#include "reports/Queries.h"\n',
}

# (case, file written into the clean tree, its text, words the offence names)
BROKEN = [
    ("screen of another subsystem", "reports/gui/Analyze.cpp", '#include "office/gui/Picker.h"\n',
     "office/gui/Picker.h"),
    ("SQL two headers away", "office/gui/List.cpp", '#include "office/Sums.h"\n',
     "<QSqlQuery> through office/Sums.h -> data/Model.h -> data/Query.h"),
    ("row store through a core header", "reports/gui/Analyze.cpp", '#include "reports/Rows.h"\n',
     "data/RowStore.h through reports/Rows.h"),
    ("SQL header in the screen itself", "office/gui/Picker.h", "#pragma once\n#include <QSqlRecord>\n", "<QSqlRecord>"),
    ("catalogue in a screen", "output/gui/Preview.h", '#pragma once\n#include "data/TableCatalogue.h"\n',
     "data/TableCatalogue.h"),
    ("screen taking a connection", "office/gui/Picker.h",
     '#pragma once\nclass QSqlDatabase;\nclass Picker { public: explicit Picker(QSqlDatabase db); };\n',
     "names QSqlDatabase"),
    ("core above its layer", "data/Model.h", '#pragma once\n#include "output/Report.h"\n', "includes output/"),
    ("output above its layer", "output/Report.h", '#pragma once\n#include "reports/Queries.h"\n', "includes reports/"),
    ("subsystem reaching the program", "office/Designers.h", '#pragma once\n#include "app/gui/Main.h"\n',
     "includes app/"),
    ("tool including a screen", "admin/Tool.cpp", '#include "output/gui/Preview.h"\n', "includes a screen"),
]

EXTRA_FILES = {
    "office/Sums.h": '#pragma once\n#include "data/Model.h"\n',
    "reports/Rows.h": '#pragma once\n#include "data/RowStore.h"\n',
    "data/TableCatalogue.h": "#pragma once\n",
    "app/gui/Main.h": "#pragma once\n",
}


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def run_check(root):
    return subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            write_tree(root, CLEAN_TREE | EXTRA_FILES)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(result.stdout, "")

    def test_each_broken_include_fails(self):
        for case, name, text, named in BROKEN:
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                write_tree(root, CLEAN_TREE | EXTRA_FILES | {name: text})
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                offences = [line for line in result.stdout.splitlines() if line.startswith(name + ":")]
                self.assertTrue(any(named in line for line in offences), result.stdout)
                self.assertIn("layer offence(s)", result.stdout.splitlines()[-1])


if __name__ == "__main__":
    unittest.main()
