#pragma once

#include "SendBatches.h"
#include "SendTally.h"
#include "XroshotLibrary.h"

#include <QDate>
#include <QDateTime>
#include <functional>

// A text or voice message through the message gateway: its checks, its
// send time and the submission of its batches.
class GatewaySend
{
public:
    struct Request
    {
        XroshotLibrary::Kind kind = XroshotLibrary::Kind::Text;
        bool reserved = false;
        QDate date;
        int hour = 0;
        int minute = 0;
        QString subject;
        QString callbackNumber;
        QString message; // the text, or the words read out
        int answers = 0;
    };

    // The send time "YYYYMMDDhhmmss" (reserved, or now plus 4 minutes 19
    // seconds), or the message of the first check that fails.
    struct Prepared
    {
        QString sendTime;
        QString error;
    };
    static Prepared prepare(const Request& request, const QDateTime& now);

    static constexpr int textLimit = 80;
    static constexpr int voiceLimit = 1000;

    struct Hooks
    {
        std::function<void(const QString& line)> log;
        std::function<void(int batchesDone)> progress;
        std::function<void(int milliseconds)> pause; // after an accepted batch
        std::function<bool()> stopped; // asked before each batch; none: never
    };

    // Submits the batches in order; a refused batch is tried again at once
    // until a failure counter shared by the batches passes 3, then given up.
    // The result counts the recipients of the accepted and the given-up batches.
    static SendTally submit(const XroshotLibrary& library, const QList<SendBatch>& batches,
                            const Request& request, const QString& sendTime, const QString& userId,
                            const QString& domain, const Hooks& hooks);
    // The message after the last batch: the request's success text only
    // when every batch was accepted.
    static QString finishedMessage(const SendTally& tally);
};
