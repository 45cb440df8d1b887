/*
 * Shows the package report for a date range and the outstanding total at its end date. The period
 * starts on the first of the current month and ends today, and the constructor runs the first
 * search. btnSearchClick checks the range, fills the result model and queries the liability up to
 * the end date, and only when both succeed updates the count and the label that printing reuses.
 */
#include "TFrmPackageReport.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/gui/Dialogs.h"
#include "data/ResultModel.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "output/gui/GridExportDialog.h"
#include "output/gui/ReportPreview.h"
#include "salon/PackageReport.h"
#include "salon/PackageText.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString title = QStringLiteral("정액권 현황");

} // namespace

TFrmPackageReport::TFrmPackageReport(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(title, programFolder, parent)
    , m_dm(dm)
    , m_rows(new ResultModel(this))
{
    addTools({
        {QStringLiteral("조회"), QStringLiteral("기간의 정액권 현황을 봅니다.\r\n단축키 : F5"),
         QStringLiteral("btnSearch"), [this] { btnSearchClick(); }},
        {QStringLiteral("출력"), QStringLiteral("현황을 인쇄합니다."), QStringLiteral("btnPrint"),
         [this] { btnPrintClick(); }},
        {QStringLiteral("저장"), QStringLiteral("현황을 파일로 저장합니다."), QStringLiteral("btnSave"),
         [this] { btnSaveClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키:ESC"),
         QStringLiteral("btnClose"),
         {}},
    });
    const QDate today = Clock::today();
    // E.g. opened on the 17th, the range runs from the 1st to the 17th of the same month.
    addPeriodBar(QDate(today.year(), today.month(), 1), today, [this] { btnSearchClick(); });
    grid()->setObjectName(QStringLiteral("gridPackageReport"));
    // Of the grid's key actions only the last, closing, is set.
    setGridModel(m_rows, {}, {}, {{}, {}, {}, {}, [this] { reject(); }});
    m_liability = new QLabel(this);
    m_liability->setObjectName(QStringLiteral("lblLiability"));
    body()->addWidget(m_liability);
    resize(860, 420);
    btnSearchClick();
}

QString TFrmPackageReport::periodText() const
{
    return QStringLiteral("기간 : %1 ~ %2")
        .arg(FormatDay(startDateEdit()->date()), FormatDay(endDateEdit()->date()));
}

void TFrmPackageReport::btnSearchClick()
{
    const QDate from = startDateEdit()->date();
    const QDate to = endDateEdit()->date();
    // Rejects an invalid or reversed range before any query, e.g. a start after the end.
    if (!from.isValid() || !to.isValid() || from > to) {
        Dialogs::instance().warn(this, QStringLiteral("기간을 올바르게 입력하세요."));
        startDateEdit()->setFocus();
        return;
    }
    const PackageReport report(m_dm.database());
    const Status filled = report.fill(*m_rows, FormatDay(from), FormatDay(to));
    const Result<double> owed = report.liability(FormatDay(to));
    // When either query fails, the fill's error takes precedence; the count and liability label
    // keep their previous text.
    if (!filled || !owed) {
        Dialogs::instance().error(this, !filled ? filled.error() : owed.error());
        return;
    }
    showCount(m_rows->rowCount());
    m_liability->setText(QStringLiteral("%1 현재 미사용 금액 합계 (선수금) : %2원")
                             .arg(FormatDay(to), PackageText::money(*owed)));
    grid()->resizeColumnsToContents();
    grid()->setFocus();
}

void TFrmPackageReport::btnPrintClick()
{
    // periodText reads the date edits now, while the label text is from the last successful
    // search, so the two can differ if the dates changed since.
    ReportPreview::showGrid(this, *grid(), title, {periodText(), m_liability->text()});
    grid()->setFocus();
}

void TFrmPackageReport::btnSaveClick()
{
    GridExportDialog::run(this, *grid(), title);
    grid()->setFocus();
}
