#pragma once

#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// This year's birthdays and anniversaries of the whole register, and the
// greeting of a customer whose day is near.

// Called after each customer with its row number (1-based) and the number
// of customers.
using EventDaysProgress = std::function<void(int rowNumber, int customerCount)>;

// Sets `yBirthday` and `yMarryday` of every customer, and `yBirthday` of
// their family rows, by ThisYearDate for the year of `today`, with their
// leap-month marks and the lunar reckoning of the Setup row. A field whose
// date or flag gives no result keeps its value. One transaction: on failure
// nothing is changed.
Status RecomputeEventDays(QSqlDatabase db, const QDate& today, const EventDaysProgress& progress = {});

// The two lines of the greeting window.
struct EventGreeting
{
    QString line1;
    QString line2;

    friend bool operator==(const EventGreeting&, const EventGreeting&) = default;
};

// The greeting for a customer row (`Name`, `yBirthday`, `yMarryday`): a day
// is due when its this-year date is a valid date at most `birthChk` days
// before or after `today`. std::nullopt when neither is due.
std::optional<EventGreeting> CheckEventGreeting(const QVariantMap& customer, int birthChk,
                                                const QDate& today);

// The same for the customer with number `gono`, with `BirthChk` of the Setup
// row; std::nullopt also when there is no such customer.
Result<std::optional<EventGreeting>> CheckEventGreeting(QSqlDatabase db, const QString& gono,
                                                        const QDate& today);
