"""The account book on a real keyboard.

Starts the real program on a fresh home under an X server, signs in, opens
"금전출납" from the main menu and keeps the salon's cash book with keys alone
(xdotool): account titles are added, the week's incomes and expenses are
entered in the fast entry dialog (F8 between rows, F9 at the end), the
balances are checked to run over the whole book, the week is deleted as a
period and its summary row checked, and the three printouts are shown in the
print preview. The database is read after each step.

Usage: accountbook_day.py PROGRAM
"""

import datetime
import os
import sys
import tempfile

from keyboard import MAIN, Program, ScenarioFailure, Store, expect, open_menu_entry, sign_in

WINDOW = "금전출납부"
ENTRY = "출납"
BOX = "미용실 관리"  # message boxes carry the program's name


def open_account_book(app):
    open_menu_entry(app, 0, 1)  # 관리 메뉴 -> 금전출납
    app.window(WINDOW)


def add_title(app, name, income, by_f9=False):
    app.keys("계정", "Insert")
    dialog = "계정 [등록/수정]"
    app.window(dialog)
    app.type(dialog, name)
    app.keys(dialog, "Return")  # to the kind, "지출" at first
    if income:
        app.keys(dialog, "Up")
    if by_f9:
        app.keys(dialog, "F9")
    else:
        app.keys(dialog, "Return", "Return")  # to "확인", pressed
    app.gone(dialog)


def balances_in_book_order(store):
    rows = store.rows('SELECT "Inpay", "Outpay", "Janpay" FROM "Account" ORDER BY "GDate", "Num"')
    running = 0.0
    for income, expense, balance in rows:
        running = running + (income or 0) - (expense or 0)
        expect(balance, running, "running balance over the whole book")
    return running


def enter_row(app, code, text, amount, day=None):
    """One row from the code edit on; the whole date, typed without
    separators, when it changes."""
    if day is not None:
        app.keys(ENTRY, "Up")  # to the date, all of it selected
        app.type(ENTRY, day.strftime("%Y%m%d"))
        app.keys(ENTRY, "Return")
    app.type(ENTRY, code)
    app.keys(ENTRY, "Return", "Return")  # the title taken; past its name
    app.type(ENTRY, text)
    app.keys(ENTRY, "Return")  # to the income or the expense by the title's kind
    app.type(ENTRY, amount)


def show_printout(app, downs, title):
    app.keys(WINDOW, "F4")
    app.window("인쇄")
    if downs:  # the report list has the focus
        app.keys("인쇄", *(["Down"] * downs))
    app.keys("인쇄", "F9")
    preview = "미리보기 - " + title
    app.window(preview, wait=30)
    shot = os.environ.get("HANVARA_SCREENSHOTS")
    if shot:
        os.system(f"import -window root {shot}/preview_{downs}.png")
    app.keys(preview, "Escape")
    app.gone(preview)
    app.gone("인쇄")


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="hanvara-scenario-")
    app = Program(program, home)
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    app.start()
    try:
        sign_in(app)
        today = datetime.date.today()
        # An older row from before the week: the balances run on from it.
        store.execute(
            'INSERT INTO "Account" ("GDate", "GaejungCode", "GaejungName", "InOutText", "Inpay", "Outpay", "Janpay")'
            " VALUES (?, '0000', '이월', '전월 이월', 500000, 0, 500000)",
            (today - datetime.timedelta(days=40)).isoformat(),
        )
        open_account_book(app)

        app.keys(WINDOW, "F2")
        app.window("계정")
        add_title(app, "시술수입", income=True)
        add_title(app, "재료비", income=False)
        add_title(app, "임차료", income=False, by_f9=True)
        app.keys("계정", "Escape")
        app.gone("계정")
        expect(
            store.rows('SELECT "GaejungCode", "GaejungName", "InorOut" FROM "Gaejung" ORDER BY "GaejungCode"'),
            [("0001", "시술수입", "수입"), ("0002", "재료비", "지출"), ("0003", "임차료", "지출")],
            "titles added with the keyboard",
        )

        # The week's days within this month, Monday first.
        monday = today - datetime.timedelta(days=today.weekday())
        days = [monday + datetime.timedelta(days=i) for i in range(7)]
        days = [d for d in days if d.month == today.month]
        app.keys(WINDOW, "Insert")
        app.window(ENTRY)
        entered = []
        for i, day in enumerate(days):
            enter_row(app, "1", "커트 손님", str(20000 + 1000 * i), day=day)
            app.keys(ENTRY, "Return", "Return")  # to "계속F8", pressed
            entered.append((day.isoformat(), "0001", "시술수입", 20000.0 + 1000 * i, 0.0))
            enter_row(app, "2", "염색약", "7500")
            last = i == len(days) - 1
            app.keys(ENTRY, "F9" if last else "F8")
            entered.append((day.isoformat(), "0002", "재료비", 0.0, 7500.0))
        app.gone(ENTRY)
        expect(
            store.rows(
                'SELECT "GDate", "GaejungCode", "GaejungName", "Inpay", "Outpay" FROM "Account" '
                'WHERE "Num" > 1 ORDER BY "Num"'
            ),
            entered,
            "the week entered with the keyboard",
        )
        final = balances_in_book_order(store)
        expect(final, 500000 + sum(r[3] - r[4] for r in entered), "balance of the book")

        # Enter on the current row edits it; F9 stores it as it is.
        app.keys(WINDOW, "Return")
        app.window("출납 수정")
        app.keys("출납 수정", "F9")
        app.gone("출납 수정")
        expect(store.value('SELECT COUNT(*) FROM "Account"'), len(entered) + 1, "the edited row stored once")
        expect(balances_in_book_order(store), final, "balance after the edit")

        # The week deleted as a period: one summary row keeps its sums.
        app.keys(WINDOW, "F6")
        app.window("기간 자료 삭제")
        app.keys("기간 자료 삭제", "F9")  # "삭  제" on the week shown
        app.keys(BOX, "y")
        app.gone("기간 자료 삭제")
        week_income = sum(r[3] for r in entered)
        week_expense = sum(r[4] for r in entered)
        expect(
            store.rows(
                'SELECT "GDate", "GaejungCode", "GaejungName", "InOutText", "Inpay", "Outpay", "Janpay" '
                'FROM "Account" WHERE "Num" > 1'
            ),
            [
                (
                    today.isoformat(),
                    "0000",
                    "자료삭제",
                    f"{monday.isoformat()}~{(monday + datetime.timedelta(days=6)).isoformat()}",
                    week_income,
                    week_expense,
                    final,
                )
            ],
            "the period's summary row",
        )
        balances_in_book_order(store)

        show_printout(app, 0, "현 금   출 납 부")
        show_printout(app, 1, "계정별 합계")
        show_printout(app, 2, "계정별 원장")

        app.keys(WINDOW, "Escape")
        app.gone(WINDOW)
        print("accountbook_day: passed")
    except ScenarioFailure as failure:
        print(f"accountbook_day: FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    finally:
        app.stop()


if __name__ == "__main__":
    main()
