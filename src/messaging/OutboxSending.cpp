/*
 * Runs the outbox's two steps off the caller's thread: each run opens its own connection, queues
 * what the rules make due, then sends what is due, and hands an Outcome back through finished. The
 * timer and direct calls both go through sendNow, which m_job limits to one run at a time.
 */
#include "OutboxSending.h"

#include "common/BackgroundJob.h"
#include "common/Clock.h"
#include "data/ThreadConnection.h"

QString OutboxSending::Outcome::text() const
{
    // A failed status hides the counts, so a run that queued but then failed to send reports only
    // the error.
    if (!status)
        return status.error();
    return OutboxRun::queuedText(queued) + QLatin1Char('\n') + OutboxRun::sentText(sent);
}

OutboxSending::OutboxSending(QString connectionName, QString programFolder, QObject* parent)
    : QObject(parent)
    , m_connectionName(std::move(connectionName))
    , m_programFolder(std::move(programFolder))
{
    connect(&m_timer, &QTimer::timeout, this, &OutboxSending::sendNow);
}

void OutboxSending::repeatEvery(int minutes)
{
    // Zero or less stops the timer; 5 minutes gives a 300000 ms interval.
    if (minutes <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(minutes * 60 * 1000);
}

bool OutboxSending::sendNow()
{
    if (m_job)
        return false;
    m_job = BackgroundJob::start<Outcome>(
        this,
        [connection = m_connectionName, folder = m_programFolder](JobControl&) {
            Outcome outcome;
            const ThreadConnection own(connection);
            if (!own.status()) {
                outcome.status = own.status();
                return outcome;
            }
            // A failure here ends the run before anything is sent.
            const Result<OutboxRun::Queued> queued = OutboxRun::queueDue(own.database(), Clock::now());
            if (!queued) {
                outcome.status = queued.status();
                return outcome;
            }
            outcome.queued = *queued;
            ServiceChannels channels(folder);
            const Result<OutboxRun::Sent> sent = OutboxRun::sendDue(
                own.database(), channels, OutboxRun::claimant(QStringLiteral("hanvara")));
            if (!sent)
                outcome.status = sent.status();
            else
                outcome.sent = *sent;
            return outcome;
        },
        [this](const Outcome& outcome) {
            m_job = nullptr;
            emit finished(outcome);
        });
    return true;
}
