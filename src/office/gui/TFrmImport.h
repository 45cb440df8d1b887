#pragma once

#include "SupplierEntryDialog.h"

// "상품 매입": a purchase from the supplier with this code. "확인" stores
// it with the amount unit price × quantity and raises the supplier's
// balance by it; "취소" stores nothing.
class TFrmImport : public SupplierEntryDialog
{
    Q_OBJECT

public:
    TFrmImport(TDm& dm, const QString& supplierCode, QWidget* parent = nullptr);

protected:
    void confirm() override;

private:
    QLineEdit* m_edtSangpum = nullptr;
    QLineEdit* m_edtDanga = nullptr;
    QLineEdit* m_edtQty = nullptr;
};
