#pragma once

#include "TableDef.h"

// Every table of the data folder, in the order in which start-up creates them.
class TableCatalogue
{
public:
    static const QList<TableDef>& tables();

    // Case-insensitive lookup by table name ("gomast", "GOMAST" and "GoMast"
    // are one table); nullptr when there is no such table.
    static const TableDef* find(const QString& tableName);

    // Convenience for code that names a table known to exist.
    static const TableDef& get(const QString& tableName);
};
