"""The reservation book on a real keyboard.

Opens the book from the register (Alt+Y), adds a reservation with Enter
alone through every field (the customer taken from the "찾기" lookup),
edits it, exports the list and shows the printout's preview, then checks
the stored row and the exported file.

Usage: reservations_day.py PROGRAM
"""

import os
import sys

from keyboard import MAIN, expect, run_scenario

BOOK = "예약"


def add_reservation(app):
    app.keys(BOOK, "Insert")
    dialog = "예약 추가"
    app.window(dialog)
    # 접수일 (today), 예약일 (today), then the time
    app.keys(dialog, "Return", "Return")
    app.type(dialog, "1430")
    app.keys(dialog, "Return")
    app.type(dialog, "김하")
    # Enter on the name moves to "찾기", Enter presses it, Enter takes the
    # customer the lookup offers.
    app.keys(dialog, "Return", "Return", "Return")
    app.type(dialog, "염색")
    app.keys(dialog, "Return")  # 시술명 -> 담당자
    app.keys(dialog, "Return")  # 담당자 -> 비고
    app.type(dialog, "창가 자리")
    app.keys(dialog, "Return", "Return")  # 비고 -> 확인, pressed
    app.gone(dialog)


def reservations_day(app, store, home):
    store.execute(
        'INSERT INTO "GoMast" ("Gono", "Name", "Tel", "Hp") VALUES (?, ?, ?, ?)',
        "00001",
        "김하나",
        "02-555-2222",
        "010-1111-2345",
    )
    app.keys(MAIN, "alt+y")
    app.window(BOOK)
    add_reservation(app)
    expect(
        store.rows('SELECT "Name", "Tel", "Handphone", "YTime", "ClinicName", "Bigo" FROM "Yeyak"'),
        [("김하나", "02-555-2222", "010-1111-2345", "14:30", "염색", "창가 자리")],
        "reservation added by Enter alone, the customer taken from the lookup",
    )

    # Enter on the listed row edits it; the walk ends on "확인" again.
    app.keys(BOOK, "Return")
    dialog = "예약 수정"
    app.window(dialog)
    app.keys(dialog, "Return", "Return", "ctrl+a")
    app.type(dialog, "1500")
    # time, then the name taken before: Enter goes on to the telephone
    # instead of "찾기"; F9 stores.
    app.keys(dialog, "Return", "Return", "ctrl+a")
    app.type(dialog, "02-777-8888")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(
        store.rows('SELECT "YTime", "Tel" FROM "Yeyak"'),
        [("15:00", "02-777-8888")],
        "reservation edited, past the taken name, stored by F9",
    )

    # "저장" (Ctrl+S): the list as a csv file. The kind is chosen in the
    # file type list (Tab from the name, Down to the second kind); the name
    # gets its extension.
    exported = os.path.join(home, "yeyak.csv")
    app.keys(BOOK, "ctrl+s")
    app.window("저장")
    app.keys("저장", "ctrl+a")
    app.type("저장", os.path.join(home, "yeyak"))
    app.keys("저장", "Tab", "Down", "shift+Tab", "Return")
    app.gone("저장")
    with open(exported, encoding="utf-8-sig") as f:
        text = f.read()
    expect("김하나" in text and "15:00" in text, True, "exported list holds the reservation")

    # "출력" (Ctrl+P): the preview of the printout opens; Esc closes it.
    app.keys(BOOK, "ctrl+p")
    app.window("미리보기")
    app.keys("미리보기", "Escape")
    app.gone("미리보기")
    app.keys(BOOK, "Escape")
    app.gone(BOOK)


def main():
    return run_scenario(sys.argv[1], reservations_day)


if __name__ == "__main__":
    sys.exit(main())
