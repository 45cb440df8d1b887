/*
 * Builds a row of a tick box, a date edit and a time edit, and at() turns them into the reserved
 * moment, or none when the box is unticked. The box's toggled signal enables or disables both
 * edits, so unticking it greys them out. showDefault fills the edits from
 * SmsSendLoop::defaultReservation of Clock::now(). The constructor calls it once, so a new row
 * already holds that moment, and later calls reset the edits to a fresh default.
 */
#include "SmsReserveRow.h"

#include "common/Clock.h"
#include "messaging/SmsSendLoop.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QTimeEdit>

SmsReserveRow::SmsReserveRow(QWidget* parent)
    : QWidget(parent)
{
    m_check = new QCheckBox(QStringLiteral("예약 발송"), this);
    m_check->setObjectName(QStringLiteral("chkReserve"));
    m_date = new QDateEdit(Clock::today(), this);
    m_date->setObjectName(QStringLiteral("dateReserve"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("timeReserve"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    // Sent at the reserved time unless the box is unticked.
    m_check->setChecked(true);
    showDefault();
    // These connections are made after setChecked(true), so that first tick does not reach the
    // edits; they start enabled as every new widget does.
    connect(m_check, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
    connect(m_check, &QCheckBox::toggled, m_time, &QWidget::setEnabled);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_check);
    layout->addWidget(m_date);
    layout->addWidget(m_time);
    layout->addStretch();
}

std::optional<QDateTime> SmsReserveRow::at() const
{
    if (!m_check->isChecked())
        return std::nullopt;
    // Only the date and the time in the edits make up the result; seconds come from the time edit,
    // which shows hours and minutes only.
    return QDateTime(m_date->date(), m_time->time());
}

void SmsReserveRow::showDefault()
{
    // The default is worked out from the moment of the call, so calling this again later gives a
    // later default.
    const QDateTime at = SmsSendLoop::defaultReservation(Clock::now());
    m_date->setDate(at.date());
    m_time->setTime(at.time());
}
