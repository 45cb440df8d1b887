/*
 * Builds one parameterised INSERT for a catalogue table and runs it once per row. The constructor
 * keeps the non-counter fields in catalogue order and prepares the statement. set() fills the row
 * by that position. exec() binds every position and then empties the row, so a column not set
 * before the next exec() goes in as NULL.
 */
#include "TableInserter.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"

#include <QSqlError>

TableInserter::TableInserter(QSqlDatabase db, const TableDef& table)
    : m_query(db)
{
    QStringList names;
    for (const FieldDef& f : table.fields) {
        // The counter is left to the database, so it is neither named nor bound.
        if (f.type == FieldType::AutoIncrement)
            continue;
        m_fields << &f;
        names << SqlDialect::quoted(f.name);
    }
    m_row = QVariantList(m_fields.size());
    const QStringList marks(names.size(), QStringLiteral("?"));
    const QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(SqlDialect::quoted(table.name), names.join(QLatin1String(", ")),
                                       marks.join(QLatin1String(", ")));
    if (!m_query.prepare(statement))
        m_status = Status::failure(m_query.lastError().text());
}

int TableInserter::column(const QString& fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Matching ignores case, so "gono" finds a field named Gono.
        if (m_fields.at(i)->name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TableInserter::set(int column, const QVariant& value)
{
    // Example: for a text field of size 20, a 10-character string is stored as it is, while an
    // 11-character one goes through RowStore::fitted().
    const FieldDef& field = *m_fields.at(column);
    // A text of at most size / 2 characters fits whatever they are (no
    // character takes more than two bytes); only longer ones need measuring.
    if (field.type == FieldType::Text && value.typeId() == QMetaType::QString
        && value.toString().size() * 2 <= field.size)
        m_row[column] = value;
    else
        m_row[column] = RowStore::fitted(field, value);
}

Status TableInserter::exec()
{
    for (int i = 0; i < m_row.size(); ++i) {
        m_query.bindValue(i, m_row.at(i));
        m_row[i] = QVariant();
    }
    if (!m_query.exec())
        return Status::failure(m_query.lastError().text());
    return Status::success();
}
