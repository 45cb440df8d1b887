#pragma once

#include "output/ExportKind.h"

#include <QString>

class QTableView;
class QWidget;

// "저장" of a list screen: asks for a file name and kind (the six export
// kinds), applies the extension rule and writes what the grid shows (its
// visible columns in their order, all rows). A failure is shown as a
// message naming the file.
class GridExportDialog
{
public:
    // True when a file was written; false when cancelled or failed.
    static bool run(QWidget* parent, const QTableView& grid, const QString& suggestedName = {},
                    ExportNaming naming = ExportNaming::ListWindow);
};
