"""The colour formula on a real keyboard.

A registered customer comes for a colour (F4, the picker's first item): in
"시술" F7 opens "염색 처방", two lines are typed cell by cell with Enter, the
formula is confirmed with F9 and the visit stored. A second colour visit
repeats the formula with "지난 처방 불러오기" (F6) alone. The card's "처방"
(Alt+R) lists the visits with their formulas; Insert there adds an after
photo of the newest visit from a picture file. Every row is read back from
the database.

Usage: formula_day.py PROGRAM
"""

import datetime
import os
import sys

from keyboard import MAIN, expect, run_scenario, screenshot

VISIT = "시술"
FORMULA = "염색 처방"
PICKER = "염색"
PHOTO = "사진 추가"

LINES = [
    ("웰라 콜레스톤", "7/0", 30.0, "웰록손", 6.0, 35, "뿌리 먼저"),
    ("웰라 콜레스톤", "8/1", 15.5, "웰록손", 3.0, 20, ""),
]


def typed_cells(line):
    grams, percent, minutes = line[2], line[4], line[5]
    return [line[0], line[1], f"{grams:g}", line[3], f"{percent:g}", str(minutes), line[6]]


def dye_visit(app, amount, fill_formula):
    app.keys(MAIN, "F4")
    app.window(PICKER)
    app.keys(PICKER, "Return")  # the first item
    app.window(VISIT)
    app.keys(VISIT, "F7")
    app.window(FORMULA)
    fill_formula()
    screenshot("formula.png")
    app.keys(FORMULA, "F9")
    app.gone(FORMULA)
    app.keys(VISIT, "Return", "Return")  # visitor, kind
    app.type(VISIT, amount)
    # amount, pay kind, card company, designer, remark: then "확인"
    app.keys(VISIT, "Return", "Return", "Return", "Return", "Return", "Return")
    app.gone(VISIT)


def type_formula(app):
    """Enter after each cell; Down after a line's last cell adds the next
    line, Enter after the last line's goes on to "확인"."""
    for number, line in enumerate(LINES):
        cells = typed_cells(line)
        for i, cell in enumerate(cells):
            if cell:
                app.type(FORMULA, cell)
            last_cell = i == len(cells) - 1
            app.keys(FORMULA, "Down" if last_cell and number < len(LINES) - 1 else "Return")


def formula_rows(store, visit_no):
    return store.rows(
        'SELECT "LineNo", "Product", "Shade", "Grams", "Developer", "DevPct", "Minutes", "Note" '
        'FROM "Formula" WHERE "InoutNo" = ? ORDER BY "LineNo"',
        visit_no,
    )


def expected_rows():
    return [(i + 1, *line) for i, line in enumerate(LINES)]


def newest_visit(store):
    return store.value('SELECT MAX("No") FROM "Inout"')


def formula_day(app, store, home):
    today = datetime.date.today().isoformat()
    dye_visit(app, "80000", lambda: type_formula(app))
    first = newest_visit(store)
    expect(
        store.rows('SELECT "Gono", "HairGubun", "CntFlag", "GDate", "Pay" FROM "Inout" WHERE "No" = ?', first),
        [("00001", "염색", "2", today, 80000.0)],
        "the first colour visit",
    )
    expect(formula_rows(store, first), expected_rows(), "its formula, two lines typed cell by cell")
    expect(store.rows('SELECT DISTINCT "Gono", "GDate" FROM "Formula"'), [("00001", today)], "formula of the customer")

    dye_visit(app, "85000", lambda: app.keys(FORMULA, "F6"))
    second = newest_visit(store)
    expect(second != first, True, "a second visit was stored")
    expect(formula_rows(store, second), expected_rows(), "the second visit repeats the last formula by F6")
    expect(store.value('SELECT COUNT(*) FROM "Formula"'), 4, "four formula lines in all")
    expect(store.rows('SELECT "Amount", "cnt2" FROM "GoMast" WHERE "Gono" = ?', "00001"), [(165000.0, 2)],
           "the customer's totals")

    history = "염색 처방 기록"
    app.keys(MAIN, "alt+r")
    app.window(history)
    app.keys(history, "Insert")  # a photo of the selected (newest) visit
    app.window(PHOTO)
    app.keys(PHOTO, "Return", "Return")  # the visit's day, 시술후 as offered
    app.type(PHOTO, os.path.join(home, "after.bmp"))
    app.keys(PHOTO, "Return", "Return")  # on to "확인", which stores it
    app.gone(PHOTO)
    expect(
        store.rows('SELECT "Gono", "InoutNo", "GDate", "Kind", "FileName" FROM "GoPhoto"'),
        [("00001", second, today, "시술후", f"00001_{today.replace('-', '')}_a_1.jpg")],
        "the after photo of the second visit",
    )
    photo = os.path.join(home, "Images", f"00001_{today.replace('-', '')}_a_1.jpg")
    with open(photo, "rb") as f:
        expect(f.read(3), b"\xff\xd8\xff", "the photo is kept as a JPEG in the photo folder")
    screenshot("formula_history.png")
    app.keys(history, "Escape")
    app.gone(history)


def write_bitmap(path):
    """A small 24-bit bitmap, as a camera program would leave one."""
    width, height = 4, 3
    row = bytes([40, 40, 200] * width)
    pixels = row * height
    header = b"BM" + (54 + len(pixels)).to_bytes(4, "little") + b"\0\0\0\0" + (54).to_bytes(4, "little")
    info = (40).to_bytes(4, "little") + width.to_bytes(4, "little") + height.to_bytes(4, "little")
    info += (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def prepare(store, home):
    store.execute(
        'INSERT INTO "GoMast" ("Gono", "Name", "Hp", "gLevel", "Amount", "Point", "Incount", "cnt2") '
        "VALUES (?, ?, ?, ?, 0, 0, 0, 0)",
        "00001", "김하나", "010-1111-2345", "실버",
    )
    write_bitmap(os.path.join(home, "after.bmp"))


if __name__ == "__main__":
    sys.exit(run_scenario(os.path.abspath(sys.argv[1]), formula_day, prepare=prepare))
