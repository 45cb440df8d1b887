#pragma once

#include "CardContext.h"
#include "CardCustomer.h"
#include "CardProtocol.h"
#include "PendingIssue.h"

#include <QByteArray>
#include <QString>

class CardTerminalHost;

// The protocol of the QV7300 and ZP2000 PET card terminals, as a state
// machine fed with the bytes that arrive and with a one-second tick. It
// writes through its host and keeps its state in a CardContext.
//
// Frames: STX, "C" and two digits, parameters, ETX, and the exclusive-or of
// everything after STX. Each command is answered by ACK; the host then sends
// ENQ and the terminal replies with a frame whose text starts "P" or "N".
class Qv7300Protocol : public CardProtocol
{
public:
    // CardState values.
    enum : int
    {
        Idle = 0,
        CardWaiting = 2,
        Reading = 4,
        Writing = 5
    };

    static constexpr char STX = 0x02, ETX = 0x03, ENQ = 0x05, ACK = 0x06, US = 0x1F;
    // Ticks without an answer after which a command is given up.
    static constexpr int replyTimeoutTicks = 5;
    // No reply of the terminal is longer: a longer frame is dropped.
    static constexpr int maxFrameBytes = 64;
    // History lines are printed up to line 26.
    static constexpr int firstHistoryLine = 5;
    static constexpr int fullLine = 27;

    Qv7300Protocol(CardContext& context, CardTerminalHost& host);

    // Start-up and the button "읽기": the presence watch starts and cards are taken in.
    void start() override;
    void resume() override { start(); }
    // The button "배출".
    void eject() override;
    // The hand-over after a counter operation.
    void writeAfterOperation(const CardWrite& write) override;
    // One data-available event.
    void receive(const QByteArray& bytes) override;
    // The one-second tick of the presence watch and the reply timeout.
    void tick(bool dsr) override;

    // Whether the presence watch waits for a card (DSR on) or for its removal.
    bool watchingForCard() const { return m_watchForCard; }
    bool watchingForRemoval() const { return m_watchForRemoval; }
    // A command is sent and its ACK or reply has not come.
    bool awaitingAnswer() const override { return m_waitTicks >= 0; }

    static QByteArray frame(const QByteArray& command, const QByteArray& parameters = {});
    static QByteArray trackData(const CardContext& context, int issueCount, double amount, double point);
    static QByteArray headerLine(int line, const CardCustomer& customer, const QString& title);
    static QByteArray historyLine(const HistoryEntry& entry);
    static QString errorMessage(const QString& code);
    static QString timeoutMessage();
    static QString unreadableMessage();
    // What a blank card carries in the six spare characters of its track.
    static QByteArray blankCardSpare();

private:
    void sendCommand(const QByteArray& command, const QByteArray& parameters = {});
    void sendEnq();
    void sendPrint(const QByteArray& command, int line, const QByteArray& text);
    // Idle, the next exchange starting with its command.
    void settle();
    // As settle, and no card is taken in any more.
    void releaseCard();
    // Gives the card back ("C30"): no card is present any more.
    void giveBack();
    void acceptByte(char byte);
    void handleFrame();
    void positiveReply();
    void errorStep();
    void timeout();
    void readReply();
    void acceptIssuedCard();
    void writeReply();

    CardContext& m_context;
    CardTerminalHost& m_host;
    CardWrite m_write;
    bool m_watchForCard = false;
    bool m_watchForRemoval = false;
    PendingIssue m_issue; // open from the issue's "C70" to its positive reply
    int m_waitTicks = -1; // ticks since the last command or ENQ; -1 when nothing is outstanding
    bool m_quietTimeout = false; // the "C00" after a timeout: its own timeout only ends the wait
};
