/*
 * Collects a payment with a single amount field and the remark. confirm stops when typedNumber
 * yields nothing. Otherwise it records the entry, with Sumpay set, through
 * SupplierLedger::recordPayment and hands the status to acceptStored.
 */
#include "TFrmPay.h"

#include "data/TDm.h"
#include "office/SupplierLedger.h"

#include <QLineEdit>

TFrmPay::TFrmPay(TDm& dm, const QString& supplierCode, QWidget* parent)
    : SupplierEntryDialog(dm, QStringLiteral("결제"), supplierCode, QStringLiteral("결제일"), parent)
{
    m_edtSumpay = addNumber(QStringLiteral("금액"), QStringLiteral("Sumpay"));
    finishWithRemark();
}

void TFrmPay::confirm()
{
    const std::optional<QVariant> amount = typedNumber(m_edtSumpay, ledgerTable(), QStringLiteral("Sumpay"));
    if (!amount)
        return;
    LedgerEntry entry = typedEntry();
    entry.Sumpay = amount->toDouble();
    acceptStored(SupplierLedger(m_dm.database()).recordPayment(entry).status());
}
