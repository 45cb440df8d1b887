#pragma once

#include "SupplierEntryDialog.h"

// "결제": a payment to the supplier with this code. "확인" stores it and
// lowers the supplier's balance by the amount; "취소" stores nothing.
class TFrmPay : public SupplierEntryDialog
{
    Q_OBJECT

public:
    TFrmPay(TDm& dm, const QString& supplierCode, QWidget* parent = nullptr);

protected:
    void confirm() override;

private:
    QLineEdit* m_edtSumpay = nullptr;
};
