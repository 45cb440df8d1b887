"""The basic items on a real keyboard, each dialog confirmed with F9.

Starts the real program on a fresh home under an X server and signs in with
F9 in the password. From the menu "기초 항목" it then changes the basic
settings, the store information, adds a user and changes them, adds a
designer, adds an item to a treatment menu, corrects a postal code and names
a PostgreSQL server for the next start, each
dialog confirmed with F9 from the field last typed into. After each step the
stored row is read from the database.

Usage: basics_day.py PROGRAM
"""

import os
import sys
from contextlib import contextmanager

from keyboard import MAIN, expect, open_menu_entry, run_scenario, screenshot

BASICS = 1  # the menu "기초 항목"


def settings(app, store):
    open_menu_entry(app, BASICS, 1)  # 기초설정
    dialog = "기초설정"
    app.window(dialog)
    # Shift+Tab from the reader list wraps over "확인" and the check box to the title.
    app.keys(dialog, "shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a")
    app.type(dialog, "한빛 미용실")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(store.value('SELECT "Title" FROM "Setup"'), "한빛 미용실", "basic settings stored by F9")


def store_information(app, store):
    open_menu_entry(app, BASICS, 5)  # 매장정보
    dialog = "사업자[매장] 정보"
    app.window(dialog)
    app.keys(dialog, "ctrl+a")
    app.type(dialog, "한빛")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(store.value('SELECT "Sangho" FROM "User"'), "한빛", "store information stored by F9")


def users(app, store):
    open_menu_entry(app, BASICS, 4)  # 사용자
    window = "사용자 관리"
    dialog = "사용자 [등록/수정]"
    app.window(window)
    app.keys(window, "Insert")
    app.window(dialog)
    app.type(dialog, "직원")
    app.keys(dialog, "Return", "Return")  # name, level
    app.type(dialog, "abc123")
    app.keys(dialog, "Return")
    app.type(dialog, "abc123")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(
        store.rows('SELECT "dName", "Level" FROM "UserList" WHERE "dName" <> ?', "마스터"),
        [("직원", "기능제한")],
        "new user stored by F9",
    )
    app.keys(window, "Return")  # the new user is the current row
    app.window(dialog)
    app.keys(dialog, "ctrl+a")
    app.type(dialog, "직원이")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(
        store.value('SELECT COUNT(*) FROM "UserList" WHERE "dName" = ?', "직원이"),
        1,
        "changed user stored by F9",
    )
    app.keys(window, "Escape")
    app.gone(window)


@contextmanager
def list_window(app, entry, window):
    """The list window of entry number `entry` of "기초 항목", closed by Esc afterwards."""
    open_menu_entry(app, BASICS, entry)
    app.window(window)
    yield
    app.keys(window, "Escape")
    app.gone(window)


def confirm(app, dialog):
    app.keys(dialog, "F9")
    app.gone(dialog)


def designers(app, store):
    window = "디자이너(스텝)"
    dialog = "디자이너  [등록 /수정]"
    with list_window(app, 0, window):  # 디자이너
        app.keys(window, "Insert")
        app.window(dialog)
        app.type(dialog, "박서윤")
        app.keys(dialog, "Return")
        app.type(dialog, "02-333-4444")
        confirm(app, dialog)
        expect(
            store.rows('SELECT "Code", "Name", "Tel" FROM "Damdang"'),
            [("0001", "박서윤", "02-333-4444")],
            "designer stored by F9",
        )


def menu_item(app, store):
    window = "시술 품목 구성"
    dialog = "컷트 추가"
    with list_window(app, 2, window):  # 시술 품목 구성
        app.keys(window, "Tab", "Tab", "Tab", "Tab", "Tab", "Insert")  # past the buttons to the cut list
        app.window(dialog)
        app.type(dialog, "투블럭")
        confirm(app, dialog)
        expect(store.value('SELECT COUNT(*) FROM "Cut" WHERE "Cut" = ?', "투블럭"), 1, "menu item added by F9")


def postal_code(app, store):
    store.execute(
        'INSERT INTO "Zipcode" ("Zipcode", "Sido", "Gugun", "Dong", "Ri", "Bunji", "iland", "abulk")'
        " VALUES ('110-111', '서울', '종로구', '청운동', '', '1~50', '', '')"
    )
    window = "우편번호 "  # the list window's title ends in a blank
    dialog = "우편번호 수정"
    with list_window(app, 3, window):  # 우편번호
        app.keys(window, "Return")  # "수정" on the one row
        app.window(dialog)
        app.keys(dialog, "Return", "Return", "Return", "Return", "ctrl+a")  # 시 도 .. 리, on to 번지
        app.type(dialog, "1~99")
        confirm(app, dialog)
        expect(
            store.rows('SELECT "Zipcode", "Dong", "Bunji" FROM "Zipcode"'),
            [("110-111", "청운동", "1~99")],
            "postal code corrected by F9",
        )


def database_connection(app, home):
    open_menu_entry(app, BASICS, 6)  # 데이터베이스 연결
    dialog = "데이터베이스 연결"
    app.window(dialog)
    app.keys(dialog, "Down", "Return")  # "PostgreSQL 서버", on to its address
    app.type(dialog, "127.0.0.1")
    app.keys(dialog, "Return", "ctrl+a")
    app.type(dialog, "1")  # a port where nothing listens
    app.keys(dialog, "Return")
    app.type(dialog, "salon")
    app.keys(dialog, "Return")
    app.type(dialog, "counter")
    screenshot("database_connection.png")
    app.keys(dialog, "F9")
    app.gone(dialog)
    # The server does not answer: kept all the same when the user says so.
    app.keys("미용실 관리", "y")
    app.keys("미용실 관리", "Return")  # "저장했습니다. ..."
    with open(os.path.join(home, "aliases.ini"), encoding="utf-8") as f:
        alias = f.read()
    for line in ("DRIVER=QPSQL", "HOST=127.0.0.1", "PORT=1", "DATABASE=salon", "USER=counter"):
        expect(line in alias, True, f"{line} kept for the next start")
    expect("PASSWORD" in alias.upper(), False, "no password in the settings")


def basics_day(app, store, home):
    settings(app, store)
    store_information(app, store)
    users(app, store)
    designers(app, store)
    menu_item(app, store)
    postal_code(app, store)
    database_connection(app, home)


def main():
    return run_scenario(sys.argv[1], basics_day, sign_in_key="F9")


if __name__ == "__main__":
    sys.exit(main())
