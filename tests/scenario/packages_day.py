"""Prepaid packages on a real keyboard.

Registers a customer, sets up an amount package in 기초 항목 → "정액권 종류" (90,000 paid for
100,000 to spend), sells it to a registered customer with Alt+K, pays two
cuts of 40,000 from it, cancels one of them from the visit list (Alt+3,
Delete), pays another 40,000 and then 30,000, of which the last 20,000 of
the balance pay part and the rest is paid in cash in the same dialog.
Every stored row is read back with sqlite3 after each step.

Usage: packages_day.py PROGRAM
"""

import sys

from keyboard import MAIN, expect, expect_kept_takings, open_menu_entry, run_scenario, screenshot

KINDS = "정액권 종류"
KIND_INPUT = "정액권 종류 [등록 / 수정]"
SALE = "정액권 판매"


def set_up_kind(app, store):
    open_menu_entry(app, 1, 8)  # 기초 항목 → 정액권 종류, after 자동 알림
    app.window(KINDS)
    app.keys(KINDS, "Insert")
    app.window(KIND_INPUT)
    app.type(KIND_INPUT, "10만원권")
    app.keys(KIND_INPUT, "Return", "Return", "ctrl+a")  # name; the unit stays 금액
    app.type(KIND_INPUT, "90000")
    app.keys(KIND_INPUT, "Return", "ctrl+a")
    app.type(KIND_INPUT, "100000")
    app.keys(KIND_INPUT, "Return", "ctrl+a")
    app.type(KIND_INPUT, "12")
    app.keys(KIND_INPUT, "Return", "Return")  # months (category and menu item are for count kinds), "확인"
    app.gone(KIND_INPUT)
    app.keys(KINDS, "Escape")
    app.gone(KINDS)
    expect(store.rows('SELECT "KindName", "Unit", "Price", "Value", "Months" FROM "PkgKind"'),
           [("10만원권", "금액", 90000.0, 100000.0, 12)], "package kind set up by keys")


def sell(app, store):
    app.keys(MAIN, "alt+k")
    app.window(SALE)
    screenshot("package-sale.png")
    # kind, price, day, pay kind, card company, designer: then "확인"
    app.keys(SALE, "Return", "Return", "Return", "Return", "Return", "Return", "Return")
    app.gone(SALE)
    expect(store.rows('SELECT "Gono", "Sangpum", "OutPay", "InPay", "Paygubun" FROM "Sales"'),
           [("00001", "정액권 10만원권", 90000.0, 90000.0, "현금")], "the sale is a sales row")
    expect(store.rows('SELECT "GaejungName", "Inpay", "Janpay" FROM "Account"'), [("정액권 판매", 90000.0, 90000.0)],
           "and an account book row")
    expect(store.rows('SELECT "Gono", "Price", "Total", "Balance", "State" FROM "Package"'),
           [("00001", 90000.0, 100000.0, 100000.0, "사용")], "the package with its balance")


def cut_from_package(app, amount, shot=None):
    app.keys(MAIN, "F1")
    app.window("컷트")
    app.keys("컷트", "Return")  # the first item
    app.window("시술")
    app.keys("시술", "Return", "Return")  # visitor, kind
    app.type("시술", amount)
    app.keys("시술", "Return", "Down", "Down", "Down", "Down")  # 현금 ... 무료, 정액권
    if shot:
        screenshot(shot)
    # the package (the only one), the rest's payment kind (현금), card company, designer, remark: "확인"
    app.keys("시술", "Return", "Return", "Return", "Return", "Return", "Return", "Return")
    app.gone("시술")


def balance(store):
    return store.value('SELECT "Balance" FROM "Package"')


def spend_and_cancel(app, store):
    cut_from_package(app, "40000")
    cut_from_package(app, "40000")
    expect(balance(store), 20000.0, "two cuts of 40,000 taken from the balance")
    expect(store.rows('SELECT "paygubun", "Pay", "Point" FROM "Inout" ORDER BY "No"'),
           [("정액권", 40000.0, 0.0), ("정액권", 40000.0, 0.0)], "visits paid from the package earn no points")

    # One of the two is cancelled from the visit list: its 40,000 go back.
    app.keys(MAIN, "alt+3", "Delete")
    app.keys("미용실 관리", "y")
    expect(store.value('SELECT COUNT(*) FROM "Inout"'), 1, "a visit deleted by keys")
    expect(balance(store), 60000.0, "the cancelled visit's amount is back on the package")
    left = store.value('SELECT "No" FROM "Inout"')
    cancelled = store.value('SELECT "VisitNo" FROM "PkgUse" WHERE "Kind" = ?', "취소")
    expect(cancelled != left and cancelled is not None, True, "the cancellation names the deleted visit")
    app.keys(MAIN, "alt+1")
    screenshot("package-card.png")

    cut_from_package(app, "40000")
    cut_from_package(app, "30000", shot="package-visit.png")
    expect(balance(store), 0.0, "the package spent to zero")
    expect(store.rows('SELECT "paygubun", "Pay", "Point", "CntFlag" FROM "Inout" ORDER BY "No"'),
           [("정액권", 40000.0, 0.0, "1"), ("정액권", 40000.0, 0.0, "1"), ("정액권", 20000.0, 0.0, "1"),
            ("현금", 10000.0, 1000.0, "1")],
           "the last visit: 20,000 from the package, the rest in cash with its points")
    expect(store.rows('SELECT "Kind", "Amount" FROM "PkgUse" ORDER BY "Num"'),
           [("판매", 100000.0), ("사용", -40000.0), ("사용", -40000.0), ("취소", 40000.0), ("사용", -40000.0),
            ("사용", -20000.0)],
           "every move of the balance")
    expect(store.value('SELECT SUM("Amount") FROM "PkgUse"'), 0.0, "the moves add up to the balance")
    # The sale and the cash are the customer's sales total and earn points at
    # the new store's 10 %; three cuts counted, all on one day.
    expect(store.rows('SELECT "Amount", "Point", "cnt1", "Incount" FROM "GoMast"'),
           [(100000.0, 9000.0 + 1000.0, 3, 1.0)], "the customer's totals")
    expect_kept_takings(store, "the takings kept by day")


def register_customer(app, store):
    app.keys(MAIN, "Insert")
    app.type("신규고객등록", "김하나")
    app.keys("신규고객등록", "Return")
    dialog = "고객정보 [등록/수정]"
    app.window(dialog)
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(store.value('SELECT "Gono" FROM "GoMast"'), "00001", "customer registered")


def packages_day(app, store, home):
    register_customer(app, store)
    set_up_kind(app, store)
    sell(app, store)
    spend_and_cancel(app, store)


def main():
    return run_scenario(sys.argv[1], packages_day)


if __name__ == "__main__":
    sys.exit(main())
