"""E-mail to customers on a real keyboard.

Ten customers with e-mail addresses visited this month. From "보고서" the
period's visits are listed, the grid's context menu (the Menu key) hands the
list to "이메일 발송", and the window is filled in with Enter alone and
sends through an SMTP server on 127.0.0.1 (aiosmtpd, with AUTH LOGIN). Every
customer's message must arrive; the lists of sent and failed addresses are
then opened by their keys.

Usage: email_day.py PROGRAM
"""

import datetime
import os
import socket
import sys
import tempfile

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

from keyboard import (
    MAIN,
    Program,
    ScenarioFailure,
    Store,
    expect,
    failed,
    first_start,
    open_menu_entry,
    screenshot,
    sign_in,
)

REPORT = "보고서"
WINDOW = "이메일 발송"
USER, PASSWORD = "salon", "pw-1234"


class Collector:
    def __init__(self):
        self.recipients = []

    async def handle_DATA(self, server, session, envelope):
        self.recipients.extend(envelope.rcpt_tos)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == USER
    ok = ok and auth_data.password.decode() == PASSWORD
    return AuthResult(success=ok)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def seed(store, month):
    for i in range(1, 11):
        gono = f"{i:05d}"
        store.execute(
            'INSERT INTO "GoMast" ("Gono", "Name", "Email", "Hp", "Dmyn", "Amount", "Point")'
            " VALUES (?, ?, ?, ?, '허용', 0, 0)",
            gono, f"고객{i}", f"c{i}@example.com", "010-1234-5678",
        )
        store.execute(
            'INSERT INTO "Inout" ("Gono", "Name", "Gjong", "GDate", "GMonth", "HairStyle", "Pay", "paygubun")'
            " VALUES (?, '방문', '시술', ?, ?, '커트', 10000, '현금')",
            gono, month + "-01", month,
        )


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="hanvara-scenario-")
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    collector = Collector()
    port = free_port()
    server = Controller(
        collector, hostname="127.0.0.1", port=port, authenticator=authenticate, auth_require_tls=False
    )
    server.start()

    # The first start makes the data folder; the rows go in before the second.
    first_start(program, home)
    seed(store, datetime.date.today().strftime("%Y-%m"))

    app = Program(program, home)
    app.start()
    try:
        sign_in(app, first_start=False)
        open_menu_entry(app, 0, 3)  # 관리 메뉴 -> 보고서
        app.window(REPORT)
        app.keys(REPORT, "alt+k", "Down", "Down", "Return")  # 기간 시술 현황, on to the grid
        # The context menu from the bottom: 필드 정보 저장, 우편 라벨 인쇄, 이메일 전송
        # (합계/평균 is disabled on the customer-number column, where the cursor is).
        app.keys(REPORT, "Menu", "Up", "Up", "Up", "Return")
        app.window(WINDOW)
        app.type(WINDOW, f"127.0.0.1:{port}")
        app.keys(WINDOW, "Return")
        app.type(WINDOW, USER)
        app.keys(WINDOW, "Return")
        app.type(WINDOW, PASSWORD)
        app.keys(WINDOW, "Return")
        app.type(WINDOW, "한빛")
        app.keys(WINDOW, "Return")
        app.type(WINDOW, "salon@example.com")
        app.keys(WINDOW, "Return")
        app.type(WINDOW, "12 안내")
        app.keys(WINDOW, "Return", "Return")  # subject, the body format as it is
        app.type(WINDOW, "안녕 12")
        app.keys(WINDOW, "Return", "Return")  # body, the attachment list: on to "발송"
        app.keys(WINDOW, "Return")  # "발송"
        box = "미용실 관리"
        app.window(box, wait=60)
        app.keys(box, "Return")
        expect(sorted(collector.recipients), sorted(f"c{i}@example.com" for i in range(1, 11)), "ten messages arrived")
        # The lists of sent and failed addresses by their keys, from the body field.
        app.keys(WINDOW, "alt+2")
        screenshot("email_sent_list.png")
        app.keys(WINDOW, "ctrl+Tab")
        screenshot("email_failed_list.png")
        app.keys(WINDOW, "Escape")
        app.gone(WINDOW)
        app.check_running()
    except ScenarioFailure as failure:
        return failed(home, failure)
    finally:
        app.stop()
        server.stop()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
