#pragma once

#include <QString>

// One row of the designer table Damdang.
struct Designer
{
    qint64 No = 0; // order of entry; 0 for a designer not stored yet
    QString Code; // four digits, "0001" upward
    QString Name;
    QString Tel;
    QString Hp; // mobile telephone
    QString Addr1;
    QString Addr2;
    int aKey = -1; // the open attendance row while clocked in, -1 otherwise
};
