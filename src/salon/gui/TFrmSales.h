#pragma once

#include "SalesRowDialog.h"

class TDm;

// The product sale dialog ("상품 판매"). The points used are typed as a
// negative number; the sale earns points on the money actually paid.
class TFrmSales : public SalesRowDialog
{
    Q_OBJECT

public:
    TFrmSales(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent = nullptr);

    QLineEdit* amountEdit() const { return m_suiDBEdit3; }
    QComboBox* payKindList() const { return m_suiDBComboBox2; }
    QComboBox* cardList() const { return m_suiDBComboBox3; }
    QLineEdit* pointsEdit() const { return m_suiDBEdit4; }

protected:
    CompletedRow complete(const SaleEntry& entry) const override;
    Result<qint64> record(SaleRecording& recording, const QVariantMap& row) const override;
    QWidget* controlOf(const QString& field) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_suiDBEdit3 = nullptr;
    QComboBox* m_suiDBComboBox2 = nullptr;
    QComboBox* m_suiDBComboBox3 = nullptr;
    QLineEdit* m_suiDBEdit4 = nullptr;
};
