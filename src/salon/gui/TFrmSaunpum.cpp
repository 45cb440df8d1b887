/*
 * Fills the SalesRowDialog frame for a gift: the head, one points row and the tail. complete
 * passes only the points text to SaleRecording::completeGift, and record stores through
 * recordGift.
 */
#include "TFrmSaunpum.h"

#include <QLineEdit>

TFrmSaunpum::TFrmSaunpum(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent)
    : SalesRowDialog(dm, row, customerNo, parent)
{
    setObjectName(QStringLiteral("FrmSaunpum"));
    setWindowTitle(QStringLiteral("사은품 지급"));
    buildHead(QStringLiteral("사은품명"));
    m_suiDBEdit4 = addNumberRow(QStringLiteral("적립금액"), QStringLiteral("suiDBEdit4"),
                                QStringLiteral("마이너스(-) 차감할 적립금액"));
    buildTail();
}

CompletedRow TFrmSaunpum::complete(const SaleEntry& entry) const
{
    SaleEntry e = entry;
    e.pointsText = m_suiDBEdit4->text();
    return SaleRecording::completeGift(row(), e);
}

Result<qint64> TFrmSaunpum::record(SaleRecording& recording, const QVariantMap& row) const
{
    return recording.recordGift(row, customerNo());
}

QWidget* TFrmSaunpum::controlOf(const QString& field) const
{
    // UsePoint is the only field with a control here; every other field gives null.
    return field == QStringLiteral("UsePoint") ? m_suiDBEdit4 : nullptr;
}
