/*
 * Tests prepaid packages against a fresh SalonFixture per test. PackageKinds saves and checks
 * kinds, PackageSales sells, refunds and transfers them, and PackageSpending spends them on
 * visits. Each test compares the rows left in Sales, Account, Package, PkgUse and Inout, and the
 * customer's totals, with worked figures. The helpers sell and visit carry the fixed details, so a
 * test names only the kind, amount, day, category and style. A spend needs a row from visit and a
 * package number from sell. rowsOf turns a table into text lines ordered by its counter column,
 * for exact comparison.
 */
#include "customers/CustomerRecords.h"
#include "data/ResultModel.h"
#include "data/ThreadConnection.h"
#include "salon/HairFormulas.h"
#include "salon/PackageKinds.h"
#include "salon/PackageReport.h"
#include "salon/PackageSales.h"
#include "salon/PackageSpending.h"
#include "salon/PayKinds.h"
#include "salon/SalonFixture.h"
#include "salon/VisitRecording.h"
#include "support/KeptTakings.h"
#include "support/PostgresTestServer.h"
#include "support/TableText.h"

#include <QThread>
#include <QtTest>
#include <atomic>

namespace {

// Default sale day; a 12-month kind sold on it ends on 2027-11-30, as the sale test checks.
const QDate saleDay(2026, 12, 1);

// The rows of `table` in counter order as text, the names quoted for both
// engines; a column written "#Name" is read as a whole number.
QStringList rowsOf(const QSqlDatabase& db, const char* table, const QStringList& columns)
{
    // Example: {"Gono", "#OutPay"} becomes "Gono", CAST("OutPay" AS BIGINT), so amounts print as
    // whole numbers whatever type the engine hands back.
    QStringList quoted;
    for (const QString& column : columns)
        quoted << (column.startsWith('#') ? QStringLiteral("CAST(\"%1\" AS BIGINT)").arg(column.mid(1))
                                          : QStringLiteral("\"%1\"").arg(column));
    // Inout and Sales are ordered by No, every other table by Num; any table not named here is
    // read as having a Num column.
    const QString counter = qstrcmp(table, "Inout") == 0 || qstrcmp(table, "Sales") == 0 ? "No" : "Num";
    return rowsAsText(db,
                      QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY \"%3\"")
                          .arg(quoted.join(", "), QLatin1String(table), counter));
}

// Levels 0 to 2 get the same treatment and sale rates, and the points the tests expect are worked
// from them. For example, the 500000 card sale yields a UsePoint of 5000, and 10000 of visit cash
// yields 1000.
SetupRow rates()
{
    SetupRow s;
    for (int level = 0; level < 3; ++level) {
        s.setTreatmentRates(level, {10, 5, 3});
        s.setSaleRates(level, {2, 1, 1});
    }
    return s;
}

// The name follows the value: amountKind(90000, 100000) is named 금액권 100000, costs 90000 and loads
// 100000; months defaults to 12.
PackageKind amountKind(double price, double value, int months = 12)
{
    PackageKind kind;
    kind.KindName = QStringLiteral("금액권 %1").arg(value);
    kind.Unit = PackageUnits::amount;
    kind.Price = price;
    kind.Value = value;
    kind.Months = months;
    return kind;
}

// Ten cuts for 90000, tied by CntFlag to treatment category 1, the category visit(1, ...) records;
// one use leaves a balance of 9.
PackageKind cutKind()
{
    PackageKind kind;
    kind.KindName = QStringLiteral("컷트 10회");
    kind.Unit = PackageUnits::count;
    kind.Price = 90000;
    kind.Value = 10;
    kind.CntFlag = QStringLiteral("1");
    return kind;
}

} // namespace

// Lets a QTest data column hold a PackageKind, as kindRefusals_data needs.
Q_DECLARE_METATYPE(PackageKind)

class TestPrepaidPackages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kindRefusals_data();
    void kindRefusals();
    void saleIsASaleWithItsAccountRowAndPackage();
    void spentToZeroOverSeveralVisitsWithTheOverflowInCash();
    void expiredPackageIsRefusedWithItsDay();
    void countPackageOnlyForItsTreatment();
    void cancelledVisitGivesTheUseBack();
    void refundPaysBackTheRestAtThePricePaid();
    void transferMovesTheRestToAnotherCustomer();
    void customerIsDeletedOnlyOnceNothingIsOwed();
    void colourVisitFromAPackageKeepsItsFormula();
    void reportShowsSoldSpentAndOutstanding();
    void twoCountersSpendTheSamePackageAtOnce();

private:
    qint64 sell(const PackageKind& kind, const QDate& day = saleDay, qint64 customerNo = 0);
    QVariantMap visit(int category, double pay, const QDate& day, const QString& restKind = PayKinds::cash,
                      const QString& style = QStringLiteral("커트"));
    double balance(qint64 packageNo);

    // Rebuilt in init for every test, so no rows carry over between tests.
    std::unique_ptr<SalonFixture> m_f;
    // Number of the second customer, 00002, that transfers move a package to.
    qint64 m_otherCustomer = 0;
};

void TestPrepaidPackages::init()
{
    m_f = std::make_unique<SalonFixture>();
    // A second customer with no sales gives transfer a known target and lets the delete test count
    // two GoMast rows.
    m_otherCustomer = *m_f->store.insert(TableCatalogue::get("GoMast"),
                                         {{"Gono", "00002"}, {"Name", "윤하늘"}, {"Amount", 0.0}});
}

void TestPrepaidPackages::cleanup()
{
    // Drops the fixture before the next init builds another.
    m_f.reset();
}

qint64 TestPrepaidPackages::sell(const PackageKind& kind, const QDate& day, qint64 customerNo)
{
    // The kind is saved first because the sale needs its stored number; a failure here ends the
    // whole run through qFatal rather than failing one check.
    PackageKind stored = kind;
    const Result<qint64> kindNo = PackageKinds(m_f->data.db()).save(stored);
    if (!kindNo)
        qFatal("kind not stored: %s", qPrintable(kindNo.error()));
    stored.Num = *kindNo;
    PackageSaleEntry entry;
    // Zero picks the fixture's own customer, 00001.
    entry.customerNo = customerNo ? customerNo : m_f->customerNo;
    entry.kind = stored;
    entry.date = day;
    entry.time = QTime(11, 0);
    // The sale always charges the kind's own price by card, so points and account rows follow from
    // Price alone.
    entry.price = kind.Price;
    entry.payKind = PayKinds::card;
    entry.cardSa = QStringLiteral("신한");
    const Result<qint64> sold = PackageSales(m_f->data.db()).sell(entry, rates());
    if (!sold)
        qFatal("package not sold: %s", qPrintable(sold.error()));
    // The returned number is the Package row's Num, the one PkgUse stores as PackageNo.
    return *sold;
}

QVariantMap TestPrepaidPackages::visit(int category, double pay, const QDate& day, const QString& restKind,
                                       const QString& style)
{
    // Only builds the completed visit row; nothing is stored here, so a refused spend leaves Inout
    // as it was and one row can be spent many times.
    const PreparedVisit prepared = VisitRecording::PrepareVisitRow(m_f->customer(), category, style, false);
    VisitEntry e;
    e.date = day;
    e.time = QTime(15, 0);
    e.name = QStringLiteral("윤아름");
    e.style = style;
    e.kind = QStringLiteral("시술");
    // Written with no decimals, e.g. 40000.0 becomes 40000.
    e.amountText = QString::number(pay, 'f', 0);
    // Pay kind for any part the package does not cover; cash unless a test passes another.
    e.payKind = restKind;
    e.deductionText = QStringLiteral("0");
    e.damdang = QStringLiteral("김수진");
    return VisitRecording::completeVisit(prepared, e, rates(), QStringLiteral("실버")).row;
}

double TestPrepaidPackages::balance(qint64 packageNo)
{
    return m_f->data.scalar("SELECT \"Balance\" FROM \"Package\" WHERE \"Num\" = ?", {packageNo}).toDouble();
}

void TestPrepaidPackages::kindRefusals_data()
{
    QTest::addColumn<PackageKind>("kind");
    QTest::addColumn<QString>("refusal");
    // Each refusal row breaks one field of an otherwise valid kind; the last two rows are valid
    // and must be accepted.
    PackageKind noName = amountKind(1, 1);
    noName.KindName = QStringLiteral("  ");
    PackageKind noUnit = amountKind(1, 1);
    noUnit.Unit = QStringLiteral("권");
    PackageKind noCategory = cutKind();
    noCategory.CntFlag.clear();
    PackageKind halfCount = cutKind();
    halfCount.Value = 2.5;
    QTest::newRow("name") << noName << "정액권 이름을 입력하세요";
    QTest::newRow("unit") << noUnit << "구분을 선택하세요 (금액 또는 횟수)";
    QTest::newRow("empty amount") << amountKind(1000, 0) << "충전 금액은 0보다 커야 합니다";
    QTest::newRow("negative price") << amountKind(-1, 10) << "판매가는 0 이상이어야 합니다";
    // 121 months is one past the allowed 0 to 120.
    QTest::newRow("months") << amountKind(1, 1, 121) << "유효기간은 0에서 120개월 사이로 입력하세요";
    QTest::newRow("count without category") << noCategory << "횟수권은 시술 분류를 선택하세요";
    QTest::newRow("half a treatment") << halfCount << "횟수는 정수로 입력하세요";
    QTest::newRow("good amount") << amountKind(500000, 550000) << "";
    QTest::newRow("good count") << cutKind() << "";
}

void TestPrepaidPackages::kindRefusals()
{
    QFETCH(PackageKind, kind);
    QFETCH(QString, refusal);
    const Result<qint64> stored = PackageKinds(m_f->data.db()).save(kind);
    // An empty expected refusal means the save must succeed.
    QCOMPARE(stored.ok() ? QString() : stored.error(), refusal);
    // A refused kind must leave PkgKind empty; an accepted one adds exactly one row.
    QCOMPARE(m_f->count("PkgKind"), refusal.isEmpty() ? 1 : 0);
}

void TestPrepaidPackages::saleIsASaleWithItsAccountRowAndPackage()
{
    const qint64 packageNo = sell(amountKind(500000, 550000));
    const QSqlDatabase db = m_f->data.db();
    // UsePoint 5000 is 1 percent of the 500000 paid; InPay and OutPay hold the price, not the
    // 550000 loaded.
    QCOMPARE(rowsOf(db, "Sales",
                    {"Gono", "Gdate", "Sangpum", "#OutPay", "#InPay", "#UsePoint", "Paygubun", "CardSa"}),
             QStringList({"00001|2026-12-01|정액권 금액권 550000|500000|500000|5000|신용카드|신한"}));
    // The account books the money taken in, leaving a running balance of 500000.
    QCOMPARE(rowsOf(db, "Account", {"GDate", "GaejungName", "InOutText", "#Inpay", "#Outpay", "#Janpay"}),
             QStringList({"2026-12-01|정액권 판매|윤아름 금액권 550000|500000|0|500000"}));
    // EndDate is twelve months on, less one day; Total and Balance both start at the loaded value.
    QCOMPARE(rowsOf(db, "Package",
                    {"Gono", "Unit", "#Price", "#Total", "#Balance", "StartDate", "EndDate", "State"}),
             QStringList({"00001|금액|500000|550000|550000|2026-12-01|2027-11-30|사용"}));
    // The sale is the package's first PkgUse row, with a positive amount.
    QCOMPARE(rowsOf(db, "PkgUse", {"PackageNo", "Kind", "#Amount"}),
             QStringList({QStringLiteral("%1|판매|550000").arg(packageNo)}));
    // The customer's sales total and points count the sale like any other.
    QCOMPARE(m_f->field("Amount").toDouble(), 501000.0);
    // The fixture's customer starts at Amount 1000 and Point 100.5, so these are 1000 + 500000 and
    // 100.5 + 5000.
    QCOMPARE(m_f->field("Point").toDouble(), 5100.5);
}

void TestPrepaidPackages::spentToZeroOverSeveralVisitsWithTheOverflowInCash()
{
    const qint64 packageNo = sell(amountKind(90000, 100000));
    PackageSpending spending(m_f->data.db());
    // Two visits of 40000 each are fully covered, so no cash row is made and restVisitNo stays 0.
    for (const double pay : {40000.0, 40000.0}) {
        const auto spent = spending.spend(visit(1, pay, QDate(2026, 12, 2)), m_f->customerNo, packageNo,
                                          rates(), QStringLiteral("실버"));
        QVERIFY2(spent.ok(), qPrintable(spent.error()));
        QCOMPARE(spent->restVisitNo, 0);
    }
    QCOMPARE(balance(packageNo), 20000.0);
    // The third visit of 30000 meets a balance of 20000 and is split: 20000 from the package,
    // 10000 in cash.
    const auto last = spending.spend(visit(1, 30000, QDate(2026, 12, 9)), m_f->customerNo, packageNo, rates(),
                                     QStringLiteral("실버"));
    QVERIFY2(last.ok(), qPrintable(last.error()));
    QCOMPARE(last->cover.fromPackage, 20000.0);
    QCOMPARE(last->cover.rest, 10000.0);
    QCOMPARE(balance(packageNo), 0.0);

    const QSqlDatabase db = m_f->data.db();
    // The split visit becomes two Inout rows; only the cash part earns points, 1000 on 10000.
    QCOMPARE(rowsOf(db, "Inout", {"GDate", "HairStyle", "#Pay", "paygubun", "#Point", "CntFlag"}),
             QStringList({"2026-12-02|커트|40000|정액권|0|1", "2026-12-02|커트|40000|정액권|0|1",
                          "2026-12-09|커트|20000|정액권|0|1", "2026-12-09|커트|10000|현금|1000|1"}));
    // Each use is a negative PkgUse row, so the amounts sum to the balance, here 100000 - 40000 -
    // 40000 - 20000 = 0.
    QCOMPARE(rowsOf(db, "PkgUse", {"Kind", "#Amount"}),
             QStringList({"판매|100000", "사용|-40000", "사용|-40000", "사용|-20000"}));
    // Sales total: the sale and the cash; points: the sale's and the cash's;
    // three treatments of category 1 on two new days.
    QCOMPARE(m_f->field("Amount").toDouble(), 1000.0 + 90000 + 10000);
    // 900 is the 1 percent earned on the 90000 sale price.
    QCOMPARE(m_f->field("Point").toDouble(), 100.5 + 900 + 1000);
    // The split third visit counts as one treatment.
    QCOMPARE(m_f->field("cnt1").toInt(), 3);
    // Incount starts at 3 and gains the two new days 2026-12-02 and 2026-12-09.
    QCOMPARE(m_f->field("Incount").toDouble(), 3.0 + 2);
    // The kept takings must equal those recomputed from the rows.
    QCOMPARE(keptTakingsAsText(db), takingsOfTheRowsAsText(db));
    QVERIFY(keptTakingsAsText(db).contains("2026-12-09|2026-12|P|정액권|1|20000"));

    // Once the balance is 0 a further spend is refused and writes no row, and the package is no
    // longer listed as open.
    const auto refused = spending.spend(visit(1, 1000, QDate(2026, 12, 10)), m_f->customerNo, packageNo,
                                        rates(), QStringLiteral("실버"));
    QCOMPARE(refused.error(), QStringLiteral("잔액이 없는 정액권입니다."));
    QCOMPARE(m_f->count("Inout"), 4);
    QVERIFY(spending.openPackages("00001")->isEmpty());
}

void TestPrepaidPackages::expiredPackageIsRefusedWithItsDay()
{
    // A one-month kind sold 2026-10-15 runs to 2026-11-14 inclusive: that day is accepted, the
    // next is refused with the end day in its message.
    const qint64 packageNo = sell(amountKind(90000, 100000, 1), QDate(2026, 10, 15));
    PackageSpending spending(m_f->data.db());
    QVERIFY(
        spending.spend(visit(1, 1000, QDate(2026, 11, 14)), m_f->customerNo, packageNo, rates(), {}).ok());
    const auto refused
        = spending.spend(visit(1, 1000, QDate(2026, 11, 15)), m_f->customerNo, packageNo, rates(), {});
    QCOMPARE(refused.error(), QStringLiteral("2026-11-14 에 만료된 정액권입니다."));
    // Only the 1000 spent on the last valid day left the balance; the refused try added neither an
    // Inout nor a PkgUse row.
    QCOMPARE(balance(packageNo), 99000.0);
    QCOMPARE(m_f->count("Inout"), 1);
    QCOMPARE(m_f->count("PkgUse"), 2);
}

void TestPrepaidPackages::countPackageOnlyForItsTreatment()
{
    // HairStyle narrows the count package to one item within category 1.
    PackageKind oneItem = cutKind();
    oneItem.HairStyle = QStringLiteral("남성커트");
    const qint64 packageNo = sell(oneItem);
    PackageSpending spending(m_f->data.db());
    // A wrong category and a wrong item within the right category get the same refusal.
    const auto otherCategory
        = spending.spend(visit(2, 30000, saleDay, PayKinds::cash, QStringLiteral("남성커트")),
                         m_f->customerNo, packageNo, rates(), {});
    QCOMPARE(otherCategory.error(), QStringLiteral("이 횟수권은 컷트 남성커트 시술에만 쓸 수 있습니다."));
    const auto otherItem = spending.spend(visit(1, 30000, saleDay), m_f->customerNo, packageNo, rates(), {});
    QCOMPARE(otherItem.error(), otherCategory.error());
    const auto spent = spending.spend(visit(1, 15000, saleDay, PayKinds::cash, QStringLiteral("남성커트")),
                                      m_f->customerNo, packageNo, rates(), {});
    QVERIFY2(spent.ok(), qPrintable(spent.error()));
    // A count package covers the whole visit whatever its amount, so nothing falls to cash and one
    // use leaves 9.
    QCOMPARE(spent->cover.rest, 0.0);
    QCOMPARE(balance(packageNo), 9.0);
    QCOMPARE(rowsOf(m_f->data.db(), "Inout", {"#Pay", "paygubun"}), QStringList({"15000|정액권"}));
}

void TestPrepaidPackages::cancelledVisitGivesTheUseBack()
{
    const qint64 packageNo = sell(amountKind(90000, 100000));
    PackageSpending spending(m_f->data.db());
    // 130000 on a balance of 100000 splits into 100000 from the package and 30000 in cash.
    const auto spent
        = spending.spend(visit(1, 130000, QDate(2026, 12, 2)), m_f->customerNo, packageNo, rates(), {});
    QVERIFY(spent.ok());
    const double amountAfterVisit = m_f->field("Amount").toDouble();
    // Deleting only the package's row gives its 100000 back as a cancel entry carrying the same
    // visit number.
    QVERIFY(CustomerRecords(m_f->data.db()).deleteVisit(spent->packageVisitNo));
    QCOMPARE(balance(packageNo), 100000.0);
    // mid(1) skips the sale row, leaving the use and its cancellation.
    QCOMPARE(rowsOf(m_f->data.db(), "PkgUse", {"Kind", "#Amount", "VisitNo"}).mid(1),
             QStringList({QStringLiteral("사용|-100000|%1").arg(spent->packageVisitNo),
                          QStringLiteral("취소|100000|%1").arg(spent->packageVisitNo)}));
    // The package's part never was in the sales total; the category counts one less.
    QCOMPARE(m_f->field("Amount").toDouble(), amountAfterVisit);
    QCOMPARE(m_f->field("cnt1").toInt(), 0);
    // The rest stays until it is cancelled on its own.
    QCOMPARE(rowsOf(m_f->data.db(), "Inout", {"#Pay", "paygubun"}), QStringList({"30000|현금"}));
}

void TestPrepaidPackages::refundPaysBackTheRestAtThePricePaid()
{
    const qint64 packageNo = sell(amountKind(500000, 550000));
    PackageSpending spending(m_f->data.db());
    QVERIFY(
        spending.spend(visit(1, 110000, QDate(2026, 12, 2)), m_f->customerNo, packageNo, rates(), {}).ok());
    const double amountBefore = m_f->field("Amount").toDouble();
    const Result<double> refunded
        = PackageSales(m_f->data.db()).refund(packageNo, QDate(2026, 12, 3), PayKinds::cash);
    QVERIFY2(refunded.ok(), qPrintable(refunded.error()));
    // The rest is paid back at the price paid: 440000 × 500000 / 550000 = 400000.
    QCOMPARE(*refunded, 400000.0);
    const QSqlDatabase db = m_f->data.db();
    QCOMPARE(rowsOf(db, "Sales", {"Gdate", "Sangpum", "#OutPay", "#InPay", "Paygubun"}).last(),
             QStringLiteral("2026-12-03|정액권 환불 금액권 550000|-400000|-400000|현금"));
    // The account pays out 400000, leaving 500000 - 400000 = 100000.
    QCOMPARE(rowsOf(db, "Account", {"GaejungName", "#Inpay", "#Outpay", "#Janpay"}).last(),
             QStringLiteral("정액권 환불|0|400000|100000"));
    QCOMPARE(rowsOf(db, "Package", {"#Balance", "State"}), QStringList({"0|환불"}));
    QCOMPARE(m_f->field("Amount").toDouble(), amountBefore - 400000);
    QCOMPARE(keptTakingsAsText(db), takingsOfTheRowsAsText(db));
    // A refunded package has no balance and is no longer in use, so a second refund is refused and
    // adds no Sales row.
    const Result<double> again = PackageSales(db).refund(packageNo, QDate(2026, 12, 3), PayKinds::cash);
    QCOMPARE(again.error(), QStringLiteral("잔액이 남은 사용 중인 정액권만 처리할 수 있습니다."));
    QCOMPARE(m_f->count("Sales"), 2);
}

// A balance is owed to the customer: deleting the customer waits for its
// refund, then takes the spent package's rows along.
void TestPrepaidPackages::customerIsDeletedOnlyOnceNothingIsOwed()
{
    const qint64 packageNo = sell(amountKind(90000, 100000));
    CustomerRecords records(m_f->data.db());
    // The open 100000 balance blocks the delete; the refusal names the kind and nothing is
    // removed.
    QCOMPARE(records.deleteCustomer(m_f->customerNo).error(),
             CustomerRecords::openPackageMessage(QStringLiteral("금액권 100000")));
    QCOMPARE(m_f->count("GoMast"), 2);
    QCOMPARE(m_f->count("Package"), 1);
    // Once the refund clears the balance, the delete also takes the customer's Package and PkgUse
    // rows.
    QVERIFY(PackageSales(m_f->data.db()).refund(packageNo, QDate(2026, 12, 3), PayKinds::cash).ok());
    QVERIFY(records.deleteCustomer(m_f->customerNo).ok());
    QCOMPARE(m_f->count("GoMast"), 1);
    QCOMPARE(m_f->count("Package"), 0);
    QCOMPARE(m_f->count("PkgUse"), 0);
}

// The formula typed in the visit's dialog goes with the row the package paid.
void TestPrepaidPackages::colourVisitFromAPackageKeepsItsFormula()
{
    const qint64 packageNo = sell(amountKind(90000, 100000));
    // Two formula lines, handed to spend along with the visit.
    const FormulaLines lines{{"웰라", "7/0", 30, "웰록손", 6, 35, {}},
                             {"웰라", "8/1", 10, "웰록손", 6, 35, {}}};
    const auto spent
        = PackageSpending(m_f->data.db())
              .spend(visit(4, 130000, QDate(2026, 12, 2), PayKinds::cash, QStringLiteral("전체 염색")),
                     m_f->customerNo, packageNo, rates(), {}, lines);
    QVERIFY2(spent.ok(), qPrintable(spent.error()));
    // The lines are stored against the package-paid visit's number and read back equal.
    QCOMPARE(*HairFormulas(m_f->data.db()).ofVisit(spent->packageVisitNo), lines);
    QCOMPARE(m_f->count("Formula"), 2);
}

void TestPrepaidPackages::transferMovesTheRestToAnotherCustomer()
{
    // Six months from 2026-12-01 ends 2027-05-31.
    const qint64 packageNo = sell(amountKind(500000, 550000, 6));
    PackageSpending spending(m_f->data.db());
    QVERIFY(
        spending.spend(visit(1, 110000, QDate(2026, 12, 2)), m_f->customerNo, packageNo, rates(), {}).ok());
    const PackageReport report(m_f->data.db());
    // Liability is the balance at the price paid: 440000 × 500000 / 550000 = 400000.
    QCOMPARE(*report.liability("2026-12-05"), 400000.0);

    PackageSales sales(m_f->data.db());
    QCOMPARE(sales.transfer(packageNo, QStringLiteral("00009"), QDate(2026, 12, 5)).error(),
             QStringLiteral("고객번호 [00009]의 고객이 없습니다."));
    // The rest moves as a new package for 00002, starting on the transfer day with the old end
    // date, and Price 400000 for a Total of 440000. The old package drops to 0 and leaves use.
    const Result<qint64> moved = sales.transfer(packageNo, QStringLiteral("00002"), QDate(2026, 12, 5));
    QVERIFY2(moved.ok(), qPrintable(moved.error()));
    const QSqlDatabase db = m_f->data.db();
    QCOMPARE(rowsOf(db, "Package",
                    {"Gono", "Name", "#Price", "#Total", "#Balance", "StartDate", "EndDate", "State"}),
             QStringList({"00001|윤아름|500000|550000|0|2026-12-01|2027-05-31|양도",
                          "00002|윤하늘|400000|440000|440000|2026-12-05|2027-05-31|사용"}));
    // The new package keeps the ratio of price to value, so the liability stays 400000.
    QCOMPARE(*report.liability("2026-12-05"), 400000.0);
    QCOMPARE(spending.openPackages("00002")->size(), 1);
    QVERIFY(spending.openPackages("00001")->isEmpty());
    // Nothing was paid or paid back: no sale, no account row.
    QCOMPARE(m_f->count("Sales"), 1);
    QCOMPARE(m_f->count("Account"), 1);
}

void TestPrepaidPackages::reportShowsSoldSpentAndOutstanding()
{
    // The amount package is sold inside the period, the count package on 2026-11-20, before it.
    const qint64 amount = sell(amountKind(500000, 550000));
    const qint64 count = sell(cutKind(), QDate(2026, 11, 20));
    PackageSpending spending(m_f->data.db());
    QVERIFY(spending.spend(visit(1, 55000, QDate(2026, 12, 2)), m_f->customerNo, amount, rates(), {}).ok());
    QVERIFY(spending.spend(visit(1, 15000, QDate(2026, 12, 2)), m_f->customerNo, count, rates(), {}).ok());
    QVERIFY(spending.spend(visit(1, 15000, QDate(2026, 12, 20)), m_f->customerNo, count, rates(), {}).ok());

    ResultModel model;
    QVERIFY(PackageReport(m_f->data.db()).fill(model, "2026-12-01", "2026-12-15"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), QStringLiteral("미사용 금액"));
    // Unused amount is the balance at the price paid: 495000 × 500000 / 550000 = 450000, and 9 ×
    // 90000 / 10 = 81000. The count package shows 9 left, as at the period's end.
    QStringList rows;
    // Every cell is printed as a whole number, then the name and unit columns are put back as
    // text.
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << QString::number(model.index(row, column).data().toDouble(), 'f', 0);
        cells[0] = model.index(row, 0).data().toString();
        cells[1] = model.index(row, 1).data().toString();
        rows << cells.join('|');
    }
    // Sold in the period: the amount package only; the count package's
    // second visit is after the period's end.
    QCOMPARE(
        rows,
        QStringList({"금액권 550000|금액|1|500000|55000|0|495000|450000", "컷트 10회|횟수|0|0|1|0|9|81000"}));
}

// Counters share a store on PostgreSQL; a SQLite data folder is held by one
// program at a time.
void TestPrepaidPackages::twoCountersSpendTheSamePackageAtOnce()
{
    if (!PostgresTestServer::chosen())
        QSKIP("two counters share a store on PostgreSQL only");
    const qint64 packageNo = sell(amountKind(90000, 100000));
    // One completed row, built once, is spent by both threads; each successful spend stores its
    // own Inout row.
    const QVariantMap row = visit(1, 10000, QDate(2026, 12, 2));
    std::atomic<int> spent{0};
    std::atomic<int> failedOtherwise{0};
    // A QSqlDatabase connection is used on the thread that made it, so each thread opens its own
    // from this connection's name.
    const QString connection = m_f->data.db().connectionName();
    auto counter = [&] {
        const ThreadConnection own(connection);
        if (!own.status()) {
            ++failedOtherwise;
            return;
        }
        PackageSpending spending(own.database());
        for (int i = 0; i < 8; ++i) {
            // Refusals naming the balance are expected once it runs out; any other error counts as
            // a failure.
            const auto result = spending.spend(row, m_f->customerNo, packageNo, rates(), {});
            if (result.ok())
                ++spent;
            else if (!result.error().contains(QStringLiteral("잔액")))
                ++failedOtherwise;
        }
    };
    std::unique_ptr<QThread> first(QThread::create(counter));
    std::unique_ptr<QThread> second(QThread::create(counter));
    first->start();
    second->start();
    // Each thread gets up to two minutes.
    QVERIFY(first->wait(120000) && second->wait(120000));
    QCOMPARE(failedOtherwise.load(), 0);
    // Sixteen tries of 10,000 on a balance of 100,000: ten went, six were refused.
    QCOMPARE(spent.load(), 10);
    QCOMPARE(balance(packageNo), 0.0);
    QCOMPARE(m_f->count("Inout"), 10);
    // The sale's +100000 and ten uses of -10000 sum to 0, so no use was lost or doubled.
    QCOMPARE(m_f->data.scalar("SELECT SUM(\"Amount\") FROM \"PkgUse\"").toDouble(), 0.0);
}

QTEST_GUILESS_MAIN(TestPrepaidPackages)
#include "TestPrepaidPackages.moc"
