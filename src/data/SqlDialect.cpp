/*
 * Produces the SQL text that differs between SQLite and PostgreSQL from catalogue table, field and
 * index definitions. The constructor records the engine once, and the const methods choose their
 * wording from it. Any driver other than QPSQL is treated as SQLite.
 */
#include "SqlDialect.h"

#include <QStringList>

SqlDialect::SqlDialect(const QSqlDatabase& db)
    : m_postgres(db.driverName() == QLatin1String("QPSQL"))
{
}

QString SqlDialect::quoted(const QString& identifier)
{
    QString inner = identifier;
    // Embedded double quotes are doubled: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString SqlDialect::columnList(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << quoted(f.name);
    return columns.join(QLatin1String(", "));
}

QString SqlDialect::columnDefinition(const FieldDef& field) const
{
    QString type;
    switch (field.type) {
    case FieldType::AutoIncrement:
        // The counter column carries its own primary key on both engines.
        type = m_postgres ? QStringLiteral("SERIAL PRIMARY KEY")
                          : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        break;
    case FieldType::Text:
        // Example: a Text field Name of size 20 becomes "Name" VARCHAR(20).
        type = QStringLiteral("VARCHAR(%1)").arg(field.size);
        break;
    case FieldType::Integer:
        type = QStringLiteral("INTEGER");
        break;
    case FieldType::Float:
        type = QStringLiteral("DOUBLE PRECISION");
        break;
    case FieldType::Boolean:
        type = QStringLiteral("BOOLEAN");
        break;
    case FieldType::Blob:
        type = QStringLiteral("TEXT");
        break;
    }
    return quoted(field.name) + QLatin1Char(' ') + type;
}

QString SqlDialect::createTableStatement(const TableDef& table) const
{
    QStringList columns;
    for (const FieldDef& f : table.fields)
        columns << columnDefinition(f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.name), columns.join(QLatin1String(", ")));
}

QString SqlDialect::physicalIndexName(const TableDef& table, const IndexDef& index)
{
    // Example: index ByNum of table Account becomes Account_ByNum.
    return table.name + QLatin1Char('_') + index.name;
}

QString SqlDialect::indexExistsStatement() const
{
    return m_postgres ? QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = ?")
                      : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
}

QString SqlDialect::createIndexStatement(const TableDef& table, const IndexDef& index) const
{
    // A single-part primary index on the counter column is already its primary key, so no
    // statement is made for it.
    if (index.primary && index.parts.size() == 1) {
        const FieldDef* f = table.field(index.parts.first().field);
        if (f && f->type == FieldType::AutoIncrement)
            return {};
    }
    QStringList parts;
    for (const IndexPart& p : index.parts)
        parts << quoted(p.field) + (p.descending ? QLatin1String(" DESC") : QLatin1String(""));
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.primary || index.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoted(physicalIndexName(table, index)), quoted(table.name), parts.join(QLatin1String(", ")));
}
