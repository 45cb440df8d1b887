#pragma once

#include <QList>

class QTableView;

namespace ViewColumns {

// The model columns a table view shows, in the order the user sees them
// (moved columns in their new place, hidden ones left out).
QList<int> visible(const QTableView& view);

} // namespace ViewColumns
