#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// What a terminal protocol needs from the program around it: the port to
// write to, the trace, messages for staff, and the customer rows.
class CardTerminalHost
{
public:
    virtual ~CardTerminalHost() = default;

    virtual void send(const QByteArray& bytes) = 0;
    virtual void trace(const QString& line) = 0;
    virtual void showMessage(const QString& text) = 0;
    // The issue count of the customer with this number (who becomes the
    // register's current customer); nullopt when there is none.
    virtual std::optional<int> customerRead(const QString& gono) = 0;
    // Adds 1 to the customer's issue count and stores it; the new count.
    virtual Result<int> raiseIssueCount(qint64 customerNo) = 0;
    // Puts a raised count back to the one before, in one transaction; a
    // count raised again since stays.
    virtual Status lowerIssueCount(qint64 customerNo, int raised) = 0;
    // Calls the protocol's pauseElapsed() after this many milliseconds; the
    // window goes on meanwhile.
    virtual void startPause(int milliseconds) = 0;
    // Only an operation stored from now on is written to the card.
    virtual void clearPosted() = 0;
    // Runs `work` later, from the event loop, after what is going on now.
    virtual void queue(std::function<void()> work) = 0;
    // A card came in: the program's window comes to the front.
    virtual void raiseWindow() = 0;
};
