/*
 * A list window over the Package model with tools to sell, refund, transfer and close. Refund and
 * transfer act on the current row's Num, go through PackageSales, show the error or the result in
 * a dialog and then pass the key to selectKey. Each keeps the row index from before the change and
 * passes it along with the key. Selling passes the new key with row -1.
 */
#include "TFrmCustomerPackages.h"

#include "TFrmPackageSale.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "salon/PackageSales.h"
#include "salon/PackageText.h"
#include "salon/PayKinds.h"

#include <QHeaderView>

TFrmCustomerPackages::TFrmCustomerPackages(TDm& dm, qint64 customerNo, QWidget* parent)
    : ListWindow(QStringLiteral("정액권 관리"), QString(), parent)
    , m_dm(dm)
    , m_customerNo(customerNo)
{
    // The refund and transfer entries also carry F7 and F8 shortcuts; Close has no action of its
    // own.
    addTools({
        {QStringLiteral("판매"), QStringLiteral("이 고객에게 정액권을 판매합니다.\r\n단축키 : INSERT"),
         QStringLiteral("btnSell"), [this] { btnSellClick(); }},
        {QStringLiteral("환불"), QStringLiteral("선택한 정액권의 남은 잔액을 환불합니다.\r\n단축키 : F7"),
         QStringLiteral("btnRefund"), [this] { btnRefundClick(); }, true, QKeySequence(Qt::Key_F7)},
        {QStringLiteral("양도"),
         QStringLiteral("선택한 정액권의 남은 잔액을 다른 고객에게 넘깁니다.\r\n단축키 : F8"),
         QStringLiteral("btnTransfer"), [this] { btnTransferClick(); }, true, QKeySequence(Qt::Key_F8)},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키:ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    grid()->setObjectName(QStringLiteral("gridPackage"));
    // The first handler sells and the last closes, matching the Insert and Esc the tooltips name.
    setGridModel(m_dm.model(QStringLiteral("Package")), {}, {},
                 {[this] { btnSellClick(); }, {}, {}, {}, [this] { reject(); }});
    grid()->resizeColumnsToContents();
    grid()->horizontalHeader()->setStretchLastSection(true);
    resize(820, 360);
}

qint64 TFrmCustomerPackages::currentNum() const
{
    // Returns 0 when the grid is empty; refund and transfer treat 0 as nothing chosen.
    return grid()->model()->rowCount() > 0 ? grid()->currentValue(QStringLiteral("Num")).toLongLong() : 0;
}

void TFrmCustomerPackages::btnSellClick()
{
    // sell gives 0 when nothing was sold, and then nothing is selected.
    if (const qint64 sold = TFrmPackageSale::sell(m_dm, m_customerNo, this))
        selectKey(sold, -1);
}

void TFrmCustomerPackages::btnRefundClick()
{
    const qint64 num = currentNum();
    if (!num)
        return;
    PackageSales sales(m_dm.database());
    const Result<PrepaidPackage> package = sales.find(num);
    if (!package) {
        Dialogs::instance().error(this, package.error());
        return;
    }
    const QString question
        = QStringLiteral("%1 정액권의 %2을(를) 환불합니다.\r\r환불 금액 : %3원 (현금)\r\r환불하시겠습니까?")
              .arg(package->KindName, PackageText::balance(*package),
                   PackageText::money(package->balanceValue()));
    if (!Dialogs::instance().askYesNo(this, question))
        return;
    // The row is read before the refund, so the same place can be selected afterwards.
    const int row = grid()->currentIndex().row();
    const Result<double> refunded = sales.refund(num, Clock::today(), PayKinds::cash);
    if (!refunded) {
        Dialogs::instance().error(this, refunded.error());
        return;
    }
    Dialogs::instance().inform(this,
                               QStringLiteral("%1원을 환불했습니다.").arg(PackageText::money(*refunded)));
    selectKey(num, row);
}

void TFrmCustomerPackages::btnTransferClick()
{
    const qint64 num = currentNum();
    if (!num)
        return;
    const std::optional<QString> gono = Dialogs::instance().inputText(
        this, QStringLiteral("정액권 양도"), QStringLiteral("받을 고객의 고객번호"), {});
    // A cancelled or blank entry stops the transfer.
    if (!gono || gono->trimmed().isEmpty())
        return;
    const int row = grid()->currentIndex().row();
    // The number is passed trimmed, the same text the success message shows.
    const Result<qint64> moved = PackageSales(m_dm.database()).transfer(num, gono->trimmed(), Clock::today());
    if (!moved) {
        Dialogs::instance().error(this, moved.error());
        return;
    }
    Dialogs::instance().inform(this,
                               QStringLiteral("고객번호 [%1] 고객에게 양도했습니다.").arg(gono->trimmed()));
    selectKey(num, row);
}
