/*
 * A line edit that keeps its number only as text: NumIntRules formats it, reads it back clamped
 * into Min..Max and decides what each typed character does. Unfocused it shows the form format()
 * gives for true, with thousands separators; focused, the form for false, all selected. Warnings
 * go through Dialogs, so tests can answer them.
 */
#include "TNumIntEdit.h"

#include "common/gui/Dialogs.h"

#include <QFocusEvent>
#include <QKeyEvent>

TNumIntEdit::TNumIntEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(NumIntRules::format(0, m_digits, true));
}

void TNumIntEdit::setDigits(int digits)
{
    // Read before the digits change, so the same number is shown again with the new digits, in the
    // form that suits the current focus.
    const qint64 current = value();
    m_digits = NumIntRules::capDigits(digits);
    setText(NumIntRules::format(current, m_digits, !hasFocus()));
}

qint64 TNumIntEdit::value() const
{
    return NumIntRules::read(text(), m_min, m_max);
}

void TNumIntEdit::setValue(qint64 value)
{
    const NumIntRules::Clamped c = NumIntRules::clamp(value, m_min, m_max);
    if (c.outOfRange && NumIntRules::showsMessage(m_errorMessage))
        warn(m_errorMessage);
    setText(NumIntRules::format(c.value, m_digits, true));
}

void TNumIntEdit::setMinimum(qint64 min)
{
    // A minimum above the maximum is warned about and then set equal to it.
    if (min > m_max) {
        warn(QStringLiteral("Min-Value has to be less than or equal to Max-Value !"));
        min = m_max;
    }
    m_min = min;
    // The value read back is already clamped (silently) into the new limits.
    setValue(value());
}

void TNumIntEdit::setMaximum(qint64 max)
{
    if (max < m_min) {
        warn(QStringLiteral("Max-Value has to be greater than or equal to Min-Value !"));
        max = m_min;
    }
    m_max = max;
    setValue(value());
}

void TNumIntEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setText(NumIntRules::format(value(), m_digits, false));
    selectAll();
}

void TNumIntEdit::focusOutEvent(QFocusEvent* event)
{
    setText(NumIntRules::format(value(), m_digits, true));
    QLineEdit::focusOutEvent(event);
}

void TNumIntEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys without a character (arrows, function keys) and shortcuts with
    // Ctrl or Alt are the edit's own business.
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar ch : typed) {
        if (ch.unicode() < 32) {
            // Control characters pass on unchanged (Backspace, Enter, Esc ...).
            QLineEdit::keyPressEvent(event);
            return;
        }
    }
    for (QChar ch : typed) {
        // Each character works on the selection, or the cursor, as the previous character left it.
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int length = hasSelectedText() ? int(selectedText().size()) : 0;
        const NumIntRules::TypingResult r = NumIntRules::type(text(), start, length, ch, settings());
        // A rejected character is dropped and the next one is tried.
        if (r.action != NumIntRules::Typing::Accept)
            continue;
        setText(r.text);
        if (r.selLength > 0)
            setSelection(r.selStart, r.selLength);
        else
            setCursorPosition(r.selStart);
        if (r.showMessage)
            warn(m_errorMessage);
    }
    // Accepted even if every character was rejected, so none of them reaches QLineEdit's own
    // typing.
    event->accept();
}

void TNumIntEdit::warn(const QString& text)
{
    Dialogs::instance().warn(this, text);
}

NumIntRules::Settings TNumIntEdit::settings() const
{
    return {m_digits, m_min, m_max, m_errorMessage};
}
