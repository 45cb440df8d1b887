#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

class ResultModel;

// Finding a customer by part of a telephone number or a name, by part of a
// family member's name, or by the exact customer number.
namespace CustomerSearch {

enum Condition
{
    HomePhone = 0,
    MobilePhone = 1,
    CustomerName = 2,
    FamilyName = 3,
    CustomerNumber = 4
};
inline constexpr int conditionCount = 5;

// The text as it is searched for: blanks at both ends and every apostrophe
// removed.
QString cleanText(const QString& typed);

// The customers (or family members) whose field contains the text, for the
// conditions up to FamilyName. The columns are Gono, Name, Tel, Hp, Tel2
// (FamilyName: Gono, Name, Name2, Tel, Hp) and last the customer's counter
// value `No`, which the result grid hides. The text is a bound parameter.
// Every row is read into the model, so its row count is the result's size.
Status findMatching(ResultModel& model, const QSqlDatabase& db, Condition condition, const QString& text);

// The result column of the customer's counter value.
inline constexpr int customerNoColumn = 5;

struct NumberLookup
{
    enum Outcome
    {
        Found,
        NotFound,
        NotANumber
    };
    Outcome outcome = NotANumber;
    qint64 customerNo = -1;
};

// The customer whose number is the typed whole number written with
// `readEnd` digits.
NumberLookup findByNumber(const QSqlDatabase& db, const QString& text, int readEnd);

} // namespace CustomerSearch
