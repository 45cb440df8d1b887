/*
 * Fills the SalesRowDialog frame for a product sale: the head, then rows for the amount, pay kind,
 * card company and points used, then the tail. complete copies those controls' texts into the
 * entry and lets SaleRecording::completeSale finish the row with the store setup and the
 * customer's gLevel. record stores the finished row through recordSale, and controlOf names the
 * control to focus for a field that failed.
 */
#include "TFrmSales.h"

#include "CounterWidgets.h"
#include "common/gui/DayEdit.h"
#include "common/gui/ListText.h"
#include "data/gui/ByteLengthValidator.h"
#include "salon/VisitRecording.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

TFrmSales::TFrmSales(TDm& dm, const QVariantMap& row, qint64 customerNo, QWidget* parent)
    : SalesRowDialog(dm, row, customerNo, parent)
{
    setObjectName(QStringLiteral("FrmSales"));
    setWindowTitle(QStringLiteral("상품 판매"));
    buildHead(QStringLiteral("상품명"));
    m_suiDBEdit3 = addNumberRow(QStringLiteral("판매 금액"), QStringLiteral("suiDBEdit3"), {});
    // The filter formats the amount with separators on leaving it and strips them on entering it.
    m_suiDBEdit3->installEventFilter(this);
    m_suiDBComboBox2 = CounterWidgets::list(this, QStringLiteral("suiDBComboBox2"));
    m_suiDBComboBox2->addItems(SaleRecording::payKinds());
    // The pay kind starts as the row's Paygubun value.
    SelectListText(m_suiDBComboBox2, row.value(QStringLiteral("Paygubun")).toString());
    ByteLengthValidator::limit(m_suiDBComboBox2, QStringLiteral("Sales"), QStringLiteral("Paygubun"));
    form()->addRow(QStringLiteral("입금 구분"), m_suiDBComboBox2);
    m_suiDBComboBox3 = CounterWidgets::list(this, QStringLiteral("suiDBComboBox3"));
    m_suiDBComboBox3->addItems(VisitRecording::cardCompanies());
    // No card company is selected at first, so its text is empty unless one is picked.
    m_suiDBComboBox3->setCurrentIndex(-1);
    ByteLengthValidator::limit(m_suiDBComboBox3, QStringLiteral("Sales"), QStringLiteral("CardSa"));
    form()->addRow(QStringLiteral("카드사"), m_suiDBComboBox3);
    m_suiDBEdit4 = addNumberRow(QStringLiteral("적립금사용"), QStringLiteral("suiDBEdit4"),
                                QStringLiteral("마이너스(-) \n사용할 적립금액"));
    buildTail();
}

CompletedRow TFrmSales::complete(const SaleEntry& entry) const
{
    SaleEntry e = entry;
    e.amountText = m_suiDBEdit3->text();
    e.payKind = m_suiDBComboBox2->currentText();
    e.cardSa = m_suiDBComboBox3->currentText();
    e.pointsText = m_suiDBEdit4->text();
    return SaleRecording::completeSale(row(), e, setup(),
                                       customer().value(QStringLiteral("gLevel")).toString());
}

Result<qint64> TFrmSales::record(SaleRecording& recording, const QVariantMap& row) const
{
    return recording.recordSale(row, customerNo());
}

QWidget* TFrmSales::controlOf(const QString& field) const
{
    if (field == QStringLiteral("Paygubun"))
        return m_suiDBComboBox2;
    if (field == QStringLiteral("OutPay"))
        return m_suiDBEdit3;
    if (field == QStringLiteral("UsePoint"))
        return m_suiDBEdit4;
    // Any other field name, including an unknown one, focuses the date edit.
    return dateEdit();
}

bool TFrmSales::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suiDBEdit3 && event->type() == QEvent::FocusOut)
        CounterWidgets::formatMoney(m_suiDBEdit3);
    else if (watched == m_suiDBEdit3 && event->type() == QEvent::FocusIn)
        CounterWidgets::stripSeparators(m_suiDBEdit3);
    // The base filter still runs, so no event is consumed here.
    return SalesRowDialog::eventFilter(watched, event);
}
