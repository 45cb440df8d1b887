/*
 * Collects a purchase on top of SupplierEntryDialog: the product name, unit price and quantity
 * fields, followed by the remark. confirm returns without storing when typedNumber gives no value
 * for either number. Otherwise it fills the entry from typedEntry and records it through
 * SupplierLedger::recordPurchase, passing the status to acceptStored.
 */
#include "TFrmImport.h"

#include "data/TDm.h"
#include "office/SupplierLedger.h"

#include <QLineEdit>

TFrmImport::TFrmImport(TDm& dm, const QString& supplierCode, QWidget* parent)
    : SupplierEntryDialog(dm, QStringLiteral("상품 매입"), supplierCode, QStringLiteral("매입일"), parent)
{
    m_edtSangpum = addField(QStringLiteral("상품명"), ledgerTable(), QStringLiteral("Sangpum"));
    m_edtDanga = addNumber(QStringLiteral("단가"), QStringLiteral("Danga"));
    m_edtQty = addNumber(QStringLiteral("수량"), QStringLiteral("Qty"));
    finishWithRemark();
}

void TFrmImport::confirm()
{
    // The price is checked first, and a failed price stops before the quantity is read.
    const std::optional<QVariant> danga = typedNumber(m_edtDanga, ledgerTable(), QStringLiteral("Danga"));
    if (!danga)
        return;
    const std::optional<QVariant> qty = typedNumber(m_edtQty, ledgerTable(), QStringLiteral("Qty"));
    if (!qty)
        return;
    LedgerEntry entry = typedEntry();
    entry.Sangpum = m_edtSangpum->text();
    entry.Danga = danga->toDouble();
    // The quantity is stored as an integer and the price as a double.
    entry.Qty = qty->toInt();
    acceptStored(SupplierLedger(m_dm.database()).recordPurchase(entry).status());
}
