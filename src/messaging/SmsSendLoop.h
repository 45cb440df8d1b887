#pragma once

#include "SmsRecipients.h"
#include "SuremLibrary.h"
#include "common/BackgroundJob.h"

#include <QDateTime>
#include <functional>
#include <optional>

// Who sends a bulk message: the service account and the sender shown to
// the recipients.
struct SmsSender
{
    QString userId;
    QString senderName;
    QString partnerCode;
    QString companyName;
    QString phone1, phone2, phone3;
};

// Sends the rows of a send table through one connection of the service,
// message by message. A refusal that concerns the number (codes 0, 11, 78,
// 80, 90) asks whether to go on, and going on opens a new connection; any
// other code stops the send.
class SmsSendLoop
{
public:
    struct Hooks
    {
        // A question answered Yes or No.
        std::function<bool(const QString& text)> askContinue;
        // An error shown in a message box.
        std::function<void(const QString& text, const QString& title)> error;
        // The recipient's result ("성공", "실패", "거부"); its tick is cleared
        // unless the send stopped on it.
        std::function<void(int recipientIndex, const QString& result, bool untick)> rowResult;
        // "발송" and the progress position after an accepted message.
        std::function<void(int sent, int positionInSend)> progress;
        // Lets the window repaint between messages.
        std::function<void()> idle;
        // The pause between closing a connection and opening the next.
        std::function<void(int milliseconds)> pause;
        // Asked before each message: true ends the send as stopped.
        std::function<bool()> stopped;
    };
    // Hooks for a send on a job's thread that call `window`'s on the
    // window's thread: questions and errors wait for their answer, results
    // and progress do not; the pause and the stop are the job's.
    static Hooks throughJob(JobControl& job, Hooks window);

    enum class End
    {
        NotConnected, // the first connect failed: nothing was sent
        Completed,
        Stopped,
        Broken // a reconnect failed: no summary
    };
    struct Outcome
    {
        End end = End::NotConnected;
        int balance = 0; // after the last accepted message (else as given)
        int accepted = 0;
    };

    SmsSendLoop(const SuremLibrary& library, Hooks hooks);

    Outcome run(const QList<SmsSendRow>& rows, const SmsSender& sender, const QString& reserveDate,
                const QString& reserveTime, int balance);

    // Codes after which the user is asked whether to go on.
    static bool asksToContinue(int code);

    // A send goes out at a reserved time, by default now plus 0.02 of a day
    // (28 minutes 48 seconds), to the minute.
    static QDateTime defaultReservation(const QDateTime& now);
    // The reservation date "yyyymmdd" and time "hhmm00" for run(); a send
    // at once (no time) passes "00000000" and "000000".
    struct Reservation
    {
        QString date;
        QString time;
    };
    static Reservation reservation(const std::optional<QDateTime>& at);

private:
    bool reconnect(int& handle);

    const SuremLibrary& m_library;
    Hooks m_hooks;
};
