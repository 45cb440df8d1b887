"""The back office's day on a real keyboard.

Starts the real program on a fresh home under an X server, signs in, and
from the main menu ("관리 메뉴") keeps the attendance of two designers and
the purchases from a supplier with keys alone (xdotool): a check-in and a
check-out with their greetings, a second check-in that records the missing
check-out through the time entry, the daily attendance sheet in the print
preview; a new supplier with an opening balance, a purchase, a payment and
the deletion of the payment. After each step the stored rows are read from
the database.

With HANVARA_SCREENSHOTS set to a folder, each screen is photographed there.

Usage: backoffice_day.py PROGRAM
"""

import datetime
import os
import subprocess
import sys
import tempfile
import time

from keyboard import MAIN, expect, open_menu_entry, run_scenario

ATTENDANCE = "근태 관리"
PURCHASING = "상품 매입 관리"
GREETING = "출퇴근 시간 체크"
QUESTION = "미용실 관리"
SHOTS = os.environ.get("HANVARA_SCREENSHOTS")


def shot(name):
    if SHOTS:
        time.sleep(0.4)
        path = os.path.join(SHOTS, name + ".png")
        subprocess.run(["import", "-window", "root", "-resize", "75%", path], check=False)


def settled(read, expected, what, wait=5.0):
    """Checks a stored value that the program writes just after a window closed."""
    deadline = time.monotonic() + wait
    value = read()
    while value != expected and time.monotonic() < deadline:
        time.sleep(0.1)
        value = read()
    expect(value, expected, what)


def month_before(day):
    """The first day of the month up to `day`: the day after the same date a
    month earlier (clamped to the month's end, as the program does)."""
    year, month = (day.year, day.month - 1) if day.month > 1 else (day.year - 1, 12)
    for last in (31, 30, 29, 28):
        try:
            earlier = datetime.date(year, month, min(day.day, last))
            break
        except ValueError:
            continue
    return (earlier + datetime.timedelta(days=1)).isoformat()


def wait_for_greeting(app):
    app.window(GREETING, wait=5)
    shot("attendance_greeting")
    app.gone(GREETING, wait=8)  # it closes by itself after three seconds


def report(app, choice_keys, title, shot_name, asks_name=False):
    """Opens the report chooser from "출력", picks a report with the keys
    and shows it in the preview; closes both again."""
    chooser = "근태 보고서 출력"
    app.keys(ATTENDANCE, "space")
    app.window(chooser)
    if not choice_keys:
        shot("attendance_report_chooser")
    app.keys(chooser, "Return", *choice_keys, "Return", "Return")
    if asks_name:
        app.window("디자이너 선택")
        app.keys("디자이너 선택", "Return")
    preview = "미리보기 - " + title
    app.window(preview, wait=20)
    shot(shot_name)
    app.keys(preview, "Escape")
    app.gone(preview)
    app.keys(chooser, "Escape")
    app.gone(chooser)


def attendance(app, store):
    open_menu_entry(app, 0, 2)  # 관리 메뉴 -> 근태관리
    app.window(ATTENDANCE)
    shot("attendance_screen")
    # The designer grid has the focus: the second designer, then Tab to "출근".
    app.keys(ATTENDANCE, "Down", "Tab", "space")
    wait_for_greeting(app)
    expect(
        store.rows('SELECT "Code", "OutTime" FROM "Worktime"'),
        [("0002", "")],
        "check-in of the second designer",
    )
    expect(
        store.value('SELECT "aKey" FROM "Damdang" WHERE "Code" = ?', "0002"),
        store.value('SELECT "Num" FROM "Worktime"'),
        "the designer points at the open row",
    )
    # Back in the grid on the first designer: the second one shows in blue.
    app.keys(ATTENDANCE, "shift+Tab", "Up")
    shot("attendance_clocked_in")
    app.keys(ATTENDANCE, "Down", "Tab")

    app.keys(ATTENDANCE, "Tab", "space")  # "퇴근"
    wait_for_greeting(app)
    settled(
        lambda: store.value('SELECT "aKey" FROM "Damdang" WHERE "Code" = ?', "0002"),
        -1,
        "checked out after the greeting",
    )
    expect(store.value('SELECT COUNT(*) FROM "Worktime" WHERE "OutTime" <> \'\''), 1, "the row is complete")

    # "출근" twice: the second asks to record the missing check-out instead.
    app.keys(ATTENDANCE, "shift+Tab", "space")
    wait_for_greeting(app)
    app.keys(ATTENDANCE, "space")
    app.window(QUESTION)
    app.keys(QUESTION, "y")
    entry = "시간 선택"
    app.window(entry)
    today = datetime.date.today().isoformat()
    app.type(entry, today)
    app.keys(entry, "Return")
    app.type(entry, "2359")
    shot("attendance_time_entry")
    app.keys(entry, "Return")
    app.gone(entry)
    expect(
        store.rows('SELECT "OutTime" FROM "Worktime" ORDER BY "Num" DESC LIMIT 1'),
        [(today + " 23:59:00",)],
        "the missing check-out entered by hand",
    )
    expect(store.value('SELECT COUNT(*) FROM "Worktime"'), 2, "no second open row")
    expect(store.value('SELECT "aKey" FROM "Damdang" WHERE "Code" = ?', "0002"), -1, "not clocked in")

    # "출력": the chooser, Enter through to its "출력", the preview; Down
    # moves the choice to the next report.
    app.keys(ATTENDANCE, "Tab", "Tab")
    today = datetime.date.today()
    period = f"[{month_before(today)}~{today.isoformat()}]"
    report(app, [], "출 퇴 근   기 록 부", "attendance_report_daily")
    report(app, ["Down", "Down"], "월 근무 합계표" + period, "attendance_report_monthly")
    # One designer's sheet: the name of the current designer is offered.
    report(app, ["Down"], "이서준 출퇴근 기록부" + period, "attendance_report_personal", asks_name=True)
    app.keys(ATTENDANCE, "Escape")
    app.gone(ATTENDANCE)


def purchasing(app, store):
    open_menu_entry(app, 0, 0)  # 관리 메뉴 -> 상품매입
    app.window(PURCHASING)
    app.keys(PURCHASING, "Insert")
    supplier = "입고처 추가/수정"
    app.window(supplier)
    app.type(supplier, "한빛상사")
    app.keys(supplier, "Return")
    app.type(supplier, "02-123-4567")
    # mobile, fax, bank, account number, contact: then the opening balance
    app.keys(supplier, "Return", "Return", "Return", "Return", "Return", "Return")
    app.type(supplier, "1000")
    shot("purchasing_supplier")
    app.keys(supplier, "Return", "Return")  # on to "확인", which Enter presses
    app.gone(supplier)
    expect(
        store.rows('SELECT "Code", "Sangho", "Tel", "Pay" FROM "Company"'),
        [("0001", "한빛상사", "02-123-4567", 1000.0)],
        "new supplier with its opening balance",
    )

    app.keys(PURCHASING, "Return")  # "매입"
    purchase = "상품 매입"
    app.window(purchase)
    app.keys(purchase, "Return")  # the date stays today
    app.type(purchase, "염모제")
    app.keys(purchase, "Return", "ctrl+a")
    app.type(purchase, "12000")
    app.keys(purchase, "Return", "ctrl+a")
    app.type(purchase, "3")
    shot("purchasing_purchase")
    app.keys(purchase, "Return", "Return", "Return")  # remark, then "확인"
    app.gone(purchase)
    expect(store.value('SELECT "Pay" FROM "Company"'), 37000.0, "3 at 12,000 raise the balance")

    app.keys(PURCHASING, "F3")  # "결제"
    payment = "결제"
    app.window(payment)
    app.keys(payment, "Return", "ctrl+a")
    app.type(payment, "20000")
    shot("purchasing_payment")
    app.keys(payment, "Return", "Return", "Return")
    app.gone(payment)
    expect(store.value('SELECT "Pay" FROM "Company"'), 17000.0, "the payment lowers the balance")
    shot("purchasing_screen")

    # Tab to the ledger (rows of one day in the order entered), Down to the
    # payment, Delete, yes.
    app.keys(PURCHASING, "Tab", "Down", "Delete")
    app.window(QUESTION)
    app.keys(QUESTION, "y")
    app.gone(QUESTION)
    expect(store.value('SELECT "Pay" FROM "Company"'), 37000.0, "the deleted payment is owed again")
    expect(
        store.rows('SELECT "Gubun", "Sumpay" FROM "Import"'),
        [("매입", 36000.0)],
        "the purchase is left in the ledger",
    )
    app.keys(PURCHASING, "Escape")
    app.gone(PURCHASING)


def main():
    # A temporary folder of its own, so that no other copy of the program
    # running on this machine keeps this one from starting.
    os.environ["TMPDIR"] = tempfile.mkdtemp(prefix="hanvara-tmp-")

    def steps(app, store, home):
        for code, name in (("0001", "김민지"), ("0002", "이서준")):
            store.execute(
                'INSERT INTO "Damdang" ("Code", "Name", "Hp", "aKey") VALUES (?, ?, ?, -1)',
                code,
                name,
                "010-1234-000" + code[-1],
            )
        attendance(app, store)
        purchasing(app, store)

    return run_scenario(sys.argv[1], steps)


if __name__ == "__main__":
    sys.exit(main())
