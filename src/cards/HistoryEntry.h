#pragma once

#include <QString>

// The values of one history line printed on a card after a counter operation.
struct HistoryEntry
{
    QString date; // "MMDD"
    double amount = 0;
    QString designer;
    QString label; // the operation's card label, leading blanks kept ("  컷 트")
    double point = 0; // the customer's point balance after the operation
};
