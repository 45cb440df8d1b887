/*
 * Lets the user pick one of three account printouts and a period, then builds and previews it. The
 * combo box holds each Kind as item data, which chosen() reads back. PeriodFields supplies the two
 * day edits and checks them when printing. If the period check or the build fails, the dialog
 * stays open; a built report is shown in the preview and the dialog accepts.
 */
#include "TFrmAccountPrint.h"

#include "PeriodFields.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "output/gui/ReportPreview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAccountPrint::TFrmAccountPrint(TDm& dm, const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("인쇄"));
    // A list rather than option buttons: Up and Down choose, Enter moves on.
    auto* choiceBox = new QGroupBox(QStringLiteral("[출력물 선택]"), this);
    m_cmbReport = new QComboBox(choiceBox);
    m_cmbReport->setObjectName(QStringLiteral("cmbReport"));
    // The Kind is stored as the item's data, so chosen() does not depend on the order of the
    // entries.
    m_cmbReport->addItem(QStringLiteral("현금 출납부"), int(AccountReports::Kind::CashBook));
    m_cmbReport->addItem(QStringLiteral("계정별 합계"), int(AccountReports::Kind::TitleTotals));
    m_cmbReport->addItem(QStringLiteral("계정별 원장"), int(AccountReports::Kind::TitleLedger));
    (new QVBoxLayout(choiceBox))->addWidget(m_cmbReport);

    const PeriodFields period = PeriodFields::create(this, QStringLiteral("[기간 설정]"), from, to);
    m_sDate = period.from;
    m_eDate = period.to;
    auto* content = new QVBoxLayout;
    content->addWidget(choiceBox);
    content->addWidget(period.box);
    const ButtonRow buttons = ButtonRow::below(this, content, QStringLiteral("인쇄"), QStringLiteral("닫기"));
    m_btnPrint = buttons.confirm;
    connect(m_btnPrint, &QPushButton::clicked, this, &TFrmAccountPrint::btnPrintClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, m_btnPrint);
    m_cmbReport->setFocus();
}

AccountReports::Kind TFrmAccountPrint::chosen() const
{
    return AccountReports::Kind(m_cmbReport->currentData().toInt());
}

void TFrmAccountPrint::btnPrintClick()
{
    // days() returns the two edits as text, or nothing when the period is not set; in that case
    // the user is told and nothing is printed.
    const std::optional<std::pair<QString, QString>> days = PeriodFields::days(m_sDate, m_eDate);
    if (!days) {
        Dialogs::instance().inform(this, QStringLiteral("기간을 설정하세요..."));
        return;
    }
    const Result<ReportDocument> report
        = AccountReports(m_dm.database(), Clock::now()).build(chosen(), days->first, days->second);
    if (!report) {
        Dialogs::instance().error(this, report.error());
        return;
    }
    ReportPreview::show(this, *report);
    accept();
}
