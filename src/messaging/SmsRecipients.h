#pragma once

#include "common/MailingList.h"
#include "salon/Reservation.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The recipients of a bulk text message: customers of an analysis (customer
// mode) or the people booked in a period (reservation mode).
enum class SmsMode
{
    Customers,
    Reservations
};

struct SmsRecipient
{
    int num = 0; // the row number, from 1
    bool ticked = true;
    bool refused = false; // a number that cannot be split: listed, never sent to
    QString name;
    QString hp1, hp2, hp3;
    // Customer mode: birthday and anniversary as "mm월dd일"; reservation
    // mode: the appointment as "mm월dd일 hh:mm" (second empty).
    QString day1;
    QString day2;
    QString result = QStringLiteral("준비");

    QString phone() const { return hp1 + hp2 + hp3; }
};

// One message of a send: a ticked recipient with the message made for them.
struct SmsSendRow
{
    int num = 0;
    int recipientIndex = 0; // the position in the recipient list
    QString name;
    QString hp1, hp2, hp3;
    QString message;
    QString phone() const { return hp1 + hp2 + hp3; }
};

namespace SmsRecipients {

// "mm월dd일" of a "YYYY-MM-DD" text, empty when it is not a valid date.
QString dayText(const QString& date);

// The digits of a mobile number split into first 3, middle and last 4, when
// it has more than 9 digits and begins with "01"; false otherwise.
bool splitMobile(const QString& number, QString& part1, QString& part2, QString& part3);

// The rows with a usable mobile number; `progress` (if given) is told each
// row read, from 1.
QList<SmsRecipient> fromCustomers(const MailingList& customers,
                                  const std::function<void(int)>& progress = {});
QList<SmsRecipient> fromReservations(const QList<Reservation>& reservations,
                                     const std::function<void(int)>& progress = {});

// The message with the placeholders of the mode replaced by the recipient's values.
QString personalised(const QString& message, const SmsRecipient& recipient, SmsMode mode);

// The placeholder a palette cell of the first row inserts in this mode
// (column 0 to 3); empty when the cell inserts nothing in this mode.
QString placeholder(int column, SmsMode mode);

// The send table: one row per ticked recipient, in order, the first of
// several with the same number only. Fails with the message for the first
// recipient whose message would exceed 90 bytes; nothing is sent then.
struct SendTable
{
    QList<SmsSendRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
SendTable buildSendTable(const QList<SmsRecipient>& recipients, const QString& message, SmsMode mode);

} // namespace SmsRecipients
