#pragma once

#include "reports/AnalysisKind.h"

#include <QMenu>
#include <functional>
#include <optional>

class QTableView;
class TFrmAnalyze;

// The analysis grid's context menu: the column commands (conditions, sort,
// hide and show, sum, saving the layout) and the hand-overs of the customers
// listed to text messages, e-mail and address labels. Entries are named as
// the screen's actions, so that tests and rights find them by name.
class AnalysisPopup : public QMenu
{
    Q_OBJECT

public:
    explicit AnalysisPopup(TFrmAnalyze& window);

    // An entry (or a submenu's entry in this menu) by its object name; nullptr when none.
    QAction* entry(const QString& objectName) const;

    // Enables the entries that apply to the kind shown (none: no result),
    // the hand-overs only where their command is there; the sum needs a
    // numeric column chosen.
    void enableFor(std::optional<AnalysisKind> shown, bool numericColumn);

    // Opens on the grid's context request; `beforeOpen` sets the entries
    // that apply. From the keyboard (the menu key, Shift+F10) the menu opens
    // at the current cell.
    void attachTo(QTableView& grid, std::function<void()> beforeOpen);
};
