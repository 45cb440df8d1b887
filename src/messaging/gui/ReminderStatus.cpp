/*
 * Keeps a label listing a customer's pending outbox messages. It refreshes for the last customer
 * shown whenever TDm reports that the Outbox table, or every table, changed.
 */
#include "ReminderStatus.h"

#include "data/TDm.h"
#include "messaging/Outbox.h"

ReminderStatus::ReminderStatus(TDm& dm, QWidget* parent)
    : QLabel(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("lblReminders"));
    connect(&m_dm, &TDm::tablesChanged, this, [this](const QStringList& tables) {
        if (tables.isEmpty() || tables.contains(QStringLiteral("Outbox"), Qt::CaseInsensitive))
            showFor(m_gono);
    });
}

void ReminderStatus::showFor(const QString& gono)
{
    m_gono = gono.trimmed();
    const Result<QList<OutboxMessage>> pending
        = m_gono.isEmpty() ? QList<OutboxMessage>() : Outbox(m_dm.database()).pendingFor(m_gono);
    QStringList parts;
    for (const OutboxMessage& m : pending ? *pending : QList<OutboxMessage>())
        parts << QStringLiteral("%1 %2 (%3)").arg(m.Kind, m.Channel, m.Created.left(10));
    setText(parts.isEmpty() ? QString() : QStringLiteral(" 알림 대기: ") + parts.join(QStringLiteral(", ")));
}
