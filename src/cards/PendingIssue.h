#pragma once

#include "common/Result.h"

#include <QString>

class CardTerminalHost;

// A blank card's issue between raising the customer's issue count (the card
// carries the new count) and the terminal's word that the card was written.
// When the card is not written after all, the count goes back, so that the
// card the customer already has is not refused as replaced.
class PendingIssue
{
public:
    explicit PendingIssue(CardTerminalHost& host);

    // Adds 1 to the customer's issue count; the new count.
    Result<int> raise(qint64 customerNo);
    bool isOpen() const { return m_open; }
    // The card carries the raised count.
    void written();
    // The card was not written: the count goes back. The sentence for staff,
    // to go after the terminal's own message; empty when no issue was open.
    QString abandon();

    // The message of a failure, with the sentence of an abandoned issue.
    QString failed(const QString& message);

private:
    CardTerminalHost& m_host;
    qint64 m_customerNo = 0;
    int m_raised = 0;
    bool m_open = false;
};
