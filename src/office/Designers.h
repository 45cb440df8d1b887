#pragma once

#include "Designer.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <QStringList>

// The designers and staff of the salon (table Damdang) and the attendance
// rows that belong to them (table Worktime, by Code).
class Designers
{
public:
    explicit Designers(QSqlDatabase db);

    // The code for a new designer: the highest numeric code plus 1, written
    // with four digits ("0001" for an empty table). Codes of deleted
    // designers below the highest are never given again. Fails after "9999".
    Result<QString> nextCode() const;

    // A designer that is not stored yet: the next code, aKey -1.
    Result<Designer> newDesigner() const;

    // The designer with this counter; fails when there is none.
    Result<Designer> find(qint64 no) const;

    // Stores the designer: a new row when No is 0 (the result is its No),
    // otherwise changes the row with that No.
    Result<qint64> save(const Designer& designer);

    // Deletes the designer with this counter together with all attendance
    // rows of its code, in one transaction.
    Status remove(qint64 no);

    // The names of all designers in order of entry, for the designer lists.
    Result<QStringList> names() const;

private:
    QSqlDatabase m_db;
};
