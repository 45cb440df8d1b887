#pragma once

#include <QString>

// One row of the supplier table Company.
struct Supplier
{
    qint64 Num = 0; // 0 for a supplier not stored yet
    QString Code; // four digits, "0001" upward
    QString Sangho; // trade name
    QString Tel;
    QString Hp;
    QString Fax;
    QString Damdang; // contact person
    QString Bank; // bank and account holder
    QString BankNo;
    double Pay = 0; // unpaid balance
};
