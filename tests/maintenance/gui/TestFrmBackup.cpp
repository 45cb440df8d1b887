#include "common/Clock.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "maintenance/ChangesSinceBackup.h"
#include "maintenance/gui/ArchiveProgressView.h"
#include "maintenance/gui/MaintenanceMenu.h"
#include "maintenance/gui/TFrmAutoBackup.h"
#include "maintenance/gui/TFrmBackup.h"
#include "settings/ProgramFolders.h"
#include "settings/SetupRow.h"
#include "settings/SignInState.h"
#include "support/ArchiveTools.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QPushButton>
#include <QtTest>

// The backup window from the menu and the automatic backup at closing.
class TestFrmBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enterOnBackupPacksDataFolder();
    void failureIsShownNotCounted();
    void automaticBackupFollowsInterval();
    void noAutomaticBackupWithoutSignIn();
    void closingSkipsTheBackupWhenNothingChanged();

private:
    void setBackupSchedule(int interval, const QString& lastDay);
    // Runs the closing check; true when the automatic backup window opened
    // (it is then closed with "종료" once its archive is done).
    bool closingMakesBackup();

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<TempHome> m_program;
    std::unique_ptr<TempHome> m_trash;
    ScriptedDialogs* m_dialogs = nullptr;
    QString m_autoStatus;
};

void TestFrmBackup::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_program = std::make_unique<TempHome>();
    m_trash = std::make_unique<TempHome>();
    // Archives moved to the trash go to this test's own.
    qputenv("XDG_DATA_HOME", m_trash->path().toLocal8Bit());
    m_data->home().writeFile("메모.txt", "memo");
    ProgramFolders::setProgramFolder(m_program->path());
    ProgramFolders::setDataFolder(m_data->home().path());
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(18, 30)));
    SignInState::current().SignedIn = true;
    setBackupSchedule(0, QStringLiteral("2026-12-15"));
}

void TestFrmBackup::cleanup()
{
    m_dm.reset();
    m_data.reset();
    Clock::setNowForTesting(std::nullopt);
    SignInState::current().SignedIn = false;
}

void TestFrmBackup::setBackupSchedule(int interval, const QString& lastDay)
{
    SetupRow row = *SetupRow::load(m_data->db());
    row.BackupChk = interval;
    row.BackupDate = lastDay;
    row.BackupPath = m_program->filePath("Backup");
    QVERIFY(SetupRow::save(m_data->db(), row));
}

void TestFrmBackup::enterOnBackupPacksDataFolder()
{
    TFrmBackup dialog(*m_dm);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.focusWidget(), dialog.backupButton());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!dialog.isWorking());

    const QString archive = m_program->filePath("Backup/261215_1830.zip");
    QCOMPARE(m_dialogs->texts(), QStringList{"2 개의 파일을 압축하였습니다."});
    QVERIFY(ArchiveTools::unzipAccepts(archive));
    ArchiveProgressView* view = dialog.progressView();
    QCOMPARE(view->archivePathText(), archive);
    // The archive's manifest is listed as it is packed, though not counted as a file of the data.
    QVERIFY(view->files().contains(QStringLiteral("Hanvara.manifest")));
    QCOMPARE(view->files().size(), 3);
    QVERIFY(view->files().contains(QStringLiteral("Hanvara.sqlite3")));
    QVERIFY(view->files().contains(QStringLiteral("메모.txt")));
    QCOMPARE(view->totalPercent(), 100);
    QVERIFY(view->statusText().isEmpty());
    QVERIFY(dialog.backupButton()->isEnabled());
    QVERIFY(dialog.findChild<QWidget*>("photoNote")->isVisible());

    // Esc closes the idle window.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestFrmBackup::failureIsShownNotCounted()
{
    m_program->writeFile("Backup", "a file in the folder's place");
    TFrmBackup dialog(*m_dm);
    dialog.show();
    dialog.backupButton()->click();
    QTRY_VERIFY(!dialog.isWorking());
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->shown().first().kind, QStringLiteral("error"));
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("백업 폴더를 만들 수 없습니다.")));
    QVERIFY(dialog.backupButton()->isEnabled());
}

bool TestFrmBackup::closingMakesBackup()
{
    bool shown = false;
    m_autoStatus.clear();
    QTimer::singleShot(0, [this, &shown] {
        auto* window = qobject_cast<TFrmAutoBackup*>(QApplication::activeModalWidget());
        if (!window)
            return;
        shown = true;
        QTRY_VERIFY(window->isFinished());
        QCOMPARE(window->windowTitle(), QStringLiteral("자료 백업"));
        m_autoStatus = window->progressView()->statusText();
        QCOMPARE(window->focusWidget(), window->closeButton());
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    });
    MaintenanceMenu::CheckAutomaticBackup(*m_dm, nullptr);
    QTest::qWait(20);
    return shown;
}

void TestFrmBackup::automaticBackupFollowsInterval()
{
    setBackupSchedule(7, QStringLiteral("2026-12-07"));
    QVERIFY(closingMakesBackup());
    QCOMPARE(m_autoStatus, QStringLiteral(" 2 개의 파일을 압축하였습니다."));
    QVERIFY(ArchiveTools::unzipAccepts(m_program->filePath("Backup/261215_1830.zip")));
    QCOMPARE(SetupRow::load(m_data->db())->BackupDate, QStringLiteral("2026-12-15"));

    QFile::remove(m_program->filePath("Backup/261215_1830.zip"));
    QVERIFY(!closingMakesBackup());
    QVERIFY(!QFileInfo::exists(m_program->filePath("Backup/261215_1830.zip")));
}

void TestFrmBackup::noAutomaticBackupWithoutSignIn()
{
    SignInState::current().SignedIn = false;
    QVERIFY(!closingMakesBackup());
    QCOMPARE(SetupRow::load(m_data->db())->BackupDate, QStringLiteral("2026-12-15"));
    QVERIFY(!QFileInfo::exists(m_program->filePath("Backup")));
}

// The day written into the settings row before each automatic backup is no
// change of the store: a day without writes makes no archive.
void TestFrmBackup::closingSkipsTheBackupWhenNothingChanged()
{
    QObject watching;
    ChangesSinceBackup::watch(&watching, m_program->path());
    setBackupSchedule(1, QStringLiteral("2026-12-14"));
    QVERIFY(closingMakesBackup());
    QVERIFY(QFileInfo::exists(m_program->filePath("Backup/261215_1830.zip")));

    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(18, 30)));
    QVERIFY(!closingMakesBackup());
    QCOMPARE(SetupRow::load(m_data->db())->BackupDate, QStringLiteral("2026-12-15"));
    QVERIFY(!QFileInfo::exists(m_program->filePath("Backup/261216_1830.zip")));

    QVERIFY(RowStore(m_data->db()).insert(TableCatalogue::get("GoMast"), {{"Gono", "00001"}}).ok());
    QVERIFY(closingMakesBackup());
    QVERIFY(QFileInfo::exists(m_program->filePath("Backup/261216_1830.zip")));
    QCOMPARE(SetupRow::load(m_data->db())->BackupDate, QStringLiteral("2026-12-16"));
}

QTEST_MAIN(TestFrmBackup)
#include "TestFrmBackup.moc"
