#pragma once

#include "CompletedRow.h"
#include "CustomerPosting.h"
#include "FormulaLine.h"
#include "settings/SetupRow.h"

#include <QDate>
#include <QTime>
#include <optional>

// A visit row prepared for the entry dialog, not stored yet.
struct PreparedVisit
{
    QVariantMap row; // Inout fields
    int category = 0; // 1 ... 10
    bool styleTyped = false; // the item name is typed in the dialog
};

// What the entry dialog holds when OK is pressed.
struct VisitEntry
{
    QDate date;
    QTime time; // the time of recording
    QString name; // visitor
    QString style; // item name
    QString kind; // "시술" or "서비스"
    QString amountText;
    QString payKind;
    QString deductionText;
    QString cardSa;
    QString damdang;
    QString bigo;
};

// One visit of a customer: a row of Inout and its effect on the customer's
// sales total, point balance, visit count, last visit and category counter.
class VisitRecording
{
public:
    explicit VisitRecording(QSqlDatabase db);

    // The new visit of `customer` (a GoMast row) in `category`. Without an
    // item name HairStyle stays empty.
    static PreparedVisit PrepareVisitRow(const QVariantMap& customer, int category,
                                         const std::optional<QString>& itemName, bool styleTyped);

    // The points a visit accrues: amount x rate / 100 for "현금", "신용카드"
    // and "기타" at the customer level's rate, the deduction for "무료", 0
    // for any other payment kind. Unrounded.
    static double ComputeVisitPoint(const SetupRow& setup, const QString& gLevel, const QString& payKind,
                                    double amount, double deduction);

    // The visit row as OK stores it, or the first entry that is refused.
    // Failed fields: "Gjong", "paygubun", "Pay", "deduction", "GDate".
    static CompletedRow completeVisit(const PreparedVisit& visit, const VisitEntry& entry,
                                      const SetupRow& setup, const QString& gLevel);

    // What `visitRow` of `category` adds to its customer.
    static CustomerDelta customerDelta(const QVariantMap& visitRow, int category);
    // The customer's changed fields after `visitRow` of `category`.
    static QVariantMap customerChanges(const QVariantMap& customer, const QVariantMap& visitRow,
                                       int category);

    // Stores the visit, its colour formula (none: no lines) and updates
    // customer `customerNo` in one transaction.
    Result<qint64> recordVisit(const QVariantMap& visitRow, qint64 customerNo,
                               const FormulaLines& formula = {});

    static const QStringList& kinds(); // "시술", "서비스"
    static const QStringList& payKinds(); // "현금", "신용카드", "기타", "무료"
    static const QStringList& cardCompanies();

private:
    QSqlDatabase m_db;
    CustomerPosting m_posting;
};
