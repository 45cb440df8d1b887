/*
 * Runs the save dialog for a grid and writes the grid's visible columns through GridExport. The
 * export kind comes from the chosen filter, then from the typed extension, and falls back to plain
 * text.
 */
#include "GridExportDialog.h"

#include "ViewColumns.h"
#include "common/FilePath.h"
#include "common/gui/Dialogs.h"
#include "output/ExportSource.h"
#include "output/GridExport.h"

#include <QApplication>
#include <QDir>
#include <QTableView>

bool GridExportDialog::run(QWidget* parent, const QTableView& grid, const QString& suggestedName,
                           ExportNaming naming)
{
    if (!grid.model())
        return false;
    // Kept for the life of the process, so the next dialog opens in the folder of the last export.
    static QString lastFolder = QDir::homePath();
    QString chosenFilter;
    const QString typed = Dialogs::instance().chooseSaveFileOfType(
        parent, QStringLiteral("저장"), FilePath::join(lastFolder, suggestedName),
        ExportKinds::saveFilter(naming), &chosenFilter);
    if (typed.isEmpty())
        return false;
    const ExportKind kind = ExportKinds::kindOfFilter(chosenFilter)
                                .value_or(ExportKinds::kindOfFileName(typed).value_or(ExportKind::Text));
    const QString fileName = ExportKinds::fileNameFor(typed, kind);
    lastFolder = QFileInfo(fileName).absolutePath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status written
        = GridExport::write(ExportSource(*grid.model(), ViewColumns::visible(grid)), fileName, kind);
    // The wait cursor is restored before any error box can appear.
    QApplication::restoreOverrideCursor();
    if (!written) {
        Dialogs::instance().error(parent, written.error());
        return false;
    }
    return true;
}
