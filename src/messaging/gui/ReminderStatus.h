#pragma once

#include <QLabel>

class TDm;

// The register's note of a customer's reminders still to go: "알림 대기:"
// and each one's kind, channel and day queued; empty when there is none.
class ReminderStatus : public QLabel
{
    Q_OBJECT

public:
    ReminderStatus(TDm& dm, QWidget* parent = nullptr);

    void showFor(const QString& gono);

private:
    TDm& m_dm;
    QString m_gono;
};
