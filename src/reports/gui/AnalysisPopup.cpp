/*
 * Builds the analysis grid's context menu and wires each entry to a TFrmAnalyze handler under an
 * object name. enableFor finds entries through those names, so the names used in the constructor
 * and in enableFor must match. attachTo hooks the menu to a grid. Before every opening it calls a
 * callback that refreshes the enabled states, then places the menu at the current cell when that
 * cell is visible.
 */
#include "AnalysisPopup.h"

#include "TFrmAnalyze.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

#include <QTableView>

AnalysisPopup::AnalysisPopup(TFrmAnalyze& window)
    : QMenu(&window)
{
    setObjectName(QStringLiteral("PopupMenu"));
    // Adds an entry with a caption and object name and connects triggered to the handler on the
    // window when one is given. It returns the action so that a caller can connect a lambda
    // instead.
    auto add
        = [&window](QMenu* menu, const char* name, const QString& caption, void (TFrmAnalyze::*handler)()) {
              QAction* action = menu->addAction(caption);
              action->setObjectName(QLatin1String(name));
              if (handler)
                  connect(action, &QAction::triggered, &window, handler);
              return action;
          };
    add(this, "menuFilter", QStringLiteral("조건지정"), &TFrmAnalyze::menuFilterClick);
    add(this, "menuFilterClear", QStringLiteral("조건 지정 해지"), &TFrmAnalyze::menuFilterClearClick);
    QMenu* sort = addMenu(QStringLiteral("필드 정렬"));
    sort->menuAction()->setObjectName(QStringLiteral("MenuSort"));
    // Both sort entries share one handler that takes the direction, so they connect lambdas rather
    // than member pointers.
    connect(add(sort, "menuUpSort", QStringLiteral("오름차순 정렬"), nullptr), &QAction::triggered, &window,
            [&window] { window.menuSortClick(false); });
    connect(add(sort, "menuDownSort", QStringLiteral("내림차순 정렬"), nullptr), &QAction::triggered, &window,
            [&window] { window.menuSortClick(true); });
    addSeparator();
    add(this, "menuHide", QStringLiteral("선택 필드 숨기기"), &TFrmAnalyze::menuHideClick);
    add(this, "menuView", QStringLiteral("숨긴 필드 보이기"), &TFrmAnalyze::menuViewClick);
    addSeparator();
    QMenu* messages = addMenu(QStringLiteral("메세지 전송"));
    // A submenu's object name is set on its menuAction, which is where entry looks for submenus.
    messages->menuAction()->setObjectName(QStringLiteral("N1"));
    add(messages, "menuSurem", QStringLiteral("슈어엠 메세지 전송"), &TFrmAnalyze::menuSuremClick);
    add(this, "menuEmail", QStringLiteral("이메일 전송"), &TFrmAnalyze::menuEmailClick);
    add(this, "menuDm", QStringLiteral("우편 라벨 인쇄"), &TFrmAnalyze::menuDmClick);
    addSeparator();
    add(this, "menuSum", QStringLiteral("선택필드 합계/평균"), &TFrmAnalyze::menuSumClick);
    add(this, "MenuFieldSave", QStringLiteral("필드 정보 저장"), &TFrmAnalyze::MenuFieldSaveClick);
}

QAction* AnalysisPopup::entry(const QString& objectName) const
{
    // The recursive search also reaches actions inside submenus. The second loop matches a submenu
    // by its menuAction's name.
    const QList<QAction*> actions = findChildren<QAction*>();
    for (QAction* action : actions)
        if (action->objectName() == objectName)
            return action;
    for (QMenu* menu : findChildren<QMenu*>())
        if (menu->menuAction()->objectName() == objectName)
            return menu->menuAction();
    return nullptr;
}

void AnalysisPopup::enableFor(std::optional<AnalysisKind> shown, bool numericColumn)
{
    // listing and mailing stay false when nothing is shown, so every kind-dependent entry is
    // disabled. Entries not named below keep whatever state they already have.
    const bool listing = shown && AnalysisKinds::listsRows(*shown);
    const bool mailing = shown && AnalysisKinds::hasMailingList(*shown);
    const CommandTable& commands = CommandTable::instance();
    entry(QStringLiteral("menuFilter"))->setEnabled(listing);
    entry(QStringLiteral("MenuSort"))->setEnabled(listing);
    // A hand-over needs both a kind with a mailing list and its command registered in
    // CommandTable.
    entry(QStringLiteral("menuSurem"))->setEnabled(mailing && commands.has(CommandIds::smsToCustomers));
    entry(QStringLiteral("menuEmail"))->setEnabled(mailing && commands.has(CommandIds::emailToCustomers));
    entry(QStringLiteral("menuDm"))->setEnabled(mailing && commands.has(CommandIds::addressLabels));
    entry(QStringLiteral("menuSum"))->setEnabled(numericColumn);
}

void AnalysisPopup::attachTo(QTableView& grid, std::function<void()> beforeOpen)
{
    // CustomContextMenu makes the grid emit customContextMenuRequested instead of showing a menu
    // of its own.
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this, &grid, beforeOpen = std::move(beforeOpen)](const QPoint& at) {
                beforeOpen();
                // Uses the current cell's centre when it lies inside the viewport, otherwise the
                // requested point. A current cell scrolled out of view therefore falls back to
                // `at`.
                const QRect cell = grid.visualRect(grid.currentIndex());
                const QPoint where
                    = cell.isValid() && grid.viewport()->rect().contains(cell.center()) ? cell.center() : at;
                // The requested point and visualRect are both in viewport coordinates, hence the
                // viewport's mapToGlobal.
                popup(grid.viewport()->mapToGlobal(where));
            });
}
