/*
 * Builds the backup dialog from an archive progress view and a "백업" button. A click runs BackupJob
 * in its Backup mode, which reports into that view. When the job ends, the dialog shows either the
 * number of packed files or the error.
 */
#include "TFrmBackup.h"

#include "ArchiveProgressView.h"
#include "BackupJob.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"

#include <QVBoxLayout>

TFrmBackup::TFrmBackup(TDm& dm, QWidget* parent)
    : MaintenanceDialog(QStringLiteral("자료백업"), parent)
    , m_dm(dm)
{
    auto* content = new QVBoxLayout;
    m_view
        = new ArchiveProgressView(QStringLiteral("압축파일"), QStringLiteral(" 파일 압축중..."), true, this);
    content->addWidget(m_view);
    addButtons(content, QStringLiteral("백업"), QStringLiteral("btnBackup"), [this] { btnBackupClick(); });
    resize(520, 420);
}

void TFrmBackup::btnBackupClick()
{
    setWorking(true);
    m_view->clear();
    // The callback runs once the job has ended. setWorking(false) comes first, so the dialog is
    // usable again before the message box blocks.
    BackupJob::start(m_dm, m_view, BackupJob::Copy::Backup, [this](const Result<DataArchiveResult>& made) {
        setWorking(false);
        if (made)
            Dialogs::instance().inform(this, DataArchive::packedText(made->fileCount));
        else
            Dialogs::instance().error(this, made.error());
    });
}
