#pragma once

#include "messaging/GatewaySend.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;

// "예약발송" of the gateway: a day, an hour and a minute in tens; unticked
// at first, and ticking it proposes today at the hour of a little later.
class GatewayReserveRow : public QWidget
{
    Q_OBJECT

public:
    explicit GatewayReserveRow(QWidget* parent);

    // Puts the reservation into a request.
    void apply(GatewaySend::Request& request) const;
    QList<QWidget*> focusOrder() const;

private:
    void setReserved(bool on);

    QCheckBox* m_check = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
};
