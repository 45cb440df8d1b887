#pragma once

#include <QString>
#include <QStringList>

// Whether a Paradox file of an older installation holds the table its name
// says. Older releases only lacked fields (and named one differently), so a
// file fits its table when every field it has is one of the table's and it
// has at least one besides the counter. A file copied over another, or two
// files swapped, fails; the refusal says which table the fields look like.
namespace ParadoxTableFit {

// Empty when the fields fit the catalogue's table `tableName`, or the
// catalogue has no such table; else the Korean reason.
QString misfit(const QString& tableName, const QStringList& fieldNames);

} // namespace ParadoxTableFit
