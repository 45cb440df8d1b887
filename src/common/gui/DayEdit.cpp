/*
 * Implements the date field: an input mask fixes the yyyy-MM-dd shape, date() accepts only a
 * complete shown text that QDate parses, and the checks run when focus would leave the field or
 * when checkAll() walks a window. The calendar popup is made on first use and writes the chosen
 * day back through setDate().
 */
#include "DayEdit.h"

#include "Dialogs.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyle>

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");
// Ten digit places with the two separators; a blank shows a place not typed.
const QString dayMask = QStringLiteral("9999-99-99; ");
constexpr int dayLength = 10;

bool isSeparatorKey(const QString& text)
{
    return text == QLatin1String(".") || text == QLatin1String("/");
}

} // namespace

DayEdit::DayEdit(QWidget* parent, const QDate& date)
    : QLineEdit(parent)
{
    setInputMask(dayMask);
    setDate(date);
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setToolTip(QStringLiteral("달력 (F4)"));
    connect(calendar, &QAction::triggered, this, &DayEdit::showCalendar);
}

QSize DayEdit::sizeHint() const
{
    // The date, the calendar button and the frame.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00"));
    return {text + fontMetrics().height() + 24, QLineEdit::sizeHint().height()};
}

QDate DayEdit::date() const
{
    const QString shown = displayText();
    // A place not typed shows as a blank, so any blank or a shorter text gives an invalid date;
    // QDate then refuses days that do not exist, such as 2026-02-30.
    if (shown.size() != dayLength || shown.contains(QLatin1Char(' ')))
        return {};
    return QDate::fromString(shown, dayFormat);
}

void DayEdit::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(dayFormat));
    else
        clear();
}

bool DayEdit::isBlank() const
{
    return text().remove(QLatin1Char('-')).trimmed().isEmpty();
}

bool DayEdit::isAcceptable() const
{
    return date().isValid() || (m_emptyAllowed && isBlank());
}

QString DayEdit::refusalMessage(const QString& typed)
{
    // The text is trimmed so the mask's trailing blanks do not appear in the message.
    return QStringLiteral("'%1'은(는) 올바른 날짜가 아닙니다.\n"
                          "날짜를 2026-12-15 또는 20261215처럼 입력하세요.")
        .arg(typed.trimmed());
}

bool DayEdit::checkEntry()
{
    if (isAcceptable())
        return true;
    // The focus comes back here before the warning, so the text stays as typed for correcting.
    setFocus(Qt::OtherFocusReason);
    Dialogs::instance().warn(window(), refusalMessage(displayText()));
    return false;
}

bool DayEdit::checkAll(QWidget* window)
{
    // Disabled fields are skipped; the first refusal ends the walk, so only one message is shown.
    for (DayEdit* field : window->findChildren<DayEdit*>())
        if (field->isEnabled() && !field->checkEntry())
            return false;
    return true;
}

QCalendarWidget* DayEdit::calendarWidget()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        // Qt::Popup makes the child a top-level popup that closes on a click outside it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setFirstDayOfWeek(Qt::Sunday);
        m_calendar->setGridVisible(true);
        // Both a click and activation (Enter or a double-click) take the day, hide the popup and
        // return the focus to the field.
        auto choose = [this](const QDate& day) {
            setDate(day);
            m_calendar->hide();
            setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    return m_calendar;
}

void DayEdit::showCalendar()
{
    QCalendarWidget* calendar = calendarWidget();
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    calendar->adjustSize();
    // The popup is top-level, so the field's bottom left corner is mapped to screen coordinates.
    calendar->move(mapToGlobal(rect().bottomLeft()));
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DayEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A masked line edit puts the caret on the first blank when tabbed into
    // and selects nothing otherwise: the whole date is selected instead, so
    // that a date typed anew replaces it whichever way the focus came.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void DayEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    // F4 and Alt+Down open the calendar and never reach the line edit.
    if (event->key() == Qt::Key_F4 || altDown) {
        showCalendar();
        return;
    }
    // "." and "/" are typed as "-", so 2026.12.15 and 2026/12/15 land like 2026-12-15.
    if (isSeparatorKey(event->text())) {
        insert(QStringLiteral("-"));
        return;
    }
    // A digit typed behind a whole date starts a new one.
    const QString typed = event->text();
    // Selecting everything lets the digit replace the date instead of being typed past its end.
    if (typed.size() == 1 && typed.at(0).isDigit() && !hasSelectedText() && cursorPosition() >= dayLength)
        selectAll();
    QLineEdit::keyPressEvent(event);
}

bool DayEdit::focusNextPrevChild(bool next)
{
    // Returning true without moving keeps the focus on a refused date.
    if (!isAcceptable()) {
        checkEntry();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}
