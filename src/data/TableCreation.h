#pragma once

#include "TableDef.h"
#include "common/Result.h"

#include <QSet>
#include <QSqlDatabase>

// Which of the tables that remember it were created in this run; the upgrade
// of older data skips those tables.
class CreatedNowMarkers
{
public:
    bool createdNow(const QString& tableName) const { return m_names.contains(tableName.toLower()); }
    void mark(const QString& tableName) { m_names.insert(tableName.toLower()); }

private:
    QSet<QString> m_names;
};

// Goes through the catalogue in order: creates each table that does not exist
// with its default rows, and creates every index that is missing. A table that
// exists keeps its rows; a menu table that exists is never refilled. A unique
// index whose key is shared by rows already stored is left out (see
// DuplicateKeys) instead of failing.
Result<CreatedNowMarkers> CreateMissingTables(QSqlDatabase db, const CreationContext& context);

// Creates every catalogue index of the table that is missing; a unique one
// whose key rows already share is left out, as above.
Status CreateIndexes(QSqlDatabase db, const TableDef& table);

// The keys that more than one row of the table holds, in order (parts of a
// key joined with "|"); empty when the index could be unique.
Result<QStringList> DuplicateKeys(const QSqlDatabase& db, const TableDef& table, const IndexDef& index);

// True when the catalogue index exists in the database; a unique one that
// exists means no two rows share its key.
bool IndexExists(const QSqlDatabase& db, const TableDef& table, const IndexDef& index);

// True when the database holds a table of this name (case-insensitive).
bool TableExists(const QSqlDatabase& db, const QString& tableName);
