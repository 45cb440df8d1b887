/*
 * Lists the model columns a view shows by walking header positions left to right, mapping each
 * position to its model column and skipping hidden ones.
 */
#include "ViewColumns.h"

#include <QHeaderView>
#include <QTableView>

namespace ViewColumns {

QList<int> visible(const QTableView& view)
{
    QList<int> columns;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view.isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

} // namespace ViewColumns
