// Times RecomputeEventDays over a generated register (100,000 customers,
// 30,000 family rows, a third of the dates lunar, some of those in a leap
// month), conversions by the official table (goal: under 1 µs each) and
// single LunarToSolar conversions by the astronomical model.
//
//   hanvara_lunar_bench [customers] [family rows]

#include "customers/EventDays.h"
#include "customers/LunarCalendar.h"
#include "data/DataStore.h"
#include "data/SqlDialect.h"
#include "data/TableCreation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

// Zero-pads each part to a fixed width, so (987, 3, 7) gives "0987-03-07"; the generator and the
// astronomical timing loop both build their date texts here.
QString dateText(int year, int month, int day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// A default-constructed Day has all three texts empty; fill binds that for a customer without an
// anniversary.
struct Day
{
    QString text;
    QString flag;
    QString leap; // "윤" for one lunar date in twenty
};

// A birthday: a third lunar (days 1 .. 30), the rest solar.
Day randomDay(QRandomGenerator& random, int fromYear, int toYear)
{
    // bounded(low, high) never returns high, hence toYear + 1 so toYear itself can be drawn, and
    // 13 so months run 1..12.
    const int year = random.bounded(fromYear, toYear + 1);
    const int month = random.bounded(1, 13);
    // One draw in three takes the lunar branch. Its day comes from 1..30 for any month, and the
    // leap draw is made on top of that.
    if (random.bounded(3) == 0)
        return {dateText(year, month, random.bounded(1, 31)), QStringLiteral("음"),
                random.bounded(20) == 0 ? QStringLiteral("윤") : QString()};
    // Solar days are capped by the real month length through QDate. February of a non-leap year
    // calls bounded(1, 29), giving 1..28.
    return {dateText(year, month, random.bounded(1, QDate(year, month, 1).daysInMonth() + 1)),
            QStringLiteral("양"), QString()};
}

// Each field is quoted by the dialect and gets one positional "?", so three fields give "VALUES
// (?, ?, ?)". Callers must bind values in the same order as the field list.
QString insertStatement(const char* table, const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << SqlDialect::quoted(f);
    const QStringList marks(fields.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(SqlDialect::quoted(QString::fromLatin1(table)), quoted.join(QLatin1String(", ")),
             marks.join(QLatin1String(", ")));
}

// The fixed seed makes every run draw the same register for the same counts. All inserts share one
// transaction, and the commit's result becomes the function's result. A failed insert prints the
// driver's error and returns false at once.
bool fill(QSqlDatabase db, int customers, int familyRows)
{
    QRandomGenerator random(20240615);
    db.transaction();
    QSqlQuery customer(db);
    customer.prepare(
        insertStatement("GoMast", {"Gono", "Name", "Birthday", "bEm", "bYun", "Marryday", "mEm", "mYun"}));
    // Customer numbers are i padded to six digits, so 42 becomes "000042". Each iteration draws in
    // a fixed order: birthday, married, then anniversary. That order keeps the seeded sequence
    // reproducible. About half the customers take the empty Day for their anniversary.
    for (int i = 1; i <= customers; ++i) {
        const Day birthday = randomDay(random, 1940, 2010);
        const bool married = random.bounded(2) == 0;
        const Day anniversary = married ? randomDay(random, 1965, 2023) : Day{};
        for (const QVariant& v :
             {QVariant(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))),
              QVariant(QStringLiteral("고객%1").arg(i)), QVariant(birthday.text), QVariant(birthday.flag),
              QVariant(birthday.leap), QVariant(anniversary.text), QVariant(anniversary.flag),
              QVariant(anniversary.leap)})
            customer.addBindValue(v);
        if (!customer.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(customer.lastError().text()));
            return false;
        }
    }
    QSqlQuery family(db);
    family.prepare(insertStatement("Gomast2", {"Gono", "Name2", "Birthday", "bEm", "bYun"}));
    // Each family row's owner is drawn uniformly from 1..customers and padded the same way, so it
    // matches an existing customer number. An owner can have several rows or none.
    for (int i = 1; i <= familyRows; ++i) {
        const Day birthday = randomDay(random, 1930, 2020);
        const int owner = random.bounded(1, customers + 1);
        for (const QVariant& v : {QVariant(QStringLiteral("%1").arg(owner, 6, 10, QLatin1Char('0'))),
                                  QVariant(QStringLiteral("가족%1").arg(i)), QVariant(birthday.text),
                                  QVariant(birthday.flag), QVariant(birthday.leap)})
            family.addBindValue(v);
        if (!family.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(family.lastError().text()));
            return false;
        }
    }
    return db.commit();
}

// Converts the timer's nanoseconds to milliseconds, so 2,500,000 ns gives 2.5.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Conversions within the official table, both ways, over every solar day
// 1900 .. 2050 and the lunar texts of those days.
void timeTableConversions()
{
    // The loop stops at the first day of 2051, so days holds all 151 years: 55,152 entries.
    QVector<QDate> days;
    for (QDate d(1900, 1, 1); d.year() <= 2050; d = d.addDays(1))
        days.append(d);
    // This call comes before timer.start() so the one-time cost stays out of the per-call average.
    SolarToLunar(days.first()); // the table is laid out on first use
    QElapsedTimer timer;
    timer.start();
    // The results are summed and printed, so every conversion's result is used and cannot be
    // dropped from the timed loops.
    qint64 check = 0;
    for (const QDate& d : days)
        check += SolarToLunar(d).day;
    // Average nanoseconds per call: the loop's total elapsed time divided by the number of days.
    const double solarToLunar = double(timer.nsecsElapsed()) / days.size();
    QVector<QString> texts;
    texts.reserve(days.size());
    // The texts are built before the timer restarts, so formatting them is not counted in the
    // LunarToSolar figure.
    for (const QDate& d : days)
        texts.append(SolarToLunar(d).text());
    timer.start();
    for (const QString& text : texts)
        check += LunarToSolar(text).size();
    const double lunarToSolar = double(timer.nsecsElapsed()) / texts.size();
    std::printf("official table, %lld days: SolarToLunar %.0f ns each, LunarToSolar (text to text) "
                "%.0f ns each (goal: under 1000 ns) [%lld]\n",
                qint64(days.size()), solarToLunar, lunarToSolar, check);
}

void timeConversions()
{
    QElapsedTimer timer;
    timer.start();
    // The process's first astronomical call is timed and printed on its own, apart from the
    // averages below.
    const QString first = LunarToSolar(QStringLiteral("2024-08-15"), LunarMethod::Astronomical);
    std::printf("LunarToSolar 2024-08-15 -> %s, first call: %.3f ms\n", qPrintable(first),
                milliseconds(timer));

    // Conversions in years no earlier call has looked at.
    for (const char* text : {"1950-03-10", "1977-12-01", "2046-06-20"}) {
        timer.start();
        const QString solar = LunarToSolar(QLatin1String(text), LunarMethod::Astronomical);
        std::printf("LunarToSolar %s -> %s, a year not seen before: %.3f ms\n", text, qPrintable(solar),
                    milliseconds(timer));
    }

    // Every lunar month and a spread of days over 20 years.
    int count = 0;
    // slowest keeps the worst single call. The loops make 20 years × 12 months × 3 days = 720
    // calls.
    double slowest = 0;
    timer.start();
    for (int year = 2010; year < 2030; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Day 29 exists in every lunar month, which has 29 or 30 days, so each text names a
            // real day.
            for (int day : {1, 15, 29}) {
                QElapsedTimer one;
                one.start();
                // Only the duration matters here; the returned text is discarded.
                LunarToSolar(dateText(year, month, day), LunarMethod::Astronomical);
                slowest = qMax(slowest, milliseconds(one));
                ++count;
            }
        }
    }
    // The outer timer spans all the calls, including the inner timers' own cost, so the average is
    // slightly high.
    std::printf("astronomical LunarToSolar x %d: %.3f ms each on average, slowest %.3f ms\n", count,
                milliseconds(timer) / count, slowest);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi yields 0 for text that is not a number.
    const int customers = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int familyRows = argc > 2 ? std::atoi(argv[2]) : 30000;

    timeTableConversions();
    timeConversions();

    // QTemporaryDir deletes its folder when home goes out of scope at the end of main, taking the
    // scratch database with it.
    QTemporaryDir home;
    DataStore store(QStringLiteral("lunar-bench"));
    if (!home.isValid() || !store.openSqlite(home.path() + QLatin1Char('/'))) {
        std::fprintf(stderr, "cannot open a scratch database\n");
        return 1;
    }
    const QSqlDatabase db = store.database();
    // The tables must exist before fill inserts into GoMast and Gomast2.
    if (!CreateMissingTables(db, CreationContext{QDate(2024, 6, 15), home.path() + QLatin1Char('/')})
        || !fill(db, customers, familyRows)) {
        std::fprintf(stderr, "cannot fill the scratch database\n");
        return 1;
    }

    // Each day gets its own recompute over the same filled register, timed separately.
    for (const QDate today : {QDate(2024, 6, 15), QDate(2025, 1, 2)}) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        const Status status = RecomputeEventDays(db, today);
        // The tick difference times 1000 divided by CLOCKS_PER_SEC gives milliseconds. With
        // 1,000,000 ticks per second, 250,000 ticks read as 250 ms.
        const double cpu = double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        if (!status) {
            std::fprintf(stderr, "%s\n", qPrintable(status.error()));
            return 1;
        }
        // CPU time besides the wall clock: on a loaded machine the wall clock
        // mostly measures waiting for a core.
        std::printf("RecomputeEventDays for %s, %d customers, %d family rows: %.0f ms, CPU %.0f ms\n",
                    qPrintable(today.toString(Qt::ISODate)), customers, familyRows, milliseconds(timer), cpu);
    }
    return 0;
}
