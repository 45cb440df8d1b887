#pragma once

#include "CardCustomer.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <optional>

// The rows the card devices read and write: customers by number or counter,
// the issue count of a newly issued card, and the values of the history line
// of the last counter operation.
class CardCustomers
{
public:
    explicit CardCustomers(QSqlDatabase db);

    std::optional<CardCustomer> byNumber(const QString& gono);
    std::optional<CardCustomer> byCounter(qint64 customerNo);
    // Adds 1 to the customer's IssueCnt in one transaction; the new count.
    Result<int> raiseIssueCount(qint64 customerNo);
    // Sets IssueCnt back to raised - 1 while it still is `raised`.
    Status lowerIssueCount(qint64 customerNo, int raised);

    // The history line of the last operation of `kind` ("시술" from the
    // customer's newest Inout row, "판매" and "사은" from the newest Sales
    // row) with the customer's point balance; another kind keeps the date,
    // amount and designer of `previous`.
    HistoryEntry LoadHistoryEntry(const CardCustomer& customer, const QString& kind, const QString& label,
                                  const HistoryEntry& previous);
    // "YYYY-MM-DD" -> "MMDD".
    static QString historyDate(const QString& storedDate);

    // The customer of the row the last operation of `kind` stored: the
    // newest Inout row for "시술", the newest Sales row for "판매" and "사은".
    std::optional<qint64> servedCustomer(const QString& kind);

    // Everything the write step needs after an operation on this customer.
    Result<CardWrite> loadWrite(qint64 customerNo, const QString& kind, const QString& label, bool posted,
                                const HistoryEntry& previous);

private:
    QSqlDatabase m_db;
};
