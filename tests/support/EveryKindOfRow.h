#pragma once

#include <QSqlDatabase>
#include <QString>

// Rows for comparing a reading path with Qt's driver: two customers, one
// with every kind of value and one with almost none, and two visits of the
// first, one with quotes and a Korean text in it.
namespace EveryKindOfRow {

bool add(const QSqlDatabase& db);
// Every field of a catalogue table, in catalogue order, where `where` holds.
QString allOf(const char* table, const char* where);

} // namespace EveryKindOfRow
