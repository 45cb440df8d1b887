#pragma once

#include <QString>
#include <QStringList>

class DataGrid;
class IniFile;
class QTableView;

// Column layouts of the grids in a settings file section, one key per field:
//   Name=visual position,width,hidden
// plus the sort marker and the row height. Keyed by field name, so a layout
// still fits after a table gained a column.
namespace GridLayouts {

// False when the settings file could not be written; it then stays as it was.
bool save(const DataGrid& grid, IniFile& settings, const QString& section);
// Leaves the grid as it is when the section does not exist.
void restore(DataGrid& grid, const IniFile& settings, const QString& section);

// The same for any grid whose columns are the given fields, in model order.
bool save(const QTableView& grid, const QStringList& fieldNames, IniFile& settings, const QString& section);
void restore(QTableView& grid, const QStringList& fieldNames, const IniFile& settings,
             const QString& section);

} // namespace GridLayouts
