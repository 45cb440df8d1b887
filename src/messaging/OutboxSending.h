#pragma once

#include "OutboxRun.h"
#include "common/BackgroundJob.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// Queues and sends the outbox off the window's thread: at once (the
// outbox window's "지금 발송", the program's start) and every few minutes
// while the program runs. One run at a time; a run asked for meanwhile is
// skipped, the next tick catches up.
class OutboxSending : public QObject
{
    Q_OBJECT

public:
    struct Outcome
    {
        Status status = Status::success();
        OutboxRun::Queued queued;
        OutboxRun::Sent sent;
        QString text() const; // the counts, or the failure
    };

    OutboxSending(QString connectionName, QString programFolder, QObject* parent = nullptr);

    // False when a run is going already.
    bool sendNow();
    void repeatEvery(int minutes);
    bool isSending() const { return m_job != nullptr; }

signals:
    void finished(const OutboxSending::Outcome& outcome);

private:
    QString m_connectionName;
    QString m_programFolder;
    QTimer m_timer;
    QPointer<BackgroundJob> m_job;
};
