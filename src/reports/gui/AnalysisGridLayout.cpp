/*
 * Resets, saves and restores an analysis grid's column layout. Each kind's layout is kept in its
 * own section of the program folder's settings file, keyed by the field names of the model's SQL
 * columns. startKind runs before restore, so a kind with no saved layout keeps the model's own
 * order.
 */
#include "AnalysisGridLayout.h"

#include "reports/AnalysisResultModel.h"
#include "settings/IniFile.h"
#include "settings/ProgramFiles.h"
#include "shell/gui/GridLayouts.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

namespace {

// Field names in the order of the SQL columns; GridLayouts receives them as the keys.
QStringList fieldNames(const AnalysisResultModel& model)
{
    QStringList names;
    for (const AnalysisColumn& c : model.sql().columns)
        names << c.name;
    return names;
}

} // namespace

namespace AnalysisGridLayout {

void startKind(QTableView& grid, const AnalysisResultModel& model)
{
    QHeaderView* header = grid.horizontalHeader();
    for (int c = 0; c < model.columnCount(); ++c) {
        // Moves each logical column back to its own visual position, undoing drags made under the
        // previous kind. For example, a column dragged from position 0 to position 2 returns to 0.
        header->moveSection(header->visualIndex(c), c);
        header->resizeSection(c, header->defaultSectionSize());
        grid.setColumnHidden(c, model.column(c).hidden);
    }
    // A section of -1 clears the sort indicator.
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

void save(const QTableView& grid, const AnalysisResultModel& model, AnalysisKind kind,
          const QString& programFolder)
{
    IniFile settings(ProgramFiles::settingsFile(programFolder));
    GridLayouts::save(grid, fieldNames(model), settings, AnalysisKinds::layoutSection(kind));
}

void restore(QTableView& grid, const AnalysisResultModel& model, AnalysisKind kind,
             const QString& programFolder)
{
    const QString path = ProgramFiles::settingsFile(programFolder);
    // With no settings file nothing is restored, and the grid keeps startKind's layout.
    if (QFileInfo::exists(path))
        GridLayouts::restore(grid, fieldNames(model), IniFile(path), AnalysisKinds::layoutSection(kind));
}

} // namespace AnalysisGridLayout
