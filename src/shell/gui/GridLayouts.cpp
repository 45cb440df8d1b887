/*
 * Saves and restores a grid's column order, widths, hidden flags, sort marker and row height in an
 * IniFile section, keyed by field name. The DataGrid overloads take the field names from the
 * grid's catalogue model and hand over to the QTableView overloads. save replaces the whole
 * section at once. restore reads it back column by column, then moves the sections into the saved
 * order.
 */
#include "GridLayouts.h"

#include "data/CatalogueQueryModel.h"
#include "data/gui/DataGrid.h"
#include "settings/IniFile.h"

#include <QHeaderView>
#include <algorithm>

namespace {
// These keys share the section with the per-field entries.
const QString sortFieldKey = QStringLiteral("@SortField");
const QString sortOrderKey = QStringLiteral("@SortOrder");
const QString rowHeightKey = QStringLiteral("@RowHeight");
} // namespace

namespace GridLayouts {

bool save(const DataGrid& grid, IniFile& settings, const QString& section)
{
    const CatalogueQueryModel* model = grid.catalogueModel();
    // A grid without a catalogue model saves nothing and reports success.
    return !model || save(grid, model->table().fieldNames(), settings, section);
}

void restore(DataGrid& grid, const IniFile& settings, const QString& section)
{
    if (const CatalogueQueryModel* model = grid.catalogueModel())
        restore(grid, model->table().fieldNames(), settings, section);
}

bool save(const QTableView& grid, const QStringList& fieldNames, IniFile& settings, const QString& section)
{
    QList<std::pair<QString, QString>> entries;
    const QHeaderView* header = grid.horizontalHeader();
    for (int column = 0; column < fieldNames.size(); ++column) {
        // The third column shown, 120 pixels wide and visible, is written as "2,120,0".
        const QString value = QStringLiteral("%1,%2,%3")
                                  .arg(header->visualIndex(column))
                                  .arg(header->sectionSize(column))
                                  .arg(grid.isColumnHidden(column) ? 1 : 0);
        entries.append({fieldNames.at(column), value});
    }
    // -1 when no marker is shown; an out-of-range section is stored as an empty sort field.
    const int sorted = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    entries.append(
        {sortFieldKey, sorted >= 0 && sorted < fieldNames.size() ? fieldNames.at(sorted) : QString()});
    // Stored as the integer value of Qt::SortOrder.
    entries.append({sortOrderKey, QString::number(int(header->sortIndicatorOrder()))});
    entries.append({rowHeightKey, QString::number(grid.verticalHeader()->defaultSectionSize())});
    return settings.replaceSection(section, entries);
}

void restore(QTableView& grid, const QStringList& fieldNames, const IniFile& settings, const QString& section)
{
    if (!settings.hasSection(section))
        return;
    QHeaderView* header = grid.horizontalHeader();
    struct Placed
    {
        int column;
        int visual;
    };
    QList<Placed> placed;
    for (int column = 0; column < fieldNames.size(); ++column) {
        const QStringList parts = settings.readString(section, fieldNames.at(column)).split(QLatin1Char(','));
        // An entry without exactly three parts, such as a missing key, leaves the column
        // untouched.
        if (parts.size() != 3)
            continue; // a column the layout does not know keeps its place
        const int width = parts.at(1).toInt();
        // A width of 0 or an unreadable width keeps the current width.
        if (width > 0)
            header->resizeSection(column, width);
        grid.setColumnHidden(column, parts.at(2) == QLatin1String("1"));
        placed.append({column, parts.at(0).toInt()});
    }
    // Saved positions are used only for their order, so gaps left by skipped columns close up.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.visual < b.visual; });
    // visualIndex is read again on every move because earlier moves shift the others. With saved
    // positions col0→2, col1→0, col2→1, the sorted order is col1, col2, col0, and these land at 0,
    // 1 and 2. Columns the layout does not know end up after the placed ones.
    for (int target = 0; target < placed.size(); ++target)
        header->moveSection(header->visualIndex(placed.at(target).column), target);

    // A sort field that is no longer among the columns hides the marker.
    const int sorted = int(fieldNames.indexOf(settings.readString(section, sortFieldKey)));
    header->setSortIndicatorShown(sorted >= 0);
    if (sorted >= 0)
        header->setSortIndicator(sorted, Qt::SortOrder(settings.readInteger(section, sortOrderKey, 0)));
    // 0 or a missing value keeps the grid's current row height.
    const int rowHeight = settings.readInteger(section, rowHeightKey, 0);
    if (rowHeight > 0)
        grid.verticalHeader()->setDefaultSectionSize(rowHeight);
}

} // namespace GridLayouts
