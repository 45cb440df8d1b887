#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Restructures one table of the data store with all its rows kept: renames a
// field or changes the size of a text field, leaving every other field, the
// order of the fields and the indexes as they were. On SQLite the table is
// rebuilt (new table with the changed definition, rows copied, old table
// dropped, new one renamed, indexes recreated) in one transaction; PostgreSQL
// changes the column in place.
class TParadoxChange
{
public:
    explicit TParadoxChange(QSqlDatabase db = {});

    QSqlDatabase DatabaseName() const { return m_db; }
    void setDatabaseName(const QSqlDatabase& db) { m_db = db; }
    const QString& TableName() const { return m_tableName; }
    void setTableName(const QString& tableName) { m_tableName = tableName; }

    // Both fail when the table or the field does not exist (names compared
    // without regard to case), or when the store refuses the change.
    Status RenameField(const QString& oldName, const QString& newName);
    Status ResizeField(const QString& fieldName, int newSize);

private:
    struct Column
    {
        QString name;
        QString type; // as declared, e.g. "VARCHAR(30)"
        bool notNull = false;
        QString defaultValue; // SQL text, empty for none
        int primaryKeyPart = 0; // 1-based place in the primary key, 0 if none
    };
    struct IndexColumn
    {
        QString name;
        bool descending = false;
    };
    struct Index
    {
        QString name;
        bool unique = false;
        QList<IndexColumn> columns;
    };
    struct Layout
    {
        QString table; // as stored
        QList<Column> columns;
        QList<Index> indexes;
        bool autoIncrement = false;
    };

    Result<Layout> readLayout() const;
    int columnIndex(const Layout& layout, const QString& name) const;
    Status rebuild(const Layout& before, const Layout& after, int resizedColumn, int newSize);
    Status alterInPlace(const QString& statement);
    QString createStatement(const Layout& layout, const QString& tableName) const;
    QList<Index> readIndexes(const QString& table) const;
    Status cutLongTexts(const QString& table, const QString& column, int size);

    QSqlDatabase m_db;
    QString m_tableName;
};
