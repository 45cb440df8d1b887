/*
 * Asks for a period through PeriodFields. Deleting checks both days, asks for confirmation, then
 * calls AccountBook::deletePeriod with today's date. A bad period or a failed deletion keeps the
 * dialog open with a message, answering no rejects it, and only a deletion that worked accepts it.
 */
#include "TFrmAcDelete.h"

#include "PeriodFields.h"
#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "office/AccountBook.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TFrmAcDelete::TFrmAcDelete(TDm& dm, const QDate& from, const QDate& to, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("기간 자료 삭제"));
    const PeriodFields period = PeriodFields::create(this, QStringLiteral("기간선택"), from, to);
    m_sDate = period.from;
    m_eDate = period.to;
    auto* content = new QHBoxLayout;
    content->addWidget(period.box);
    const ButtonRow buttons
        = ButtonRow::below(this, content, QStringLiteral("삭  제"), QStringLiteral("취  소"));
    m_btnDelete = buttons.confirm;
    connect(m_btnDelete, &QPushButton::clicked, this, &TFrmAcDelete::btnDeleteClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this);
    // Focus starts on the start date so the period can be typed at once.
    m_sDate->setFocus();
}

void TFrmAcDelete::btnDeleteClick()
{
    const std::optional<std::pair<QString, QString>> days = PeriodFields::days(m_sDate, m_eDate);
    if (!days) {
        Dialogs::instance().warn(this, QStringLiteral("기간을 정확히 선택하세요"));
        return;
    }
    if (!Dialogs::instance().askYesNo(this,
                                      QStringLiteral("선택한 기간의 자료를 삭제합니다.\r\r삭제 할까요?."))) {
        // Answering no closes the dialog as rejected instead of going back to the dates.
        reject();
        return;
    }
    const Result<AccountRow> summary
        = AccountBook(m_dm.database()).deletePeriod(days->first, days->second, Clock::today());
    if (!summary) {
        Dialogs::instance().error(this, summary.error());
        return;
    }
    accept();
}
