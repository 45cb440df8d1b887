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
// exists keeps its rows; a menu table that exists is never refilled.
Result<CreatedNowMarkers> CreateMissingTables(QSqlDatabase db, const CreationContext& context);

// True when the database holds a table of this name (case-insensitive).
bool TableExists(const QSqlDatabase& db, const QString& tableName);
