#pragma once

#include "HistoryEntry.h"

#include <QByteArray>
#include <QString>

// The state of the card in the terminal, shared by the terminal protocols.
// Each protocol uses the fields it needs; the program keeps one, current().
struct CardContext
{
    bool CardPresent = false; // a card was read and accepted, or a blank card waits
    bool NewCard = false; // the card in the terminal is blank and is issued by the next write
    bool IssueOnly = false; // the next issue comes from the popup entry: issue and eject only
    int CardState = 0; // the command sequence in progress; values per protocol
    int PrintStep = 0; // step inside a print sequence
    int ExchangePhase = 1; // 1 waiting for a command's ACK, 2 waiting for its reply
    QString CardNumber; // customer number read from the card, or given to a blank card
    int CardIssueCount = 0; // issue count stored on the card
    int CardLine = 0; // line of the next history line
    QByteArray CardSpare; // six characters read from a card and written back unchanged
    QString LastVisitShort; // the customer's last visit as "yymmdd"
    QString HistoryDate; // "MMDD" of the operation being printed
    QByteArray ReadBuffer; // reply bytes gathered during a read
    QByteArray LastFrame; // the last command frame sent
    QByteArray RxFrame; // the frame being received
    bool FrameOpen = true; // no complete frame pending
    bool EtxSeen = false;
    int TerminalDownloadId = 0; // download identifier the card printer reported
    HistoryEntry History; // the values of the last history line

    // The program's card context. The main window resets it when it is created.
    static CardContext& current();
};
