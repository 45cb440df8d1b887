#pragma once

#include "common/Result.h"

#include <QDate>
#include <QSqlDatabase>

class DataRandom;

// The account book of the last year up to `today`: a dozen account titles
// and `rows` incomes and expenses booked to them, spread evenly over the
// days, with the running balance of the book stored in every row.
class AccountGenerator
{
public:
    static Status write(const QSqlDatabase& db, DataRandom& random, const QDate& today, int rows);
};
