#pragma once

#include <QKeySequence>
#include <QList>

class QShortcut;
class QTabWidget;
class QWidget;

// Keys that take the focus to a list from anywhere in its window, so that
// lists on tab pages and below other lists are in reach of the keyboard.
namespace FocusKeys {

// Shows every tab page that holds `target`, then gives it the focus.
void focus(QWidget* target);

// `key` anywhere in the window of `owner` focuses `target`.
QShortcut* bind(QWidget* owner, const QKeySequence& key, QWidget* target);

// Ctrl+Tab and Ctrl+Shift+Tab anywhere in the window of `tabs` go to the
// next and the previous page, focusing the page's entry of `targets` (one a
// page, in page order).
void cyclePages(QTabWidget* tabs, const QList<QWidget*>& targets);

} // namespace FocusKeys
