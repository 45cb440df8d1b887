#include "TFrmBackup.h"

#include "ArchiveProgressView.h"
#include "BackupJob.h"
#include "common/gui/ButtonRow.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

TFrmBackup::TFrmBackup(TDm& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setWindowTitle(QStringLiteral("자료백업"));
    auto* content = new QVBoxLayout;
    m_view
        = new ArchiveProgressView(QStringLiteral("압축파일"), QStringLiteral(" 파일 압축중..."), true, this);
    content->addWidget(m_view);
    const ButtonRow row = ButtonRow::below(this, content, QStringLiteral("백업"), QStringLiteral("닫기"));
    m_btnBackup = row.confirm;
    m_btnBackup->setObjectName(QStringLiteral("btnBackup"));
    m_btnClose = row.cancel;
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter on the focused button presses it; it starts with the focus.
    m_btnBackup->setAutoDefault(true);
    m_btnClose->setAutoDefault(true);
    connect(m_btnBackup, &QPushButton::clicked, this, &TFrmBackup::btnBackupClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmBackup::reject);
    m_btnBackup->setFocus();
    resize(520, 420);
}

void TFrmBackup::btnBackupClick()
{
    if (m_working)
        return;
    m_working = true;
    m_btnBackup->setEnabled(false);
    m_btnClose->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_view->clear();
    const Result<DataArchiveResult> made = BackupJob::run(m_dm.database(), m_view);
    QApplication::restoreOverrideCursor();
    m_working = false;
    m_btnBackup->setEnabled(true);
    m_btnClose->setEnabled(true);
    m_btnBackup->setFocus();
    if (made)
        Dialogs::instance().inform(this, BackupJob::packedText(made->fileCount));
    else
        Dialogs::instance().error(this, made.error());
}

void TFrmBackup::reject()
{
    // The archive being written is not abandoned half-way.
    if (!m_working)
        QDialog::reject();
}
