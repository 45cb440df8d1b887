#pragma once

#include <QString>

// One appointment (table Yeyak). Not tied to a customer number: it keeps the
// name and telephone numbers of whoever booked.
struct Reservation
{
    qint64 No = 0; // 0: not stored yet
    QString Name;
    QString Tel;
    QString Handphone;
    QString GDate; // the day the booking was taken, "YYYY-MM-DD"
    QString ClinicName;
    QString Damdang;
    QString YDate; // the appointment day, "YYYY-MM-DD"
    QString YTime; // "hh:mm" on a 24-hour clock, or empty
    QString YWeek; // weekday letter of YDate
    QString Bigo;
};

// A registered customer offered by the lookup of the reservation dialog.
struct BookingCustomer
{
    QString Name;
    QString Tel;
    QString Hp;
    QString Tel2;
};
