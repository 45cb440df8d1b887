/*
 * Turns customer or reservation records into recipients of a text message, fills in the message
 * placeholders for each one and builds the send table. Both list builders go through recipientFor,
 * which keeps only numbers splitMobile accepts and marks the ones the telephone splitting rejects
 * as refused. buildSendTable personalises each ticked recipient that is not refused, fails on the
 * first text over the byte limit and drops later rows whose number repeats an earlier one.
 */
#include "SmsRecipients.h"

#include "SmsText.h"
#include "common/Cp949.h"
#include "common/PhoneNumber.h"
#include "common/TextOps.h"

#include <QDate>
#include <QSet>

namespace SmsRecipients {
namespace {

std::optional<SmsRecipient> recipientFor(QString name, const QString& hp, int num)
{
    SmsRecipient recipient;
    // A number splitMobile rejects gives no row at all, so it is neither listed nor given a row
    // number.
    if (!splitMobile(hp, recipient.hp1, recipient.hp2, recipient.hp3))
        return std::nullopt;
    name = name.trimmed();
    // A blank or all-space name is shown and sent as "고객".
    recipient.name = name.isEmpty() ? QStringLiteral("고객") : name;
    recipient.num = num;
    // A number the telephone splitting cannot take apart (a middle part of
    // more than four digits) is listed, refused and never sent to.
    if (!SplitPhoneNumber(hp).ok) {
        recipient.refused = true;
        recipient.ticked = false;
        recipient.result = QStringLiteral("거부");
    }
    return recipient;
}

} // namespace

QString dayText(const QString& date)
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("MM월dd일")) : QString();
}

bool splitMobile(const QString& number, QString& part1, QString& part2, QString& part3)
{
    // Example: "010-1234-5678" gives the digits "01012345678", split into "010", "1234" and
    // "5678"; ten digits "0111234567" give "011", "123" and "4567".
    const QString digits = digitsOf(number);
    // Exactly ten digits is the shortest accepted, which leaves a middle part of at least three
    // digits.
    if (digits.size() <= 9 || !digits.startsWith(QLatin1String("01")))
        return false;
    part1 = digits.left(3);
    part2 = digits.mid(3, digits.size() - 7);
    part3 = digits.right(4);
    return true;
}

QList<SmsRecipient> fromCustomers(const MailingList& customers, const std::function<void(int)>& progress)
{
    QList<SmsRecipient> rows;
    int read = 0;
    for (const MailingEntry& customer : customers) {
        if (progress)
            progress(++read);
        // Numbering by the rows already kept counts from 1 with no gaps for skipped records.
        auto recipient = recipientFor(customer.Name, customer.Hp, int(rows.size()) + 1);
        if (!recipient)
            continue;
        recipient->day1 = dayText(customer.YBirthday);
        recipient->day2 = dayText(customer.YMarryday);
        rows.append(*recipient);
    }
    return rows;
}

QList<SmsRecipient> fromReservations(const QList<Reservation>& reservations,
                                     const std::function<void(int)>& progress)
{
    QList<SmsRecipient> rows;
    int read = 0;
    for (const Reservation& reservation : reservations) {
        if (progress)
            progress(++read);
        auto recipient = recipientFor(reservation.Name, reservation.Handphone, int(rows.size()) + 1);
        if (!recipient)
            continue;
        const QString day = dayText(reservation.YDate);
        // An invalid date leaves day1 empty instead of showing the time alone.
        if (!day.isEmpty())
            recipient->day1 = day + QLatin1Char(' ') + reservation.YTime;
        rows.append(*recipient);
    }
    return rows;
}

QString personalised(const QString& message, const SmsRecipient& recipient, SmsMode mode)
{
    QString text = message;
    text.replace(SmsText::namePlaceholder, recipient.name);
    // Only the mode's placeholders are replaced; the other mode's placeholders stay in the text as
    // typed.
    if (mode == SmsMode::Reservations) {
        text.replace(SmsText::reservationPlaceholder, recipient.day1);
    } else {
        text.replace(SmsText::birthdayPlaceholder, recipient.day1);
        text.replace(SmsText::anniversaryPlaceholder, recipient.day2);
    }
    return text;
}

QString placeholder(int column, SmsMode mode)
{
    // Columns 1 and 2 insert only in customer mode and column 3 only in reservation mode; any
    // column past 3 inserts nothing.
    const bool customers = mode == SmsMode::Customers;
    switch (column) {
    case 0:
        return SmsText::namePlaceholder;
    case 1:
        return customers ? SmsText::birthdayPlaceholder : QString();
    case 2:
        return customers ? SmsText::anniversaryPlaceholder : QString();
    case 3:
        return customers ? QString() : SmsText::reservationPlaceholder;
    default:
        return {};
    }
}

SendTable buildSendTable(const QList<SmsRecipient>& recipients, const QString& message, SmsMode mode)
{
    SendTable table;
    QSet<QString> phones;
    // The index i is kept as recipientIndex so that results can be written back to the right row
    // of the full list, skipped rows included.
    for (int i = 0; i < recipients.size(); ++i) {
        const SmsRecipient& recipient = recipients.at(i);
        if (!recipient.ticked || recipient.refused)
            continue;
        const QString text = personalised(message, recipient, mode);
        // The length is checked before the duplicate test, so even a recipient whose number
        // repeats an earlier one fails the whole table when its text is too long.
        if (Cp949::byteLength(text) > SmsText::maxBytes) {
            // The rows built so far are dropped so that a failed table never carries a partial
            // send.
            table.rows.clear();
            table.error = QStringLiteral("[%1] 번 고객 메세지 길이 초과 ").arg(recipient.num);
            return table;
        }
        // Numbers are compared as their joined parts, so "010-1234-5678" and "01012345678" count
        // as the same recipient.
        if (phones.contains(recipient.phone()))
            continue;
        phones.insert(recipient.phone());
        table.rows.append(
            {recipient.num, i, recipient.name, recipient.hp1, recipient.hp2, recipient.hp3, text});
    }
    return table;
}

} // namespace SmsRecipients
