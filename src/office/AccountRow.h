#pragma once

#include <QString>

// One row of the account book (table Account): an income or an expense on
// a day, booked to an account title, with the running balance of the whole
// book up to and including it.
struct AccountRow
{
    qint64 Num = 0; // order of entry; 0 for a row not stored yet
    QString GDate; // "YYYY-MM-DD"
    QString GaejungCode;
    QString GaejungName; // copied from the title when booked
    QString InOutText;
    double Inpay = 0;
    double Outpay = 0;
    double Janpay = 0;
};

// The income and expenses of some rows.
struct AccountTotals
{
    int rows = 0;
    double income = 0;
    double expense = 0;

    double difference() const { return income - expense; }
    void add(double rowIncome, double rowExpense)
    {
        ++rows;
        income += rowIncome;
        expense += rowExpense;
    }
};
