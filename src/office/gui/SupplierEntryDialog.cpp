/*
 * Extends the entry frame with the supplier's code shown read-only and a day starting at today.
 * Subclasses add number fields of table Import and end with finishWithRemark. typedEntry fills
 * only the code, day and remark of a default-constructed LedgerEntry.
 */
#include "SupplierEntryDialog.h"

#include "common/Clock.h"
#include "common/gui/DayEdit.h"

#include <QLineEdit>

SupplierEntryDialog::SupplierEntryDialog(TDm& dm, const QString& title, const QString& supplierCode,
                                         const QString& dayCaption, QWidget* parent)
    : OfficeEntryDialog(dm, title, parent)
    , m_code(supplierCode)
{
    addReadOnly(QStringLiteral("매입처코드"), supplierCode, QStringLiteral("edtCode"));
    m_edtDate = addDate(dayCaption, Clock::today());
}

const QString& SupplierEntryDialog::ledgerTable()
{
    // Built once on first use and returned by reference to every caller.
    static const QString table = QStringLiteral("Import");
    return table;
}

QLineEdit* SupplierEntryDialog::addNumber(const QString& caption, const QString& fieldName)
{
    QLineEdit* number = addField(caption, ledgerTable(), fieldName);
    number->setAlignment(Qt::AlignRight);
    number->setText(QStringLiteral("0"));
    return number;
}

void SupplierEntryDialog::finishWithRemark()
{
    m_edtBigo = addField(QStringLiteral("비고"), ledgerTable(), QStringLiteral("bigo"));
    finish();
    // The day gets the focus only after finish, once the keys and buttons exist.
    m_edtDate->setFocus();
}

LedgerEntry SupplierEntryDialog::typedEntry() const
{
    LedgerEntry entry;
    entry.Code = m_code;
    entry.GDate = m_edtDate->date();
    entry.bigo = m_edtBigo->text();
    return entry;
}
