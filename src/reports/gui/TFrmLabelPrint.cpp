/*
 * Lets the user choose how many label positions to leave blank, then builds an address label sheet
 * for the held mailing list and opens it in the print preview. Two progress bars track the blanks
 * and the customers. Both are set full once the sheet exists, because the sheet is built in a
 * single call.
 */
#include "TFrmLabelPrint.h"

#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "output/gui/ReportPreview.h"
#include "reports/AddressLabelSheet.h"

#include <QFormLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

TFrmLabelPrint::TFrmLabelPrint(const MailingList& customers, QWidget* parent)
    : QDialog(parent)
    , m_customers(customers)
{
    setWindowTitle(QStringLiteral("DM 라벨 출력"));
    m_spinEdit1 = new QSpinBox(this);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // At most one position fewer than a full sheet can be left blank, so the first sheet keeps
    // room for at least one label.
    m_spinEdit1->setRange(0, AddressLabelSheet::labelsPerSheet - 1);
    m_bar2 = new QProgressBar(this);
    m_bar2->setObjectName(QStringLiteral("Bar2"));
    m_bar1 = new QProgressBar(this);
    m_bar1->setObjectName(QStringLiteral("Bar1"));
    for (QProgressBar* bar : {m_bar1, m_bar2})
        bar->setValue(0);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("라벨 공란수"), m_spinEdit1);
    form->addRow(QStringLiteral("공란"), m_bar2);
    form->addRow(QStringLiteral("고객 %1명").arg(m_customers.size()), m_bar1);
    const ButtonRow buttons = ButtonRow::below(this, form, QStringLiteral("출력"), QStringLiteral("닫기"));
    m_btnPrint = buttons.confirm;
    m_btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(buttons.confirm, &QPushButton::clicked, this, &TFrmLabelPrint::btnPrintClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, buttons.confirm);
    m_spinEdit1->setFocus();
    resize(360, sizeHint().height());
}

void TFrmLabelPrint::btnPrintClick()
{
    const int blanks = m_spinEdit1->value();
    // A maximum of at least 1 keeps the bar from showing Qt's busy indicator when zero blanks are
    // chosen, which would happen with a minimum and maximum of 0.
    m_bar2->setRange(0, qMax(1, blanks));
    m_bar2->setValue(blanks);
    // The range is one step more than the customer count, so an empty mailing list still gives a
    // range above zero; the bar is set full right after the sheet is built.
    m_bar1->setRange(0, int(m_customers.size()) + 1);
    const AddressLabelSheet sheet(blanks, m_customers);
    m_bar1->setValue(int(m_customers.size()) + 1);
    ReportPreview::show(this, sheet);
}
