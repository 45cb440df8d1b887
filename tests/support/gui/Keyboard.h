#pragma once

#include <QString>
#include <Qt>

class QWidget;

// Keys as a keyboard sends them: always to the focus widget of the window,
// never to a widget the test picks. Offscreen an inactive window has no
// application focus, so the window's own focus widget stands in for it.
namespace Keyboard {

QWidget* focusOf(QWidget* window);

// True when the focus is on `control` or inside it (the line edit of an
// editable list).
bool focusIn(QWidget* window, const QWidget* control);

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// `times` presses of the key, each to the focus widget of that moment.
void pressTimes(QWidget* window, Qt::Key key, int times);

// Types text into the focus widget; Hangul is inserted as an input method
// would, since QTest::keyClicks only takes Latin-1 text.
void type(QWidget* window, const QString& text);

// Presses Enter until the focus reaches `target`; false when it never does
// within `limit` presses. `visited` gets the object name of each widget
// the focus passed.
bool enterUntil(QWidget* window, const QWidget* target, int limit = 60, QStringList* visited = nullptr);

} // namespace Keyboard
