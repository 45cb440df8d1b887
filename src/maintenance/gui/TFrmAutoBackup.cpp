/*
 * Runs a backup by itself as soon as the window is shown, with progress in an ArchiveProgressView
 * and a close button that is enabled only once the backup ends. showEvent queues runBackup once.
 * runBackup sets the wait cursor and starts BackupJob, whose done callback, backupEnded, restores
 * the cursor and shows the outcome.
 */
#include "TFrmAutoBackup.h"

#include "ArchiveProgressView.h"
#include "BackupJob.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmAutoBackup::TFrmAutoBackup(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("자료 백업"));
    auto* layout = new QVBoxLayout(this);
    m_view
        = new ArchiveProgressView(QStringLiteral("압축파일"), QStringLiteral(" 파일 압축중..."), true, this);
    layout->addWidget(m_view);
    m_btnClose = ButtonRow::plainButton(QStringLiteral("종료"), this, QStringLiteral("btnClose"));
    m_btnClose->setAutoDefault(true);
    // Enabled in backupEnded; until then the window cannot be left.
    m_btnClose->setEnabled(false);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);
    resize(520, 420);
}

void TFrmAutoBackup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        // Queued with a zero timer so the window paints before the work starts; m_started keeps a
        // second show from starting another backup.
        QTimer::singleShot(0, this, &TFrmAutoBackup::runBackup);
    }
}

void TFrmAutoBackup::runBackup()
{
    // Paired with the restoreOverrideCursor() in backupEnded, which receives every outcome through
    // BackupJob's done callback.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_view->clear();
    BackupJob::start(m_dm, m_view, BackupJob::Copy::Backup,
                     [this](const Result<DataArchiveResult>& made) { backupEnded(made); });
}

void TFrmAutoBackup::backupEnded(const Result<DataArchiveResult>& made)
{
    QApplication::restoreOverrideCursor();
    m_finished = true;
    m_btnClose->setEnabled(true);
    m_btnClose->setFocus();
    if (made) {
        // On success the status names the number of packed files through DataArchive::packedText.
        m_view->setStatus(QLatin1Char(' ') + DataArchive::packedText(made->fileCount));
        return;
    }
    m_view->setStatus(QStringLiteral(" 자료 백업을 하지 못했습니다."));
    Dialogs::instance().error(this, made.error());
}

// Esc and the title bar's close are ignored until the backup has ended.
void TFrmAutoBackup::reject()
{
    if (m_finished)
        QDialog::reject();
}
