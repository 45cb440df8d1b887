#pragma once

#include "CardContext.h"
#include "CardCustomer.h"
#include "CardProtocol.h"
#include "PendingIssue.h"

#include <QByteArray>
#include <QString>

class CardTerminalHost;

// The protocol of the KB101S PET card terminal, as a state machine fed with
// the bytes that arrive, a one-second tick and the end of its pauses.
//
// Frames are STX, text, ETX without a check byte (the start-up "C00" has
// one). There is no acknowledgement: each command is answered by a frame
// starting "P" (with a four-digit status) or "N" (with an error code), and
// the terminal reports a card coming in by itself ("P6100").
class Kb101sProtocol : public CardProtocol
{
public:
    // CardState values.
    enum : int
    {
        WaitingForCard = 0,
        Issuing = 1,
        CardRead = 2,
        GivingBack = 3,
        WritingKnown = 4
    };

    static constexpr char STX = 0x02, ETX = 0x03;
    static constexpr int pauseMs = 1000;
    static constexpr int replyTimeoutTicks = 5;
    static constexpr int maxFrameBytes = 64;
    static constexpr int firstHistoryLine = 5;
    static constexpr int fullLine = 26;

    Kb101sProtocol(CardContext& context, CardTerminalHost& host);

    void start() override;
    void eject() override;
    void resume() override;
    void writeAfterOperation(const CardWrite& write) override;
    // The closing command; the port is closed right after.
    void close() override;
    void receive(const QByteArray& bytes) override;
    // The one-second tick of the reply timeout; the DSR line is not used.
    void tick();
    void tick(bool) override { tick(); }
    // A pause asked of the host is over.
    void pauseElapsed() override;

    bool awaitingAnswer() const override { return m_waitTicks >= 0; }

    static QByteArray frame(const QByteArray& text);
    static QByteArray startFrame();
    static QByteArray trackData(const QString& number, int issueCount, int line);
    static QByteArray headerLine(int line, const QString& number, int issueCount, const QString& name,
                                 const QString& title);
    static QByteArray historyLine(int line, const HistoryEntry& entry);
    static QString errorMessage(const QString& code);
    static QString timeoutMessage();

private:
    // Sends a frame; `traced` frames are stored in LastFrame and traced first.
    void send(const QByteArray& text, bool traced = true, bool awaitReply = true);
    void giveBack(bool traced);
    void acceptByte(char byte);
    void handleFrame();
    void negativeReply();
    void positiveReply();
    void waitingForCard();
    void judgeReadCard();
    void printStep();
    void timeout();

    CardContext& m_context;
    CardTerminalHost& m_host;
    CardWrite m_write;
    PendingIssue m_issue; // open from the issue's "C40" to its positive reply
    int m_waitTicks = -1;
    bool m_pauseRunning = false;
};
