#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>

// The records the TP3700 driver exchanges with the program.
struct Tp3700Settings
{
    int identifierType = 0; // 0: customer identifiers of 7 digits, 1: of 9 digits
    int printMode = 1; // 1: lines of 50 bytes, 2: half lines of 25 bytes
    int downloadId = 1; // 1 to 999
    QDateTime setTime;
    QByteArray password; // eight digits
};

struct Tp3700Issue
{
    int cardType = 1; // 1 normal card, 3 mark card
    int issueDigit = 0; // the issue count modulo 10
    quint32 customerId = 0;
    quint32 pointSum = 0;
    std::array<QString, 6> lines; // header lines of at most 50 bytes each
};

struct Tp3700Print
{
    int lineNo = 0;
    quint32 pointSum = 0;
    QString text; // the history line
};

struct Tp3700CardData
{
    int cardType = 0;
    int issueDigit = 0;
    quint32 customerId = 0;
    int lineNo = 0; // the terminal's line value minus 4
    quint32 pointSum = 0;
};

// A decoded reply, handed to the program after the receive callback.
struct Tp3700Reply
{
    enum Kind : char
    {
        Error = 'e',
        NoLineLeft = 'g',
        Identity = 'i',
        BlankCard = 'j',
        Status = 'o',
        Input = 'q',
        IssuedCard = 'r',
        NeedsDownload = 's',
        IssueComplete = 'I',
        PrintComplete = 'P',
    };
    Kind kind = Status;
    char letter = 0; // the error letter or the status letter
    int value = 0; // the identity number or the input's length
    Tp3700CardData card;
};
