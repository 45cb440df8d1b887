#include "common/Clock.h"
#include "data/TDm.h"
#include "maintenance/DataArchive.h"
#include "maintenance/DataRestore.h"
#include "maintenance/gui/ArchiveProgressView.h"
#include "maintenance/gui/TFrmDataRebuild.h"
#include "maintenance/gui/TFrmRestore.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"
#include "support/ArchiveTools.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"
#include "support/gui/ScriptedDialogs.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

const QString question = QStringLiteral("기존의 사용중인 모든 자료가 삭제됩니다.\r\r복구 하시겠습니까?.");
const QString faulty
    = QStringLiteral("복구한 자료에 문제가 있거나, 프로그램 버전과 맞지 않습니다.\r\r구입처에 문의하세요");
const QString customers = QStringLiteral("SELECT \"Gono\", \"Name\" FROM \"GoMast\" ORDER BY \"Gono\"");

} // namespace

// The restore and rebuild windows on the program's open data store.
class TestFrmRestore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void restorePutsArchiveInPlace();
    void declinedOrCancelledDoesNothing();
    void faultyArchiveLeavesData();
    void rebuildKeepsStoreOpen();

private:
    void addCustomer(const QString& number, const QString& name);
    QString archiveOfCurrentData();
    // Presses the window's first button with Enter on the focus widget.
    static void pressEnter(QDialog& window, QPushButton* expectedFocus);

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<TempHome> m_program;
    std::unique_ptr<TempHome> m_trash;
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmRestore::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
    m_program = std::make_unique<TempHome>();
    m_trash = std::make_unique<TempHome>();
    // Archives moved to the trash go to this test's own.
    qputenv("XDG_DATA_HOME", m_trash->path().toLocal8Bit());
    ProgramFolders::setProgramFolder(m_program->path());
    ProgramFolders::setDataFolder(m_data->home().path());
    QVERIFY(m_data->exec(
        QStringLiteral("UPDATE \"Setup\" SET \"BackupPath\" = '%1'").arg(m_program->filePath("Backup"))));
    addCustomer("00001", QStringLiteral("보관된"));
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
    SignInState::current().SignedIn = true;
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(11, 20)));
}

void TestFrmRestore::cleanup()
{
    m_dm.reset();
    m_data.reset();
    Clock::setNowForTesting(std::nullopt);
    SignInState::current().SignedIn = false;
}

void TestFrmRestore::addCustomer(const QString& number, const QString& name)
{
    QVERIFY(m_data->exec(
        QStringLiteral("INSERT INTO \"GoMast\" (\"Gono\", \"Name\") VALUES ('%1', '%2')").arg(number, name)));
}

QString TestFrmRestore::archiveOfCurrentData()
{
    DataArchiveRequest request;
    request.programFolder = m_program->path();
    request.backupPath = m_program->filePath("Chosen");
    request.dataFolder = m_data->home().path();
    request.now = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    const Result<DataArchiveResult> made = DataArchive::MakeDataArchive(request);
    return made ? made->archivePath : QString();
}

void TestFrmRestore::pressEnter(QDialog& window, QPushButton* expectedFocus)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.focusWidget(), expectedFocus);
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

void TestFrmRestore::restorePutsArchiveInPlace()
{
    const QString archive = archiveOfCurrentData();
    QVERIFY(!archive.isEmpty());
    const QStringList archived = rowsAsText(m_data->db(), customers);
    addCustomer("00002", QStringLiteral("나중에"));
    QVERIFY(m_dm->DbGomast()->refresh());
    QCOMPARE(m_dm->DbGomast()->rowCount(), 2);

    bool replaced = false;
    TFrmRestore window(*m_dm, nullptr, [&replaced] { replaced = true; });
    QCOMPARE(window.windowTitle(), QStringLiteral("자료 복구"));
    m_dialogs->setNextAnswer(true);
    m_dialogs->setNextFile(archive);
    pressEnter(window, window.restoreButton());
    QTRY_VERIFY(!window.isWorking());

    QCOMPARE(m_dialogs->texts(),
             (QStringList{question, "자료 복구", "압축 풀기 완료 : 1\r\r프로그램을 다시 실행하십시오"}));
    QVERIFY(replaced);
    QCOMPARE(rowsAsText(m_dm->database(), customers), archived);
    QCOMPARE(m_dm->DbGomast()->rowCount(), 1);
    QVERIFY(SignInState::current().SignedIn);
    // Every entry unpacked is shown, the archive's manifest too.
    QCOMPARE(window.progressView()->files(), (QStringList{"Hanvara.manifest", "Hanvara.sqlite3"}));
    // The data before the restore is in the safety archive.
    const QString safety = m_program->filePath("Backup/Auto_261215_1120.zip");
    QVERIFY(ArchiveTools::unzipAccepts(safety));
    TempHome unpacked;
    QVERIFY(ArchiveTools::unzipInto(safety, unpacked.path()));
    DataStore saved(QStringLiteral("saved"));
    QVERIFY(saved.openSqlite(unpacked.path()));
    QCOMPARE(rowsAsText(saved.database(), customers).size(), 2);
    QVERIFY(window.restoreButton()->isEnabled());
}

void TestFrmRestore::declinedOrCancelledDoesNothing()
{
    TFrmRestore window(*m_dm);
    window.show();
    m_dialogs->setNextAnswer(false);
    window.restoreButton()->click();
    QCOMPARE(m_dialogs->texts(), QStringList{question});
    m_dialogs->setNextAnswer(true);
    window.restoreButton()->click(); // no file chosen
    QCOMPARE(m_dialogs->texts(), (QStringList{question, question, "자료 복구"}));
    QVERIFY(!QFileInfo::exists(m_program->filePath("Backup")));
    QCOMPARE(m_dm->DbGomast()->rowCount(), 1);
}

void TestFrmRestore::faultyArchiveLeavesData()
{
    const QStringList before = rowsAsText(m_data->db(), customers);
    TFrmRestore window(*m_dm);
    window.show();
    // An entry outside the data folder is named and refused before any copy is made.
    const QString slip = m_program->filePath("slip.zip");
    QVERIFY(ArchiveTools::writeArchive(slip, {{"../Hanvara.sqlite3", "x"}}));
    m_dialogs->setNextAnswer(true);
    m_dialogs->setNextFile(slip);
    window.restoreButton()->click();
    QVERIFY(m_dialogs->lastText().endsWith("../Hanvara.sqlite3"));
    QVERIFY(!QFileInfo::exists(m_program->filePath("Backup")));

    const QString archive = m_program->filePath("broken.zip");
    QVERIFY(ArchiveTools::writeArchive(archive, {{"Hanvara.sqlite3", QByteArray(8192, 'x')}}));
    m_dialogs->setNextAnswer(true);
    m_dialogs->setNextFile(archive);
    window.restoreButton()->click();
    QTRY_VERIFY(!window.isWorking());
    QCOMPARE(m_dialogs->lastText(), faulty);
    QCOMPARE(m_dialogs->shown().last().kind, QStringLiteral("error"));
    QCOMPARE(rowsAsText(m_dm->database(), customers), before);
    QCOMPARE(m_dm->DbGomast()->rowCount(), 1);
    QVERIFY(SignInState::current().SignedIn);
    QVERIFY(!QFileInfo::exists(DataRestore::stagingFolder(m_data->home().path())));
}

void TestFrmRestore::rebuildKeepsStoreOpen()
{
    bool reopened = false;
    TFrmDataRebuild window(*m_dm, nullptr, [&reopened] { reopened = true; });
    QCOMPARE(window.windowTitle(), QStringLiteral("자료 정리"));
    pressEnter(window, window.rebuildButton());
    QTRY_VERIFY(!window.isWorking());
    QCOMPARE(m_dialogs->texts(), QStringList{"완료되었습니다."});
    QCOMPARE(window.progressBar()->value(), 9);
    QCOMPARE(window.progressBar()->maximum(), 9);
    QVERIFY(reopened);
    QCOMPARE(m_dm->DbGomast()->rowCount(), 1);
    addCustomer("00003", QStringLiteral("정리후"));
    QVERIFY(m_dm->DbGomast()->refresh());
    QCOMPARE(m_dm->DbGomast()->rowCount(), 2);
}

QTEST_MAIN(TestFrmRestore)
#include "TestFrmRestore.moc"
