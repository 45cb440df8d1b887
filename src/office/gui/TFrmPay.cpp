#include "TFrmPay.h"

#include "common/Clock.h"
#include "common/gui/DayEdit.h"
#include "data/TDm.h"
#include "office/SupplierLedger.h"

#include <QLineEdit>

namespace {

const QString ledger = QStringLiteral("Import");

} // namespace

TFrmPay::TFrmPay(TDm& dm, const QString& supplierCode, QWidget* parent)
    : OfficeEntryDialog(dm, QStringLiteral("결제"), parent)
    , m_code(supplierCode)
{
    addReadOnly(QStringLiteral("매입처코드"), supplierCode, QStringLiteral("edtCode"));
    m_edtDate = addDate(QStringLiteral("결제일"), Clock::today());
    m_edtSumpay = addField(QStringLiteral("금액"), ledger, QStringLiteral("Sumpay"));
    m_edtSumpay->setAlignment(Qt::AlignRight);
    m_edtSumpay->setText(QStringLiteral("0"));
    m_edtBigo = addField(QStringLiteral("비고"), ledger, QStringLiteral("bigo"));
    finish();
    m_edtDate->setFocus();
}

void TFrmPay::confirm()
{
    const std::optional<QVariant> amount = typedNumber(m_edtSumpay, ledger, QStringLiteral("Sumpay"));
    if (!amount)
        return;
    LedgerEntry entry;
    entry.Code = m_code;
    entry.GDate = m_edtDate->date();
    entry.Sumpay = amount->toDouble();
    entry.bigo = m_edtBigo->text();
    acceptStored(SupplierLedger(m_dm.database()).recordPayment(entry).status());
}
