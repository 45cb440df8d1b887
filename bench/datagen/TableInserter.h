#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

// One prepared INSERT for a catalogue table, reused for every row: all fields
// but the counter, named as the catalogue names them. Texts longer than their
// field are cut the way the row store cuts them; a field left unset is NULL.
class TableInserter
{
public:
    TableInserter(QSqlDatabase db, const TableDef& table);

    // Whether the statement could be prepared, with the engine's text if not.
    const Status& status() const { return m_status; }

    // The position of a field for set(); -1 when the table has no such field.
    int column(const QString& fieldName) const;
    void set(int column, const QVariant& value);
    // Stores the row set so far and starts an empty one.
    Status exec();

private:
    QSqlQuery m_query;
    QList<const FieldDef*> m_fields;
    QVariantList m_row;
    Status m_status = Status::success();
};
