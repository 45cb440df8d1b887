/*
 * Checks how a treatment visit is priced and recorded. PrepareVisitRow starts an Inout row from
 * the customer and the picked category and item. completeVisit parses the typed entry into it and
 * computes the point with ComputeVisitPoint, or refuses with a field name and a message.
 * recordVisit stores the row, posts it to the customer and returns the new No or an error. The
 * cases read back the stored row and the customer's totals, visit days, last visit and
 * per-category counters, and check that deleteVisit restores the customer exactly.
 */
#include "common/DateText.h"
#include "customers/CustomerRecords.h"
#include "salon/SalonFixture.h"
#include "salon/VisitRecording.h"

#include <QtTest>

namespace {

// Distinct rates for every level and payment kind, so that a wrong choice shows.
SetupRow distinctRates()
{
    // Index 0 is the base level, 1 gold and 2 VIP. Each triple reads as cash, card and other
    // percentages, as the visitPoint cases bear out.
    SetupRow s;
    s.setTreatmentRates(0, {10, 5, 3});
    s.setTreatmentRates(1, {11, 6, 4});
    s.setTreatmentRates(2, {12, 7, 2});
    return s;
}

// Visit entries at 14:07 for the fixture's customer. The kind, pay kind, amount text, date and
// deduction vary, with the deduction defaulting to "0".
VisitEntry entry(const QString& kind, const QString& payKind, const QString& amount, const QDate& date,
                 const QString& deduction = QStringLiteral("0"))
{
    VisitEntry e;
    e.date = date;
    e.time = QTime(14, 7);
    e.name = QStringLiteral("윤아름");
    e.kind = kind;
    e.payKind = payKind;
    e.amountText = amount;
    e.deductionText = deduction;
    e.damdang = QStringLiteral("김수진");
    return e;
}

} // namespace

class TestVisitRecording : public QObject
{
    Q_OBJECT

private slots:
    void visitPoint_data();
    void visitPoint();
    void preparedRow_data();
    void preparedRow();
    void recording_data();
    void recording();
    void pointsKeepTheirFractions();
    void refusedEntries_data();
    void refusedEntries();
    void missingCustomerStoresNothing();
    void deletingARecordedTreatmentRestoresTheCustomer();
};

// Unlike a sale, the visit point is only the amount times the rate: 12,345 at base cash 10 % is
// 1,234.5, and at other 3 % it is 370.35. The deduction counts only for 무료.
void TestVisitRecording::visitPoint_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<double>("deduction");
    QTest::addColumn<double>("expected");
    const double amount = 12345;
    QTest::newRow("base card 5 %") << "실버"
                                   << "신용카드" << 0.0 << amount * 5 / 100;
    QTest::newRow("base cash") << "실버"
                               << "현금" << 0.0 << 1234.5;
    QTest::newRow("base other") << "실버"
                                << "기타" << 0.0 << 370.35;
    // A level that matches none falls back to the base rates.
    QTest::newRow("unknown level is base") << "브론즈"
                                           << "현금" << 0.0 << 1234.5;
    QTest::newRow("gold") << "골드"
                          << "현금" << 0.0 << 1357.95;
    // The level is not trimmed: a trailing blank makes 골드 unknown, so the base 10 % applies.
    QTest::newRow("gold with a blank is base") << "골드 "
                                               << "현금" << 0.0 << 1234.5;
    // VIP card uses the third triple's 7 %: 12,345 × 7 % = 864.15. The next two rows show that the
    // match ignores case, with 12 % and 2 %.
    QTest::newRow("VIP") << "VIP"
                         << "신용카드" << 0.0 << 864.15;
    QTest::newRow("vip lower case") << "vip"
                                    << "현금" << 0.0 << 1481.4;
    QTest::newRow("vIp mixed case") << "vIp"
                                    << "기타" << 0.0 << 246.9;
    // 무료 earns nothing on the amount and returns the deduction itself, whatever the level. A pay
    // kind outside cash, card, other and 무료 returns 0.
    QTest::newRow("free gives the deduction") << "VIP"
                                              << "무료" << 700.0 << 700.0;
    QTest::newRow("other kind gives 0") << "실버"
                                        << "상품권" << 700.0 << 0.0;
}

void TestVisitRecording::visitPoint()
{
    QFETCH(QString, level);
    QFETCH(QString, payKind);
    QFETCH(double, deduction);
    QFETCH(double, expected);
    QCOMPARE(VisitRecording::ComputeVisitPoint(distinctRates(), level, payKind, 12345, deduction), expected);
    // A fixed call repeated in every row: base card at 5 % of 12,345 is 617.25.
    QCOMPARE(VisitRecording::ComputeVisitPoint(distinctRates(), "실버", "신용카드", 12345, 0), 617.25);
}

// The picker's choice decides HairGubun and HairStyle. An invalid item stands for the picker's 기타
// button, passed as no name with the flag set, and it leaves HairStyle invalid.
void TestVisitRecording::preparedRow_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<QString>("hairGubun");
    QTest::addColumn<QVariant>("hairStyle");
    QTest::newRow("perm item") << 7 << QVariant("일반 퍼머") << "퍼머" << QVariant("일반 퍼머");
    QTest::newRow("picker's other") << 1 << QVariant() << "컷트" << QVariant();
    // A blank item name is kept as it is, not trimmed or dropped.
    QTest::newRow("category 8 blank") << 8 << QVariant(" ") << "기타" << QVariant(" ");
    QTest::newRow("up-style") << 9 << QVariant("올림머리") << "올림머리" << QVariant("올림머리");
}

void TestVisitRecording::preparedRow()
{
    QFETCH(int, category);
    QFETCH(QVariant, item);
    QFETCH(QString, hairGubun);
    QFETCH(QVariant, hairStyle);
    SalonFixture f;
    const std::optional<QString> name = item.isValid() ? std::optional(item.toString()) : std::nullopt;
    const PreparedVisit v = VisitRecording::PrepareVisitRow(f.customer(), category, name, !item.isValid());
    // Gono, Name and Damdang are copied from the customer. CntFlag holds the category number as
    // text, and Pay starts at 0 until an entry completes the row.
    QCOMPARE(v.row.value("Gono").toString(), QStringLiteral("00001"));
    QCOMPARE(v.row.value("Name").toString(), QStringLiteral("윤아름"));
    QCOMPARE(v.row.value("Damdang").toString(), QStringLiteral("김수진"));
    QCOMPARE(v.row.value("HairGubun").toString(), hairGubun);
    QCOMPARE(v.row.value("HairStyle"), hairStyle);
    QCOMPARE(v.row.value("CntFlag").toString(), QString::number(category));
    QCOMPARE(v.row.value("Pay").toDouble(), 0.0);
}

void TestVisitRecording::recording_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("point"); // stored on the visit row
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("incount");
    QTest::addColumn<QString>("lastVisit");
    QTest::addColumn<int>("cnt7");
    // The customer starts with Amount 1,000, Point 100.5, Incount 3,
    // LastVisit 2026-12-01 and cnt7 2; every visit pays "12,345".
    QTest::newRow("same day as last visit")
        << "시술"
        << "현금"
        << "0" << QDate(2026, 12, 1) << 1234.5 << 1335.0 << 3.0 << "2026-12-01" << 3;
    // Card at 5 % gives 617.25. A later day counts a new visit day and moves LastVisit.
    QTest::newRow("later day") << "시술"
                               << "신용카드"
                               << "0" << QDate(2026, 12, 15) << 617.25 << 717.75 << 4.0 << "2026-12-15" << 3;
    // An earlier day still counts a visit day, but LastVisit stays at 2026-12-01.
    QTest::newRow("earlier day") << "시술"
                                 << "기타"
                                 << "0" << QDate(2026, 11, 2) << 370.35 << 470.85 << 4.0 << "2026-12-01" << 3;
    // A 서비스 paid 무료 stores the 1,000 deduction as the row's Point but takes it off the balance:
    // 100.5 - 1,000 = -899.5. It also sets cnt7 to 0 instead of adding one.
    QTest::newRow("service deducts and resets")
        << "서비스"
        << "무료"
        << "1,000" << QDate(2026, 12, 1) << 1000.0 << -899.5 << 3.0 << "2026-12-01" << 0;
    // 시술 paid 무료 with a 0 deduction stores Point 0 and leaves the balance at 100.5, yet it still
    // adds one to cnt7.
    QTest::newRow("treatment paid free accrues deduction")
        << "시술"
        << "무료"
        << "0" << QDate(2026, 12, 1) << 0.0 << 100.5 << 3.0 << "2026-12-01" << 3;
}

void TestVisitRecording::recording()
{
    QFETCH(QString, kind);
    QFETCH(QString, payKind);
    QFETCH(QString, deduction);
    QFETCH(QDate, date);
    QFETCH(double, point);
    QFETCH(double, balance);
    QFETCH(double, incount);
    QFETCH(QString, lastVisit);
    QFETCH(int, cnt7);
    SalonFixture f;
    const PreparedVisit v
        = VisitRecording::PrepareVisitRow(f.customer(), 7, QStringLiteral("일반 퍼머"), false);
    const CompletedRow done = VisitRecording::completeVisit(
        v, entry(kind, payKind, "12,345", date, deduction), distinctRates(), QStringLiteral("실버"));
    QVERIFY2(done.ok(), qPrintable(done.message));
    const Result<qint64> no = VisitRecording(f.data.db()).recordVisit(done.row, f.customerNo);
    QVERIFY2(no.ok(), qPrintable(no.error()));

    const QVariantMap visit = *f.store.fetchOne(TableCatalogue::get("Inout"), "No", *no);
    // GDate, GMonth and GWeek come from the entry's date, since PrepareVisitRow takes none.
    QCOMPARE(visit.value("GDate").toString(), FormatDay(date));
    QCOMPARE(visit.value("GMonth").toString(), date.toString("yyyy-MM"));
    QCOMPARE(visit.value("GTime").toString(), QStringLiteral("14:07"));
    QCOMPARE(visit.value("GWeek").toString(), WeekdayLetter(date));
    QCOMPARE(visit.value("Gjong").toString(), kind);
    QCOMPARE(visit.value("Pay").toDouble(), 12345.0);
    QCOMPARE(visit.value("Point").toDouble(), point);
    QCOMPARE(visit.value("CntFlag").toString(), QStringLiteral("7"));

    // Amount grows by the full 12,345 in every case, 무료 included.
    QCOMPARE(f.field("Amount").toDouble(), 13345.0);
    QCOMPARE(f.field("Point").toDouble(), balance);
    QCOMPARE(f.field("Incount").toDouble(), incount);
    QCOMPARE(f.field("LastVisit").toString(), lastVisit);
    QCOMPARE(f.field("cnt7").toInt(), cnt7);
    // Only the picked category's counter moves; cnt1 stays 0.
    QCOMPARE(f.field("cnt1").toInt(), 0);
}

// Three card visits of 12,345 each earn 617.25. The balance must grow by exactly 3 × 617.25 =
// 1,851.75, with no rounding between visits. Each loop re-reads the customer before preparing its
// row.
void TestVisitRecording::pointsKeepTheirFractions()
{
    SalonFixture f;
    VisitRecording recording(f.data.db());
    for (int i = 0; i < 3; ++i) {
        const PreparedVisit v
            = VisitRecording::PrepareVisitRow(f.customer(), 1, QStringLiteral("남자컷"), false);
        const CompletedRow done
            = VisitRecording::completeVisit(v, entry("시술", "신용카드", "12345", QDate(2026, 12, 1)),
                                            distinctRates(), QStringLiteral("실버"));
        QVERIFY(recording.recordVisit(done.row, f.customerNo).ok());
    }
    QCOMPARE(f.field("Point").toDouble() - 100.5, 1851.75);
    QCOMPARE(f.field("cnt1").toInt(), 3);
}

// Field names are as completeVisit reports them, so the pay kind shows as paygubun in lower case
// while the amount shows as Pay.
void TestVisitRecording::refusedEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // A kind with a blank inside is not matched; only the exact kind passes.
    QTest::newRow("kind") << "시 술"
                          << "현금"
                          << "1000"
                          << "0"
                          << "Gjong"
                          << "시술 구분을 선택하세요";
    // 카드 is not one of the accepted pay kind spellings.
    QTest::newRow("pay kind") << "시술"
                              << "카드"
                              << "1000"
                              << "0"
                              << "paygubun"
                              << "입금구분을 선택하세요";
    QTest::newRow("empty amount") << "시술"
                                  << "현금"
                                  << ""
                                  << "0"
                                  << "Pay"
                                  << "입금금액에 숫자를 입력하세요.\r''은(는) 숫자가 아닙니다.";
    QTest::newRow("letters") << "시술"
                             << "신용카드"
                             << "12a"
                             << "0"
                             << "Pay"
                             << "입금금액에 숫자를 입력하세요.\r'12a'은(는) 숫자가 아닙니다.";
    // The parser refuses inf and exponent forms as not numbers at all.
    QTest::newRow("infinity") << "시술"
                              << "기타"
                              << "inf"
                              << "0"
                              << "Pay"
                              << "입금금액에 숫자를 입력하세요.\r'inf'은(는) 숫자가 아닙니다.";
    QTest::newRow("deduction") << "서비스"
                               << "무료"
                               << "0"
                               << "x"
                               << "deduction"
                               << "적립금차감에 숫자를 입력하세요.\r'x'은(는) 숫자가 아닙니다.";
    QTest::newRow("exponent") << "시술"
                              << "현금"
                              << "1e19"
                              << "0"
                              << "Pay"
                              << "입금금액에 숫자를 입력하세요.\r'1e19'은(는) 숫자가 아닙니다.";
    // Twenty plain digits are a number but exceed the range, so they get the range message
    // instead.
    QTest::newRow("twenty digits") << "시술"
                                   << "현금"
                                   << "12345678901234567890"
                                   << "0"
                                   << "Pay"
                                   << "입금금액: 입력할 수 있는 범위를 넘었습니다.";
    // The deduction has its own range message under its own label.
    QTest::newRow("huge deduction") << "서비스"
                                    << "무료"
                                    << "0"
                                    << "-1,000,000,000"
                                    << "deduction"
                                    << "적립금차감: 입력할 수 있는 범위를 넘었습니다.";
}

void TestVisitRecording::refusedEntries()
{
    QFETCH(QString, kind);
    QFETCH(QString, payKind);
    QFETCH(QString, amount);
    QFETCH(QString, deduction);
    QFETCH(QString, field);
    QFETCH(QString, message);
    SalonFixture f;
    const PreparedVisit v
        = VisitRecording::PrepareVisitRow(f.customer(), 7, QStringLiteral("일반 퍼머"), false);
    const CompletedRow done = VisitRecording::completeVisit(
        v, entry(kind, payKind, amount, QDate(2026, 12, 1), deduction), distinctRates(), "실버");
    QVERIFY(!done.ok());
    QCOMPARE(done.failedField, field);
    QCOMPARE(done.message, message);
}

// A customer number with no row makes recordVisit fail with CustomerPosting's message. No Inout
// row is left behind.
void TestVisitRecording::missingCustomerStoresNothing()
{
    SalonFixture f;
    const PreparedVisit v
        = VisitRecording::PrepareVisitRow(f.customer(), 7, QStringLiteral("일반 퍼머"), false);
    const CompletedRow done = VisitRecording::completeVisit(
        v, entry("시술", "현금", "5000", QDate(2026, 12, 2)), distinctRates(), "실버");
    const Result<qint64> no = VisitRecording(f.data.db()).recordVisit(done.row, f.customerNo + 100);
    QVERIFY(!no.ok());
    QCOMPARE(no.error(), CustomerPosting::missingCustomerMessage());
    QCOMPARE(f.count("Inout"), 0);
}

void TestVisitRecording::deletingARecordedTreatmentRestoresTheCustomer()
{
    SalonFixture f;
    const QVariantMap before = f.customer();
    const PreparedVisit v = VisitRecording::PrepareVisitRow(before, 7, QStringLiteral("일반 퍼머"), false);
    // 12,345.5 at 5 % accrues 617.275: the fraction is stored unrounded and taken off again.
    const CompletedRow done = VisitRecording::completeVisit(
        v, entry("시술", "신용카드", "12,345.5", QDate(2026, 12, 1)), distinctRates(), "실버");
    const Result<qint64> no = VisitRecording(f.data.db()).recordVisit(done.row, f.customerNo);
    QVERIFY(no.ok());
    // The visit must have changed the customer, or the final comparison would prove nothing.
    QVERIFY(f.customer() != before);
    // deleteVisit gets only the row's No; it must restore the customer map and remove the Inout
    // row.
    QVERIFY(CustomerRecords(f.data.db()).deleteVisit(*no).ok());
    QCOMPARE(f.customer(), before);
    QCOMPARE(f.count("Inout"), 0);
}

QTEST_GUILESS_MAIN(TestVisitRecording)
#include "TestVisitRecording.moc"
