#pragma once

#include <QList>
#include <QString>

// One customer of a mailing list: the rows an analysis hands on to text
// messages, e-mail and address labels, and a reservation period hands on to
// text messages (then Reservation holds "yyyy-mm-dd hh:mm" and the address
// fields are empty).
struct MailingEntry
{
    QString Gono;
    QString Name;
    QString Tel;
    QString Hp;
    QString Email;
    QString Zipcode;
    QString Addr1;
    QString Addr2;
    QString YBirthday;
    QString YMarryday;
    QString Dmyn;
    QString YDate;
    QString YTime;
};

using MailingList = QList<MailingEntry>;
