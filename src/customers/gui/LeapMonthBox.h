#pragma once

#include <QCheckBox>

class QComboBox;

// The "윤달" tick beside the calendar list of a birthday or anniversary: it
// counts, and takes the focus, only while the list says "음".
class LeapMonthBox : public QCheckBox
{
    Q_OBJECT

public:
    LeapMonthBox(QComboBox* calendar, QWidget* parent);

    // Ticks the box by a stored mark ("윤" or empty).
    void setMark(const QString& stored);
    // The mark to store: "윤" for a ticked lunar date, empty otherwise.
    QString mark() const;
    bool leapMonth() const;

private:
    void followCalendar();

    QComboBox* m_calendar;
};
