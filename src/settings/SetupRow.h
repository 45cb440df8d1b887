#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The accrual rates of one customer level, in percent of the amount paid.
struct AccrualRates
{
    double cash = 0;
    double credit = 0;
    double etc = 0;
};

// The salon-wide settings: the single row of the table Setup, one member per
// field. A default-constructed row holds zeros and empty texts; defaults()
// gives the values a newly created table starts with.
struct SetupRow
{
    // Customer levels, in the order of the rate groups: "실버", "골드", "VIP".
    static constexpr int levelCount = 3;

    qint64 No = 0; // the row's counter; 0 for a row not stored yet

    QString Reader; // card reader or terminal model, "NONE" without one
    QString Port; // "COM1" ... "COM6" or "NONE"
    int ReadStart = 0; // first position of the customer number inside card data
    int ReadEnd = 0; // number of digits of the customer number

    // Treatment accrual rates for "실버" (no suffix), "골드" (1) and "VIP" (2).
    double CashRate = 0, CreditRate = 0, EtcRate = 0;
    double CashRate1 = 0, CreditRate1 = 0, EtcRate1 = 0;
    double CashRate2 = 0, CreditRate2 = 0, EtcRate2 = 0;
    // The same for product sales.
    double SCashRate = 0, SCreditRate = 0, SEtcRate = 0;
    double SCashRate1 = 0, SCreditRate1 = 0, SEtcRate1 = 0;
    double SCashRate2 = 0, SCreditRate2 = 0, SEtcRate2 = 0;

    int BirthChk = 0; // days ahead within which birthdays and anniversaries are announced
    QString BackupDate; // "YYYY-MM-DD" of the last automatic backup prompt
    int BackupChk = 0; // automatic backup interval in days
    QString BackupPath; // backup folder
    QString Title; // text printed on membership cards
    int LunarCalc = 0; // lunar dates by the official table (0) or the astronomical model (1)

    // The values of a new table's row.
    static SetupRow defaults(const CreationContext& context);

    // The first row of the table; when the table has no row, defaults() for
    // today and the program folder, with No 0 (save() then stores it).
    static Result<SetupRow> load(QSqlDatabase db);
    // Writes every field in one statement (a new row when No is 0); texts
    // longer than their field are cut. The result is the row's counter.
    static Result<qint64> save(QSqlDatabase db, const SetupRow& row);

    // Field name to value for every field but the counter, and back. A
    // missing or empty value reads as 0 or an empty text.
    QVariantMap values() const;
    static SetupRow fromValues(const QVariantMap& values);

    // The rates of a level (0 "실버", 1 "골드", 2 "VIP").
    AccrualRates treatmentRates(int level) const;
    AccrualRates saleRates(int level) const;
    void setTreatmentRates(int level, const AccrualRates& rates);
    void setSaleRates(int level, const AccrualRates& rates);
};
