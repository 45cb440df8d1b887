#pragma once

#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QStringList>

// Database contents as text, for comparing whole tables in tests.

// Every row of a statement's result, its values joined by "|";
// {"error"} when the statement fails.
QStringList rowsAsText(const QSqlDatabase& db, const QString& statement);

// The column names of a table, in their order.
QStringList columnNames(const QSqlDatabase& db, const QString& table);

// Everything of the database: the definitions and every row of every table.
QStringList databaseAsText(const QSqlDatabase& db);

// Every row of a catalogue table, ordered by all its fields, in the same
// text on both engines: numbers to their last digit, NULL apart from an
// empty text. A copy between engines must give these back exactly.
QStringList catalogueRowsAsText(const QSqlDatabase& db, const TableDef& table);
