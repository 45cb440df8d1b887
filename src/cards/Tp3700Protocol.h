#pragma once

#include "CardContext.h"
#include "CardCustomer.h"
#include "CardProtocol.h"
#include "PendingIssue.h"
#include "Tp3700Driver.h"

class CardTerminalHost;

// The program's side of the TP3700 card printer: start-up, the write step
// after an operation, eject and the terminal check, and the handling of the
// replies its driver decodes (each one later, from the event loop).
class Tp3700Protocol : public CardProtocol
{
public:
    static constexpr int replyTimeoutTicks = 10;
    static constexpr int displayPauseMs = 100;

    // `sellerTel` is shown on the terminal's display; `password` is the
    // terminal password of the settings.
    Tp3700Protocol(CardContext& context, CardTerminalHost& host, QString sellerTel, QByteArray password);

    void start() override;
    void eject() override;
    void checkTerminal();
    // The button "읽기" checks the terminal.
    void resume() override { checkTerminal(); }
    void writeAfterOperation(const CardWrite& write) override;
    void close() override;
    void receive(const QByteArray& bytes) override { m_driver.receive(bytes); }
    void handle(const Tp3700Reply& reply);
    // The reply timeout; the DSR line is not used.
    void tick();
    void tick(bool) override { tick(); }
    void pauseElapsed() override;

    bool awaitingAnswer() const override { return m_waitTicks >= 0; }
    Tp3700Driver& driver() { return m_driver; }
    const Tp3700CardData& cardData() const { return m_card; }

    // The history line as the card printer prints it.
    static QString historyText(const HistoryEntry& entry);
    static std::array<QString, 6> headerLines(const QString& number, int issueCount, const QString& name,
                                              const QString& title);
    static QString timeoutMessage();

private:
    void traced(const char* operation, int status);
    void setInitial();
    void printHistory();
    bool identifierMatches();
    void acceptIssuedCard(const Tp3700Reply& reply);

    CardContext& m_context;
    CardTerminalHost& m_host;
    QString m_sellerTel;
    QByteArray m_password;
    Tp3700Driver m_driver;
    CardWrite m_write;
    PendingIssue m_issue; // open from IssueCard to the issue's completion
    Tp3700CardData m_card;
    int m_waitTicks = -1;
    bool m_displayPending = false;
};
