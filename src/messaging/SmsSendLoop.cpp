/*
 * Runs a bulk text send through the service library one row at a time and reports only through
 * hooks, so the loop itself never touches the window. The constructor fills in defaults for the
 * pause, idle and stop hooks; the other four are called without a check and must be given. run
 * opens one connection, sends each row with its position in the connection and in the whole send,
 * and after a refusal the user agrees to pass over it reopens the connection before going on. The
 * handle is closed at the end unless a reconnect failed.
 */
#include "SmsSendLoop.h"

#include "SuremResultText.h"

#include <QThread>

SmsSendLoop::SmsSendLoop(const SuremLibrary& library, Hooks hooks)
    : m_library(library)
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.pause)
        m_hooks.pause = [](int ms) { QThread::msleep(ulong(ms)); };
    if (!m_hooks.idle)
        m_hooks.idle = [] {};
    if (!m_hooks.stopped)
        m_hooks.stopped = [] { return false; };
}

SmsSendLoop::Hooks SmsSendLoop::throughJob(JobControl& job, Hooks window)
{
    Hooks hooks;
    // The job is captured by reference and must outlive the hooks; the window's hooks are copied
    // into each lambda, so they stay valid as long as the returned hooks.
    hooks.askContinue = [&job, window](const QString& text) {
        return job.ask<bool>([window, text] { return window.askContinue(text); }, false);
    };
    hooks.error = [&job, window](const QString& text, const QString& title) {
        // The error is routed through ask so the worker thread waits until the window has shown
        // it; the bool returned is only there to fit ask.
        job.ask<bool>(
            [window, text, title] {
                window.error(text, title);
                return true;
            },
            false);
    };
    hooks.rowResult = [&job, window](int index, const QString& result, bool untick) {
        // Results and progress are posted and the send goes on without waiting for the window.
        job.post([window, index, result, untick] { window.rowResult(index, result, untick); });
    };
    hooks.progress = [&job, window](int sent, int position) {
        job.post([window, sent, position] { window.progress(sent, position); });
    };
    hooks.pause = [&job](int milliseconds) { job.pause(milliseconds); };
    hooks.stopped = [&job] { return job.cancelled(); };
    return hooks;
}

bool SmsSendLoop::asksToContinue(int code)
{
    return code == 0 || code == 11 || code == 78 || code == 80 || code == 90;
}

bool SmsSendLoop::reconnect(int& handle)
{
    // The old handle is closed first; a failed close or connect is shown as an error, returns
    // false and leaves the handle as it was.
    const int closed = m_library.close(handle);
    if (closed != 0) {
        m_hooks.error(SuremResultText(closed), {});
        return false;
    }
    // The pause of 100 ms separates closing the old connection from opening the new one.
    m_hooks.pause(100);
    const SuremLibrary::Connection connection = m_library.connect();
    if (connection.code != 0) {
        m_hooks.error(SuremResultText(connection.code), {});
        return false;
    }
    handle = connection.handle;
    return true;
}

SmsSendLoop::Outcome SmsSendLoop::run(const QList<SmsSendRow>& rows, const SmsSender& sender,
                                      const QString& reserveDate, const QString& reserveTime, int balance)
{
    Outcome outcome;
    outcome.balance = balance;
    const SuremLibrary::Connection connection = m_library.connect();
    if (connection.code != 0) {
        m_hooks.error(SuremResultText(connection.code), {});
        return outcome;
    }
    int handle = connection.handle;
    const int count = int(rows.size());
    // positionInConnection is the 1-based position of the next message on the current connection
    // and positionInSend its position in the whole send; alreadyCounted holds the rows handled on
    // earlier connections.
    int positionInConnection = 1;
    int positionInSend = 1;
    int alreadyCounted = 0;
    // remaining tells the library how many rows the current connection still has to send; after a
    // reconnect it is recomputed from the rows left.
    int remaining = count;
    outcome.end = End::Completed;

    for (const SmsSendRow& row : rows) {
        // The stop is checked before each row, so a row already handed to the library is always
        // finished first.
        if (m_hooks.stopped()) {
            outcome.end = End::Stopped;
            break;
        }
        SuremLibrary::Message message;
        message.handle = handle;
        message.remaining = remaining;
        message.positionInConnection = positionInConnection;
        message.positionInSend = positionInSend;
        message.userId = sender.userId;
        message.senderName = sender.senderName;
        message.partnerCode = sender.partnerCode;
        message.companyName = sender.companyName;
        message.to1 = row.hp1;
        message.to2 = row.hp2;
        message.to3 = row.hp3;
        message.recipientName = row.name;
        message.from1 = sender.phone1;
        message.from2 = sender.phone2;
        message.from3 = sender.phone3;
        message.text = row.message;
        message.reserveDate = reserveDate;
        message.reserveTime = reserveTime;
        const SuremLibrary::Sent sent = m_library.send(message);

        // The balance is taken from the last accepted message, so a run with no accepted message
        // returns the balance it was given.
        if (SuremLibrary::accepted(sent.code)) {
            outcome.balance = sent.balance;
            ++outcome.accepted;
            // Trace with rows A accepted, B refused and passed over, C accepted: A reports (1, 1);
            // at B alreadyCounted becomes 2 and remaining 1; C reports (2 + 1, 3). The first
            // number therefore counts passed-over rows too.
            m_hooks.progress(alreadyCounted + positionInConnection, positionInSend);
            m_hooks.rowResult(row.recipientIndex, QStringLiteral("성공"), true);
            ++positionInConnection;
            ++positionInSend;
            m_hooks.idle();
            continue;
        }
        // Any other code stops the send; the row is marked failed but stays ticked, so it is still
        // selected for a later send.
        if (!asksToContinue(sent.code)) {
            m_hooks.error(SuremResultText(sent.code), QStringLiteral("진행 중단"));
            m_hooks.rowResult(row.recipientIndex, QStringLiteral("실패"), false);
            outcome.end = End::Stopped;
            break;
        }
        // A refusal the user may pass over clears the row's tick whatever the answer; code 90 is
        // shown as "거부", the others as "실패".
        m_hooks.rowResult(row.recipientIndex,
                          sent.code == 90 ? QStringLiteral("거부") : QStringLiteral("실패"), true);
        if (!m_hooks.askContinue(SuremResultText(sent.code) + QStringLiteral("\n\n계속 진행 할까요?"))) {
            outcome.end = End::Stopped;
            break;
        }
        // A failed reconnect returns at once and the final close below is skipped.
        if (!reconnect(handle)) {
            outcome.end = End::Broken;
            return outcome;
        }
        remaining = count - positionInSend;
        alreadyCounted += positionInConnection;
        positionInConnection = 1;
        ++positionInSend;
    }

    // The last handle is closed after a completed or stopped send alike; a failed close only shows
    // an error and leaves the outcome as it is.
    const int closed = m_library.close(handle);
    if (closed != 0)
        m_hooks.error(SuremResultText(closed), {});
    return outcome;
}

QDateTime SmsSendLoop::defaultReservation(const QDateTime& now)
{
    // 1728 seconds is 0.02 of 86400; seconds are then dropped, e.g. 10:00:30 becomes 10:29:18 and
    // then 10:29.
    const QDateTime later = now.addSecs(1728);
    return QDateTime(later.date(), QTime(later.time().hour(), later.time().minute()));
}

SmsSendLoop::Reservation SmsSendLoop::reservation(const std::optional<QDateTime>& at)
{
    // With no time the all-zero date and time are passed, which run() gives to the library as a
    // send at once.
    if (!at)
        return {QStringLiteral("00000000"), QStringLiteral("000000")};
    return {at->date().toString(QStringLiteral("yyyyMMdd")),
            at->time().toString(QStringLiteral("HHmm")) + QStringLiteral("00")};
}
