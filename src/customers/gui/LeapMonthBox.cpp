#include "LeapMonthBox.h"

#include "customers/ThisYearDate.h"

#include <QComboBox>

LeapMonthBox::LeapMonthBox(QComboBox* calendar, QWidget* parent)
    : QCheckBox(QStringLiteral("윤달"), parent)
    , m_calendar(calendar)
{
    connect(m_calendar, &QComboBox::currentTextChanged, this, &LeapMonthBox::followCalendar);
    followCalendar();
}

void LeapMonthBox::setMark(const QString& stored)
{
    setChecked(IsLeapMonthMark(stored));
    followCalendar();
}

QString LeapMonthBox::mark() const
{
    return leapMonth() ? LeapMonthMark() : QString();
}

bool LeapMonthBox::leapMonth() const
{
    return isEnabled() && isChecked();
}

void LeapMonthBox::followCalendar()
{
    // A solar date has no leap month; the tick is kept for a change back.
    setEnabled(m_calendar->currentText() == QStringLiteral("음"));
}
