#pragma once

#include "CompletedRow.h"
#include "CustomerPosting.h"
#include "settings/SetupRow.h"

#include <QDate>
#include <QTime>

// What the sale or gift dialog holds when OK is pressed.
struct SaleEntry
{
    QDate date;
    QTime time; // the time of recording
    QString name; // visitor
    QString sangpum; // product or gift
    QString amountText; // sale amount; not read for a gift
    QString payKind; // not read for a gift
    QString cardSa;
    QString pointsText; // points used (negative) or, for a gift, the change of the balance
    QString damdang;
};

// Product sales and gifts: rows of Sales and their effect on the customer.
// A sale adds its amount to the sales total and its net point change to the
// balance; a gift only changes the balance.
class SaleRecording
{
public:
    explicit SaleRecording(QSqlDatabase db);

    // The unsaved rows the dialogs start from, for `customer` (a GoMast row).
    static QVariantMap prepareSaleRow(const QVariantMap& customer, const QDate& today);
    static QVariantMap prepareGiftRow(const QVariantMap& customer, const QDate& today);

    // pointsTyped + paid x rate / 100 at the customer level's sale rate for
    // "현금", "신용카드" and "기타"; 0 for any other payment kind. Unrounded.
    static double ComputeSalePoint(const SetupRow& setup, const QString& gLevel, const QString& payKind,
                                   double paid, double pointsTyped);

    // The rows as OK stores them, or the first entry that is refused.
    // Failed fields: "Paygubun", "OutPay", "UsePoint", "Gdate".
    static CompletedRow completeSale(const QVariantMap& row, const SaleEntry& entry, const SetupRow& setup,
                                     const QString& gLevel);
    static CompletedRow completeGift(const QVariantMap& row, const SaleEntry& entry);

    // What a sales row adds to its customer.
    static CustomerDelta customerDelta(const QVariantMap& salesRow);
    // The customer's changed fields after a stored sales row.
    static QVariantMap customerChanges(const QVariantMap& customer, const QVariantMap& salesRow);

    // Store the row and update customer `customerNo` in one transaction.
    Result<qint64> recordSale(const QVariantMap& salesRow, qint64 customerNo);
    Result<qint64> recordGift(const QVariantMap& giftRow, qint64 customerNo);

    static const QStringList& payKinds(); // "현금", "신용카드", "기타"

private:
    Result<qint64> record(const QVariantMap& row, qint64 customerNo);

    CustomerPosting m_posting;
};
