/*
 * Checks how the register's this-year event days are recomputed and how the greeting check reads
 * them. RecomputeEventDays runs over a scratch database filled through Register, and the yBirthday
 * and yMarryday columns of GoMast and Gomast2 are then read back. The generated-register test
 * compares every row with ThisYearDate under the lunar method stored in setup. CheckEventGreeting
 * is run two ways: on an in-memory field map with an explicit window, and on a customer number,
 * where the window comes from SetupRow's BirthChk.
 */
#include "customers/EventDays.h"
#include "customers/LunarSetting.h"
#include "customers/ThisYearDate.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "settings/SetupRow.h"
#include "support/ScratchDatabase.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Fixed "today" for most cases, so expected dates stay stable; 2024 is a leap year, which the 29
// February customer needs.
const QDate today2024(2024, 6, 15);

// Scratch database plus a row store over it. data must stay declared before store, since store's
// initializer takes data.db() and members are built in declaration order.
struct Register
{
    ScratchDatabase data;
    RowStore store{data.db()};

    // Inserts one GoMast row. Gono and Name are written after the given fields, so they override
    // any same keys in days. The name is a fixed prefix plus gono, which
    // greetingReadsCustomerAndSetup expects in line1.
    void customer(const QString& gono, const QVariantMap& days)
    {
        QVariantMap row = days;
        row.insert("Gono", gono);
        row.insert("Name", "고객" + gono);
        QVERIFY(store.insert(TableCatalogue::get("GoMast"), row));
    }
    // Inserts a Gomast2 row under gono without checking that gono is a customer, which the
    // generated test uses to make family rows that belong to no one.
    void family(const QString& gono, const QString& name, const QVariantMap& days)
    {
        QVariantMap row = days;
        row.insert("Gono", gono);
        row.insert("Name2", name);
        QVERIFY(store.insert(TableCatalogue::get("Gomast2"), row));
    }
    // field is spliced into the SQL as a quoted column name, so it must be a literal GoMast
    // column; only the customer number is bound. A NULL column reads back as an empty string.
    QString customerField(const QString& gono, const char* field) const
    {
        return data
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"GoMast\" WHERE \"Gono\" = ?").arg(field), {gono})
            .toString();
    }
    // Looks family rows up by Name2 alone, so each test gives its family members distinct names.
    QString familyBirthday(const QString& name) const
    {
        return data
            .scalar(QStringLiteral("SELECT \"yBirthday\" FROM \"Gomast2\" WHERE \"Name2\" = ?"), {name})
            .toString();
    }
};

// Field map for the in-memory CheckEventGreeting overload, with one fixed name so the expected
// greeting text can be written out.
QVariantMap customerDays(const QString& yBirthday, const QString& yMarryday)
{
    return {{"Name", "김하나"}, {"yBirthday", yBirthday}, {"yMarryday", yMarryday}};
}

} // namespace

class TestEventDays : public QObject
{
    Q_OBJECT

private slots:
    void recomputeSetsThisYearsDates();
    void recomputeReportsEachCustomer();
    void recomputeIsAllOrNothing();
    void recomputeFollowsLeapMarksAndTheLunarSetting();
    void recomputeOverAGeneratedRegister();
    void greetingWindow_data();
    void greetingWindow();
    void greetingTexts_data();
    void greetingTexts();
    void greetingReadsCustomerAndSetup();
};

// One customer per case of flag and date. A lunar flag converts the stored date, a solar flag
// keeps month and day, and an empty flag or unparseable date leaves the stored this-year value as
// it was.
void TestEventDays::recomputeSetsThisYearsDates()
{
    Register r;
    // Lunar 12-15 is answered with the conversion that falls in solar 2024. That is lunar
    // 2023-12-15 on 25 January, not lunar 2024-12-15, which lands in January 2025.
    r.customer("00001",
               {{"Birthday", "1980-12-15"},
                {"bEm", "음"},
                {"yBirthday", "2023-01-06"},
                {"Marryday", "2005-05-05"},
                {"mEm", "양"},
                {"yMarryday", "2023-05-05"}});
    // Lunar 08-15 gives 17 September 2024, while the empty marriage flag keeps "keep" untouched.
    r.customer("00002",
               {{"Birthday", "1975-08-15"},
                {"bEm", "음"},
                {"yBirthday", "old"},
                {"Marryday", "2001-01-01"},
                {"mEm", ""},
                {"yMarryday", "keep"}});
    // Solar 29 February is a real day in 2024. "2001-1-1" is not the ten-character form, so its
    // lunar conversion gives nothing and "keep" stays.
    r.customer("00003",
               {{"Birthday", "1992-02-29"},
                {"bEm", "양"},
                {"yBirthday", ""},
                {"Marryday", "2001-1-1"},
                {"mEm", "음"},
                {"yMarryday", "keep"}});
    // No flag: the 2023 value is left as stored, not moved to 2024.
    r.customer("00004", {{"Birthday", "1988-04-02"}, {"bEm", ""}, {"yBirthday", "2023-04-02"}});
    r.family("00001", "양력가족", {{"Birthday", "2010-07-01"}, {"bEm", "양"}, {"yBirthday", "2023-07-01"}});
    // Lunar 01-30 in 2024 runs past the 29-day first month and comes out as 10 March.
    r.family("00001", "음력가족", {{"Birthday", "2012-01-30"}, {"bEm", "음"}, {"yBirthday", ""}});
    r.family("00002", "플래그없음", {{"Birthday", "2015-03-03"}, {"bEm", ""}, {"yBirthday", "2020-03-03"}});
    r.family("00003", "같은음력", {{"Birthday", "1950-12-15"}, {"bEm", "음"}, {"yBirthday", ""}});

    QVERIFY(RecomputeEventDays(r.data.db(), today2024));

    QCOMPARE(r.customerField("00001", "yBirthday"), "2024-01-25");
    QCOMPARE(r.customerField("00001", "yMarryday"), "2024-05-05");
    QCOMPARE(r.customerField("00002", "yBirthday"), "2024-09-17");
    QCOMPARE(r.customerField("00002", "yMarryday"), "keep");
    QCOMPARE(r.customerField("00003", "yBirthday"), "2024-02-29");
    QCOMPARE(r.customerField("00003", "yMarryday"), "keep");
    QCOMPARE(r.customerField("00004", "yBirthday"), "2023-04-02");
    QCOMPARE(r.familyBirthday("양력가족"), "2024-07-01");
    QCOMPARE(r.familyBirthday("음력가족"), "2024-03-10");
    QCOMPARE(r.familyBirthday("플래그없음"), "2020-03-03");
    QCOMPARE(r.familyBirthday("같은음력"), "2024-01-25");
}

// The callback gets a 1-based row index and the customer total, once per customer and in order:
// three customers give (1,3), (2,3), (3,3).
void TestEventDays::recomputeReportsEachCustomer()
{
    Register r;
    for (const char* gono : {"00001", "00002", "00003"})
        r.customer(gono, {{"Birthday", "1990-01-01"}, {"bEm", "양"}});
    QList<QPair<int, int>> calls;
    QVERIFY(RecomputeEventDays(r.data.db(), today2024, [&](int row, int count) {
        calls.append({row, count});
    }));
    QCOMPARE(calls, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

void TestEventDays::recomputeIsAllOrNothing()
{
    Register r;
    r.customer("00001", {{"Birthday", "1990-03-15"}, {"bEm", "양"}, {"yBirthday", "2023-03-15"}});
    r.customer("00002", {{"Birthday", "1991-04-16"}, {"bEm", "양"}, {"yBirthday", "2023-04-16"}});
    r.family("00002", "거부", {{"Birthday", "2010-07-01"}, {"bEm", "양"}, {"yBirthday", "2023-07-01"}});
    // Updates of Gomast2 are now rejected, so 00002's family row fails. The run must report the
    // refusal and leave both GoMast values at their 2023 dates, although the customer rows were
    // reached first.
    QVERIFY(r.data.refuse("refuse", "UPDATE", "Gomast2"));

    const Status status = RecomputeEventDays(r.data.db(), today2024);

    QVERIFY(!status);
    QVERIFY(status.error().contains("refused"));
    QCOMPARE(r.customerField("00001", "yBirthday"), "2023-03-15");
    QCOMPARE(r.customerField("00002", "yBirthday"), "2023-04-16");
}

void TestEventDays::recomputeFollowsLeapMarksAndTheLunarSetting()
{
    Register r;
    // Born in the leap month 6 of 1987; 2025 has a leap month 6, 2026 none.
    r.customer("00001",
               {{"Birthday", "1987-06-10"},
                {"bEm", "음"},
                {"bYun", "윤"},
                {"Marryday", "2010-01-01"},
                {"mEm", "음"}});
    r.customer("00002", {{"Birthday", "1987-06-10"}, {"bEm", "음"}});
    r.family("00001", "윤달가족", {{"Birthday", "1987-06-10"}, {"bEm", "음"}, {"bYun", "윤"}});

    // With the leap mark, day 10 of the leap sixth month, which begins 25 July 2025, is 3 August.
    // Without the mark, 00002 gets the regular month: 4 July.
    QVERIFY(RecomputeEventDays(r.data.db(), QDate(2025, 3, 1)));
    QCOMPARE(r.customerField("00001", "yBirthday"), "2025-08-03");
    QCOMPARE(r.customerField("00002", "yBirthday"), "2025-07-04");
    QCOMPARE(r.familyBirthday("윤달가족"), "2025-08-03");

    // 2026 has no leap sixth month, so the leap-marked rows fall back to the regular month.
    QVERIFY(RecomputeEventDays(r.data.db(), QDate(2026, 3, 1)));
    QCOMPARE(r.customerField("00001", "yBirthday"), "2026-07-23");
    QCOMPARE(r.familyBirthday("윤달가족"), "2026-07-23");

    // The lunar new year 2016: the official calendar says 8 February, the
    // astronomical model 9 February.
    QVERIFY(RecomputeEventDays(r.data.db(), QDate(2016, 5, 1)));
    // With the setup as first loaded, the stored method gives the official calendar's 8 February.
    QCOMPARE(r.customerField("00001", "yMarryday"), "2016-02-08");
    const Result<SetupRow> setup = SetupRow::load(r.data.db());
    QVERIFY(setup);
    SetupRow astronomical = *setup;
    // LunarCalc 1 switches the stored method to the astronomical model, which moves the same lunar
    // date to 9 February.
    astronomical.LunarCalc = 1;
    QVERIFY(SetupRow::save(r.data.db(), astronomical));
    QVERIFY(RecomputeEventDays(r.data.db(), QDate(2016, 5, 1)));
    QCOMPARE(r.customerField("00001", "yMarryday"), "2016-02-09");
}

void TestEventDays::recomputeOverAGeneratedRegister()
{
    // Every kind of stored value the register holds, mixed at random: each
    // this-year date is ThisYearDate's answer, or the stored value when
    // there is none; family rows of no customer are left alone.
    Register r;
    // Fixed seed, so the generated register, and any failure, repeat from run to run.
    QRandomGenerator random(29);
    const QStringList flags{"양", "음", "", "x"};
    const QStringList leapMarks{"", "윤", " 윤"};
    const QVariantList kept{QVariant(), "", "old", "2023-01-01"};
    // One date in eight is NULL, one in eight an impossible month and day, and the rest ISO dates
    // spread over 30000 days from 1930.
    auto date = [&]() -> QVariant {
        switch (random.bounded(8)) {
        case 0:
            return QVariant();
        case 1:
            return QStringLiteral("1990-13-40");
        default:
            return QDate(1930, 1, 1).addDays(random.bounded(30000)).toString(Qt::ISODate);
        }
    };
    auto pick = [&](const auto& list) { return list.at(random.bounded(int(list.size()))); };
    for (int i = 1; i <= 300; ++i) {
        const QString gono = QString::number(i).rightJustified(5, '0');
        r.customer(gono,
                   {{"Birthday", date()},
                    {"bEm", pick(flags)},
                    {"bYun", pick(leapMarks)},
                    {"yBirthday", pick(kept)},
                    {"Marryday", date()},
                    {"mEm", pick(flags)},
                    {"mYun", pick(leapMarks)},
                    {"yMarryday", pick(kept)}});
        // Zero to two family rows per customer. For every fiftieth customer they go under "99"
        // plus the number, a Gono no customer has, so those rows must stay unchanged.
        for (int k = random.bounded(3); k > 0; --k)
            r.family(i % 50 == 0 ? "99" + gono : gono, gono + QString::number(k),
                     {{"Birthday", date()},
                      {"bEm", pick(flags)},
                      {"bYun", pick(leapMarks)},
                      {"yBirthday", pick(kept)}});
    }
    // Reads every row of a statement as a list of its column values, in column order.
    auto rows = [&](const QString& statement) {
        QSqlQuery query(r.data.db());
        QList<QVariantList> all;
        for (query.exec(statement); query.next();) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c);
            all << row;
        }
        return all;
    };
    const QString customers
        = "SELECT \"Birthday\", \"bEm\", \"bYun\", \"yBirthday\", \"Marryday\", \"mEm\", \"mYun\", "
          "\"yMarryday\" FROM \"GoMast\" ORDER BY \"No\"";
    // The last column is true when the family row belongs to a customer; it decides in expected
    // whether a recomputed date is due.
    const QString family = "SELECT \"Birthday\", \"bEm\", \"bYun\", \"yBirthday\", "
                           "\"Gono\" IN (SELECT \"Gono\" FROM \"GoMast\") FROM \"Gomast2\" ORDER BY \"No\"";
    const QList<QVariantList> customersBefore = rows(customers);
    const QList<QVariantList> familyBefore = rows(family);
    const QDate today(2025, 3, 1);
    // Reads the same lunar method RecomputeEventDays will use, so expected values follow the
    // store's setting.
    const LunarMethod method = StoreLunarMethod(r.data.db());
    // at is the column of the event date; flag, leap mark and stored this-year value follow at
    // at+1, at+2 and at+3. When ThisYearDate gives no date, or the row is not recomputed, the
    // stored value must survive unchanged, NULL included.
    auto expected = [&](const QVariantList& row, int at, bool recomputed) {
        const std::optional<QString> date
            = ThisYearDate(row.at(at).toString(), row.at(at + 1).toString(),
                           IsLeapMonthMark(row.at(at + 2).toString()), today, method);
        return recomputed && date ? QVariant(*date) : row.at(at + 3);
    };

    QVERIFY(RecomputeEventDays(r.data.db(), today));

    const QList<QVariantList> customersAfter = rows(customers);
    for (int i = 0; i < customersBefore.size(); ++i) {
        // Columns 0-3 are the birthday group and 4-7 the marriage group. Rows compare by position,
        // since both reads are ordered by No.
        QCOMPARE(customersAfter.at(i).at(3), expected(customersBefore.at(i), 0, true));
        QCOMPARE(customersAfter.at(i).at(7), expected(customersBefore.at(i), 4, true));
    }
    const QList<QVariantList> familyAfter = rows(family);
    for (int i = 0; i < familyBefore.size(); ++i)
        QCOMPARE(familyAfter.at(i).at(3), expected(familyBefore.at(i), 0, familyBefore.at(i).at(4).toBool()));
}

// birthChk is the window in days on each side of today. With 1, 14 to 16 June are due and 13 or 17
// are not; with 0, only today is. The window does not wrap the year end, and an invalid or empty
// date is never due.
void TestEventDays::greetingWindow_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<int>("birthChk");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("due");

    QTest::newRow("yesterday") << "2024-06-14" << 1 << today2024 << true;
    QTest::newRow("today") << "2024-06-15" << 1 << today2024 << true;
    QTest::newRow("tomorrow") << "2024-06-16" << 1 << today2024 << true;
    QTest::newRow("in two days") << "2024-06-17" << 1 << today2024 << false;
    QTest::newRow("two days ago") << "2024-06-13" << 1 << today2024 << false;
    QTest::newRow("window 0, today") << "2024-06-15" << 0 << today2024 << true;
    QTest::newRow("window 0, tomorrow") << "2024-06-16" << 0 << today2024 << false;
    QTest::newRow("window 0, yesterday") << "2024-06-14" << 0 << today2024 << false;
    QTest::newRow("1 January seen on 31 December") << "2024-01-01" << 1 << QDate(2024, 12, 31) << false;
    QTest::newRow("29 February of a common year") << "2023-02-29" << 1 << QDate(2023, 2, 28) << false;
    QTest::newRow("zero date") << "0000-00-00" << 1 << today2024 << false;
    QTest::newRow("empty") << "" << 1 << today2024 << false;
}

void TestEventDays::greetingWindow()
{
    QFETCH(QString, birthday);
    QFETCH(int, birthChk);
    QFETCH(QDate, today);
    QFETCH(bool, due);
    // The same date is tried as a birthday with no anniversary, then as an anniversary with no
    // birthday, so both fields follow one window rule.
    QCOMPARE(CheckEventGreeting(customerDays(birthday, {}), birthChk, today).has_value(), due);
    QCOMPARE(CheckEventGreeting(customerDays({}, birthday), birthChk, today).has_value(), due);
}

// When both days are due, line1 names the birthday and line2 the anniversary. When only one is
// due, its date ends line1 and the wish is on line2; 16 July is outside the window, so the second
// row greets the birthday only.
void TestEventDays::greetingTexts_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("anniversary");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    QTest::newRow("both") << "2024-06-15"
                          << "2024-06-16"
                          << "김하나님의 2024-06-15일 생일과"
                          << "2024-06-16일 기념일를 축하드립니다.";
    QTest::newRow("birthday only") << "2024-06-14"
                                   << "2024-07-16"
                                   << "김하나님의 2024-06-14일"
                                   << "생일을 축하드립니다.";
    QTest::newRow("anniversary only") << ""
                                      << "2024-06-15"
                                      << "김하나님의 2024-06-15일 "
                                      << "기념일을 축하드립니다.";
}

void TestEventDays::greetingTexts()
{
    QFETCH(QString, birthday);
    QFETCH(QString, anniversary);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    const std::optional<EventGreeting> greeting
        = CheckEventGreeting(customerDays(birthday, anniversary), 1, today2024);
    QVERIFY(greeting);
    QCOMPARE(greeting->line1, line1);
    QCOMPARE(greeting->line2, line2);
}

void TestEventDays::greetingReadsCustomerAndSetup()
{
    Register r;
    r.customer("00001", {{"yBirthday", "2024-06-18"}});
    Result<SetupRow> setup = SetupRow::load(r.data.db());
    QVERIFY(setup);
    SetupRow row = *setup;
    // With BirthChk 2, 18 June is three days after today and falls outside the window; 3 takes it
    // in.
    row.BirthChk = 2;
    QVERIFY(SetupRow::save(r.data.db(), row));
    QVERIFY(!CheckEventGreeting(r.data.db(), "00001", today2024)->has_value());

    row.BirthChk = 3;
    QVERIFY(SetupRow::save(r.data.db(), row));
    const auto greeting = CheckEventGreeting(r.data.db(), "00001", today2024);
    QVERIFY(greeting && greeting->has_value());
    QCOMPARE((*greeting)->line1, "고객00001님의 2024-06-18일");
    // An unknown customer number still returns a result, with no greeting in it.
    QVERIFY(!CheckEventGreeting(r.data.db(), "99999", today2024)->has_value());
}

QTEST_GUILESS_MAIN(TestEventDays)
#include "TestEventDays.moc"
