#pragma once

#include "OfficeEntryDialog.h"

class DayEdit;

// "결제": a payment to the supplier with this code. "확인" stores it and
// lowers the supplier's balance by the amount; "취소" stores nothing.
class TFrmPay : public OfficeEntryDialog
{
    Q_OBJECT

public:
    TFrmPay(TDm& dm, const QString& supplierCode, QWidget* parent = nullptr);

    DayEdit* dateEdit() const { return m_edtDate; }

protected:
    void confirm() override;

private:
    QString m_code;
    DayEdit* m_edtDate = nullptr;
    QLineEdit* m_edtSumpay = nullptr;
    QLineEdit* m_edtBigo = nullptr;
};
