#include "TFrmImport.h"

#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "data/TDm.h"
#include "office/SupplierLedger.h"

#include <QLineEdit>

namespace {

const QString ledger = QStringLiteral("Import");

} // namespace

TFrmImport::TFrmImport(TDm& dm, const QString& supplierCode, QWidget* parent)
    : OfficeEntryDialog(dm, QStringLiteral("상품 매입"), parent)
    , m_code(supplierCode)
{
    addReadOnly(QStringLiteral("매입처코드"), supplierCode, QStringLiteral("edtCode"));
    m_edtDate = addDate(QStringLiteral("매입일"), Clock::today());
    m_edtSangpum = addField(QStringLiteral("상품명"), ledger, QStringLiteral("Sangpum"));
    m_edtDanga = addField(QStringLiteral("단가"), ledger, QStringLiteral("Danga"));
    m_edtQty = addField(QStringLiteral("수량"), ledger, QStringLiteral("Qty"));
    m_edtBigo = addField(QStringLiteral("비고"), ledger, QStringLiteral("bigo"));
    for (QLineEdit* number : {m_edtDanga, m_edtQty}) {
        number->setAlignment(Qt::AlignRight);
        number->setText(QStringLiteral("0"));
    }
    finish();
    m_edtDate->setFocus();
}

void TFrmImport::confirm()
{
    const std::optional<QVariant> danga = typedNumber(m_edtDanga, ledger, QStringLiteral("Danga"));
    if (!danga)
        return;
    const std::optional<QVariant> qty = typedNumber(m_edtQty, ledger, QStringLiteral("Qty"));
    if (!qty)
        return;
    LedgerEntry entry;
    entry.Code = m_code;
    entry.GDate = m_edtDate->date();
    entry.Sangpum = m_edtSangpum->text();
    entry.Danga = danga->toDouble();
    entry.Qty = qty->toInt();
    entry.bigo = m_edtBigo->text();
    acceptStored(SupplierLedger(m_dm.database()).recordPurchase(entry).status());
}
