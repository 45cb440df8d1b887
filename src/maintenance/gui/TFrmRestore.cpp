/*
 * Drives a restore as a chain of steps, each started by the callback of the one before. First
 * comes a confirmation and the choice of a zip, then a check of the archive and a safety backup of
 * the current data. Next the archive is unpacked into staging on a worker thread. Last the data
 * module is closed, the staged data is moved into place, and the store is reopened. Any failure
 * goes through failed(), which ends the working state and shows the message.
 */
#include "TFrmRestore.h"

#include "ArchiveProgressView.h"
#include "BackupJob.h"
#include "common/BackgroundJob.h"
#include "common/gui/Dialogs.h"
#include "data/DataStore.h"
#include "data/TDm.h"
#include "maintenance/DataRestore.h"
#include "maintenance/ServerDump.h"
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
    // If the setup cannot be read, the folder stays empty and the file dialog opens at its own
    // default place.
    const Result<DataArchiveRequest> backup = DataArchive::requestFromSetup(
        m_dm.database(), ProgramFolders::programFolder(), ProgramFolders::DataFolder(), QDateTime());
    const QString folder
        = backup ? DataArchive::backupFolder(backup->backupPath, backup->programFolder) : QString();
    const QString archive = dialogs.chooseOpenFile(this, QStringLiteral("자료 복구"), folder,
                                                   QStringLiteral("압축 파일 (*.ZIP *.zip)"));
    if (archive.isEmpty())
        return;
    m_view->clear();
    restoreFrom(archive);
}

void TFrmRestore::restoreFrom(const QString& archive)
{
    // The DataRestore is shared so that it outlives this call. Each later job's lambdas hold a
    // copy of it until the last step ends.
    auto restore = std::make_shared<const DataRestore>(archive, ProgramFolders::DataFolder(),
                                                       ProgramFolders::programFolder(),
                                                       ServerDump::serverOf(m_dm.database()));
    // The archive is checked before anything runs, so a bad pick makes no safety backup and
    // changes nothing.
    if (Status s = restore->checkArchive(); !s) {
        Dialogs::instance().error(this, s.error());
        return;
    }
    setWorking(true);
    // The current data is saved first with the Safety copy. If that save fails, the restore stops
    // before staging.
    BackupJob::start(m_dm, m_view, BackupJob::Copy::Safety,
                     [this, restore, archive](const Result<DataArchiveResult>& safety) {
                         if (!safety)
                             return failed(safety.error());
                         stage(restore, archive);
                     });
}

void TFrmRestore::stage(const std::shared_ptr<const DataRestore>& restore, const QString& archive)
{
    m_view->clear();
    m_view->setArchivePath(archive);
    BackgroundJob::start<Result<int>>(
        this,
        [this, restore](JobControl& job) {
            // prepare runs on the worker thread. Progress reaches the view through
            // BackupJob::shownIn. Status texts are posted back so that showStatus runs on the GUI
            // thread.
            return restore->prepare(BackupJob::shownIn(m_view, job), [this, &job](const QString& text) {
                job.post([this, text] { showStatus(text); });
            });
        },
        [this, restore](const Result<int>& staged) {
            // Any staging error is shown as the faulty-archive message, not as the error that
            // prepare returned.
            if (!staged) {
                m_view->setStatus({});
                return failed(DataRestore::faultyArchiveMessage());
            }
            moveIntoPlace(restore, *staged);
        });
}

void TFrmRestore::moveIntoPlace(const std::shared_ptr<const DataRestore>& restore, int files)
{
    showStatus(QStringLiteral(" 자료를 바꾸고 있습니다."));
    m_dm.close();
    // A file is replaced by a rename: the connection lets go of it first
    // and opens the new one afterwards. A server's tables are replaced
    // inside the server, under the same connection.
    const bool onServer = ServerDump::serverOf(m_dm.database()).has_value();
    QSqlDatabase db = m_dm.database();
    if (!onServer)
        DataStore::suspend(db);
    BackgroundJob::start<Status>(
        this, [restore](JobControl&) { return restore->moveIntoPlace(); },
        [this, restore, files, onServer](const Status& moved) {
            QSqlDatabase reopening = m_dm.database();
            // On a server the connection was never suspended, so only open() decides. For a file,
            // resume must succeed before open is tried.
            const bool reopened = (onServer || DataStore::resume(reopening).ok()) && m_dm.open();
            if (m_dataReplaced)
                m_dataReplaced();
            if (!reopened) {
                // If the store cannot be opened again, the user is marked as signed out.
                SignInState::current().SignedIn = false;
                return failed(DataRestore::faultyArchiveMessage());
            }
            // A failed move is reported only after the reopen succeeded. The staged files are
            // dropped first.
            if (!moved) {
                restore->discardStaging();
                return failed(moved.error());
            }
            showStatus({});
            setWorking(false);
            Dialogs::instance().inform(this, DataRestore::doneMessage(files));
        });
}

void TFrmRestore::failed(const QString& message)
{
    setWorking(false);
    Dialogs::instance().error(this, message);
}

void TFrmRestore::showStatus(const QString& text)
{
    m_view->setStatus(text);
}
