/*
 * Builds the reservation row of the gateway screen and copies its state into a send request. The
 * check box drives setReserved(), which enables the date, hour and minute fields and, when ticked,
 * resets the date and hour to a proposal. apply() then copies all four values whatever their
 * state.
 */
#include "GatewayReserveRow.h"

#include "common/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

GatewayReserveRow::GatewayReserveRow(QWidget* parent)
    : QWidget(parent)
{
    m_check = new QCheckBox(QStringLiteral("예약발송"), this);
    m_check->setObjectName(QStringLiteral("chkReserve"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dateReserve"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_date->setDate(Clock::today());
    m_hour = new QComboBox(this);
    m_hour->setObjectName(QStringLiteral("cmbHour"));
    for (int hour = 0; hour < 24; ++hour)
        m_hour->addItem(QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
    m_minute = new QComboBox(this);
    m_minute->setObjectName(QStringLiteral("cmbMinute"));
    m_minute->addItems({"00", "10", "20", "30", "40", "50"});
    connect(m_check, &QCheckBox::toggled, this, &GatewayReserveRow::setReserved);
    // Called directly because the box starts unticked and emits no toggled signal, yet the fields
    // must start disabled.
    setReserved(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_check);
    row->addWidget(m_date);
    row->addWidget(m_hour);
    row->addWidget(new QLabel(QStringLiteral("시"), this));
    row->addWidget(m_minute);
    row->addWidget(new QLabel(QStringLiteral("분"), this));
    row->addStretch();
}

void GatewayReserveRow::apply(GatewaySend::Request& request) const
{
    // The date and time are copied even when not reserved; request.reserved tells whether they
    // count.
    request.reserved = m_check->isChecked();
    request.date = m_date->date();
    request.hour = m_hour->currentIndex();
    // The minute is parsed from the item text, giving 0, 10 and so on up to 50.
    request.minute = m_minute->currentText().toInt();
}

QList<QWidget*> GatewayReserveRow::focusOrder() const
{
    return {m_check, m_date, m_hour, m_minute};
}

void GatewayReserveRow::setReserved(bool on)
{
    for (QWidget* field : std::initializer_list<QWidget*>{m_date, m_hour, m_minute})
        field->setEnabled(on);
    if (!on)
        return;
    m_date->setDate(Clock::today());
    // Proposes the hour 4320 seconds ahead: at 14:30 that is 15:42, so hour 15 is selected; the
    // minute is left as it was.
    m_hour->setCurrentIndex(Clock::now().addSecs(4320).time().hour());
}
