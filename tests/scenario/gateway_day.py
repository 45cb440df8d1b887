"""The message gateway and the web window on a real keyboard.

Starts the real program under an X server with the stand-in gateway library
in its program folder and the gateway's web host pointed at a small HTTP
server on the loopback address. From the reservation book's popup menu it
opens "크로샷 문자 보내기", signs in, reads the people booked today, sends
them a voice message, opens the account page "정보 변경" in the web window
(a form post the server checks) and shows that page in the print preview.

Usage: gateway_day.py PROGRAM
"""

import http.server
import os
import sys
import tempfile
import threading
import time

from keyboard import MAIN, Program, ScenarioFailure, Store, expect, failed, first_start, screenshot, sign_in, wait_for
from messaging_day import install_standin, standin_calls, wait_for_calls

GATEWAY = "크로샷 메세지  전송 프로그램"
BOOK = "예약"


class AccountPages(http.server.BaseHTTPRequestHandler):
    """Answers every request with a page titled "member" and keeps the
    bodies of the form posts."""

    posts = []

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        AccountPages.posts.append((self.path, self.rfile.read(length).decode()))
        self.do_GET()

    def do_GET(self):
        page = b"<html><head><title>member</title></head><body><h1>member page</h1></body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)

    def log_message(self, *args):
        pass


def main():
    program = os.path.abspath(sys.argv[1])
    home = tempfile.mkdtemp(prefix="hanvara-gateway-")
    log = install_standin(
        program,
        home,
        "libx_msggate_r.so",
        [["fn_x_money_status", "1", "0", "2", "24", "15000"], ["fn_x_submit_2", "1", "0", "500"]],
    )
    # The browser's sandbox cannot run as root under Xvfb.
    os.environ["QTWEBENGINE_DISABLE_SANDBOX"] = "1"

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), AccountPages)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))

    first_start(program, home)
    with open(os.path.join(home, "Hanvara.ini"), "a", encoding="utf-8") as f:
        f.write(f"\n[XROSHOT]\nHOST=http://127.0.0.1:{server.server_port}\n")
    today = time.strftime("%Y-%m-%d")
    for name, tel, hp in [("kim", "02-123-4567", "010-1111-2222"), ("lee", "031-765-4321", "")]:
        store.execute(
            'INSERT INTO "Yeyak" ("Name", "Tel", "Handphone", "GDate", "YDate", "YTime") VALUES (?, ?, ?, ?, ?, ?)',
            name, tel, hp, today, today, "11:00",
        )

    app = Program(program, home)
    try:
        app.start()
        sign_in(app, first_start=False)
        app.keys(MAIN, "alt+y")
        app.window(BOOK)
        app.keys(BOOK, "Menu", "Down", "Return")  # "크로샷 문자 보내기"
        app.window(GATEWAY)
        app.type(GATEWAY, "salon")
        app.keys(GATEWAY, "Return")
        app.type(GATEWAY, "pw")
        app.keys(GATEWAY, "Return")  # signs in; on to "발송 명단 읽기"
        wait_for_calls(log, "fn_x_money_status", 1)
        app.keys(GATEWAY, "Return")  # reads the list
        screenshot("xroshot_list.png")

        # Alt+3: the voice message, then Enter alone to "▶ 음성 전송".
        app.keys(GATEWAY, "alt+3")
        app.type(GATEWAY, "notice")
        app.keys(GATEWAY, "Return")
        app.type(GATEWAY, "0212345678")
        app.keys(GATEWAY, "Return", "Return")  # past "답변 받기" to the text
        app.type(GATEWAY, "closed tomorrow")
        screenshot("xroshot_voice.png")
        app.keys(GATEWAY, "Return", "Return")
        submits = wait_for_calls(log, "fn_x_submit_2", 1)
        app.window("미용실 관리")
        app.keys("미용실 관리", "Return")  # "전송요청을 완료하였습니다...."
        # Landline first (the default choice), the mobile number when there is none.
        expect(
            [submits[0][0], submits[0][8], submits[0][10], submits[0][12], submits[0][13], submits[0][15]],
            ["2", "notice", "0212345678", "2", "kim:021234567;lee:0317654321;", "closed tomorrow"],
            "voice message batch",
        )

        # Alt+4 shows the results; Tab goes on to "정보 변경".
        app.keys(GATEWAY, "alt+4", "Tab", "Return")
        app.window("member", wait=60)
        wait_for(lambda: AccountPages.posts, "the account form")
        expect(AccountPages.posts[0][0], "/monocom/htm/member/", "account page")
        expect("&userid=salon&" in AccountPages.posts[0][1], True, "the id in the form")
        screenshot("web_account_page.png")
        app.keys("member", "ctrl+p")
        preview = "미리보기 - member"
        app.window(preview, wait=60)
        screenshot("web_print_preview.png")
        app.keys(preview, "Escape")
        app.gone(preview)
        app.keys("member", "Escape")
        app.gone("member")

        app.keys(GATEWAY, "Escape")
        app.gone(GATEWAY)
        expect(standin_calls(log, "fn_x_unbind")[0], ["salon", "pw"], "signed out on closing")
        app.keys(BOOK, "Escape")
        app.gone(BOOK)
    except ScenarioFailure as failure:
        return failed(home, failure)
    finally:
        app.stop()
        server.shutdown()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
