/*
 * Shows a modal window while an import runs as a background job. Progress reports from the job are
 * passed to showProgress, which updates the labels and the bar. When the job ends, its result is
 * kept and the window closes itself. Closing by the user or by Escape is refused until then.
 */
#include "TFrmImportProgress.h"

#include "common/BackgroundJob.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmImportProgress::TFrmImportProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("이전 자료 가져오기"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("이전 프로그램의 자료를 옮기고 있습니다."), this));
    m_tableLabel = new QLabel(this);
    m_tableLabel->setObjectName(QStringLiteral("tableLabel"));
    layout->addWidget(m_tableLabel);
    m_rowsProgressBar = new QProgressBar(this);
    m_rowsProgressBar->setObjectName(QStringLiteral("rowsProgressBar"));
    // A range of 0 to 0 shows a busy bar until the first report arrives.
    m_rowsProgressBar->setRange(0, 0);
    layout->addWidget(m_rowsProgressBar);
    m_rowsLabel = new QLabel(this);
    m_rowsLabel->setObjectName(QStringLiteral("rowsLabel"));
    layout->addWidget(m_rowsLabel);
    setMinimumWidth(360);
}

void TFrmImportProgress::showProgress(const ParadoxImportProgress& progress)
{
    m_tableLabel->setText(
        QStringLiteral("%1 (%2/%3)").arg(progress.table).arg(progress.tableNumber).arg(progress.tableCount));
    // %L formats the counts with the locale's digit grouping.
    m_rowsLabel->setText(QStringLiteral("%L1 / %L2 건").arg(progress.rowsCopied).arg(progress.rowsInTable));
    // The bar counts in thousandths, so that any row count fits its int range.
    m_rowsProgressBar->setRange(0, 1000);
    m_rowsProgressBar->setValue(
        progress.rowsInTable > 0 ? int(progress.rowsCopied * 1000 / progress.rowsInTable) : 1000);
}

Result<ParadoxImportReport> TFrmImportProgress::runImport(const Import& import)
{
    std::optional<Result<ParadoxImportReport>> outcome;
    BackgroundJob::start<Result<ParadoxImportReport>>(
        this,
        [this, import](JobControl& job) {
            // The import reports at each table and every few thousand rows.
            return import([this, &job](const ParadoxImportProgress& progress) {
                // The callback runs on the import's thread, so the widget update is handed to
                // job.post instead of being made there.
                job.post([this, progress] { showProgress(progress); });
            });
        },
        [this, &outcome](const Result<ParadoxImportReport>& result) {
            outcome = result;
            finish();
        });
    // exec returns only after finish has closed the window, and finish runs after outcome is set,
    // so the dereference below has a value.
    exec();
    return *outcome;
}

QString TFrmImportProgress::tableText() const
{
    return m_tableLabel->text();
}

QString TFrmImportProgress::rowsText() const
{
    return m_rowsLabel->text();
}

void TFrmImportProgress::finish()
{
    m_finished = true;
    close();
}

void TFrmImportProgress::closeEvent(QCloseEvent* event)
{
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore(); // the import cannot be stopped halfway
}

void TFrmImportProgress::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
