#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// The one date field of the program: "yyyy-MM-dd", typed with or without
// separators ("2026-12-15", "20261215", "2026.12.15" all give the same).
// Whenever the field takes the focus the whole date is selected, so typing
// replaces it. A date that does not exist or is incomplete is refused with a
// Korean message when a key would leave the field (Enter, Tab, Shift+Tab, Up,
// Down, F9) and stays as typed. F4 or Alt+Down opens a calendar.
class DayEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DayEdit(QWidget* parent = nullptr, const QDate& date = {});

    // An empty field is accepted too (a birthday nobody told).
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }

    // The date shown; invalid when the field is empty, incomplete or names
    // no existing day.
    QDate date() const;
    void setDate(const QDate& date);
    // Only the blank mask is shown.
    bool isBlank() const;
    // A whole existing date, or a blank field where that is allowed.
    bool isAcceptable() const;

    // True when the field is acceptable; otherwise tells why, keeps the text
    // as typed with the focus here, and returns false.
    bool checkEntry();
    // checkEntry() for every date field of `window`, in order; false at the
    // first one refused.
    static bool checkAll(QWidget* window);

    QCalendarWidget* calendarWidget();

    static QString refusalMessage(const QString& typed);

    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void showCalendar();

    bool m_emptyAllowed = false;
    QCalendarWidget* m_calendar = nullptr;
};
