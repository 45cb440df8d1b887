"""Data maintenance on a real keyboard.

From the menu "자료관리", reached with Alt and the arrow keys: a backup, a
table rebuild, a move of the whole store into an empty folder's new file
(and a second one refused, the folder no longer empty), and a restore of
that backup (with its safety archive),
after which the program asks to be started again. The rows stored between
the backup and the restore are gone afterwards; the backup's rows are back.

Usage: maintenance_day.py PROGRAM
"""

import glob
import os
import sqlite3
import sys

from keyboard import expect, open_menu_entry, run_scenario, screenshot

BOX = "미용실 관리"


def customer(store, gono, name):
    store.execute('INSERT INTO "GoMast" ("Gono", "Name") VALUES (?, ?)', gono, name)


def maintenance_day(app, store, home):
    customer(store, "00001", "김하나")
    backups = os.path.join(home, "Backup")

    open_menu_entry(app, 2, 0)  # 자료 백업
    app.window("자료백업")
    app.keys("자료백업", "Return")  # "백업" has the focus
    app.window(BOX)
    app.keys(BOX, "Return")
    app.keys("자료백업", "Escape")
    app.gone("자료백업")
    archives = glob.glob(os.path.join(backups, "*.zip"))
    expect(len(archives), 1, "one backup archive in the backup folder")

    moved = os.path.join(home, "Moved")
    for attempt in ("copied", "refused"):
        open_menu_entry(app, 2, 2)  # 자료 이전
        app.window("자료 이전")
        app.type("자료 이전", moved)  # the target field has the focus
        app.keys("자료 이전", "Return", "Return")  # on to "이전", which starts the copy
        app.window(BOX, wait=60)  # the count of tables and rows, or why not
        if attempt == "copied":
            screenshot("maintenance-move.png")
        app.keys(BOX, "Return")
        app.keys("자료 이전", "Escape")
        app.gone("자료 이전")
        with sqlite3.connect(f"file:{os.path.join(moved, 'Hanvara.sqlite3')}?mode=ro", uri=True) as db:
            expect(
                db.execute('SELECT "Gono", "Name" FROM "GoMast"').fetchall(),
                [("00001", "김하나")],
                f"the moved store holds the customer ({attempt})",
            )

    open_menu_entry(app, 2, 3)  # 자료 정리
    app.window("자료 정리")
    app.keys("자료 정리", "Return")
    app.window(BOX)
    app.keys(BOX, "Return")  # "완료되었습니다."
    app.keys("자료 정리", "Escape")
    app.gone("자료 정리")

    customer(store, "00002", "이두리")
    open_menu_entry(app, 2, 1)  # 자료 복구
    app.window("자료 복구")
    app.keys("자료 복구", "Return")
    app.window(BOX)
    app.keys(BOX, "Return")  # yes: every current row is replaced
    app.window("자료 복구", wait=15)
    app.type("자료 복구", archives[0])
    app.keys("자료 복구", "Return")
    app.window(BOX, wait=60)  # "압축 풀기 완료 : ... 프로그램을 다시 실행하십시오"
    app.keys(BOX, "Return")
    expect(
        store.rows('SELECT "Gono", "Name" FROM "GoMast" ORDER BY "Gono"'),
        [("00001", "김하나")],
        "the backup's rows are back, the later one gone",
    )
    expect(len(glob.glob(os.path.join(backups, "Auto_*.zip"))), 1, "safety archive made before the restore")


def main():
    return run_scenario(sys.argv[1], maintenance_day)


if __name__ == "__main__":
    sys.exit(main())
