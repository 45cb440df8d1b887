#pragma once

#include <QDate>
#include <QString>

// A purchase or a payment as entered, before it is stored in table Import.
struct LedgerEntry
{
    QString Code; // the supplier's code
    QDate GDate;
    QString Sangpum; // product (purchases)
    double Danga = 0; // unit price (purchases)
    int Qty = 0; // quantity (purchases)
    double Sumpay = 0; // the paid amount (payments); purchases compute theirs
    QString bigo; // remark
};
