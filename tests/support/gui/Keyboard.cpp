/*
 * Sends key clicks to the widget that holds focus in a test window, which focusOf finds. Text with
 * any non-ASCII character is inserted directly into a line or plain-text edit instead of being
 * typed. enterUntil presses Return until focus reaches a target.
 */
#include "Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace Keyboard {

QWidget* focusOf(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    // The application's focus widget is used only when it sits in the same top-level window.
    // Otherwise the window's own focus widget gets the keys, and failing that the window itself.
    if (focus && focus->window() == window->window())
        return focus;
    focus = window->window()->focusWidget();
    return focus ? focus : window->window();
}

bool focusIn(QWidget* window, const QWidget* control)
{
    const QWidget* focus = focusOf(window);
    // Focus on a widget inside the control also counts.
    return focus == control || control->isAncestorOf(focus);
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focusOf(window), key, modifiers);
}

void pressTimes(QWidget* window, Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        press(window, key);
}

void type(QWidget* window, const QString& text)
{
    QWidget* focus = focusOf(window);
    bool latin = true;
    // A single character at or above 0x80 switches the whole text from key clicks to insertion.
    for (const QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(focus, text);
    } else if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        line->insert(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        plain->insertPlainText(text);
    } else {
        qWarning("Keyboard::type: cannot type Hangul into %s", focus->metaObject()->className());
    }
}

bool enterUntil(QWidget* window, const QWidget* target, int limit, QStringList* visited)
{
    // Focus is checked before each press. With limit 3 and the target reached after two presses,
    // the third check returns true without a third press.
    for (int i = 0; i < limit; ++i) {
        if (focusIn(window, target))
            return true;
        QWidget* focus = focusOf(window);
        // Records each widget the focus passed through, by object name, or by class name when it
        // has none.
        if (visited)
            visited->append(focus->objectName().isEmpty()
                                ? QString::fromLatin1(focus->metaObject()->className())
                                : focus->objectName());
        press(window, Qt::Key_Return);
    }
    return false;
}

} // namespace Keyboard
