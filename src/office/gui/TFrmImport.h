#pragma once

#include "OfficeEntryDialog.h"

class DayEdit;

// "상품 매입": a purchase from the supplier with this code. "확인" stores
// it with the amount unit price × quantity and raises the supplier's
// balance by it; "취소" stores nothing.
class TFrmImport : public OfficeEntryDialog
{
    Q_OBJECT

public:
    TFrmImport(TDm& dm, const QString& supplierCode, QWidget* parent = nullptr);

    DayEdit* dateEdit() const { return m_edtDate; }

protected:
    void confirm() override;

private:
    QString m_code;
    DayEdit* m_edtDate = nullptr;
    QLineEdit* m_edtSangpum = nullptr;
    QLineEdit* m_edtDanga = nullptr;
    QLineEdit* m_edtQty = nullptr;
    QLineEdit* m_edtBigo = nullptr;
};
