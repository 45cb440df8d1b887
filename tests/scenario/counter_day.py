"""The counter's day on a real keyboard.

Starts the real program on a fresh home under an X server, signs in, and
serves customers with keys alone (xdotool), as the salon's staff do: a new
customer with a postal-code lookup, treatments of a picker category and of
one without, a sale with points, a gift, a family member, a search by mobile
digits, a renumbering, a visit deleted from the visit list reached by its
key and a customer born in a lunar leap month. After each step the stored
rows are read from the database; each operation after the first also shows
that the customer just served stayed the selected one, since it is recorded
against that customer.

Usage: counter_day.py PROGRAM
"""

import datetime
import sys

from keyboard import MAIN, expect, expect_kept_takings, run_scenario


def new_customer(app, store, name, mobile, town=None, telephone=""):
    app.keys(MAIN, "Insert")
    app.type("신규고객등록", name)
    app.keys("신규고객등록", "Return")
    dialog = "고객정보 [등록/수정]"
    app.window(dialog)
    app.keys(dialog, "Return")  # name
    if telephone:
        app.type(dialog, telephone)
    app.keys(dialog, "Return")
    app.type(dialog, mobile)
    if town:
        # telephone at work, birthday, its calendar, anniversary, its calendar
        app.keys(dialog, "Return", "Return", "Return", "Return", "Return", "Return")
        app.type(dialog, town)
        app.keys(dialog, "Return")
        app.window("우편번호 찾기(선택 후 엔터를 누르세요)")
        app.keys("우편번호 찾기(선택 후 엔터를 누르세요)", "Return")
        app.gone("우편번호 찾기(선택 후 엔터를 누르세요)")
        app.type(dialog, " 3층")
    app.keys(dialog, "F9")
    app.gone(dialog)
    return store.value('SELECT "Gono" FROM "GoMast" WHERE "Name" = ?', name)


def leap_month_customer(app, store, name):
    app.keys(MAIN, "Insert")
    app.type("신규고객등록", name)
    app.keys("신규고객등록", "Return")
    dialog = "고객정보 [등록/수정]"
    app.window(dialog)
    app.keys(dialog, "Return", "Return", "Return", "Return")  # name, telephones, mobile
    app.type(dialog, "19870610")
    # The calendar list starts blank: Down twice picks "음"; the "윤달" tick then takes the focus.
    app.keys(dialog, "Return", "Down", "Down", "Return", "space", "Return")
    app.keys(dialog, "F9")
    app.gone(dialog)
    return store.rows(
        'SELECT "Birthday", "bEm", "bYun", "mYun", "yBirthday" FROM "GoMast" WHERE "Name" = ?', name
    )


def treatment(app, function_key, amount, picker=None, by_f9=False):
    app.keys(MAIN, function_key)
    if picker:
        app.window(picker)
        app.keys(picker, "Return")  # the first item
    app.window("시술")
    app.keys("시술", "Return", "Return")  # visitor, kind
    app.type("시술", amount)
    if by_f9:
        app.keys("시술", "F9")
    else:
        # amount, pay kind, card company, designer, remark: then "확인"
        app.keys("시술", "Return", "Return", "Return", "Return", "Return", "Return")
    app.gone("시술")


def counter_day(app, store, home):
    store.execute(
        'INSERT INTO "Zipcode" ("Zipcode", "Sido", "Gugun", "Dong", "Ri", "iland", "abulk")'
        " VALUES ('135-080', '서울', '강남구', '역삼동', '', '', '')"
    )

    first = new_customer(app, store, "김하나", "010-1111-2345", telephone="02-555-2222")
    expect(first, "00001", "first customer's number")
    served = new_customer(app, store, "이두리", "010-3333-4567", town="역삼")
    expect(served, "00002", "second customer's number")
    expect(
        store.rows('SELECT "Zipcode", "Addr1", "Addr2", "Hp" FROM "GoMast" WHERE "Gono" = ?', served),
        [("135-080", "서울 강남구 역삼동  ", " 3층", "010-3333-4567")],
        "postal code looked up by town name",
    )

    treatment(app, "F1", "20000", picker="컷트")
    expect(
        store.rows('SELECT "Gono", "HairGubun", "Pay", "paygubun" FROM "Inout"'),
        [(served, "컷트", 20000.0, "현금")],
        "cut from the picker, recorded for the customer just registered",
    )
    treatment(app, "F9", "30000", by_f9=True)
    expect(
        store.rows('SELECT "Gono", "HairGubun", "Pay" FROM "Inout" ORDER BY "No"')[1],
        (served, "메이컵", 30000.0),
        "make-up without a picker, for the same customer",
    )

    app.keys(MAIN, "alt+s")
    app.window("상품 판매")
    app.keys("상품 판매", "Return")  # visitor
    app.type("상품 판매", "샴푸")
    app.keys("상품 판매", "Return")
    app.type("상품 판매", "15000")
    app.keys("상품 판매", "Return", "Return", "Return", "ctrl+a")  # amount, pay kind, card company
    app.type("상품 판매", "-500")
    app.keys("상품 판매", "Return", "Return", "Return")  # points, staff, "확인"
    app.gone("상품 판매")
    expect(
        store.rows('SELECT "Gono", "Sangpum", "OutPay", "InPay", "UsePoint" FROM "Sales"'),
        # 500 points paid with, 10 % of the 14,500 paid in cash earned
        [(served, "샴푸", 15000.0, 14500.0, 950.0)],
        "sale with points for the customer served",
    )

    app.keys(MAIN, "alt+g")
    app.window("사은품 지급")
    app.keys("사은품 지급", "Return")
    app.type("사은품 지급", "우산")
    app.keys("사은품 지급", "Return", "ctrl+a")
    app.type("사은품 지급", "-100")
    app.keys("사은품 지급", "F9")
    app.gone("사은품 지급")
    expect(
        store.rows('SELECT "Gono", "Sangpum", "UsePoint" FROM "Sales" ORDER BY "No"')[1],
        (served, "우산", -100.0),
        "gift for the customer served",
    )

    app.keys(MAIN, "alt+f")
    app.window("가족 등록 / 수정")
    app.type("가족 등록 / 수정", "이세리")
    app.keys("가족 등록 / 수정", "Return")
    app.type("가족 등록 / 수정", "딸")
    app.keys("가족 등록 / 수정", "F9")
    app.gone("가족 등록 / 수정")
    expect(
        store.rows('SELECT "Gono", "Name2", "Relation" FROM "Gomast2"'),
        [(served, "이세리", "딸")],
        "family member of the customer served",
    )

    # Search by the mobile digits of the first customer: a first start
    # offers "자택전화"; Down in the search text moves to "이동전화".
    app.keys(MAIN, "space")
    app.window("고객찾기")
    app.keys("고객찾기", "Down")
    app.type("고객찾기", "2345")
    app.keys("고객찾기", "Return", "F9")  # "찾기", then "선택" on the row found
    app.gone("고객찾기")
    treatment(app, "F9", "10000")
    expect(
        store.rows('SELECT "Gono", "Pay" FROM "Inout" ORDER BY "No"')[2],
        (first, 10000.0),
        "treatment after the search goes to the customer found",
    )

    # Renumbering from the customer dialog: the history moves along.
    app.keys(MAIN, "Return")
    dialog = "고객정보 [등록/수정]"
    app.window(dialog)
    app.keys(dialog, "shift+Tab", "shift+Tab", "Return")
    app.window("고객번호변경")
    app.keys("고객번호변경", "ctrl+a")
    app.type("고객번호변경", "77")
    app.keys("고객번호변경", "Return", "Return")  # to "변경", pressed
    app.gone("고객번호변경")
    app.keys(dialog, "F9")
    app.gone(dialog)
    expect(store.value('SELECT COUNT(*) FROM "Inout" WHERE "Gono" = ?', "00077"), 1, "visit renumbered")
    app.keys(MAIN, "alt+s")
    app.window("상품 판매")
    app.keys("상품 판매", "Return")
    app.type("상품 판매", "린스")
    app.keys("상품 판매", "Return")
    app.type("상품 판매", "8000")
    app.keys("상품 판매", "F9")
    app.gone("상품 판매")
    expect(
        store.rows('SELECT "Gono", "Sangpum" FROM "Sales" ORDER BY "No"')[2],
        ("00077", "린스"),
        "renumbered customer stays selected",
    )

    # Every customer's totals add up to its history.
    for gono, amount in store.rows('SELECT "Gono", "Amount" FROM "GoMast" ORDER BY "Gono"'):
        pays = store.value('SELECT COALESCE(SUM("Pay"), 0) FROM "Inout" WHERE "Gono" = ?', gono)
        sold = store.value('SELECT COALESCE(SUM("OutPay"), 0) FROM "Sales" WHERE "Gono" = ?', gono)
        expect(amount, pays + sold, f"{gono} sales total")
    # Visits are counted once a day.
    expect(
        store.rows('SELECT "Gono", "Incount", "cnt1", "cnt10" FROM "GoMast" ORDER BY "Gono"'),
        [("00002", 1.0, 1, 1), ("00077", 1.0, 0, 1)],
        "visit and category counters",
    )

    # The visit list is reached by Alt+3; Delete there deletes the visit.
    app.keys(MAIN, "alt+3", "Delete")
    app.keys("미용실 관리", "y")
    expect(store.value('SELECT COUNT(*) FROM "Inout" WHERE "Gono" = ?', "00077"), 0, "visit deleted by keys")
    expect(
        store.rows('SELECT "Amount", "cnt10" FROM "GoMast" WHERE "Gono" = ?', "00077"),
        [(8000.0, 0)],
        "the deleted visit taken off the customer",
    )
    expect_kept_takings(store, "takings kept by day after visits, sales, a gift and a deletion")
    # Alt+1 goes back to the customers: Enter edits the customer again.
    app.keys(MAIN, "alt+1", "Return")
    app.window("고객정보 [등록/수정]")
    app.keys("고객정보 [등록/수정]", "Escape")
    app.gone("고객정보 [등록/수정]")

    # A name of syllables typed before: the scenario has no key codes left for new ones.
    [(birthday, calendar, leap, anniversary_leap, this_year)] = leap_month_customer(app, store, "김세리")
    expect((birthday, calendar, leap, anniversary_leap or ""), ("1987-06-10", "음", "윤", ""), "leap-month birthday")
    # This year's date of lunar 6-10, in the leap month 6 when the year has one.
    expect(this_year[:4] == str(datetime.date.today().year) and this_year[5:7] in ("07", "08"), True,
           f"this year's birthday {this_year}")


def main():
    return run_scenario(sys.argv[1], counter_day)


if __name__ == "__main__":
    sys.exit(main())
