#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QStringList>

// The names offered as visitor in the counter dialogs: the customer's own
// name, then the names of the customer's family in order of entry.
class VisitorNames
{
public:
    static Result<QStringList> of(QSqlDatabase db, const QString& gono, const QString& customerName);
};
