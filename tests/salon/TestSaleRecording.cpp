/*
 * Checks how a retail sale or a points gift, typed as text in a SaleEntry, becomes a Sales row and
 * changes the fixture's customer. Each case runs the same chain: prepareSaleRow or prepareGiftRow
 * starts a row from the customer, completeSale or completeGift parses the typed amount and points
 * into it or refuses with a field name and a message, and recordSale or recordGift stores the row
 * against a customer number and returns the new row's No. The stored row is then read back by that
 * No, and the customer's totals are read through SalonFixture. deleteSale is checked to undo a
 * recording exactly.
 */
#include "customers/CustomerRecords.h"
#include "salon/EntryNumber.h"
#include "salon/SaleRecording.h"
#include "salon/SalonFixture.h"

#include <QtTest>

namespace {

// Sale rates per level index: 0 is the base level, 1 gold and 2 VIP. Each triple reads as cash,
// card and other percentages, as the salePoint cases bear out. The triples all differ, so a wrong
// level or pay kind shows up in the expected points.
SetupRow saleRates()
{
    SetupRow s;
    s.setSaleRates(0, {10, 5, 3});
    s.setSaleRates(1, {11, 6, 4});
    s.setSaleRates(2, {12, 7, 2});
    return s;
}

// Builds a sale entry for the fixture's customer at 09:05 on the given date. Only the amount,
// points, date and pay kind vary between cases; the other fields stay fixed text.
SaleEntry entry(const QString& amount, const QString& points, const QDate& date = QDate(2026, 12, 1),
                const QString& payKind = QStringLiteral("현금"))
{
    SaleEntry e;
    e.date = date;
    e.time = QTime(9, 5);
    e.name = QStringLiteral("윤아름");
    e.sangpum = QStringLiteral("샴푸");
    e.amountText = amount;
    e.payKind = payKind;
    e.pointsText = points;
    e.damdang = QStringLiteral("김수진");
    return e;
}

} // namespace

class TestSaleRecording : public QObject
{
    Q_OBJECT

private slots:
    void salePoint_data();
    void salePoint();
    void sales_data();
    void sales();
    void giftChangesOnlyThePoints();
    void visitDayCounting_data();
    void visitDayCounting();
    void refusedEntries_data();
    void refusedEntries();
    void deletingRestoresTheCustomer_data();
    void deletingRestoresTheCustomer();
};

// The expected point is the typed points plus the level's rate on the paid amount: base cash is
// -3,000 + 10 % of 27,000 = -300, base card -3,000 + 1,350 = -1,650 and gold other -3,000 + 4 % =
// -1,920.
void TestSaleRecording::salePoint_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<double>("expected");
    // paid 27,000 with -3,000 points typed
    QTest::newRow("base cash") << "실버"
                               << "현금" << -300.0;
    QTest::newRow("base card") << "실버"
                               << "신용카드" << -1650.0;
    QTest::newRow("gold other") << "골드"
                                << "기타" << -1920.0;
    // The level is matched ignoring case, so "Vip" takes the VIP 12 %: -3,000 + 3,240 = 240.
    QTest::newRow("VIP any case") << "Vip"
                                  << "현금" << 240.0;
    // 무료 is no sale pay kind, so the result is 0 even though points were typed.
    QTest::newRow("free is no sale kind") << "VIP"
                                          << "무료" << 0.0;
}

void TestSaleRecording::salePoint()
{
    QFETCH(QString, level);
    QFETCH(QString, payKind);
    QFETCH(double, expected);
    QCOMPARE(SaleRecording::ComputeSalePoint(saleRates(), level, payKind, 27000, -3000), expected);
}

// InPay is the amount plus the typed points (30,000 + -3,000 = 27,000; 10,000 + 500 = 10,500).
// UsePoint is the points plus base cash's 10 % of InPay, e.g. 500 + 1,050 = 1,550.
void TestSaleRecording::sales_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("points");
    QTest::addColumn<double>("inPay");
    QTest::addColumn<double>("usePoint");
    QTest::newRow("cash 30,000 with -3,000 points") << "30,000"
                                                    << "-3,000" << 27000.0 << -300.0;
    QTest::newRow("positive points raise the balance") << "10000"
                                                       << "500" << 10500.0 << 1550.0;
    // Points of minus the whole amount leave InPay at 0, so nothing is earned and UsePoint is the
    // -8,000 alone.
    QTest::newRow("paid entirely with points") << "8000"
                                               << "-8000" << 0.0 << -8000.0;
}

void TestSaleRecording::sales()
{
    QFETCH(QString, amount);
    QFETCH(QString, points);
    QFETCH(double, inPay);
    QFETCH(double, usePoint);
    SalonFixture f;
    // The prepared row defaults the pay kind to cash before any entry is applied.
    const QVariantMap start = SaleRecording::prepareSaleRow(f.customer(), QDate(2026, 12, 1));
    QCOMPARE(start.value("Paygubun").toString(), QStringLiteral("현금"));
    // completeSale parses the comma-grouped text; a refusal carries its message, which QVERIFY2
    // prints.
    const CompletedRow done = SaleRecording::completeSale(start, entry(amount, points), saleRates(), "실버");
    QVERIFY2(done.ok(), qPrintable(done.message));
    const Result<qint64> no = SaleRecording(f.data.db()).recordSale(done.row, f.customerNo);
    QVERIFY2(no.ok(), qPrintable(no.error()));
    // The row is read back from the database by the returned No, so the stored columns are checked
    // rather than the completed map.
    const QVariantMap row = *f.store.fetchOne(TableCatalogue::get("Sales"), "No", *no);
    const double outPay = EntryNumber::parse(amount, {}).value();
    QCOMPARE(row.value("OutPay").toDouble(), outPay);
    QCOMPARE(row.value("InPay").toDouble(), inPay);
    QCOMPARE(row.value("UsePoint").toDouble(), usePoint);
    // 2026-12-01 is a Tuesday, hence 화. GMonth and GTime are the date's year-month and the entry's
    // 09:05 as text.
    QCOMPARE(row.value("Gweek").toString(), QStringLiteral("화"));
    QCOMPARE(row.value("GMonth").toString(), QStringLiteral("2026-12"));
    QCOMPARE(row.value("GTime").toString(), QStringLiteral("09:05"));
    // The customer's running totals grow by the full amount and by UsePoint, starting from the
    // fixture's 1,000 and 100.5.
    QCOMPARE(f.field("Amount").toDouble(), 1000 + outPay);
    QCOMPARE(f.field("Point").toDouble(), 100.5 + usePoint);
}

void TestSaleRecording::giftChangesOnlyThePoints()
{
    SalonFixture f;
    const QVariantMap start = SaleRecording::prepareGiftRow(f.customer(), QDate(2026, 12, 1));
    // The gift dialog has no amount: whatever the entry holds there is not read.
    const CompletedRow done = SaleRecording::completeGift(start, entry("garbage", "250.25"));
    QVERIFY2(done.ok(), qPrintable(done.message));
    const Result<qint64> no = SaleRecording(f.data.db()).recordGift(done.row, f.customerNo);
    QVERIFY(no.ok());
    const QVariantMap row = *f.store.fetchOne(TableCatalogue::get("Sales"), "No", *no);
    // A gift stores no money: OutPay and InPay stay 0, and only UsePoint carries the typed 250.25.
    QCOMPARE(row.value("OutPay").toDouble(), 0.0);
    QCOMPARE(row.value("InPay").toDouble(), 0.0);
    QCOMPARE(row.value("UsePoint").toDouble(), 250.25);
    QCOMPARE(row.value("Paygubun").toString(), QStringLiteral("현금"));
    // Amount stays at 1,000, while Point becomes 100.5 + 250.25 = 350.75.
    QCOMPARE(f.field("Amount").toDouble(), 1000.0);
    QCOMPARE(f.field("Point").toDouble(), 350.75);
}

// The fixture's customer has 3 visit days, the last on 2026-12-01. A different day, earlier or
// later, counts one more, but LastVisit only moves forward: a gift on 2026-01-02 gives Incount 4
// and keeps 2026-12-01.
void TestSaleRecording::visitDayCounting_data()
{
    QTest::addColumn<bool>("gift");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("incount");
    QTest::addColumn<QString>("lastVisit");
    QTest::newRow("sale same day") << false << QDate(2026, 12, 1) << 3.0 << "2026-12-01";
    QTest::newRow("sale later") << false << QDate(2026, 12, 9) << 4.0 << "2026-12-09";
    QTest::newRow("gift same day") << true << QDate(2026, 12, 1) << 3.0 << "2026-12-01";
    QTest::newRow("gift later") << true << QDate(2027, 1, 2) << 4.0 << "2027-01-02";
    QTest::newRow("gift earlier") << true << QDate(2026, 1, 2) << 4.0 << "2026-12-01";
}

void TestSaleRecording::visitDayCounting()
{
    QFETCH(bool, gift);
    QFETCH(QDate, date);
    QFETCH(double, incount);
    QFETCH(QString, lastVisit);
    SalonFixture f;
    SaleRecording recording(f.data.db());
    const QDate today(2026, 12, 1);
    // The prepared row is always made for 2026-12-01 while the entry's date varies. The outcome
    // follows the entry's date.
    const CompletedRow done = gift
        ? SaleRecording::completeGift(SaleRecording::prepareGiftRow(f.customer(), today),
                                      entry("", "-100", date))
        : SaleRecording::completeSale(SaleRecording::prepareSaleRow(f.customer(), today),
                                      entry("100", "0", date), saleRates(), "실버");
    QVERIFY(done.ok());
    QVERIFY(gift ? recording.recordGift(done.row, f.customerNo).ok()
                 : recording.recordSale(done.row, f.customerNo).ok());
    QCOMPARE(f.field("Incount").toDouble(), incount);
    QCOMPARE(f.field("LastVisit").toString(), lastVisit);
}

// Each case names the field that completeSale or completeGift reports, and its whole message.
// Number messages join the field's label and the quoted text with a carriage return.
void TestSaleRecording::refusedEntries_data()
{
    QTest::addColumn<bool>("gift");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("payKind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // 무료 is refused as a sale pay kind, even with a valid amount.
    QTest::newRow("pay kind") << false << "100"
                              << "0"
                              << "무료"
                              << "Paygubun"
                              << "입금구분을 선택하세요";
    QTest::newRow("empty amount") << false << ""
                                  << "0"
                                  << "현금"
                                  << "OutPay"
                                  << "판매 금액에 숫자를 입력하세요.\r''은(는) 숫자가 아닙니다.";
    // The points hold a capital O, not a zero, so they are not a number.
    QTest::newRow("points") << false << "100"
                            << "-1O0"
                            << "현금"
                            << "UsePoint"
                            << "적립금사용에 숫자를 입력하세요.\r'-1O0'은(는) 숫자가 아닙니다.";
    // Grouped digits parse, but a billion is beyond the accepted range. That refusal has its own
    // message, without the quoted text.
    QTest::newRow("huge amount") << false << "1,000,000,000"
                                 << "0"
                                 << "현금"
                                 << "OutPay"
                                 << "판매 금액: 입력할 수 있는 범위를 넘었습니다.";
    // Gift points are labelled 적립금액 where sale points use 적립금사용. The gift path also refuses a
    // magnitude of a billion.
    QTest::newRow("huge gift points") << true << ""
                                      << "-1000000000.5"
                                      << "현금"
                                      << "UsePoint"
                                      << "적립금액: 입력할 수 있는 범위를 넘었습니다.";
    // Empty gift points are refused, unlike the gift amount, which is never read.
    QTest::newRow("gift points") << true << ""
                                 << ""
                                 << "현금"
                                 << "UsePoint"
                                 << "적립금액에 숫자를 입력하세요.\r''은(는) 숫자가 아닙니다.";
}

void TestSaleRecording::refusedEntries()
{
    QFETCH(bool, gift);
    QFETCH(QString, amount);
    QFETCH(QString, points);
    QFETCH(QString, payKind);
    QFETCH(QString, field);
    QFETCH(QString, message);
    SalonFixture f;
    const SaleEntry e = entry(amount, points, QDate(2026, 12, 1), payKind);
    const QVariantMap start = SaleRecording::prepareSaleRow(f.customer(), QDate(2026, 12, 1));
    const CompletedRow done = gift ? SaleRecording::completeGift(start, e)
                                   : SaleRecording::completeSale(start, e, saleRates(), "실버");
    QVERIFY(!done.ok());
    QCOMPARE(done.failedField, field);
    QCOMPARE(done.message, message);
}

// The points have fractions that binary holds exactly (.75 and .125). Deleting must take off
// exactly what was stored for the customer map to compare equal.
void TestSaleRecording::deletingRestoresTheCustomer_data()
{
    QTest::addColumn<bool>("gift");
    QTest::addColumn<QString>("points");
    QTest::newRow("sale") << false << "-1,234.75";
    QTest::newRow("gift") << true << "-77.125";
}

void TestSaleRecording::deletingRestoresTheCustomer()
{
    QFETCH(bool, gift);
    QFETCH(QString, points);
    SalonFixture f;
    const QVariantMap before = f.customer();
    SaleRecording recording(f.data.db());
    const QVariantMap start = SaleRecording::prepareSaleRow(before, QDate(2026, 12, 1));
    // A card sale of 33,333.5, so the sale case also earns a fractional 5 % on top of the points.
    const SaleEntry e = entry("33,333.5", points, QDate(2026, 12, 1), QStringLiteral("신용카드"));
    const CompletedRow done = gift ? SaleRecording::completeGift(start, e)
                                   : SaleRecording::completeSale(start, e, saleRates(), "실버");
    const Result<qint64> no
        = gift ? recording.recordGift(done.row, f.customerNo) : recording.recordSale(done.row, f.customerNo);
    QVERIFY(no.ok());
    // The recording must have changed the customer, or the final equality would prove nothing.
    QVERIFY(f.customer() != before);
    // deleteSale gets only the stored row's No, yet it must restore the right customer's totals
    // from that row.
    QVERIFY(CustomerRecords(f.data.db()).deleteSale(*no).ok());
    QCOMPARE(f.customer(), before);
}

QTEST_GUILESS_MAIN(TestSaleRecording)
#include "TestSaleRecording.moc"
