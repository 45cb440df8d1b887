/*
 * Renames a column of m_tableName or changes its size, with the rows and indexes kept. Both
 * operations first read the table's layout and match names without regard to case. On PostgreSQL
 * they run a single ALTER TABLE. On SQLite they build a changed Layout and hand the old and new
 * layouts to rebuild. Inside one Transaction, rebuild creates a scratch table, copies the rows,
 * shortens long texts when needed, swaps the tables, recreates the CREATE INDEX indexes and
 * restores the AUTOINCREMENT counter. Every failed statement goes through StoreHealth::note, and
 * the table is reported to StoreChanges before the commit.
 */
#include "TParadoxChange.h"

#include "SqlDialect.h"
#include "StoreChanges.h"
#include "StoreHealth.h"
#include "Transaction.h"
#include "common/Cp949.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Binds the values by position in list order. A failure at prepare or at exec returns the text
// from StoreHealth::note, which also records damage or a conflict.
Status execute(const QSqlDatabase& db, const QString& statement, const QVariantList& bound = {})
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

// Any other driver takes the path that alters the column in place.
bool isSqlite(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// The table's name as stored, found without regard to case; empty if none.
QString storedTableName(const QSqlDatabase& db, const QString& name)
{
    // Returns the first table whose name matches without regard to case; readLayout turns an empty
    // result into a failure.
    for (const QString& t : db.tables(QSql::Tables)) {
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

bool isTextType(const QString& declared)
{
    // Accepts "VARCHAR(30)", "char" and "CHARACTER VARYING ( 12 )", but not "TEXT" or "VARCHAR(30)
    // NOT NULL". A bare "VARCHAR", which readLayout gives to PostgreSQL string columns, also
    // matches.
    static const QRegularExpression text(
        QStringLiteral("^\\s*(VAR)?CHAR(ACTER)?( VARYING)?\\s*(\\(\\s*\\d+\\s*\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return text.match(declared).hasMatch();
}

} // namespace

TParadoxChange::TParadoxChange(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Status TParadoxChange::RenameField(const QString& oldName, const QString& newName)
{
    const Result<Layout> before = readLayout();
    if (!before)
        return before.status();
    // A blank new name fails. A clash that is the same column is allowed, so a rename that changes
    // only letter case goes ahead.
    const int column = columnIndex(*before, oldName);
    if (column < 0)
        return Status::failure(QStringLiteral("%1: no field %2").arg(m_tableName, oldName));
    const int clash = columnIndex(*before, newName);
    if (newName.trimmed().isEmpty() || (clash >= 0 && clash != column))
        return Status::failure(QStringLiteral("%1: field %2 exists already").arg(m_tableName, newName));

    // The stored spelling is used in the statements and the index matching, since oldName may
    // differ from it in case.
    const QString stored = before->columns.at(column).name;
    if (stored == newName)
        return Status::success();
    if (!isSqlite(m_db)) {
        return alterInPlace(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                .arg(SqlDialect::quoted(before->table), SqlDialect::quoted(stored),
                                     SqlDialect::quoted(newName)));
    }
    // Index parts get the new name too; otherwise recreating the indexes after the rebuild would
    // name a column that no longer exists.
    Layout after = *before;
    after.columns[column].name = newName;
    for (Index& index : after.indexes) {
        for (IndexColumn& part : index.columns) {
            if (part.name.compare(stored, Qt::CaseInsensitive) == 0)
                part.name = newName;
        }
    }
    // A resized column of -1 tells rebuild that no text needs cutting.
    return rebuild(*before, after, -1, 0);
}

Status TParadoxChange::ResizeField(const QString& fieldName, int newSize)
{
    const Result<Layout> before = readLayout();
    if (!before)
        return before.status();
    const int column = columnIndex(*before, fieldName);
    if (column < 0)
        return Status::failure(QStringLiteral("%1: no field %2").arg(m_tableName, fieldName));
    // A size of zero or less fails. On PostgreSQL readLayout leaves the type empty for every
    // column that does not hold strings, so only string columns pass.
    if (newSize <= 0 || !isTextType(before->columns.at(column).type))
        return Status::failure(QStringLiteral("%1: %2 is no text field").arg(m_tableName, fieldName));

    const QString type = QStringLiteral("VARCHAR(%1)").arg(newSize);
    // The comparison covers the whole text: "varchar(30)" equals "VARCHAR(30)", but "CHAR(30)" or
    // "VARCHAR( 30 )" does not, and is rewritten as VARCHAR.
    if (before->columns.at(column).type.compare(type, Qt::CaseInsensitive) == 0)
        return Status::success(); // the size it has already
    if (!isSqlite(m_db)) {
        return alterInPlace(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                                .arg(SqlDialect::quoted(before->table),
                                     SqlDialect::quoted(before->columns.at(column).name), type));
    }
    Layout after = *before;
    after.columns[column].type = type;
    // Passing the column and size makes rebuild cut texts that are longer than the new size.
    return rebuild(*before, after, column, newSize);
}

// Returns the first column whose name matches without regard to case, or -1 when none does.
int TParadoxChange::columnIndex(const Layout& layout, const QString& name) const
{
    for (int i = 0; i < layout.columns.size(); ++i) {
        if (layout.columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Result<TParadoxChange::Layout> TParadoxChange::readLayout() const
{
    Layout layout;
    layout.table = storedTableName(m_db, m_tableName);
    if (layout.table.isEmpty())
        return Result<Layout>::failure(QStringLiteral("no table %1").arg(m_tableName));
    // The PostgreSQL path needs only the names and a marker for string columns, since its ALTER
    // statements use nothing more.
    if (!isSqlite(m_db)) {
        const QSqlRecord record = m_db.record(layout.table);
        for (int i = 0; i < record.count(); ++i) {
            const bool text = record.field(i).metaType().id() == QMetaType::QString;
            layout.columns.append(
                {record.fieldName(i), text ? QStringLiteral("VARCHAR") : QString(), false, {}, 0});
        }
        return layout;
    }

    QSqlQuery info(m_db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(SqlDialect::quoted(layout.table))))
        return Result<Layout>::failure(StoreHealth::note(info.lastError()));
    while (info.next()) {
        // The table_info fields name, type, notnull, dflt_value and pk fill the Column members in
        // their declared order.
        layout.columns.append({info.value(1).toString(), info.value(2).toString(), info.value(3).toBool(),
                               info.value(4).toString(), info.value(5).toInt()});
    }
    QSqlQuery master(m_db);
    master.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    master.addBindValue(layout.table);
    // When the definition cannot be read, autoIncrement stays false and no counter is restored
    // after the rebuild.
    if (master.exec() && master.next())
        layout.autoIncrement
            = master.value(0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    layout.indexes = readIndexes(layout.table);
    return layout;
}

QList<TParadoxChange::Index> TParadoxChange::readIndexes(const QString& table) const
{
    QList<Index> indexes;
    QSqlQuery list(m_db);
    list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(SqlDialect::quoted(table)));
    while (list.next()) {
        // Only indexes made by CREATE INDEX; the others belong to the table definition.
        if (list.value(3).toString() != QLatin1String("c"))
            continue;
        Index index{list.value(1).toString(), list.value(2).toBool(), {}};
        QSqlQuery parts(m_db);
        parts.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(SqlDialect::quoted(index.name)));
        while (parts.next()) {
            // index_xinfo also lists auxiliary columns such as the rowid; only the key columns
            // belong in the CREATE INDEX.
            if (parts.value(5).toBool())
                index.columns.append({parts.value(2).toString(), parts.value(3).toBool()});
        }
        indexes.append(index);
    }
    return indexes;
}

QString TParadoxChange::createStatement(const Layout& layout, const QString& tableName) const
{
    QStringList definitions;
    QStringList keyParts;
    // A single key column gets an inline PRIMARY KEY, which is the only place SQLite allows
    // AUTOINCREMENT. Several key columns get a table-level clause ordered by primaryKeyPart: A
    // with part 2 and B with part 1 give "PRIMARY KEY (B, A)".
    int keyCount = 0;
    for (const Column& c : layout.columns)
        keyCount += c.primaryKeyPart > 0 ? 1 : 0;
    for (const Column& c : layout.columns) {
        QString definition = SqlDialect::quoted(c.name);
        if (!c.type.isEmpty())
            definition += QLatin1Char(' ') + c.type;
        if (c.primaryKeyPart > 0 && keyCount == 1) {
            definition += QStringLiteral(" PRIMARY KEY");
            if (layout.autoIncrement)
                definition += QStringLiteral(" AUTOINCREMENT");
        }
        if (c.notNull)
            definition += QStringLiteral(" NOT NULL");
        if (!c.defaultValue.isEmpty())
            definition += QStringLiteral(" DEFAULT ") + c.defaultValue;
        definitions << definition;
    }
    if (keyCount > 1) {
        QList<const Column*> key;
        for (const Column& c : layout.columns) {
            if (c.primaryKeyPart > 0)
                key.append(&c);
        }
        std::sort(key.begin(), key.end(),
                  [](const Column* a, const Column* b) { return a->primaryKeyPart < b->primaryKeyPart; });
        for (const Column* c : key)
            keyParts << SqlDialect::quoted(c->name);
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(keyParts.join(QLatin1String(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(SqlDialect::quoted(tableName), definitions.join(QLatin1String(", ")));
}

Status TParadoxChange::rebuild(const Layout& before, const Layout& after, int resizedColumn, int newSize)
{
    // For example, "Inout" is rebuilt through "Inout__rebuild".
    const QString scratch = before.table + QStringLiteral("__rebuild");
    QStringList oldColumns;
    QStringList newColumns;
    // The lists are paired by position. This holds because after is a copy of before with one
    // field changed, so both have the same columns in the same order.
    for (int i = 0; i < before.columns.size(); ++i) {
        oldColumns << SqlDialect::quoted(before.columns.at(i).name);
        newColumns << SqlDialect::quoted(after.columns.at(i).name);
    }

    // Every step below runs in this transaction. An early return leaves commit uncalled, so a
    // half-done rebuild is never committed.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Status::failure(StoreHealth::note(m_db.lastError()));
    QVariant sequence;
    // The counter is read before the old table is dropped, since dropping a table removes its
    // sqlite_sequence row.
    if (before.autoIncrement) {
        QSqlQuery seq(m_db);
        seq.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        seq.addBindValue(before.table);
        if (seq.exec() && seq.next())
            sequence = seq.value(0);
    }
    // The INSERT names its columns, new names matched to old by position, so a renamed column
    // still receives its data.
    const QStringList steps{
        createStatement(after, scratch),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
            .arg(SqlDialect::quoted(scratch), newColumns.join(QLatin1String(", ")),
                 oldColumns.join(QLatin1String(", ")), SqlDialect::quoted(before.table)),
    };
    for (const QString& step : steps) {
        if (Status s = execute(m_db, step); !s)
            return s;
    }
    // Texts are cut in the scratch table after the copy, before the old table is gone.
    if (resizedColumn >= 0) {
        if (Status s = cutLongTexts(scratch, after.columns.at(resizedColumn).name, newSize); !s)
            return s;
    }
    // The old table is dropped before the indexes are recreated, because its indexes go with it
    // and their names become free for the CREATE INDEX statements below.
    if (Status s = execute(m_db, QStringLiteral("DROP TABLE %1").arg(SqlDialect::quoted(before.table))); !s)
        return s;
    if (Status s = execute(m_db,
                           QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                               .arg(SqlDialect::quoted(scratch), SqlDialect::quoted(before.table)));
        !s)
        return s;
    for (const Index& index : after.indexes) {
        QStringList parts;
        for (const IndexColumn& part : index.columns)
            parts << SqlDialect::quoted(part.name)
                    + (part.descending ? QLatin1String(" DESC") : QLatin1String(""));
        const QString statement
            = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                  .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), SqlDialect::quoted(index.name),
                       SqlDialect::quoted(before.table), parts.join(QLatin1String(", ")));
        if (Status s = execute(m_db, statement); !s)
            return s;
    }
    // Keep the counter where it was, so that numbers of deleted rows are not handed out again.
    if (before.autoIncrement) {
        // MAX keeps the larger value: an old counter of 120 with a highest copied id of 100 goes
        // back to 120. With no counter before, a counter row left at 0 is removed.
        const Status s = sequence.isValid()
            ? execute(m_db, QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                      {sequence, before.table})
            : execute(m_db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ? AND seq = 0"),
                      {before.table});
        if (!s)
            return s;
    }
    // Reported inside the transaction, so the change is told only once the commit succeeds.
    StoreChanges::written(m_db, {before.table});
    return transaction.commit();
}

Status TParadoxChange::cutLongTexts(const QString& table, const QString& column, int size)
{
    // A text of more than `size` bytes in CP949 takes more than that in UTF-8 as well.
    QSqlQuery rows(m_db);
    // For example, a three-syllable Hangul text is 9 bytes in UTF-8 but 6 in CP949. With a size of
    // 6 it is selected, may come back from truncation unchanged, and is then skipped below.
    rows.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE length(CAST(%1 AS BLOB)) > ?")
                     .arg(SqlDialect::quoted(column), SqlDialect::quoted(table)));
    rows.addBindValue(size);
    if (!rows.exec())
        return Status::failure(StoreHealth::note(rows.lastError()));
    const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                               .arg(SqlDialect::quoted(table), SqlDialect::quoted(column));
    while (rows.next()) {
        const QString value = rows.value(1).toString();
        const QString cut = Cp949::truncated(value, size);
        if (cut == value)
            continue;
        // Rows are addressed by rowid, and only values that truncation actually changed are
        // written.
        if (Status s = execute(m_db, update, {cut, rows.value(0)}); !s)
            return s;
    }
    return Status::success();
}

// The PostgreSQL path: one ALTER statement run as it is, with its failure noted like any other.
Status TParadoxChange::alterInPlace(const QString& statement)
{
    return execute(m_db, statement);
}
