#pragma once

#include "Reservation.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <optional>

// The reservation book (table Yeyak): the appointments of a period, adding,
// changing and deleting one, and the lookup of registered customers whose
// name the booking copies.
class Reservations
{
public:
    explicit Reservations(QSqlDatabase db);

    // The appointments whose day lies in the period (both days included, as
    // "YYYY-MM-DD" texts), ordered by designer, day and time.
    Result<QList<Reservation>> list(const QString& fromDay, const QString& toDay) const;

    // The appointment with this counter; std::nullopt when it no longer exists.
    Result<std::optional<Reservation>> find(qint64 no) const;

    // A booking taken today for today.
    static Reservation newReservation(const QDate& today);

    // The time as stored: "hh:mm" with two digits each, an empty text for a
    // time left blank, std::nullopt for a time that is not on a 24-hour clock.
    static std::optional<QString> normalisedTime(const QString& typed);

    // Stores the appointment (a new row when No is 0); the time must be
    // blank or a valid "hh:mm", the weekday follows the appointment day.
    // The result is the row's counter.
    Result<qint64> save(const Reservation& reservation);

    // Deletes the appointment; a counter that no longer exists changes nothing.
    Status remove(qint64 no);

    // The customers whose name begins with the text (every customer for an
    // empty text), ordered by name.
    Result<QList<BookingCustomer>> customersNamed(const QString& prefix) const;

private:
    QSqlDatabase m_db;
};
