#pragma once

#include "HistoryEntry.h"

#include <QString>

// What the card devices need of a customer row (GoMast).
struct CardCustomer
{
    qint64 No = 0;
    QString Gono;
    QString Name;
    int IssueCnt = 0;
    QString LastVisit; // "YYYY-MM-DD"
    double Point = 0;
};

// Everything the write step of a terminal needs after a counter operation.
struct CardWrite
{
    bool posted = false; // the operation's row was stored
    CardCustomer customer; // the register's current customer
    HistoryEntry history;
    QString title; // the store's line among a new card's header lines
};
