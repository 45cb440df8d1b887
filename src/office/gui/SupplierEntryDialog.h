#pragma once

#include "OfficeEntryDialog.h"
#include "office/LedgerEntry.h"

// The frame of a supplier's ledger entry (a purchase, a payment): the
// supplier's code shown read-only, the day, the entry's own fields, the
// remark last. The entry handed to the ledger starts from these three.
class SupplierEntryDialog : public OfficeEntryDialog
{
    Q_OBJECT

public:
    DayEdit* dateEdit() const { return m_edtDate; }

protected:
    // Adds the code and the day (captioned `dayCaption`, today at first).
    SupplierEntryDialog(TDm& dm, const QString& title, const QString& supplierCode, const QString& dayCaption,
                        QWidget* parent);

    // The fields of table Import the entry's own fields are stored in.
    static const QString& ledgerTable();
    // A number field, right-aligned and starting at 0.
    QLineEdit* addNumber(const QString& caption, const QString& fieldName);
    // Adds the remark, the buttons and the keys, and puts the focus on the day.
    void finishWithRemark();
    // The code, the day and the remark as typed.
    LedgerEntry typedEntry() const;

private:
    QString m_code;
    DayEdit* m_edtDate = nullptr;
    QLineEdit* m_edtBigo = nullptr;
};
