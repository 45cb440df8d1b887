/*
 * Tests hair dye formulas: lines of product, shade, grams, developer, developer percent, minutes
 * and note, stored in the Formula table against a visit. Visits come from dyeVisit through
 * VisitRecording, which stores the formula in the visit's own transaction. HairFormulas then reads
 * a visit's lines and a customer's latest lines and history, and replaces the lines of a stored
 * visit. FormulaEntry turns typed grid cells into lines and lines into a summary, and
 * ColourCategories keeps the set of categories marked as colour.
 */
#include "customers/CustomerRecords.h"
#include "salon/ColourCategories.h"
#include "salon/HairFormulas.h"
#include "salon/SalonFixture.h"
#include "salon/VisitRecording.h"
#include "support/TableText.h"

#include <QtTest>

namespace {

// Two lines reused across the tests: tone has fractional grams and no note, which is stored as an
// empty text.
const FormulaLine base{"웰라 콜레스톤", "7/0", 30, "웰록손", 6, 35, "뿌리 먼저"};
const FormulaLine tone{"웰라 콜레스톤", "8/1", 15.5, "웰록손", 3, 20, {}};

// Starts from the row PrepareVisitRow makes for the customer with category 2, then sets kind, day,
// month, pay and payment kind, so each test chooses only the day and the pay.
QVariantMap dyeVisit(const QVariantMap& customer, const QString& day, double pay = 80000)
{
    QVariantMap row = VisitRecording::PrepareVisitRow(customer, 2, QStringLiteral("전체 염색"), false).row;
    row[QStringLiteral("Gjong")] = QStringLiteral("시술");
    row[QStringLiteral("GDate")] = day;
    row[QStringLiteral("GMonth")] = day.left(7);
    row[QStringLiteral("Pay")] = pay;
    row[QStringLiteral("paygubun")] = QStringLiteral("현금");
    return row;
}

} // namespace

class TestHairFormulas : public QObject
{
    Q_OBJECT

private slots:
    void formulaIsStoredWithTheVisitAndDeletedWithIt();
    void formulaThatCannotBeStoredStoresNoVisit();
    void lastFormulaIsTheNewestVisitWithOne();
    void formulaOfAStoredVisitIsReplaced();
    void historyListsEveryVisitWithItsFormula();
    void customerDeletionAndRenumberingTakeTheFormulas();
    void typedLines_data();
    void typedLines();
    void summaryShowsTheStoredValues();
    void colourCategories();
};

void TestHairFormulas::formulaIsStoredWithTheVisitAndDeletedWithIt()
{
    SalonFixture f;
    const QVariantMap before = f.customer();
    const Result<qint64> no
        = VisitRecording(f.data.db()).recordVisit(dyeVisit(before, "2026-12-03"), f.customerNo, {base, tone});
    QVERIFY2(no.ok(), qPrintable(no.error()));
    // Each formula row copies the visit's number, the customer number and the day, and LineNo
    // counts from 1 in the order given: base is 1, tone is 2.
    QCOMPARE(rowsAsText(f.data.db(),
                        "SELECT \"InoutNo\", \"Gono\", \"GDate\", \"LineNo\", \"Product\", \"Shade\", "
                        "\"Grams\", \"Developer\", \"DevPct\", "
                        "\"Minutes\", \"Note\" FROM \"Formula\" ORDER BY \"LineNo\""),
             QStringList(
                 {QStringLiteral("%1|00001|2026-12-03|1|웰라 콜레스톤|7/0|30|웰록손|6|35|뿌리 먼저").arg(*no),
                  QStringLiteral("%1|00001|2026-12-03|2|웰라 콜레스톤|8/1|15.5|웰록손|3|20|").arg(*no)}));
    QCOMPARE(*HairFormulas(f.data.db()).ofVisit(*no), FormulaLines({base, tone}));
    // An empty note is stored as an empty text, as the grid's other texts are.
    QCOMPARE(f.data.scalar("SELECT COUNT(*) FROM \"Formula\" WHERE \"Note\" IS NULL").toInt(), 0);

    QVERIFY(CustomerRecords(f.data.db()).deleteVisit(*no).ok());
    // Deleting the visit also removed its formula rows.
    QCOMPARE(f.count("Formula"), 0);
    QCOMPARE(f.count("Inout"), 0);
    // Visit count and last visit stay after a deletion.
    for (const char* field : {"Amount", "Point", "cnt2"})
        QCOMPARE(f.field(field).toDouble(), before.value(field).toDouble());
}

// The formula is written in the visit's transaction: when it fails, neither
// the visit nor the customer's totals are stored.
void TestHairFormulas::formulaThatCannotBeStoredStoresNoVisit()
{
    SalonFixture f;
    const QVariantMap before = f.customer();
    // Dropping the table makes the formula write fail, so the visit it belongs to must fail with
    // it.
    QVERIFY(f.data.exec("DROP TABLE \"Formula\""));
    const Result<qint64> no
        = VisitRecording(f.data.db()).recordVisit(dyeVisit(before, "2026-12-03"), f.customerNo, {base});
    QVERIFY(!no.ok());
    QVERIFY(no.error().contains(QStringLiteral("염색 처방")));
    QCOMPARE(f.count("Inout"), 0);
    // The whole customer row is compared, so no total moved.
    QCOMPARE(f.customer(), before);
}

void TestHairFormulas::lastFormulaIsTheNewestVisitWithOne()
{
    SalonFixture f;
    VisitRecording recording(f.data.db());
    const QVariantMap customer = f.customer();
    QVERIFY(recording.recordVisit(dyeVisit(customer, "2026-12-01"), f.customerNo, {base}).ok());
    // Two visits on one day: the later one counts.
    QVERIFY(recording.recordVisit(dyeVisit(customer, "2026-12-05"), f.customerNo, {tone}).ok());
    QVERIFY(recording.recordVisit(dyeVisit(customer, "2026-12-05"), f.customerNo, {base, tone}).ok());
    // A later visit without a formula and a visit entered late for an earlier day change nothing.
    QVERIFY(recording.recordVisit(dyeVisit(customer, "2026-12-09"), f.customerNo).ok());
    QVERIFY(recording.recordVisit(dyeVisit(customer, "2026-11-20"), f.customerNo, {tone}).ok());
    // Another customer's newer formula is not this customer's.
    const QVariantMap another{{"Gono", "00002"}, {"Name", "한결"}};
    const qint64 other = *f.store.insert(TableCatalogue::get("GoMast"), another);
    QVERIFY(recording.recordVisit(dyeVisit(another, "2026-12-10"), other, {tone}).ok());

    HairFormulas formulas(f.data.db());
    // Of the two visits on the latest day with a formula, the one recorded later gives base and
    // tone. The later visit without a formula and the visit entered late for an earlier day are
    // passed over.
    QCOMPARE(*formulas.lastOf("00001"), FormulaLines({base, tone}));
    QCOMPARE(*formulas.lastOf("00002"), FormulaLines({tone}));
    // A customer number with no visits gives an empty list, not an error.
    QCOMPARE(*formulas.lastOf("00003"), FormulaLines());
}

void TestHairFormulas::formulaOfAStoredVisitIsReplaced()
{
    SalonFixture f;
    const Result<qint64> no
        = VisitRecording(f.data.db()).recordVisit(dyeVisit(f.customer(), "2026-12-03"), f.customerNo);
    QVERIFY(no.ok());
    HairFormulas formulas(f.data.db());
    QVERIFY(formulas.saveForVisit(*no, {base, tone}).ok());
    QVERIFY(formulas.saveForVisit(*no, {tone}).ok());
    QCOMPARE(*formulas.ofVisit(*no), FormulaLines({tone}));
    QCOMPARE(rowsAsText(f.data.db(), "SELECT \"Gono\", \"GDate\", \"LineNo\" FROM \"Formula\""),
             QStringList({"00001|2026-12-03|1"}));
    // An empty list removes every line of the visit.
    QVERIFY(formulas.saveForVisit(*no, {}).ok());
    QCOMPARE(f.count("Formula"), 0);

    // A visit number with no stored visit is refused with missingVisitMessage, and nothing is
    // written.
    const Status missing = formulas.saveForVisit(*no + 100, {base});
    QCOMPARE(missing.error(), HairFormulas::missingVisitMessage());
    QCOMPARE(f.count("Formula"), 0);
}

void TestHairFormulas::historyListsEveryVisitWithItsFormula()
{
    SalonFixture f;
    VisitRecording recording(f.data.db());
    const qint64 first
        = *recording.recordVisit(dyeVisit(f.customer(), "2026-12-01", 50000), f.customerNo, {base});
    const qint64 second = *recording.recordVisit(dyeVisit(f.customer(), "2026-12-04", 70000.5), f.customerNo);
    const Result<QList<FormulaVisit>> history = HairFormulas(f.data.db()).historyOf("00001");
    QVERIFY(history.ok());
    // Visits come newest first, and a visit without a formula is listed with no lines.
    QCOMPARE(history->size(), 2);
    QCOMPARE(history->at(0).visitNo, second);
    QCOMPARE(history->at(0).pay, 70000.5);
    QVERIFY(history->at(0).lines.isEmpty());
    QCOMPARE(history->at(1).visitNo, first);
    QCOMPARE(history->at(1).category, QStringLiteral("염색"));
    QCOMPARE(history->at(1).style, QStringLiteral("전체 염색"));
    QCOMPARE(history->at(1).lines, FormulaLines({base}));
}

void TestHairFormulas::customerDeletionAndRenumberingTakeTheFormulas()
{
    SalonFixture f;
    QVERIFY(VisitRecording(f.data.db())
                .recordVisit(dyeVisit(f.customer(), "2026-12-01"), f.customerNo, {base})
                .ok());
    CustomerRecords records(f.data.db());
    // Renumbering the customer carries the formula to the new number, and deleting the customer
    // removes it.
    QVERIFY(records.renumber(f.customerNo, "00077").ok());
    QCOMPARE(*HairFormulas(f.data.db()).lastOf("00077"), FormulaLines({base}));
    QVERIFY(records.deleteCustomer(f.customerNo).ok());
    QCOMPARE(f.count("Formula"), 0);
}

void TestHairFormulas::typedLines_data()
{
    QTest::addColumn<QList<QStringList>>("typed");
    QTest::addColumn<int>("failedLine");
    QTest::addColumn<int>("failedColumn");
    QTest::addColumn<int>("lines");
    // Each row's cells follow FormulaEntry's column order; -1 for line and column means no
    // failure, and lines is the count expected from parsing.
    QTest::newRow("blank lines dropped")
        << QList<QStringList>{{"", " ", "", "", "", "", ""}, {"웰라", "7/0", "1,030", "", "6", "35", ""}}
        << -1 << -1 << 1;
    // Rows may hold fewer than seven cells; "30g" in the second row fails at its Grams cell.
    QTest::newRow("grams not a number") << QList<QStringList>{{"웰라", "7/0", "30"}, {"웰라", "8/1", "30g"}}
                                        << 1 << int(FormulaEntry::Grams) << 0;
    QTest::newRow("minutes with a fraction")
        << QList<QStringList>{{"웰라", "7/0", "30", "", "6", "12.5"}} << 0 << int(FormulaEntry::Minutes) << 0;
    QTest::newRow("percent beyond any amount") << QList<QStringList>{{"웰라", "7/0", "30", "", "9999999999"}}
                                               << 0 << int(FormulaEntry::DeveloperPercent) << 0;
    QTest::newRow("negative minutes")
        << QList<QStringList>{{"웰라", "7/0", "30", "", "6", "-5"}} << 0 << int(FormulaEntry::Minutes) << 0;
    QTest::newRow("a note alone is a line")
        << QList<QStringList>{{"", "", "", "", "", "", "두피 예민"}} << -1 << -1 << 1;
}

void TestHairFormulas::typedLines()
{
    QFETCH(QList<QStringList>, typed);
    QFETCH(int, failedLine);
    QFETCH(int, failedColumn);
    QFETCH(int, lines);
    const FormulaEntry::Parsed parsed = FormulaEntry::parse(typed);
    QCOMPARE(parsed.failedLine, failedLine);
    QCOMPARE(parsed.failedColumn, failedColumn);
    // Line numbers in the message count from 1: a failure at failedLine 1 starts with 2, followed
    // by the caption of the failing column.
    if (failedLine >= 0) {
        QVERIFY(parsed.message.startsWith(QStringLiteral("%1번째 줄 %2")
                                              .arg(failedLine + 1)
                                              .arg(FormulaEntry::captions().at(failedColumn))));
        return;
    }
    QCOMPARE(parsed.lines.size(), lines);
    // Each parsed line, written back to cells and parsed again, gives the same line.
    for (const FormulaLine& line : parsed.lines)
        QCOMPARE(FormulaEntry::parse({FormulaEntry::cellsOf(line)}).lines, FormulaLines({line}));
}

void TestHairFormulas::summaryShowsTheStoredValues()
{
    // Lines are joined with " / ", and tone, having no note, ends at its minutes.
    QCOMPARE(
        FormulaEntry::summaryOf(FormulaLines{base, tone}),
        QStringLiteral(
            "웰라 콜레스톤 7/0 30g, 웰록손 6%, 35분, 뿌리 먼저 / 웰라 콜레스톤 8/1 15.5g, 웰록손 3%, 20분"));
    // A line with only a note prints just the note: empty texts and zero amounts are left out.
    QCOMPARE(FormulaEntry::summaryOf(FormulaLine{{}, {}, 0, {}, 0, 0, "두피 예민"}),
             QStringLiteral("두피 예민"));
}

void TestHairFormulas::colourCategories()
{
    ScratchDatabase data;
    ColourCategories colours(data.db());
    // A store that has marked nothing reports only ColourCategories::dye.
    QCOMPARE(*colours.all(), QList<int>({ColourCategories::dye}));
    QVERIFY(!*colours.contains(4));
    // Marking keeps each category once, in ascending order, and 11 is not kept.
    QVERIFY(colours.mark({4, 2, 4, 3, 11}).ok());
    QCOMPARE(*colours.all(), QList<int>({2, 3, 4}));
    QVERIFY(*colours.contains(4));
    // Marking none brings back the default of dye alone.
    QVERIFY(colours.mark({}).ok());
    QCOMPARE(*colours.all(), QList<int>({ColourCategories::dye}));
    QVERIFY(*colours.contains(ColourCategories::dye));
}

QTEST_GUILESS_MAIN(TestHairFormulas)
#include "TestHairFormulas.moc"
