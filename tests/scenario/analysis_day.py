"""The owner's look at the business on a real keyboard.

Starts the real program on a fresh home under an X server with a few
customers and visits of the current month, then works the report screen with
keys alone (xdotool): "보고서" from the menu bar by Alt and the menu keys, the
period's visits as the kind (the arrows pass the other kinds without running
them), a range condition on the amount through the grid's context menu (the
Menu key), the sum of the column, the export of the narrowed list (checked
in the written file), the print preview of the list saved as a PDF by keys,
the address labels of the list's customers, a designer's visits with the
designer chosen by F9 in the picker, and the register's "출력" (the customer
sheet). With HANVARA_SCREENSHOTS=DIR the screens are photographed
into DIR.

Usage: analysis_day.py PROGRAM
"""

import datetime
import glob
import os
import sys
import tempfile

from keyboard import (
    MAIN,
    Program,
    ScenarioFailure,
    Store,
    expect,
    first_start,
    open_menu_entry,
    screenshot,
    sign_in,
    xdotool,
)

REPORT = "보고서"


def seed(store, today):
    month = today.strftime("%Y-%m")
    customers = [
        ("00001", "김하나", "110-111", "서울 종로구 청운동", "1층", "허용"),
        ("00002", "이두리", "220-222", "강원 원주시 단구동", "2층", "허용"),
        ("00003", "박세나", "330-333", "충남 천안시 성정동", "", "거부"),
    ]
    for gono, name, zipcode, addr1, addr2, dm in customers:
        store.execute(
            'INSERT INTO "GoMast" ("Gono", "Name", "Zipcode", "Addr1", "Addr2", "Dmyn", "Hp", "Amount", "Point")'
            " VALUES (?, ?, ?, ?, ?, ?, '010-1234-5678', 0, 0)",
            gono, name, zipcode, addr1, addr2, dm,
        )
    visits = [
        ("00001", "시술", "커트", 10000.0, "현금"),
        ("00001", "시술", "퍼머", 20000.0, "신용카드"),
        ("00002", "시술", "염색", 30000.0, "기타"),
        ("00003", "서비스", "샴푸", 5000.0, "현금"),
    ]
    for code, name in (("0001", "김수진"), ("0002", "박서윤")):
        store.execute('INSERT INTO "Damdang" ("Code", "Name") VALUES (?, ?)', code, name)
    for gono, kind, style, pay, paykind in visits:
        store.execute(
            'INSERT INTO "Inout" ("Gono", "Name", "Gjong", "GDate", "GMonth", "HairStyle", "Pay", "paygubun",'
            ' "Damdang") VALUES (?, ?, ?, ?, ?, ?, ?, ?, \'김수진\')',
            gono, "방문", kind, month + "-01", month, style, pay, paykind,
        )


def designer_visits(app, out):
    """The designer kind from a fresh report screen: the picker opens on Enter
    and F9 chooses its current row, the first designer; the export shows
    that designer's visits."""
    open_menu_entry(app, 0, 3)
    app.window(REPORT)
    # No kind is current at first: the first Down goes to the first kind.
    app.keys(REPORT, "alt+k", *(["Down"] * 5), "Return")  # the fifth kind
    picker = "디자이너 선택"
    app.window(picker)
    app.keys(picker, "F9")
    app.gone(picker)
    app.keys(REPORT, "alt+s")
    app.window("저장")
    app.type("저장", os.path.join(out, "designer"))
    app.keys("저장", "Return")
    app.gone("저장")
    with open(os.path.join(out, "designer.txt"), encoding="utf-8") as f:
        lines = [line for line in f.read().splitlines() if line]
    expect(len(lines) > 1, True, "the chosen designer's visits exported")
    expect({line.split("\t")[-1] for line in lines[1:]} <= {"김수진"} or "김수진" in lines[1], True,
           "visits of the designer chosen by F9")
    app.keys(REPORT, "Escape")
    app.gone(REPORT)


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="hanvara-scenario-")
    out = tempfile.mkdtemp(prefix="hanvara-export-")
    store = Store(os.path.join(home, "Data", "Hanvara.sqlite3"))
    today = datetime.date.today()

    # The first start makes the data folder; the rows are stored before the
    # second start, so that the register shows them.
    first_start(program, home)
    seed(store, today)

    app = Program(program, home)
    app.start()
    try:
        sign_in(app, first_start=False)

        # 관리 메뉴 -> 보고서 (the disabled entries above it are skipped)
        open_menu_entry(app, 0, 3)
        app.window(REPORT)
        # The kind list: the arrows pass the kinds without running them (the
        # designer kind, the fifth, would ask for its designer); Enter runs
        # 기간 시술 현황, the second kind, and goes on to the grid.
        app.keys(REPORT, "alt+k", *(["Down"] * 6), *(["Up"] * 4))
        names = [xdotool("getwindowname", w) for w in app.windows()]
        expect("디자이너 선택" in names, False, "no designer picker while passing the kinds")
        app.keys(REPORT, "Return")
        # To the amount column (the ninth) and a condition on it.
        app.keys(REPORT, *(["Right"] * 8))
        app.keys(REPORT, "Menu", "Down", "Return")
        condition = "조건지정 [ 금액 ]"
        app.window(condition)
        app.keys(condition, "ctrl+a")
        app.type(condition, "15,000")
        app.keys(condition, "Return")
        app.type(condition, "30000")
        app.keys(condition, "Return", "Return")  # on to "적용", and apply
        app.gone(condition)
        screenshot("analysis_condition.png")

        # The sum and average of the amount column (the second entry from the end).
        app.keys(REPORT, "Menu", "Up", "Up", "Return")
        total = "필드명[금액]"
        app.window(total)
        screenshot("analysis_sum.png")
        app.keys(total, "Return")
        app.gone(total)

        # The narrowed list to a text file.
        app.keys(REPORT, "alt+s")
        app.window("저장")
        app.type("저장", os.path.join(out, "report"))
        app.keys("저장", "Return")
        app.gone("저장")
        written = glob.glob(os.path.join(out, "report*"))
        expect([os.path.basename(f) for f in written], ["report.txt"], "export file named by its kind")
        with open(written[0], encoding="utf-8") as f:
            lines = [line for line in f.read().splitlines() if line]
        expect(len(lines), 3, "heading and the two visits of 15,000 to 30,000")
        expect(sorted(line.split("\t")[0] for line in lines[1:]), ["00001", "00002"], "customers of the rows")
        expect(sorted(line.split("\t")[8] for line in lines[1:]), ["20000", "30000"], "amounts as stored")
        umask = os.umask(0)
        os.umask(umask)
        expect(oct(os.stat(written[0]).st_mode & 0o777), oct(0o666 & ~umask), "export made as the user's umask says")
        expect(oct(os.stat(os.path.join(home, "Data")).st_mode & 0o777), oct(0o700), "data folder kept private")

        # The print preview of the list.
        app.keys(REPORT, "alt+p")
        first = today.replace(day=1)
        last = (first + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1)
        preview = f"미리보기 - 기간 시술 현황[{first.isoformat()}~{last.isoformat()}]"
        app.window(preview)
        # Saved as a PDF by keys alone: Ctrl+S, the file's name, Enter.
        app.keys(preview, "ctrl+s")
        app.window("PDF로 저장")
        app.type("PDF로 저장", os.path.join(out, "visits"))
        app.keys("PDF로 저장", "Return")
        app.gone("PDF로 저장")
        with open(os.path.join(out, "visits.pdf"), "rb") as f:
            expect(f.read(5), b"%PDF-", "the preview saved as a PDF by keys")
        app.keys(preview, "Escape")
        app.gone(preview)

        # The list's customers on address labels (the third entry from the end), three positions blank.
        app.keys(REPORT, "Menu", "Up", "Up", "Up", "Return")
        labels = "DM 라벨 출력"
        app.window(labels)
        app.keys(labels, "ctrl+a")
        app.type(labels, "3")
        app.keys(labels, "Return", "Return")  # on to "출력", and print
        app.window("미리보기 - DM 라벨")
        screenshot("analysis_labels.png")
        app.keys("미리보기 - DM 라벨", "Escape")
        app.gone("미리보기 - DM 라벨")
        app.keys(labels, "Escape")
        app.gone(labels)

        # The kind's column layout is kept in the settings file on closing.
        app.keys(REPORT, "Escape")
        app.gone(REPORT)
        with open(os.path.join(home, "Hanvara.ini"), encoding="utf-8") as f:
            expect("[A기간 시술 현황]" in f.read(), True, "layout section of the kind")
        designer_visits(app, out)

        # The register's "출력": the customer sheet of the selected customer.
        app.keys(MAIN, "alt+p")
        sheet = "미리보기 - 고객정보 및 시술내역"
        app.window(sheet)
        screenshot("analysis_customer_sheet.png")
        app.keys(sheet, "Escape")
        app.gone(sheet)
        app.check_running()
    finally:
        app.stop()
    print("analysis day: all steps passed")


if __name__ == "__main__":
    try:
        main()
    except ScenarioFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
