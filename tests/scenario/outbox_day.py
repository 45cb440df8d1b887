"""Automatic reminders on a real keyboard.

With the stand-in SMS library in the program folder and the quick message
account in the settings file: turns the reservation reminder on in 기초
항목 → "자동 알림" (two days before, by SMS), books a registered customer
for tomorrow, sends from 관리 메뉴 → "발송함" with "지금 발송" (F8), and
checks the library got the message once and the outbox row says 발송.
Then starts the program again (which sends the outbox at start) and checks
that nothing went a second time.

Usage: outbox_day.py PROGRAM
"""

import datetime
import os
import sys
import tempfile
import time

from keyboard import MAIN, Program, ScenarioFailure, Store, expect, failed, first_start, open_menu_entry, screenshot, sign_in
from messaging_day import install_standin, standin_calls, wait_for_calls

RULES = "자동 알림"
OUTBOX = "발송함"
BOOK = "예약"


def add_account(home):
    """The quick message account the outbox sends with, as the quick message screen keeps it."""
    with open(os.path.join(home, "Hanvara.ini"), "a", encoding="utf-8") as f:
        f.write("\n[SUREM]\nUSERID=salon\nSANGHO=SHOP\nPHONE1=02\nPHONE2=123\nPHONE3=4567\n")


def turn_reminder_on(app, store):
    open_menu_entry(app, 1, 7)  # 기초 항목 → 자동 알림, the last entry
    app.window(RULES)
    # On the reservation reminder: Space ticks it, Enter moves over the
    # channel (SMS) to the lead, which becomes 2 (the unit stays 일 전).
    app.keys(RULES, "space", "Return", "Return", "ctrl+a")
    app.type(RULES, "2")
    screenshot("reminder_rules.png")
    app.keys(RULES, "F9")
    app.gone(RULES)
    expect(
        store.rows('SELECT "Kind", "Onoff", "Channel", "Lead", "LeadUnit" FROM "AlarmRule" WHERE "Kind" = ?', "예약"),
        [("예약", 1, "SMS", 2, "일")],
        "reservation reminder on, two days before, stored by F9",
    )


def book_tomorrow(app, store, tomorrow):
    app.keys(MAIN, "alt+y")
    app.window(BOOK)
    app.keys(BOOK, "Insert")
    dialog = "예약 추가"
    app.window(dialog)
    app.keys(dialog, "Return", "ctrl+a")  # 접수일 stays today; 예약일 becomes tomorrow
    app.type(dialog, tomorrow.strftime("%Y%m%d"))
    app.keys(dialog, "Return")
    app.type(dialog, "1430")
    app.keys(dialog, "Return")
    app.type(dialog, "김하")
    app.keys(dialog, "Return", "Return", "Return")  # "찾기" and the customer it offers
    app.type(dialog, "염색")
    app.keys(dialog, "F9")
    app.gone(dialog)
    app.keys(BOOK, "Escape")
    app.gone(BOOK)
    expect(
        store.rows('SELECT "Name", "Handphone", "YDate", "YTime" FROM "Yeyak"'),
        [("김하나", "010-1111-2345", tomorrow.isoformat(), "14:30")],
        "reservation for tomorrow",
    )


def send_now(app, store, log):
    open_menu_entry(app, 0, 4)
    app.window(OUTBOX)
    app.keys(OUTBOX, "F8")
    calls = wait_for_calls(log, "SMSUnitSend", 1)
    text = calls[0][11]
    expect(("김하나" in text, "14:30" in text, calls[0][8:11]), (True, True, ["010", "1111", "2345"]),
           "the reminder went to the customer's mobile with the reservation's time")
    for _ in range(50):
        if store.value('SELECT "State" FROM "Outbox"') == "발송":
            break
        time.sleep(0.2)
    expect(store.rows('SELECT "Kind", "Channel", "State", "Tries" FROM "Outbox"'), [("예약", "SMS", "발송", 1)],
           "outbox row sent")
    app.keys(OUTBOX, "F3")  # the history of today shows it with its result
    screenshot("outbox_history.png")
    app.keys(OUTBOX, "Escape")
    app.gone(OUTBOX)


def main():
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="hanvara-outbox-")
    log = install_standin(program, home, "libsurem.so", [["UserCashCheck", "1", "100000", "20"], ["SMSUnitSend", "1"]])
    first_start(program, home)
    add_account(home)
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    store.execute(
        'INSERT INTO "GoMast" ("Gono", "Name", "Tel", "Hp", "Dmyn") VALUES (?, ?, ?, ?, ?)',
        "00001", "김하나", "02-555-2222", "010-1111-2345", "허용",
    )
    tomorrow = datetime.date.today() + datetime.timedelta(days=1)
    app = Program(program, home)
    try:
        app.start()
        sign_in(app, first_start=False)
        turn_reminder_on(app, store)
        book_tomorrow(app, store, tomorrow)
        send_now(app, store, log)
        app.stop()

        # The program sends the outbox when it starts: nothing goes twice.
        app = Program(program, home)
        app.start()
        sign_in(app, first_start=False)
        time.sleep(5)
        expect(len(standin_calls(log, "SMSUnitSend")), 1, "after a restart the reminder was sent once")
        expect(store.rows('SELECT "State" FROM "Outbox"'), [("발송",)], "one outbox row, sent")
    except ScenarioFailure as failure:
        return failed(home, failure)
    finally:
        app.stop()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
