#include "TFrmAccountPrint.h"

#include "PeriodFields.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "reports/gui/ReportPreview.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmAccountPrint::TFrmAccountPrint(TDm& dm, const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("인쇄"));
    auto* choiceBox = new QGroupBox(QStringLiteral("[출력물 선택]"), this);
    auto* choiceLayout = new QVBoxLayout(choiceBox);
    auto* group = new QButtonGroup(this);
    const struct
    {
        const char* caption;
        const char* objectName;
    } choices[] = {{"현금 출납부", "rbCashBook"}, {"계정별 합계", "rbTitleTotals"}, {"계정별 원장", "rbTitleLedger"}};
    for (const auto& choice : choices) {
        auto* button = new QRadioButton(QString::fromUtf8(choice.caption), choiceBox);
        button->setObjectName(QLatin1String(choice.objectName));
        group->addButton(button);
        choiceLayout->addWidget(button);
        m_choices << button;
    }
    m_choices.first()->setChecked(true);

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
    m_choices.first()->setFocus();
}

AccountReports::Kind TFrmAccountPrint::chosen() const
{
    if (m_choices.at(1)->isChecked())
        return AccountReports::Kind::TitleTotals;
    if (m_choices.at(2)->isChecked())
        return AccountReports::Kind::TitleLedger;
    return AccountReports::Kind::CashBook;
}

void TFrmAccountPrint::btnPrintClick()
{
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
