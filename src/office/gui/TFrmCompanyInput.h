#pragma once

#include "OfficeEntryDialog.h"
#include "office/Supplier.h"

// "입고처 추가/수정": one supplier. The unpaid balance may be typed (the
// opening balance of a new supplier). "확인" stores the supplier and closes.
class TFrmCompanyInput : public OfficeEntryDialog
{
    Q_OBJECT

public:
    TFrmCompanyInput(TDm& dm, const Supplier& supplier, QWidget* parent = nullptr);

    // The supplier as stored by "확인" (with its Num), or as it was given.
    const Supplier& supplier() const { return m_supplier; }

protected:
    void confirm() override;

private:
    Supplier m_supplier;
    QList<QLineEdit*> m_texts; // 상호 ... 담당자, in the order of textFields
    QLineEdit* m_edtPay = nullptr;
};
