#pragma once

#include "SalesRowDialog.h"

class TDm;

// The gift dialog ("사은품 지급"): a gift paid with points. The points are
// typed as a negative number to deduct them; nothing else is checked.
class TFrmSaunpum : public SalesRowDialog
{
    Q_OBJECT

public:
    TFrmSaunpum(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent = nullptr);

    QLineEdit* pointsEdit() const { return m_suiDBEdit4; }

protected:
    CompletedRow complete(const SaleEntry& entry) const override;
    Result<qint64> record(SaleRecording& recording, const QVariantMap& row) const override;
    QWidget* controlOf(const QString& field) const override;

private:
    QLineEdit* m_suiDBEdit4 = nullptr;
};
