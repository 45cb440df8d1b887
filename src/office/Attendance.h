#pragma once

#include "common/Result.h"

#include <QDateTime>
#include <QSqlDatabase>

class Transaction;

// Check-in and check-out of the designers (table Worktime). A designer's
// aKey is the state: -1 while not clocked in, otherwise the Num of the
// open attendance row. Every change of a row and of the designer's aKey is
// one transaction, so a designer never points at a missing row and an open
// row is never left without its designer pointing at it.
class Attendance
{
public:
    enum class Outcome
    {
        Recorded, // the row was written and the state changed
        AlreadyClockedIn, // check-in of a clocked-in designer: nothing written
        NotClockedIn, // check-out of a designer not clocked in: nothing written
        NoCheckInTime, // check-out without a readable open row: no hours, not clocked in now
    };

    // What the screen tells after a check-out that found no arrival time.
    static QString noCheckInTimeMessage();
    // The text stored for a moment: "yyyy-MM-dd hh:mm:ss".
    static QString momentText(const QDateTime& moment);
    // Whole minutes from `in` to `out`, fractions dropped toward zero
    // (negative when `out` lies before `in`).
    static qint64 minutesBetween(const QDateTime& in, const QDateTime& out);
    // The moment typed into the time entry: a date text (leniently, as
    // IsValidDateText reads it) and "hh:mm". Fails with "날짜를 정확히
    // 입력하세요" or "시간을 정확히 입력하세요" (hours from 24, minutes from 60).
    static Result<QDateTime> typedMoment(const QString& dateText, const QString& timeText);

    explicit Attendance(QSqlDatabase db);

    // True while the designer (by its counter No) is clocked in.
    Result<bool> isClockedIn(qint64 designerNo) const;

    // Appends an open row arriving at `moment` and points the designer at
    // it; AlreadyClockedIn when the designer has an open row.
    Result<Outcome> checkIn(qint64 designerNo, const QDateTime& moment);
    // Completes the open row with `moment`, the minutes and hours worked,
    // and sets the designer not clocked in. NotClockedIn when there is no
    // open row; NoCheckInTime when aKey names no row with a readable
    // arrival (the designer is set not clocked in, without hours).
    Result<Outcome> checkOut(qint64 designerNo, const QDateTime& moment);
    // The time entry: a manual check-in for a designer not clocked in, else
    // a manual check-out at `moment`.
    Result<Outcome> recordMissingTime(qint64 designerNo, const QDateTime& moment);

private:
    Result<int> openRowOf(qint64 designerNo) const;
    // The open row read inside `transaction`, which failed to begin when
    // it is not active.
    Result<int> openRowIn(Transaction& transaction, qint64 designerNo) const;
    Status setOpenRow(qint64 designerNo, int rowNum);
    // Points the designer at the row (-1: none), then commits.
    Result<Outcome> pointAndCommit(Transaction& transaction, qint64 designerNo, int rowNum, Outcome outcome);

    QSqlDatabase m_db;
};
