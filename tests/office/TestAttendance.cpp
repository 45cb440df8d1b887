/*
 * Checks clock-in and clock-out for one designer in a fresh scratch database per test. A check-in
 * adds a Worktime row and points the designer's aKey at its Num; a check-out fills that row's out
 * time and worked minutes and hours and sets aKey to -1. recordMissingTime does whichever of the
 * two is due at a typed moment, and typedMoment parses that moment from date and time text. The
 * failure tests make the Damdang update refuse and check that the Worktime row and aKey stay in
 * step.
 */
#include "office/Attendance.h"
#include "office/Designers.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

namespace {

QDateTime at(int day, int hour, int minute, int second = 0)
{
    // All moments fall in December 2026; the day of the month is the only date part that varies.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

} // namespace

class TestAttendance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkInAndOutCompleteOneRow();
    void overnightCheckOutCountsEveryMinute();
    void secondCheckInWritesNothing();
    void manualCheckOutEarlierThanCheckInIsNegative();
    void manualCheckInOpensARowAtTheTypedMoment();
    void checkOutWithoutItsRowEndsTheShiftWithoutHours();
    void checkOutOfADesignerNotClockedInWritesNothing();
    void failedPointingLeavesNoOpenRow();
    void failedReleaseLeavesTheRowOpen();
    void typedMoments_data();
    void typedMoments();

private:
    int aKey() const
    {
        // aKey holds the Num of the open Worktime row, or -1 when the designer is not clocked in.
        return m_data->scalar("SELECT \"aKey\" FROM \"Damdang\" WHERE \"No\" = ?", {m_no}).toInt();
    }
    int rows() const { return m_data->scalar("SELECT COUNT(*) FROM \"Worktime\"").toInt(); }
    QVariant field(const QString& name) const
    {
        // Ordering by Num descending puts the newest row first, so this reads a field of the
        // latest shift.
        return m_data->scalar(
            QStringLiteral("SELECT \"%1\" FROM \"Worktime\" ORDER BY \"Num\" DESC").arg(name));
    }

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<Attendance> m_attendance;
    qint64 m_no = 0;
};

void TestAttendance::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    Designers designers(m_data->db());
    Designer d = *designers.newDesigner();
    d.Name = QStringLiteral("김민지");
    // save returns the designer's key, the number every Attendance call takes.
    m_no = *designers.save(d);
    m_attendance = std::make_unique<Attendance>(m_data->db());
}

void TestAttendance::cleanup()
{
    m_attendance.reset();
    m_data.reset();
}

void TestAttendance::checkInAndOutCompleteOneRow()
{
    QCOMPARE(*m_attendance->isClockedIn(m_no), false);
    // Seconds are kept in the stored check-in time.
    QCOMPARE(*m_attendance->checkIn(m_no, at(15, 9, 2, 30)), Attendance::Outcome::Recorded);
    QCOMPARE(rows(), 1);
    QCOMPARE(aKey(), field("Num").toInt());
    QCOMPARE(*m_attendance->isClockedIn(m_no), true);
    QCOMPARE(field("Code").toString(), QStringLiteral("0001"));
    QCOMPARE(field("Gdate").toString(), QStringLiteral("2026-12-15"));
    // Gweek is the check-in day's weekday and GMonth its two-digit year and month.
    QCOMPARE(field("Gweek").toString(), QStringLiteral("화"));
    QCOMPARE(field("GMonth").toString(), QStringLiteral("2612"));
    QCOMPARE(field("InTime").toString(), QStringLiteral("2026-12-15 09:02:30"));
    // An open row has an empty out time.
    QCOMPARE(field("OutTime").toString(), QString());

    // 8 h 59 min 59 s are 539 whole minutes.
    QCOMPARE(*m_attendance->checkOut(m_no, at(15, 18, 2, 29)), Attendance::Outcome::Recorded);
    QCOMPARE(aKey(), -1);
    QCOMPARE(field("OutTime").toString(), QStringLiteral("2026-12-15 18:02:29"));
    // Part minutes are dropped, not rounded, and Workhour is the minute count divided by 60.
    QCOMPARE(field("WorkTime").toDouble(), 539.0);
    QCOMPARE(field("Workhour").toDouble(), 539.0 / 60.0);
}

void TestAttendance::overnightCheckOutCountsEveryMinute()
{
    QVERIFY(m_attendance->checkIn(m_no, at(15, 20, 0)));
    QVERIFY(m_attendance->checkOut(m_no, at(16, 2, 30)));
    // 20:00 to 02:30 the next day is 390 minutes, 6.5 hours.
    QCOMPARE(field("WorkTime").toDouble(), 390.0);
    QCOMPARE(field("Workhour").toDouble(), 6.5);
    // The row keeps the check-in day even though the shift ends the next day.
    QCOMPARE(field("Gdate").toString(), QStringLiteral("2026-12-15"));
}

void TestAttendance::secondCheckInWritesNothing()
{
    QVERIFY(m_attendance->checkIn(m_no, at(15, 9, 0)));
    const int open = aKey();
    // The second check-in is reported rather than failed, and it neither adds a row nor moves
    // aKey.
    QCOMPARE(*m_attendance->checkIn(m_no, at(15, 9, 5)), Attendance::Outcome::AlreadyClockedIn);
    QCOMPARE(rows(), 1);
    QCOMPARE(aKey(), open);
}

void TestAttendance::manualCheckOutEarlierThanCheckInIsNegative()
{
    QVERIFY(m_attendance->checkIn(m_no, at(15, 9, 0)));
    // While clocked in, the typed moment closes the shift even when it comes before the check-in:
    // 07:30 - 09:00 is -90 minutes.
    QCOMPARE(*m_attendance->recordMissingTime(m_no, at(15, 7, 30)), Attendance::Outcome::Recorded);
    QCOMPARE(field("WorkTime").toDouble(), -90.0);
    QCOMPARE(field("Workhour").toDouble(), -1.5);
    QCOMPARE(aKey(), -1);
}

void TestAttendance::manualCheckInOpensARowAtTheTypedMoment()
{
    // While not clocked in, the typed moment opens a new row instead.
    const QDateTime typed = *Attendance::typedMoment("2026-12-14", "08:45");
    QCOMPARE(*m_attendance->recordMissingTime(m_no, typed), Attendance::Outcome::Recorded);
    QCOMPARE(field("InTime").toString(), QStringLiteral("2026-12-14 08:45:00"));
    // 2026-12-14 is a Monday, hence "월".
    QCOMPARE(field("Gweek").toString(), QStringLiteral("월"));
    QCOMPARE(aKey(), field("Num").toInt());
}

void TestAttendance::checkOutWithoutItsRowEndsTheShiftWithoutHours()
{
    QVERIFY(m_attendance->checkIn(m_no, at(15, 9, 0)));
    // Removing the open row leaves aKey pointing at a Num that no longer exists.
    QVERIFY(m_data->exec("DELETE FROM \"Worktime\""));
    // The shift is still ended, aKey goes to -1, and no row is written for the missing check-in.
    QCOMPARE(*m_attendance->checkOut(m_no, at(15, 18, 0)), Attendance::Outcome::NoCheckInTime);
    QCOMPARE(aKey(), -1);
    QCOMPARE(rows(), 0);
}

void TestAttendance::checkOutOfADesignerNotClockedInWritesNothing()
{
    QCOMPARE(*m_attendance->checkOut(m_no, at(15, 18, 0)), Attendance::Outcome::NotClockedIn);
    QCOMPARE(rows(), 0);
    QCOMPARE(aKey(), -1);
    // An unknown designer number makes checkIn fail outright, and no row is added.
    QVERIFY(!m_attendance->checkIn(999, at(15, 9, 0))); // no such designer
    QCOMPARE(rows(), 0);
}

void TestAttendance::failedPointingLeavesNoOpenRow()
{
    QVERIFY(m_data->refuse("refuse", "UPDATE", "Damdang"));
    // The row insert and the aKey update stand or fall together: with the update refused no row is
    // left behind.
    QVERIFY(!m_attendance->checkIn(m_no, at(15, 9, 0)));
    QCOMPARE(rows(), 0);
    QCOMPARE(aKey(), -1);
}

void TestAttendance::failedReleaseLeavesTheRowOpen()
{
    QVERIFY(m_attendance->checkIn(m_no, at(15, 9, 0)));
    const int open = aKey();
    QVERIFY(m_data->refuse("refuse", "UPDATE", "Damdang"));
    QVERIFY(!m_attendance->checkOut(m_no, at(15, 18, 0)));
    QCOMPARE(aKey(), open);
    // With the aKey update refused, the row keeps its empty out time and NULL hours as well.
    QCOMPARE(field("OutTime").toString(), QString());
    QVERIFY(field("Workhour").isNull());
}

void TestAttendance::typedMoments_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // A non-empty moment is the expected momentText of the parsed value; an empty one means the
    // input is refused.
    QTest::addColumn<QString>("moment"); // empty: refused with `message`
    QTest::addColumn<QString>("message");
    const QString wrongDate = QStringLiteral("날짜를 정확히 입력하세요");
    const QString wrongTime = QStringLiteral("시간을 정확히 입력하세요");
    QTest::newRow("plain") << "2026-12-14"
                           << "08:45"
                           << "2026-12-14 08:45:00"
                           << "";
    // Blanks around the date are ignored and a blank hour digit reads as 0; seconds are always 00.
    QTest::newRow("blanks in the date") << " 2026-12-14 "
                                        << "23:59"
                                        << "2026-12-14 23:59:00"
                                        << "";
    QTest::newRow("blank hour digit") << "2026-12-14"
                                      << " 9:05"
                                      << "2026-12-14 09:05:00"
                                      << "";
    QTest::newRow("empty date") << ""
                                << "08:45"
                                << "" << wrongDate;
    // The date needs a four-digit year and two-digit month and day, and it must exist on the
    // calendar.
    QTest::newRow("short date") << "2026-1-5"
                                << "08:45"
                                << "" << wrongDate;
    QTest::newRow("no such day") << "2026-02-30"
                                 << "08:45"
                                 << "" << wrongDate;
    // Hours run 0 to 23 and minutes 0 to 59; a time without digits is refused with the time
    // message.
    QTest::newRow("hour 24") << "2026-12-14"
                             << "24:00"
                             << "" << wrongTime;
    QTest::newRow("minute 60") << "2026-12-14"
                               << "08:60"
                               << "" << wrongTime;
    QTest::newRow("minute 99") << "2026-12-14"
                               << "08:99"
                               << "" << wrongTime;
    QTest::newRow("no digits") << "2026-12-14"
                               << "  :  "
                               << "" << wrongTime;
}

void TestAttendance::typedMoments()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, moment);
    QFETCH(QString, message);
    const Result<QDateTime> typed = Attendance::typedMoment(date, time);
    if (moment.isEmpty()) {
        QVERIFY(!typed);
        QCOMPARE(typed.error(), message);
    } else {
        QVERIFY2(typed, qPrintable(typed.error()));
        // momentText writes year, month, day, hours, minutes and seconds in the stored form.
        QCOMPARE(Attendance::momentText(*typed), moment);
    }
}

// These tests need no GUI application object.
QTEST_GUILESS_MAIN(TestAttendance)
#include "TestAttendance.moc"
