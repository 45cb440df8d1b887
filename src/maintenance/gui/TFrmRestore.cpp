#include "TFrmRestore.h"

#include "ArchiveProgressView.h"
#include "BackgroundJob.h"
#include "BackupJob.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "maintenance/DataRestore.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"

#include <QVBoxLayout>

TFrmRestore::TFrmRestore(TDm& dm, QWidget* parent, std::function<void()> dataReplaced)
    : MaintenanceDialog(QStringLiteral("자료 복구"), parent)
    , m_dm(dm)
    , m_dataReplaced(std::move(dataReplaced))
{
    auto* content = new QVBoxLayout;
    m_view = new ArchiveProgressView(QStringLiteral("복구파일"), QStringLiteral(" 파일 압축해제 중..."),
                                     false, this);
    content->addWidget(m_view);
    addButtons(content, QStringLiteral("복구"), QStringLiteral("btnRestore"), [this] { btnRestoreClick(); });
    resize(520, 420);
}

void TFrmRestore::btnRestoreClick()
{
    Dialogs& dialogs = Dialogs::instance();
    if (!dialogs.askYesNo(this,
                          QStringLiteral("기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?.")))
        return;
    const Result<DataArchiveRequest> backup = DataArchive::requestFromSetup(
        m_dm.database(), ProgramFolders::programFolder(), ProgramFolders::DataFolder(), QDateTime());
    const QString folder
        = backup ? DataArchive::backupFolder(backup->backupPath, backup->programFolder) : QString();
    const QString archive = dialogs.chooseOpenFile(this, QStringLiteral("자료 복구"), folder,
                                                   QStringLiteral("압축 파일 (*.ZIP *.zip)"));
    if (archive.isEmpty())
        return;
    setWorking(true);
    m_view->clear();
    restoreFrom(archive);
    setWorking(false);
}

void TFrmRestore::restoreFrom(const QString& archive)
{
    Dialogs& dialogs = Dialogs::instance();
    const DataRestore restore(archive, ProgramFolders::DataFolder(), ProgramFolders::programFolder());
    if (Status s = restore.checkArchive(); !s) {
        dialogs.error(this, s.error());
        return;
    }
    const Result<DataArchiveResult> safety = BackupJob::run(m_dm, m_view, BackupJob::Copy::Safety);
    if (!safety) {
        dialogs.error(this, safety.error());
        return;
    }
    m_view->clear();
    m_view->setArchivePath(archive);
    const ArchiveProgressCallback progress = BackgroundJob::onReceiverThread<ArchiveProgress>(
        m_view, [this](const ArchiveProgress& p) { m_view->showProgress(p); });
    const std::function<void(const QString&)> status
        = BackgroundJob::onReceiverThread<QString>(this, [this](const QString& text) { showStatus(text); });
    const Result<int> staged = BackgroundJob::run<Result<int>>(
        [&restore, progress, status] { return restore.prepare(progress, status); });
    if (!staged) {
        m_view->setStatus({});
        dialogs.error(this, DataRestore::faultyArchiveMessage());
        return;
    }
    showStatus(QStringLiteral(" 자료를 바꾸고 있습니다."));
    m_dm.close();
    const Status moved = BackgroundJob::run<Status>([&restore] { return restore.moveIntoPlace(); });
    const bool reopened = m_dm.open();
    if (m_dataReplaced)
        m_dataReplaced();
    if (!reopened) {
        SignInState::current().SignedIn = false;
        dialogs.error(this, DataRestore::faultyArchiveMessage());
        return;
    }
    if (!moved) {
        restore.discardStaging();
        dialogs.error(this, moved.error());
        return;
    }
    showStatus({});
    dialogs.inform(this, DataRestore::doneMessage(*staged));
}

void TFrmRestore::showStatus(const QString& text)
{
    m_view->setStatus(text);
}
