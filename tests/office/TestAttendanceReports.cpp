/*
 * Checks the three attendance reports (daily sheet, personal sheet, monthly totals) built from
 * shifts recorded through Attendance. init adds two designers and their shifts; each report is
 * built for one day with a fixed print time, written to a PDF and read back as text with blanks
 * removed. A report is built as an optional document: present with rows, or empty when there is
 * nothing to print, and the empty cases are checked as no document and no error.
 */
#include "office/Attendance.h"
#include "office/AttendanceReports.h"
#include "office/Designers.h"
#include "support/PdfText.h"
#include "support/ScratchDatabase.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed print time makes the "출력일시" line predictable.
const QDateTime printedAt(QDate(2026, 12, 15), QTime(19, 5, 7));
// Every report in the main cases is built for this day, giving the period 2026-11-16 to
// 2026-12-15.
const QDate reportDay(2026, 12, 15);

QDateTime at(const QDate& day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

} // namespace

class TestAttendanceReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void periodIsTheMonthUpToTheDay_data();
    void periodIsTheMonthUpToTheDay();
    void reportsCarryTheirRowsAndSums_data();
    void reportsCarryTheirRowsAndSums();
    void emptyReportsAreNone_data();
    void emptyReportsAreNone();

private:
    qint64 addDesigner(const QString& name);
    void shift(qint64 designer, const QDate& day, int fromHour, int toHour);
    QString pdfOf(const ReportDocument& report);

    QTemporaryDir m_dir;
    std::unique_ptr<ScratchDatabase> m_data;
};

void TestAttendanceReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed: bash scripts/install-deps.sh");
}

void TestAttendanceReports::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    // Designers are numbered in the order they are added, so 김민지 prints as 0001 and 이서준 as 0002.
    const qint64 minji = addDesigner("김민지");
    const qint64 seojun = addDesigner("이서준");
    shift(minji, reportDay, 9, 18); // 9 hours
    shift(minji, QDate(2026, 12, 1), 10, 14); // 4 hours
    shift(minji, QDate(2026, 11, 16), 10, 20); // the day the period starts: 10 hours
    shift(minji, QDate(2026, 11, 15), 10, 20); // before the period
    shift(seojun, reportDay, 11, 17); // 6 hours
    // Still clocked in: no hours, nothing added to the sums.
    QVERIFY(Attendance(m_data->db()).checkIn(seojun, at(QDate(2026, 12, 14), 12, 0)));
}

void TestAttendanceReports::cleanup()
{
    m_data.reset();
}

qint64 TestAttendanceReports::addDesigner(const QString& name)
{
    Designers designers(m_data->db());
    Designer d = *designers.newDesigner();
    d.Name = name;
    return *designers.save(d);
}

void TestAttendanceReports::shift(qint64 designer, const QDate& day, int fromHour, int toHour)
{
    Attendance attendance(m_data->db());
    // A failed QVERIFY here only leaves this helper, but the failure is still recorded for the
    // calling test.
    QVERIFY(attendance.checkIn(designer, at(day, fromHour, 0)));
    QVERIFY(attendance.checkOut(designer, at(day, toHour, 0)));
}

QString TestAttendanceReports::pdfOf(const ReportDocument& report)
{
    const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
    const Status written = report.writePdf(path);
    if (!written)
        return written.error();
    // Blanks are removed from the whole text, so the expected strings below are written without
    // spaces.
    return WithoutBlanks(PdfText(path));
}

void TestAttendanceReports::periodIsTheMonthUpToTheDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("start");
    // The expected start is the same day a month earlier, plus one day; for 03-31 the month back
    // lands on 02-28, so the start is 03-01.
    QTest::newRow("mid-month") << QDate(2005, 10, 10) << QDate(2005, 9, 11);
    QTest::newRow("first of the year") << QDate(2026, 1, 1) << QDate(2025, 12, 2);
    QTest::newRow("after a short month") << QDate(2026, 3, 31) << QDate(2026, 3, 1);
}

void TestAttendanceReports::periodIsTheMonthUpToTheDay()
{
    QFETCH(QDate, day);
    QFETCH(QDate, start);
    QCOMPARE(AttendanceReports::periodStart(day), start);
}

void TestAttendanceReports::reportsCarryTheirRowsAndSums_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("daily sheet") << int(AttendanceReports::Kind::DailySheet) << QString()
                                 << QStringList{"출퇴근기록부",
                                                "담당",
                                                "원장",
                                                "출력일시:2026-12-1519:05:07",
                                                "사원번호",
                                                "사원성명",
                                                "0001김민지2026-12-1509:00:002026-12-1518:00:009.00",
                                                "0002이서준2026-12-1511:00:002026-12-1517:00:006.00"}
                                 << QStringList{"2026-12-0110:00"};
    QTest::newRow("personal sheet") << int(AttendanceReports::Kind::PersonalSheet) << QStringLiteral("김민지")
                                    << QStringList{"김민지출퇴근기록부[2026-11-16~2026-12-15]",
                                                   "월일",
                                                   "요일",
                                                   "2026-11-16월",
                                                   "2026-12-01화",
                                                   "2026-12-15화",
                                                   "합계23.00"}
                                    << QStringList{"2026-11-15", "이서준"};
    QTest::newRow("monthly totals") << int(AttendanceReports::Kind::MonthlyTotals) << QString()
                                    << QStringList{"월근무합계표[2026-11-16~2026-12-15]",
                                                   "사원번호",
                                                   "메모",
                                                   "0001김민지23.00",
                                                   "0002이서준6.00",
                                                   "합계29.00"}
                                    << QStringList{};
}

void TestAttendanceReports::reportsCarryTheirRowsAndSums()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // The name is used by the personal sheet; the other kinds get an empty one.
    const auto report
        = AttendanceReports(m_data->db(), printedAt).build(AttendanceReports::Kind(kind), reportDay, name);
    QVERIFY2(report, qPrintable(report.error()));
    // The result holds an optional document; here it must be present.
    QVERIFY(report->has_value());
    const QString text = pdfOf(**report);
    for (const QString& expected : present)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in ") + text));
    for (const QString& unexpected : absent)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QStringLiteral(" found in ") + text));
}

void TestAttendanceReports::emptyReportsAreNone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");
    QTest::newRow("daily, nobody came")
        << int(AttendanceReports::Kind::DailySheet) << QDate(2026, 12, 13) << QString();
    QTest::newRow("personal, unknown name")
        << int(AttendanceReports::Kind::PersonalSheet) << reportDay << QStringLiteral("홍길동");
    QTest::newRow("monthly, long ago")
        << int(AttendanceReports::Kind::MonthlyTotals) << QDate(2025, 1, 1) << QString();
}

void TestAttendanceReports::emptyReportsAreNone()
{
    QFETCH(int, kind);
    QFETCH(QDate, day);
    QFETCH(QString, name);
    const auto report
        = AttendanceReports(m_data->db(), printedAt).build(AttendanceReports::Kind(kind), day, name);
    QVERIFY2(report, qPrintable(report.error()));
    // An empty report is a successful build with no document, not an error.
    QVERIFY(!report->has_value());
}

// These tests run with a full application object.
QTEST_MAIN(TestAttendanceReports)
#include "TestAttendanceReports.moc"
