/*
 * Tests the analysis kinds run through AnalysisSession against AnalysisFixture's data. Row counts
 * and column sums are checked against independent SQL, and the takings are matched both against
 * the Temp route and between kept day totals and raw rows. Other tests cover typed conditions,
 * sorting, mailing lists, paging and background counting. init gives each test a new fixture.
 * session builds a new AnalysisSession on that database for the chosen kind, the fixture period
 * and an optional designer. openAll runs the query and then counts every row, so the model holds
 * the whole result before it is read.
 */
#include "AnalysisFixture.h"
#include "TakingsThroughTemp.h"
#include "common/BackgroundJob.h"
#include "reports/AnalysisQueries.h"
#include "reports/AnalysisSession.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

Q_DECLARE_METATYPE(AnalysisKind)

namespace {

// Returns the first row of a plain statement, or an empty list when the statement fails or yields
// nothing; kindTotals expects exactly two values, so either case fails there.
QVariantList sqlRow(QSqlDatabase db, const QString& statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement) || !q.next())
        return {};
    QVariantList values;
    for (int i = 0; i < q.record().count(); ++i)
        values << q.value(i);
    return values;
}

// Every row of an analysis's whole result, its values joined by "|".
QStringList resultAsText(QSqlDatabase db, const AnalysisSql& sql)
{
    QSqlQuery q(db);
    q.prepare(sql.select());
    // Binds sql.bound in order, matching the placeholders of select().
    for (const QVariant& value : sql.bound)
        q.addBindValue(value);
    // A failing query gives a single error row, so a comparison of two results shows the message
    // instead of passing on two empty lists.
    if (!q.exec())
        return {QStringLiteral("error: ") + q.lastError().text()};
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Index of the named field in the model's query, as columnOf reports it.
int columnNamed(const AnalysisResultModel& model, const QString& name)
{
    return model.sql().columnOf(name);
}

} // namespace

class TestAnalysisQueries : public QObject
{
    Q_OBJECT

private:
    // Declared after the fixture, so on destruction the session goes first, as it also does in
    // init.
    std::unique_ptr<AnalysisFixture> m_fixture;
    std::unique_ptr<AnalysisSession> m_session;

    // Replaces any earlier session, so a reference returned by an earlier call must not be used
    // after the next call; mailingListsKeepTheConditions calls it again only in its last line.
    AnalysisSession& session(AnalysisKind kind, const QString& designer = {})
    {
        m_session = std::make_unique<AnalysisSession>(m_fixture->data.db());
        m_session->choose(kind);
        m_session->setPeriod(QLatin1String(AnalysisFixture::start), QLatin1String(AnalysisFixture::end));
        m_session->setDesigner(designer);
        return *m_session;
    }

    // run alone may leave only the first page in the model, as aLargeResultIsReadByPages shows;
    // countAll then reads the rest.
    void openAll(AnalysisSession& s)
    {
        const Status ran = s.run();
        QVERIFY2(ran.ok(), qPrintable(ran.error()));
        QVERIFY(s.countAll().ok());
    }

    // Builds a condition from typed bounds for a column of the current query; refused input yields
    // a default AnalysisCondition.
    AnalysisCondition condition(AnalysisSession& s, const QString& field, const QString& low,
                                const QString& high)
    {
        const AnalysisSql& sql = s.model().sql();
        const Result<AnalysisCondition> c
            = AnalysisCondition::fromTyped(sql.columns.at(sql.columnOf(field)), low, high);
        return c ? *c : AnalysisCondition{};
    }

private slots:
    void init()
    {
        // The session uses the fixture's database, so it is dropped before the fixture is
        // replaced.
        m_session.reset();
        m_fixture.reset();
        m_fixture = std::make_unique<AnalysisFixture>();
    }

    void kindTotals_data()
    {
        QTest::addColumn<AnalysisKind>("kind");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("independent"); // count and sum by plain SQL
        // BETWEEN is inclusive at both ends, matching the fixture period.
        const QString period = QStringLiteral("BETWEEN '2026-03-01' AND '2026-04-30'");
        QTest::newRow("0 customers") << AnalysisKind::Customers << ""
                                     << "Amount" << 4 << 4000.0 << "SELECT COUNT(*), SUM(Amount) FROM GoMast";
        // 6 rows and 65000.5: 10000, 20000, 5000.5, the service visit's 3000, 15000 and 12000; the
        // visit after the period and the undated one are left out.
        QTest::newRow("1 visits, the service visit too")
            << AnalysisKind::Visits << ""
            << "Pay" << 6 << 65000.5 << "SELECT COUNT(*), SUM(Pay) FROM Inout WHERE GDate " + period;
        QTest::newRow("2 sales, received amounts")
            << AnalysisKind::Sales << ""
            << "InPay" << 3 << 13500.0 << "SELECT COUNT(*), SUM(InPay) FROM Sales WHERE Gdate " + period;
        QTest::newRow("3 purchases") << AnalysisKind::Purchases << ""
                                     << "Sumpay" << 1 << 50000.0
                                     << "SELECT COUNT(*), SUM(Sumpay) FROM Import WHERE GDate " + period;
        QTest::newRow("4 one designer")
            << AnalysisKind::DesignerVisits << "김수진"
            << "Pay" << 3 << 42000.0
            << "SELECT COUNT(*), SUM(Pay) FROM Inout WHERE Damdang = '김수진' AND GDate " + period;
        // Treatments per customer: 00001, 00002 and 00003 give 3 rows, and 62000.5 is 65000.5 less
        // the 3000 service visit.
        QTest::newRow("5 per customer, treatments only")
            << AnalysisKind::CustomerVisitTotals << ""
            << "total" << 3 << 62000.5
            << "SELECT COUNT(DISTINCT Gono), SUM(Pay) FROM Inout WHERE Gjong = '시술' AND GDate " + period;
        // Counts the union of treatment days and sale days, and sums treatment pay plus received
        // sale amounts.
        const QString takings
            = "SELECT COUNT(*), (SELECT SUM(Pay) FROM Inout WHERE Gjong = '시술' AND GDate %1) + (SELECT "
              "SUM(InPay) "
              "FROM Sales WHERE Gdate %1) FROM (SELECT %2 FROM Inout WHERE Gjong = '시술' AND GDate %1 UNION "
              "SELECT %2 FROM Sales WHERE Gdate %1)";
        // Days 03-01, 03-03, 04-10, 04-11 and 04-20 give 5 rows; 03-02 has only a service visit
        // and 03-03 only a sale. 62000.5 + 13500 = 75500.5.
        QTest::newRow("6 by day, a day of sales only, not a day of services")
            << AnalysisKind::DailyTakings << ""
            << "TotalPay" << 5 << 75500.5 << takings.arg(period, "GDate");
        QTest::newRow("7 by month") << AnalysisKind::MonthlyTakings << ""
                                    << "TotalPay" << 2 << 75500.5 << takings.arg(period, "GMonth");
        // Three styles, 커트, 퍼머 and 염색, over the same treatment pay of 62000.5.
        QTest::newRow("8 per treatment")
            << AnalysisKind::TreatmentTotals << ""
            << "TotalPay" << 3 << 62000.5
            << "SELECT COUNT(DISTINCT HairStyle), SUM(Pay) FROM Inout WHERE Gjong = '시술' AND GDate "
                + period;
    }

    void kindTotals()
    {
        QFETCH(AnalysisKind, kind);
        QFETCH(QString, designer);
        QFETCH(QString, column);
        QFETCH(int, rows);
        QFETCH(double, sum);
        QFETCH(QString, independent);
        AnalysisSession& s = session(kind, designer);
        openAll(s);
        // Checks the model's structural rules while the test reads it and reports any breach as a
        // test failure.
        QAbstractItemModelTester tester(&s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QVariantList expected = sqlRow(m_fixture->data.db(), independent);
        QCOMPARE(expected.size(), 2);
        QCOMPARE(s.model().rowCount(), rows);
        // The model and the plain SQL must agree on the count, and below on the sum.
        QCOMPARE(expected.at(0).toInt(), rows);
        const Result<ColumnSum> figures = s.sum(columnNamed(s.model(), column));
        QVERIFY2(figures.ok(), qPrintable(figures.error()));
        QCOMPARE(figures->sum, sum);
        QCOMPARE(expected.at(1).toDouble(), sum);
        QCOMPARE(figures->rows, qint64(rows));
        // The average is sum over rows, e.g. 65000.5 / 6 for visits.
        QCOMPARE(figures->average, sum / rows);
    }

    void takingsEqualTheTwoStageRoute_data()
    {
        QTest::addColumn<bool>("monthly");
        QTest::newRow("by day") << false;
        QTest::newRow("by month") << true;
    }

    void takingsEqualTheTwoStageRoute()
    {
        QFETCH(bool, monthly);
        AnalysisSession& s = session(monthly ? AnalysisKind::MonthlyTakings : AnalysisKind::DailyTakings);
        openAll(s);
        QSqlDatabase db = m_fixture->data.db();
        // Builds the same figures the long way into Temp for comparison.
        QVERIFY(FillTakingsThroughTemp(db, monthly, AnalysisFixture::start, AnalysisFixture::end));
        QSqlQuery temp(db);
        // Selects the key, the six pay-kind sums, three per-kind totals of treatment plus sale,
        // and the grand total, in the model's column order 0 to 10.
        QVERIFY(
            temp.exec("SELECT Gdate, cCashOutPay, cCreditOutPay, cEtcOutPay, sCashOutPay, sCreditOutPay, "
                      "sEtcOutPay, cCashOutPay + sCashOutPay, cCreditOutPay + sCreditOutPay, "
                      "cEtcOutPay + sEtcOutPay, cCashOutPay + sCashOutPay + cCreditOutPay + sCreditOutPay + "
                      "cEtcOutPay + sEtcOutPay FROM Temp ORDER BY Gdate"));
        int row = 0;
        while (temp.next()) {
            // Temp is read in key order, so the model's rows must also come out ordered by day or
            // month.
            QCOMPARE(s.model().rawValue(row, 0).toString(), temp.value(0).toString());
            for (int c = 1; c <= 10; ++c)
                QCOMPARE(s.model().rawValue(row, c).toDouble(), temp.value(c).toDouble());
            ++row;
        }
        // Also fails when the model has rows that Temp lacks.
        QCOMPARE(row, s.model().rowCount());
        QCOMPARE(s.model().headerData(0, Qt::Horizontal).toString(), monthly ? "연월" : "연월일");
        QCOMPARE(s.model().headerData(10, Qt::Horizontal).toString(), "합계금액");
    }

    void keptTotalsGiveTheFiguresOfTheRows_data()
    {
        QTest::addColumn<AnalysisKind>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        for (AnalysisKind kind :
             {AnalysisKind::DailyTakings, AnalysisKind::MonthlyTakings, AnalysisKind::TreatmentTotals}) {
            // Row names use the kind's integer value.
            const QByteArray name = QByteArray::number(int(kind));
            QTest::newRow((name + " over the period").constData())
                << kind << QString::fromLatin1(AnalysisFixture::start)
                << QString::fromLatin1(AnalysisFixture::end);
            // Bounds wide enough to take every stored day, including those outside the fixture
            // period.
            QTest::newRow((name + " over every day").constData())
                << kind << QStringLiteral("0000-01-01") << QStringLiteral("9999-12-31");
            QTest::newRow((name + " one day").constData())
                << kind << QStringLiteral("2026-03-01") << QStringLiteral("2026-03-01");
        }
    }

    // The takings kinds read the totals kept by day; the figures are those the
    // visit and sale rows give, also for a day whose rows were all deleted
    // (its totals stay, with a count of 0).
    void keptTotalsGiveTheFiguresOfTheRows()
    {
        QFETCH(AnalysisKind, kind);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // After these deletes, 2026-04-10 has no visits and 2026-04-11 no sales, the case the kept
        // totals must still match.
        QVERIFY(m_fixture->store.remove(AnalysisFixture::table("Inout"), "GDate", "2026-04-10").ok());
        QVERIFY(m_fixture->store.remove(AnalysisFixture::table("Sales"), "Gdate", "2026-04-11").ok());
        AnalysisRequest request;
        request.kind = kind;
        request.start = start;
        request.end = end;
        const Result<AnalysisSql> kept = AnalysisQueries::analysis(request);
        const Result<AnalysisSql> rows = AnalysisQueries::analysis(request, TakingsSource::Rows);
        QVERIFY(kept && rows);
        // Only the kept source reads DayTotal; the Rows source must not touch it.
        QVERIFY(kept->tables.contains(QLatin1String("DayTotal")));
        QVERIFY(!rows->tables.contains(QLatin1String("DayTotal")));
        const QSqlDatabase db = m_fixture->data.db();
        const QStringList fromRows = resultAsText(db, *rows);
        // Keeps the comparison from passing with both sides empty.
        QVERIFY(!fromRows.isEmpty());
        QCOMPARE(resultAsText(db, *kept), fromRows);
    }

    void startAfterEndIsEmpty()
    {
        // Starts at index 1, so the kind at index 0 is not run here; every other kind must give no
        // rows for the swapped period.
        for (int k = 1; k < AnalysisKinds::count; ++k) {
            AnalysisSession& s = session(*AnalysisKinds::fromIndex(k), QStringLiteral("김수진"));
            s.setPeriod("2026-04-30", "2026-03-01");
            openAll(s);
            QCOMPARE(s.model().rowCount(), 0);
        }
    }

    void conditionsFromTyped_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QVariant>("lowValue");
        QTest::addColumn<QVariant>("highValue");
        QTest::addColumn<QString>("label"); // empty: refused
        const int number = int(FieldType::Float);
        const int text = int(FieldType::Text);
        // Commas and the trailing .- are dropped, so 1,000 and 20,000.- become 1000 and 20000.
        QTest::newRow("thousands separators")
            << number << "1,000"
            << "20,000.-" << QVariant(1000.0) << QVariant(20000.0) << "(\"1000 <= 조건 <= 20000\")";
        // The minus is removed rather than honoured, so -5 becomes 5.
        QTest::newRow("minus sign dropped")
            << int(FieldType::Integer) << "-5"
            << "10" << QVariant(5.0) << QVariant(10.0) << "(\"5 <= 조건 <= 10\")";
        QTest::newRow("no digits refused") << number << "abc"
                                           << "10" << QVariant() << QVariant() << "";
        QTest::newRow("empty bound refused") << number << "10"
                                             << "" << QVariant() << QVariant() << "";
        // Outer blanks are trimmed, inner ones kept.
        QTest::newRow("inner blanks kept") << text << "  이 다 라 "
                                           << "이 다 라" << QVariant("이 다 라") << QVariant("이 다 라")
                                           << "(\"이 다 라 <= 조건 <= 이 다 라\")";
        // The label doubles the quote inside the quoted text.
        QTest::newRow("quote inside text") << text << "박\"마바"
                                           << "박\"마바" << QVariant("박\"마바") << QVariant("박\"마바")
                                           << "(\"박\"\"마바 <= 조건 <= 박\"\"마바\")";
        // Boolean text is trimmed and read regardless of case, and the label keeps it as typed.
        QTest::newRow("boolean") << int(FieldType::Boolean) << " TRUE "
                                 << "false" << QVariant(true) << QVariant(false)
                                 << "(\"TRUE <= 조건 <= false\")";
        QTest::newRow("boolean refused") << int(FieldType::Boolean) << "yes"
                                         << "false" << QVariant() << QVariant() << "";
    }

    void conditionsFromTyped()
    {
        QFETCH(int, type);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QVariant, lowValue);
        QFETCH(QVariant, highValue);
        QFETCH(QString, label);
        // A column built by hand with the caption 금액, which names the condition and appears in the
        // error text.
        const AnalysisColumn column{"Pay", "I.\"Pay\"", FieldType(type), "금액", false};
        const Result<AnalysisCondition> c = AnalysisCondition::fromTyped(column, low, high);
        // An empty expected label marks the rows that must be refused.
        QCOMPARE(c.ok(), !label.isEmpty());
        if (!c) {
            QVERIFY(c.error().contains(QStringLiteral("[금액]")));
            return;
        }
        QCOMPARE(c->name, "금액");
        QCOMPARE(c->low, lowValue);
        QCOMPARE(c->high, highValue);
        QCOMPARE(c->label, label);
    }

    void aConditionOnTheSameColumnReplacesEvenTheFirst()
    {
        ConditionList list;
        list.append({"성명", "Name", BoundKind::Quoted, "가", "나", "a"});
        list.append({"금액", "Pay", BoundKind::Numeric, 1.0, 2.0, "b"});
        // Replacing drops the earlier Name condition even though it is first, and appends the new
        // one at the end, so the amount condition moves to position 0.
        list.replace({"성명", "Name", BoundKind::Quoted, "다", "라", "c"});
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.at(0).name, "금액");
        QCOMPARE(list.at(1).label, "c");
        // Each line is the name, two blanks, a colon, two blanks and the label.
        QCOMPARE(list.displayLines(), QStringList({"금액  :  b", "성명  :  c"}));
    }

    void conditionsNarrowTheResult_data()
    {
        QTest::addColumn<AnalysisKind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<int>("rows");
        // Visits paying 10000 to 15000: 10000, 15000 and 12000.
        QTest::newRow("amount with separators") << AnalysisKind::Visits << "Pay"
                                                << "10,000"
                                                << "15,000" << 3;
        QTest::newRow("name with inner blanks") << AnalysisKind::Customers << "Name"
                                                << " 이 다 라 "
                                                << "이 다 라" << 1;
        QTest::newRow("name with a quote") << AnalysisKind::Customers << "Name"
                                           << "박\"마바"
                                           << "박\"마바" << 1;
        // Quotes are treated as part of a value, so these bounds match no name; the final check
        // confirms that all four customers remain.
        QTest::newRow("text is a value, not SQL") << AnalysisKind::Customers << "Name"
                                                  << "' OR '1'='1"
                                                  << "\" OR \"1\"=\"1" << 0;
        // Visits of customers with zip 20000 to 30000: one visit of 00003 and three of 00001 make
        // 4.
        QTest::newRow("a customer column of a visit list") << AnalysisKind::Visits << "Zipcode"
                                                           << "20000"
                                                           << "30000" << 4;
    }

    void conditionsNarrowTheResult()
    {
        QFETCH(AnalysisKind, kind);
        QFETCH(QString, field);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(int, rows);
        AnalysisSession& s = session(kind);
        openAll(s);
        // The first run opens the model so that condition() can find the column; the second run
        // applies the condition.
        s.conditions().replace(condition(s, field, low, high));
        openAll(s);
        QCOMPARE(s.model().rowCount(), rows);
        QCOMPARE(m_fixture->data.scalar("SELECT COUNT(*) FROM GoMast").toInt(), 4);
    }

    // The customers of leap-month lunar birthdays, by the column "윤달(생)".
    void leapMonthBirthdaysAreAColumnToChooseBy()
    {
        // Marks only customer 00002, so exactly one row should match.
        QVERIFY(m_fixture->data.exec("UPDATE GoMast SET bEm = '음', bYun = '윤' WHERE Gono = '00002'"));
        AnalysisSession& s = session(AnalysisKind::Customers);
        openAll(s);
        const int leap = columnNamed(s.model(), "bYun");
        QCOMPARE(s.model().headerData(leap, Qt::Horizontal).toString(), QStringLiteral("윤달(생)"));
        s.conditions().replace(condition(s, "bYun", QStringLiteral("윤"), QStringLiteral("윤")));
        openAll(s);
        QCOMPARE(s.model().rowCount(), 1);
        QCOMPARE(s.model().rawValue(0, columnNamed(s.model(), "Gono")).toString(), QStringLiteral("00002"));
    }

    void sortingOrdersTheWholeResult()
    {
        AnalysisSession& s = session(AnalysisKind::Visits);
        // true sorts descending here: 20000 is first and 3000 last of the 6 visits.
        s.setSort("Pay", true);
        openAll(s);
        QCOMPARE(s.model().rowCount(), 6);
        QCOMPARE(s.model().rawValue(0, columnNamed(s.model(), "Pay")).toDouble(), 20000.0);
        // data() shows numbers with thousands separators, while rawValue keeps the number.
        QCOMPARE(s.model().data(s.model().index(0, columnNamed(s.model(), "Pay"))).toString(), "20,000");
        QCOMPARE(s.model().rawValue(5, columnNamed(s.model(), "Pay")).toDouble(), 3000.0);
        s.choose(AnalysisKind::Visits); // a kind chosen again starts unsorted and without conditions
        QVERIFY(s.request().sortField.isEmpty());
        QVERIFY(s.request().conditions.isEmpty());
    }

    void periodsListByDayThenAsStored_data()
    {
        QTest::addColumn<AnalysisKind>("kind");
        QTest::addColumn<QString>("dateField");
        QTest::newRow("visits") << AnalysisKind::Visits << "GDate";
        QTest::newRow("sales") << AnalysisKind::Sales << "Gdate";
        QTest::newRow("designer's visits") << AnalysisKind::DesignerVisits << "GDate";
    }

    void periodsListByDayThenAsStored()
    {
        // A row stored late for an earlier day (a visit entered the next
        // morning) is listed with its day, not after the rows stored before it.
        QFETCH(AnalysisKind, kind);
        QFETCH(QString, dateField);
        // Stored after every other row, yet dated the first day and done by the designer, so it
        // must come last among the 2026-03-01 rows in each of the three lists.
        m_fixture->visit("00003", "2026-03-01", "시술", "커트", 7000, "현금", "김수진");
        m_fixture->sale("00003", "2026-03-01", 3000, 3000, "현금");
        AnalysisSession& s = session(kind, QStringLiteral("김수진"));
        openAll(s);
        const int date = columnNamed(s.model(), dateField);
        QStringList days;
        for (int row = 0; row < s.model().rowCount(); ++row)
            days << s.model().rawValue(row, date).toString();
        QStringList sorted = days;
        std::sort(sorted.begin(), sorted.end());
        // The dates must already come out in order.
        QCOMPARE(days, sorted);
        const int number = columnNamed(s.model(), "Gono");
        const int lastOfFirstDay = int(days.lastIndexOf(QStringLiteral("2026-03-01")));
        QCOMPARE(s.model().rawValue(lastOfFirstDay, number).toString(), QStringLiteral("00003"));
    }

    void captionsAndHiddenColumns()
    {
        const QList<AnalysisColumn> customers = AnalysisQueries::columns(AnalysisKind::Customers);
        QStringList hidden;
        for (const AnalysisColumn& c : customers)
            if (c.hidden)
                hidden << c.name;
        // Exactly these three, and in this order.
        QCOMPARE(hidden, QStringList({"No", "Memo", "Imgpath"}));
        const QList<AnalysisColumn> visits = AnalysisQueries::columns(AnalysisKind::Visits);
        QCOMPARE(visits.at(3).caption, "거래일");
        QCOMPARE(visits.at(20).name, "Tel2");
        QCOMPARE(visits.at(20).heading(), "Tel2"); // keeps its field name
        QCOMPARE(AnalysisQueries::columns(AnalysisKind::Purchases).at(1).caption, "상호");
    }

    void mailingLists_data()
    {
        QTest::addColumn<AnalysisKind>("kind");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QStringList>("numbers");
        // Customer 00003 refuses mailings, so the zip order 10000, 30000, 40000 gives 00002,
        // 00001, 00004.
        QTest::newRow("customers by postal code") << AnalysisKind::Customers << "Zipcode"
                                                  << "" << QStringList({"00002", "00001", "00004"});
        // 00001 visited three times in the period but appears once; 00004 never came.
        QTest::newRow("visitors once each, refusals left out") << AnalysisKind::Visits << "Gono"
                                                               << "" << QStringList({"00001", "00002"});
        QTest::newRow("buyers") << AnalysisKind::Sales << "Gono"
                                << "" << QStringList({"00001", "00002"});
        // Only 00001 had a visit with the designer in the period; the designer's undated visit of
        // 00002 falls outside it.
        QTest::newRow("one designer's customers") << AnalysisKind::DesignerVisits << "Gono"
                                                  << "김수진" << QStringList({"00001"});
    }

    void mailingLists()
    {
        QFETCH(AnalysisKind, kind);
        QFETCH(QString, order);
        QFETCH(QString, designer);
        QFETCH(QStringList, numbers);
        AnalysisSession& s = session(kind, designer);
        openAll(s);
        const Result<MailingList> list = s.mailingList(order);
        QVERIFY2(list.ok(), qPrintable(list.error()));
        QStringList got;
        for (const MailingEntry& e : *list)
            got << e.Gono;
        QCOMPARE(got, numbers);
        // Entries carry the customer's Hp and Dmyn, and Dmyn is 허용 for every listed customer.
        QCOMPARE(list->first().Hp, "010-1234-5678");
        QCOMPARE(list->first().Dmyn, "허용");
    }

    void mailingListsKeepTheConditions()
    {
        AnalysisSession& s = session(AnalysisKind::Visits);
        openAll(s);
        s.conditions().replace(condition(s, "Pay", "14,000", "16,000")); // only 00003, who refuses mail
        const Result<MailingList> none = s.mailingList("Gono");
        QVERIFY(none.ok());
        QCOMPARE(none->size(), 0);
        // 5000.5 from 00002, who allows mailings, gives one entry.
        s.conditions().replace(condition(s, "Pay", "4,000", "6,000"));
        QCOMPARE(s.mailingList("Gono")->size(), 1);
        // Purchases give no mailing list; this call replaces s, which is not used after it.
        QVERIFY(!session(AnalysisKind::Purchases).mailingList("Gono").ok());
    }

    void aLargeResultIsReadByPages()
    {
        // 130 extra visits paying 100 to 229, which with the fixture's six give 136 rows in the
        // period.
        for (int i = 0; i < 130; ++i)
            m_fixture->visit("00004", "2026-03-15", "시술", "커트", 100 + i, "현금", "김수진");
        AnalysisSession& s = session(AnalysisKind::Visits);
        s.setSort("Pay", false);
        QVERIFY(s.run().ok());
        QCOMPARE(s.model().rowCount(), AnalysisResultModel::pageSize); // the first screen only
        QVERIFY(!s.model().isCounted());
        // Connected before countAll so that the single count signal is caught.
        QSignalSpy counted(&s.model(), &AnalysisResultModel::counted);
        QAbstractItemModelTester tester(&s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(s.countAll().ok());
        QCOMPARE(counted.size(), 1);
        QCOMPARE(counted.first().first().toInt(), 136);
        QCOMPARE(s.model().rowCount(), 136);
        const int pay = columnNamed(s.model(), "Pay");
        QCOMPARE(s.model().rawValue(0, pay).toDouble(), 100.0);
        // Ascending order: the added pays fill rows 0 to 129, row 41 holds 100 + 41 = 141, and the
        // fixture's largest, 20000, comes last.
        QCOMPARE(s.model().rawValue(129, pay).toDouble(), 229.0);
        QCOMPARE(s.model().rawValue(135, pay).toDouble(), 20000.0);
        QCOMPARE(s.model().rawValue(41, pay).toDouble(), 141.0);
        // 65000.5 + (100 + 229) × 130 / 2 = 65000.5 + 21385 = 86385.5.
        QCOMPARE(s.sum(pay)->sum, 65000.5 + (100 + 229) * 130 / 2.0);
    }

    // The count runs on its own thread and connection and arrives as the
    // model's signal; a count of an earlier run is dropped.
    void aLargeResultIsCountedOffTheWindowsThread()
    {
        for (int i = 0; i < 130; ++i)
            m_fixture->visit("00004", "2026-03-15", "시술", "커트", 100 + i, "현금", "김수진");
        AnalysisSession& s = session(AnalysisKind::Visits);
        QVERIFY(s.run().ok());
        QObject owner;
        QStringList failures;
        const auto failed = [&failures](const QString& text) { failures << text; };
        // This count belongs to the first run and is outdated by the run below.
        s.countInBackground(&owner, failed);
        // Pay 100 to 149 keeps 50 of the added visits and none of the fixture's, whose smallest
        // pay is 3000.
        s.conditions().replace(condition(s, "Pay", "100", "149"));
        QVERIFY(s.run().ok());
        // Created after the second run, so a count signal from the first job would also be caught;
        // a size of 1 shows it was dropped.
        QSignalSpy counted(&s.model(), &AnalysisResultModel::counted);
        s.countInBackground(&owner, failed);
        // countInBackground returns before the count is in.
        QVERIFY(!s.model().isCounted());
        // Waits until the background jobs, children of owner, have finished and gone.
        QTRY_VERIFY(owner.findChildren<BackgroundJob*>().isEmpty());
        QCOMPARE(counted.size(), 1);
        QCOMPARE(counted.first().first().toInt(), 50);
        QCOMPARE(s.model().rowCount(), 50);
        QVERIFY(failures.isEmpty());
    }

    void sumOfAnEmptyResultIsZero()
    {
        AnalysisSession& s = session(AnalysisKind::Visits);
        // A period with no fixture rows.
        s.setPeriod("2030-01-01", "2030-12-31");
        openAll(s);
        const Result<ColumnSum> figures = s.sum(columnNamed(s.model(), "Pay"));
        QVERIFY(figures.ok());
        QCOMPARE(figures->sum, 0.0);
        QCOMPARE(figures->average, 0.0);
        // Summing a text column is refused.
        QVERIFY(!s.sum(columnNamed(s.model(), "Name")).ok()); // not a number
    }
};

QTEST_GUILESS_MAIN(TestAnalysisQueries)
#include "TestAnalysisQueries.moc"
