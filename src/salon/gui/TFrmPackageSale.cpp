/*
 * Sells one prepaid package to a customer. The constructor reads the store settings, the customer
 * and the kinds once; choosing a kind fills the price and summary, and the price stays editable.
 * sell builds the dialog, refuses to open it when no kind exists and returns the stored package
 * number on an accepted OK, else 0. btnOkClick checks the kind and price, gathers the entry and
 * hands it with the settings to PackageSales.
 */
#include "TFrmPackageSale.h"

#include "CounterWidgets.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "common/gui/ListText.h"
#include "customers/CustomerRecords.h"
#include "data/FieldInput.h"
#include "data/TDm.h"
#include "office/Designers.h"
#include "salon/PackageKinds.h"
#include "salon/PackageSales.h"
#include "salon/PackageText.h"
#include "salon/SaleRecording.h"
#include "salon/VisitRecording.h"
#include "settings/StoreSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmPackageSale::TFrmPackageSale(TDm& dm, qint64 customerNo, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_customerNo(customerNo)
{
    setObjectName(QStringLiteral("FrmPackageSale"));
    setWindowTitle(QStringLiteral("정액권 판매"));
    // Settings are read once here and passed to the sale at OK.
    m_setup = StoreSettings::current(dm.database());
    const Result<QVariantMap> customer = CustomerRecords(dm.database()).findCustomer(customerNo);
    // A failed customer lookup leaves the customer label without number or name, and the dialog
    // still opens.
    const QVariantMap row = customer ? *customer : QVariantMap();
    const Result<QList<PackageKind>> kinds = PackageKinds(dm.database()).list();
    // On failure m_kinds stays empty, so sell warns as if no kind were registered.
    if (kinds)
        m_kinds = *kinds;

    m_lblCustomer = new QLabel(QStringLiteral("%1  %2").arg(row.value(QStringLiteral("Gono")).toString(),
                                                            row.value(QStringLiteral("Name")).toString()),
                               this);
    m_cmbKind = CounterWidgets::list(this, QStringLiteral("cmbKind"));
    // The list follows m_kinds' order, so an item's index picks its kind in kindChanged and
    // btnOkClick.
    for (const PackageKind& kind : std::as_const(m_kinds))
        m_cmbKind->addItem(kind.KindName);
    m_lblKind = new QLabel(this);
    m_edtPrice = new QLineEdit(this);
    m_edtPrice->setObjectName(QStringLiteral("edtPrice"));
    m_edtPrice->setAlignment(Qt::AlignRight);
    m_edtDate = CounterWidgets::dateEdit(this);
    m_edtDate->setDate(Clock::today());
    m_cmbPayKind = CounterWidgets::list(this, QStringLiteral("cmbPayKind"));
    m_cmbPayKind->addItems(SaleRecording::payKinds());
    m_cmbCard = CounterWidgets::list(this, QStringLiteral("cmbCard"));
    m_cmbCard->addItems(VisitRecording::cardCompanies());
    // No card company is preselected, so an untouched list gives empty text for cardSa.
    m_cmbCard->setCurrentIndex(-1);
    m_cmbDesigner = CounterWidgets::list(this, QStringLiteral("cmbDesigner"));
    if (const Result<QStringList> designers = Designers(dm.database()).names())
        m_cmbDesigner->addItems(*designers);
    SelectListText(m_cmbDesigner, row.value(QStringLiteral("Damdang")).toString());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("고      객"), m_lblCustomer);
    form->addRow(QStringLiteral("정액권 종류"), m_cmbKind);
    form->addRow(QString(), m_lblKind);
    form->addRow(QStringLiteral("판  매  가"), m_edtPrice);
    form->addRow(QStringLiteral("판  매  일"), m_edtDate);
    form->addRow(QStringLiteral("입금구분"), m_cmbPayKind);
    form->addRow(QStringLiteral("카  드  사"), m_cmbCard);
    form->addRow(QStringLiteral("디자이너"), m_cmbDesigner);
    const ButtonRow buttons = ButtonRow::below(this, form);
    m_btnOk = buttons.confirm;
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmPackageSale::btnOkClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmbKind, &QComboBox::currentIndexChanged, this, &TFrmPackageSale::kindChanged);
    // Called by hand because the items were added before connecting, so the first kind's price and
    // summary would otherwise stay blank.
    kindChanged(m_cmbKind->currentIndex());
    setMinimumWidth(380);
    DialogKeys::install(this);
    m_cmbKind->setFocus();
}

qint64 TFrmPackageSale::sell(TDm& dm, qint64 customerNo, QWidget* parent)
{
    TFrmPackageSale sale(dm, customerNo, parent);
    // The check runs before exec, so with no kinds the dialog is never shown.
    if (sale.m_kinds.isEmpty()) {
        Dialogs::instance().warn(
            parent,
            QStringLiteral(
                "등록된 정액권 종류가 없습니다.\r기초 항목의 \"정액권 종류\"에서 먼저 등록하세요."));
        return 0;
    }
    return sale.exec() == QDialog::Accepted ? sale.storedPackageNo() : 0;
}

void TFrmPackageSale::kindChanged(int index)
{
    // Index -1 comes from an empty or unset list.
    if (index < 0 || index >= m_kinds.size())
        return;
    const PackageKind& kind = m_kinds.at(index);
    m_edtPrice->setText(CounterWidgets::moneyText(kind.Price));
    m_lblKind->setText(PackageText::kindSummary(kind));
}

void TFrmPackageSale::btnOkClick()
{
    const int index = m_cmbKind->currentIndex();
    // Checked again at OK, since the list can be empty when the dialog is run without sell.
    if (index < 0 || index >= m_kinds.size()) {
        Dialogs::instance().warn(
            this, QStringLiteral("정액권 종류를 선택하세요. 기초 항목의 \"정액권 종류\"에서 등록합니다."));
        m_cmbKind->setFocus();
        return;
    }
    const Result<double> price = FieldInput::amount(m_edtPrice->text(), QStringLiteral("판매가"));
    if (!price) {
        Dialogs::instance().warn(this, price.error());
        m_edtPrice->setFocus();
        return;
    }
    PackageSaleEntry entry;
    entry.customerNo = m_customerNo;
    entry.kind = m_kinds.at(index);
    entry.date = m_edtDate->date();
    // The date comes from the edit, but the time from the clock at the moment of OK.
    entry.time = Clock::now().time();
    // The typed price is stored, which may differ from the kind's price.
    entry.price = *price;
    entry.payKind = m_cmbPayKind->currentText();
    entry.cardSa = m_cmbCard->currentText();
    entry.damdang = m_cmbDesigner->currentText();
    const Result<qint64> sold = PackageSales(m_dm.database()).sell(entry, m_setup);
    if (!sold) {
        Dialogs::instance().error(this, sold.error());
        return;
    }
    // Kept for storedPackageNo, which sell returns.
    m_storedNo = *sold;
    accept();
}
