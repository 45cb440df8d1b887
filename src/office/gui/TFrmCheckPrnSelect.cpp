/*
 * Chooses a reference day and one of three attendance reports, then builds and previews the
 * report. The dialog stays open for further prints. The combo index is used directly as
 * AttendanceReports::Kind. Only the personal sheet asks for a designer name, filled in with the
 * current designer to start with.
 */
#include "TFrmCheckPrnSelect.h"

#include "common/Clock.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/DayEdit.h"
#include "common/gui/DialogKeys.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "output/gui/ReportPreview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCheckPrnSelect::TFrmCheckPrnSelect(TDm& dm, const QString& designerName, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_designerName(designerName)
{
    setWindowTitle(QStringLiteral("근태 보고서 출력"));
    auto* content = new QVBoxLayout;
    auto* dateRow = new QFormLayout;
    m_edtDate = new DayEdit(this, Clock::today());
    m_edtDate->setObjectName(QStringLiteral("edtDate"));
    dateRow->addRow(QStringLiteral("출력 기준일"), m_edtDate);
    content->addLayout(dateRow);

    auto* group = new QGroupBox(QStringLiteral(" 선택"), this);
    auto* choices = new QVBoxLayout(group);
    m_cmbChoice = new QComboBox(group);
    m_cmbChoice->setObjectName(QStringLiteral("cmbChoice"));
    m_cmbChoice->addItems({QStringLiteral("당일 출퇴근 기록부"), QStringLiteral("개인 출퇴근 기록부"),
                           QStringLiteral("월간 근무시간 결산")});
    choices->addWidget(m_cmbChoice);
    content->addWidget(group);

    const ButtonRow buttons = ButtonRow::below(this, content, QStringLiteral("출력"), QStringLiteral("닫기"));
    m_btnPrint = buttons.confirm;
    connect(m_btnPrint, &QPushButton::clicked, this, &TFrmCheckPrnSelect::btnPrintClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogKeys::install(this, m_btnPrint);
    m_edtDate->setFocus();
}

void TFrmCheckPrnSelect::btnPrintClick()
{
    // If the day edit does not hold a valid day, nothing is printed.
    if (!m_edtDate->checkEntry())
        return;
    // The index is used as the Kind, so reordering the items changes which report is built.
    const auto kind = AttendanceReports::Kind(m_cmbChoice->currentIndex());
    QString name;
    if (kind == AttendanceReports::Kind::PersonalSheet) {
        const std::optional<QString> typed = Dialogs::instance().inputText(
            this, QStringLiteral("디자이너 선택"), QStringLiteral("디자인너 성명을 정확히 입력하세요"),
            m_designerName);
        if (!typed)
            return;
        name = *typed;
    }
    // The result is an optional report inside a Result: an error, no report when nothing matched,
    // or a document.
    const auto report = AttendanceReports(m_dm.database(), Clock::now()).build(kind, m_edtDate->date(), name);
    if (!report) {
        Dialogs::instance().error(this, report.error());
        return;
    }
    // A build that succeeds but finds no rows is reported separately from a failure.
    if (!report->has_value()) {
        Dialogs::instance().inform(this, QStringLiteral("정보가 없습니다."));
        return;
    }
    // There is no accept() after the preview, so the chooser stays open for the next report.
    ReportPreview::show(this, **report);
}
