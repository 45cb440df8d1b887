"""Text messages on a real keyboard.

Starts the real program on a fresh home under an X server with the stand-in
SMS library copied beside it (the program folder), registers a customer,
sends the customer a quick message from the register's popup menu, books
the customer for today and sends a bulk message from the reservation
book's "메세지" (with a symbol from the palette and the message saved in the
collection), then one from the analysis screen's list of customers. The
stand-in writes every call it gets to a log, which is checked after each
send.

Usage: messaging_day.py PROGRAM
"""

import os
import shutil
import sys
import tempfile
import time

from counter_day import new_customer
from keyboard import MAIN, Program, ScenarioFailure, Store, expect, failed, open_menu_entry, sign_in, wait_for


def standin_calls(log, name):
    if not os.path.exists(log):
        return []
    with open(log, "rb") as f:
        lines = f.read().decode("cp949").splitlines()
    return [line.split("\t")[1:] for line in lines if line.split("\t")[0] == name]


def wait_for_calls(log, name, count, wait=15.0):
    wait_for(lambda: len(standin_calls(log, name)) >= count, f"{count} {name} calls to the library", wait)
    return standin_calls(log, name)


def install_standin(program, home, library, answers):
    """Copies a stand-in service library into the program folder with the
    script it answers from (lines of tab-separated fields); the path of the
    log of the calls it gets."""
    standins = os.path.join(os.path.dirname(program), "..", "tests", "standins")
    shutil.copy(os.path.join(standins, library), home)
    log = os.path.join(home, "standin-calls.log")
    script = os.path.join(home, "standin-script.txt")
    with open(script, "w") as f:
        f.write("".join("\t".join(fields) + "\n" for fields in answers))
    os.environ["HANVARA_STANDIN_LOG"] = log
    os.environ["HANVARA_STANDIN_SCRIPT"] = script
    return log


def main():
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="hanvara-messaging-")
    login = ["UserLogin", "1", "SHOP", "02", "123", "4567", "10000", "20"]
    log = install_standin(program, home, "libsurem.so", [login])

    app = Program(program, home)
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    try:
        app.start()
        sign_in(app)
        new_customer(app, store, "김미영", "01098765432")

        # The register's popup: "문자 메세지 발송" (the card entry above it is
        # disabled without a card device).
        app.keys(MAIN, "Menu", "Down", "Return")
        quick = "문자 전송"
        app.window(quick)
        for text in ["salon", "SHOP", "02", "123", "4567"]:
            app.type(quick, text)
            app.keys(quick, "Return")
        # recipient number (from the customer) and name: on to the message
        app.keys(quick, "Return", "Return", "Return", "Return")
        app.type(quick, "hello")
        app.keys(quick, "Return", "Return")  # to "전송 요청", and press it
        sent = wait_for_calls(log, "SMSUnitSend", 1)
        expect(sent[0][4:12], ["02", "123", "4567", "김미영", "010", "9876", "5432", "hello"], "quick message")
        app.keys(quick, "Escape")
        app.gone(quick)

        # Booked for today, then the reservation book's "메세지" (Alt+M).
        today = time.strftime("%Y-%m-%d")
        store.execute(
            'INSERT INTO "Yeyak" ("Name", "Tel", "Handphone", "GDate", "YDate", "YTime") VALUES (?, ?, ?, ?, ?, ?)',
            "김미영", "", "010-9876-5432", today, today, "14:30",
        )
        app.keys(MAIN, "alt+y")
        app.window("예약")
        app.keys("예약", "alt+m")
        bulk = "문자 전송"
        app.window(bulk)
        app.type(bulk, "salon")
        app.keys(bulk, "Return")
        app.type(bulk, "pw")
        app.keys(bulk, "Return")  # signs in
        wait_for_calls(log, "UserLogin", 1)
        app.type(bulk, "{{")
        app.type(bulk, "성명}}")
        # F2: the palette; the heart (second row, sixth cell), Enter puts it in.
        app.keys(bulk, "F2", "Down", *(["Right"] * 5), "Return")
        # F3: the saved messages; a theme, Tab on to "입력된 메세지 저장".
        app.keys(bulk, "F3", "Down", "Tab", "Tab", "Return")
        expect(store.rows('SELECT "Gubun", "aText" FROM "Emoticon"'), [(1, "{{성명}}♥")], "message saved")
        # Back by the list: F3, Enter to the list, Enter takes the message.
        app.keys(bulk, "F3", "Return", "Return")
        app.keys(bulk, "Return", "Return")  # to "전송 요청", and press it
        sent = wait_for_calls(log, "SMSSend", 1)
        expect(sent[0][8:11] + sent[0][15:16], ["010", "9876", "5432", "김미영♥"], "bulk message")
        app.window("미용실 관리")
        app.keys("미용실 관리", "Return")  # "전송 요청 완료"
        app.keys(bulk, "Escape")
        app.gone(bulk)
        app.keys("예약", "Escape")
        app.gone("예약")

        # The analysis screen: the customers registered this month, Alt+M.
        report = "보고서"
        open_menu_entry(app, 0, 3)
        app.window(report)
        app.keys(report, "alt+k", "Down", "Return")
        app.keys(report, "alt+m")
        app.window(bulk)
        app.type(bulk, "pw")  # the id is remembered
        app.keys(bulk, "Return")
        app.type(bulk, "hi")
        app.keys(bulk, "Return", "Return")
        sent = wait_for_calls(log, "SMSSend", 2)
        expect(sent[1][8:11] + sent[1][15:16], ["010", "9876", "5432", "hi"], "bulk message from the analysis")
        app.window("미용실 관리")
        app.keys("미용실 관리", "Return")
        app.keys(bulk, "Escape")
        app.gone(bulk)
        app.keys(report, "Escape")
        app.gone(report)
        expect(standin_calls(log, "UserLogin")[0], ["salon", "pw"], "sign-in to the service")
    except ScenarioFailure as failure:
        return failed(home, failure)
    finally:
        app.stop()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
