/*
 * Brings a widget into view and focus from the keyboard. focus walks up from the target and
 * selects each enclosing tab page. bind ties a key on the owner's window to that walk, and
 * cyclePages steps through a tab widget's pages with wraparound.
 */
#include "FocusKeys.h"

#include <QShortcut>
#include <QTabWidget>

namespace FocusKeys {

void focus(QWidget* target)
{
    // A tab widget's page lies in its stack of pages, a child of the tab widget.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        // indexOf keeps this to widgets that are pages themselves, not widgets nested inside a
        // page.
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setCurrentWidget(w);
    }
    target->setFocus(Qt::ShortcutFocusReason);
}

QShortcut* bind(QWidget* owner, const QKeySequence& key, QWidget* target)
{
    auto* shortcut = new QShortcut(key, owner);
    QObject::connect(shortcut, &QShortcut::activated, target, [target] { focus(target); });
    return shortcut;
}

void cyclePages(QTabWidget* tabs, const QList<QWidget*>& targets)
{
    auto step = [tabs, targets](int by) {
        const int pages = tabs->count();
        // Adding pages keeps the index non-negative: with 4 pages on page 0, a step of -1 gives (0
        // - 1 + 4) % 4 = 3.
        const int page = (tabs->currentIndex() + by + pages) % pages;
        tabs->setCurrentIndex(page);
        // Pages beyond the targets list are shown without moving the focus.
        if (page < targets.size())
            targets.at(page)->setFocus(Qt::ShortcutFocusReason);
    };
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), tabs->window());
    QObject::connect(next, &QShortcut::activated, tabs, [step] { step(1); });
    auto* previous = new QShortcut(tabs->window());
    // Qt reports Shift+Tab as Backtab, so both sequences are bound.
    previous->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    QObject::connect(previous, &QShortcut::activated, tabs, [step] { step(-1); });
}

} // namespace FocusKeys
