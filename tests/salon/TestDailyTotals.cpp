/*
 * Checks that the kept day totals in DayTotal always equal what the Inout and Sales rows add up
 * to, by comparing keptTakingsAsText with takingsOfTheRowsAsText. One test runs a list of writes
 * in order through VisitRecording, SaleRecording, CustomerRecords and RowStore, comparing after
 * each. Another shows that a refused visit or a refused totals update leaves rows and totals as
 * they were. The last writes rows with plain SQL and shows DailyTotals::rebuild brings the totals
 * back in line.
 */
#include "customers/CustomerRecords.h"
#include "data/DailyTotals.h"
#include "salon/SaleRecording.h"
#include "salon/SalonFixture.h"
#include "salon/VisitRecording.h"
#include "support/KeptTakings.h"

#include <QtTest>
#include <functional>

namespace {

// GMonth is the day's first seven characters, its year and month; CntFlag is "1" on every visit
// built here.
QVariantMap visitRow(const QString& gono, const QString& day, const QString& kind, const QString& style,
                     double pay, const QString& payKind)
{
    return {{"Gono", gono}, {"Name", "윤아름"},      {"Gjong", kind},
            {"GDate", day}, {"GMonth", day.left(7)}, {"HairStyle", style},
            {"Pay", pay},   {"paygubun", payKind},   {"CntFlag", "1"}};
}

// OutPay and InPay both take the paid amount; UsePoint takes the points as given, so a negative
// value passes through.
QVariantMap saleRow(const QString& gono, const QString& day, double paid, double points,
                    const QString& payKind)
{
    return {{"Gono", gono},          {"Name", "윤아름"},   {"Gdate", day},
            {"GMonth", day.left(7)}, {"Sangpum", "샴푸"},  {"OutPay", paid},
            {"InPay", paid},         {"UsePoint", points}, {"Paygubun", payKind}};
}

} // namespace

class TestDailyTotals : public QObject
{
    Q_OBJECT

private slots:
    void keptTotalsFollowEveryWrite();
    void aFailedWriteLeavesTheTotals();
    void rebuildAddsUpRowsWrittenPastTheStore();
};

// Each step is one of the counter's writes; after each, the kept totals are
// what the rows add up to.
void TestDailyTotals::keptTotalsFollowEveryWrite()
{
    SalonFixture f;
    const QSqlDatabase db = f.data.db();
    const qint64 second
        = *f.store.insert(TableCatalogue::get("GoMast"), {{"Gono", "00002"}, {"Name", "김하나"}});
    VisitRecording visits(db);
    SaleRecording sales(db);
    CustomerRecords records(db);
    // Numbers of stored rows that later steps delete or change; a failed step leaves 0 and stops
    // the test at its check.
    qint64 cut = 0;
    qint64 perm = 0;
    qint64 sale = 0;

    // Steps run in list order and share the numbers above, so a step that deletes or moves a row
    // must come after the one that stored it.
    const QList<std::pair<const char*, std::function<bool()>>> steps{
        {"a cut paid in cash",
         [&] {
             const Result<qint64> no = visits.recordVisit(
                 visitRow("00001", "2026-12-02", "시술", "커트", 10000, "현금"), f.customerNo);
             cut = no.ok() ? *no : 0;
             return no.ok();
         }},
        {"a second cut that day, same payment",
         [&] {
             return visits.recordVisit(visitRow("00002", "2026-12-02", "시술", "커트", 12000, "현금"), second)
                 .ok();
         }},
        {"a perm by card",
         [&] {
             const Result<qint64> no = visits.recordVisit(
                 visitRow("00001", "2026-12-02", "시술", "퍼머", 50000.5, "신용카드"), f.customerNo);
             perm = no.ok() ? *no : 0;
             return no.ok();
         }},
        {"a service, not a treatment",
         [&] {
             return visits
                 .recordVisit(visitRow("00001", "2026-12-02", "서비스", "샴푸", 3000, "현금"), f.customerNo)
                 .ok();
         }},
        {"a visit paid with points",
         [&] {
             return visits.recordVisit(visitRow("00002", "2026-12-03", "시술", "커트", 9000, "무료"), second)
                 .ok();
         }},
        {"a treatment with no price, name, month or payment kind",
         [&] {
             // Written through the row store directly, bypassing VisitRecording, with field names
             // in other letter cases, a null PAY and an empty style.
             return f.store
                 .insert(TableCatalogue::get("Inout"),
                         {{"Gono", "00001"},
                          {"gjong", "시술"},
                          {"gdate", "2026-12-02"},
                          {"HairStyle", QString()},
                          {"PAY", QVariant()}})
                 .ok();
         }},
        {"a treatment whose name is cut to its field's size",
         [&] {
             return visits
                 .recordVisit(
                     visitRow("00001", "2026-12-02", "시술", "영양 클리닉과 두피 스케일링", 700, "현금"),
                     f.customerNo)
                 .ok();
         }},
        {"a sale",
         [&] {
             const Result<qint64> no
                 = sales.recordSale(saleRow("00001", "2026-12-02", 8000, 800, "기타"), f.customerNo);
             sale = no.ok() ? *no : 0;
             return no.ok();
         }},
        {"a gift",
         [&] { return sales.recordGift(saleRow("00002", "2026-12-03", 0, -500, "현금"), second).ok(); }},
        {"the sale cancelled", [&] { return records.deleteSale(sale).ok(); }},
        {"the cut deleted", [&] { return records.deleteVisit(cut).ok(); }},
        {"the perm moved to another day and price",
         [&] {
             // A plain row store update, not a recording call, must still move the perm's amount
             // from its old day's totals to the new day's.
             return RowStore(db)
                 .update(TableCatalogue::get("Inout"), QStringLiteral("No"), perm,
                         {{"GDate", "2027-01-05"}, {"GMonth", "2027-01"}, {"Pay", 45000.0}})
                 .ok();
         }},
        {"a customer renumbered", [&] { return records.renumber(second, QStringLiteral("00009")).ok(); }},
        {"a customer deleted with her visits and sales", [&] { return records.deleteCustomer(second).ok(); }},
    };
    // After each step: it succeeded, the totals built from the rows hold no "error" text, and the
    // kept totals match them line for line.
    for (const auto& [name, step] : steps) {
        QVERIFY2(step(), name);
        QVERIFY2(!takingsOfTheRowsAsText(db).contains(QStringLiteral("error")), name);
        QCOMPARE(keptTakingsAsText(db), takingsOfTheRowsAsText(db));
    }
    // What is left: the perm on its new day and the two treatments of
    // 2026-12-02 still stored, by payment kind and by name; the points visit
    // gone with its customer, the sale cancelled.
    QCOMPARE(keptTakingsAsText(db).size(), 6);
}

// The totals are written in the visit's transaction: a visit that is not
// stored adds nothing, and totals that cannot be written keep the visit out.
void TestDailyTotals::aFailedWriteLeavesTheTotals()
{
    SalonFixture f;
    const QSqlDatabase db = f.data.db();
    VisitRecording visits(db);
    QVERIFY(visits.recordVisit(visitRow("00001", "2026-12-02", "시술", "커트", 10000, "현금"), f.customerNo)
                .ok());
    const QStringList before = keptTakingsAsText(db);

    // customerNo + 99 names no stored customer, since the fixture stores only one, so this visit
    // is refused.
    QVERIFY(
        !visits.recordVisit(visitRow("00001", "2026-12-02", "시술", "커트", 10000, "현금"), f.customerNo + 99)
             .ok());
    QCOMPARE(keptTakingsAsText(db), before);

    // From here DayTotal refuses UPDATE, so anything that must change the totals fails: a new
    // visit, and the deletion of a customer who has one.
    QVERIFY(f.data.refuse(QStringLiteral("no_totals"), QStringLiteral("UPDATE"), QStringLiteral("DayTotal")));
    QVERIFY(!visits.recordVisit(visitRow("00001", "2026-12-02", "시술", "커트", 10000, "현금"), f.customerNo)
                 .ok());
    QVERIFY(!CustomerRecords(db).deleteCustomer(f.customerNo).ok());
    QVERIFY(f.data.allow(QStringLiteral("no_totals"), QStringLiteral("DayTotal")));
    // One visit and one customer remain, because the refused visit and the refused deletion were
    // each undone whole.
    QCOMPARE(f.count("Inout"), 1);
    QCOMPARE(f.count("GoMast"), 1);
    QCOMPARE(keptTakingsAsText(db), before);
    QCOMPARE(keptTakingsAsText(db), takingsOfTheRowsAsText(db));
}

// Rows stored by an import or a bulk load do not pass the row store; the
// rebuild adds everything up again, whatever the table held.
void TestDailyTotals::rebuildAddsUpRowsWrittenPastTheStore()
{
    SalonFixture f;
    const QSqlDatabase db = f.data.db();
    QVERIFY(VisitRecording(db)
                .recordVisit(visitRow("00001", "2026-12-02", "시술", "커트", 10000, "현금"), f.customerNo)
                .ok());
    // Rows written with plain SQL, past the row store: a visit by card on an earlier day, a visit
    // with no day and a null Pay, a sale, and a DayTotal row for a day no row has.
    for (const char* statement :
         {"INSERT INTO \"Inout\" (\"Gono\", \"Gjong\", \"GDate\", \"GMonth\", \"HairStyle\", \"Pay\", "
          "\"paygubun\") "
          "VALUES ('00001', '시술', '2026-11-30', '2026-11', '염색', 30000, '신용카드')",
          "INSERT INTO \"Inout\" (\"Gono\", \"Gjong\", \"Pay\") VALUES ('00001', '시술', NULL)",
          "INSERT INTO \"Sales\" (\"Gono\", \"Gdate\", \"GMonth\", \"InPay\", \"Paygubun\") "
          "VALUES ('00001', '2026-11-30', '2026-11', 4000, '현금')",
          "INSERT INTO \"DayTotal\" (\"GDate\", \"GMonth\", \"Source\", \"Item\", \"Cnt\", \"Amount\") "
          "VALUES ('2020-01-01', '2020-01', 'P', '현금', 3, 1)"})
        QVERIFY2(f.data.exec(QString::fromUtf8(statement)), statement);
    // These writes left the kept totals behind the rows, so the rebuild has something to correct.
    QVERIFY(keptTakingsAsText(db) != takingsOfTheRowsAsText(db));
    QVERIFY(DailyTotals::rebuild(db));
    QCOMPARE(keptTakingsAsText(db), takingsOfTheRowsAsText(db));
    QCOMPARE(keptTakingsAsText(db).size(), 7);
}

QTEST_GUILESS_MAIN(TestDailyTotals)
#include "TestDailyTotals.moc"
