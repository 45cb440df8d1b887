#include "ProgramEntry.h"

#include "TFrmCustomer.h"
#include "TFrmDbConnect.h"
#include "TFrmLogIn.h"
#include "TFrmSplash.h"
#include "app/SingleInstanceGuard.h"
#include "app/StartupSequence.h"
#include "common/UserFiles.h"
#include "common/gui/Dialogs.h"
#include "common/gui/KoreanLanguage.h"
#include "customers/CardNumberBuffer.h"
#include "data/DataFolderLock.h"
#include "data/StoreHealth.h"
#include "data/TDm.h"
#include "data/gui/TFrmImportProgress.h"
#include "maintenance/ChangesSinceBackup.h"
#include "maintenance/DataRestore.h"
#include "maintenance/LegacyDataImport.h"
#include "maintenance/ServerDump.h"
#include "maintenance/StoreCopy.h"
#include "settings/ProgramFolders.h"
#include "settings/SellerInfo.h"
#include "settings/SignInState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace {

// The program folder: the executable's, or the one --home names.
QString programFolderFrom(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("미용실 관리"));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("프로그램 폴더 대신 쓸 폴더"),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);
    if (!parser.isSet(home))
        return QCoreApplication::applicationDirPath();
    QDir().mkpath(parser.value(home));
    return QDir(parser.value(home)).absolutePath();
}

// Copies the tables of an older installation's data folder into the data
// store, with a progress window. While files cannot be read whole nothing is
// imported, and the user is asked whether to import without them; No ends
// the program with nothing changed (an empty failure).
Status importLegacyData(const QString& programFolder, const QString& dataFolder)
{
    QStringList leftOut;
    for (;;) {
        TFrmImportProgress progress;
        const Result<ParadoxImportReport> report
            = progress.runImport([&](std::function<void(const ParadoxImportProgress&)> progressed) {
                  return LegacyDataImport::run(programFolder, dataFolder, std::move(progressed), leftOut);
              });
        if (!report)
            return Status::failure(LegacyDataImport::failedMessage(report.error()));
        if (!report->isComplete()) {
            if (!Dialogs::instance().askYesNo(nullptr, LegacyDataImport::blockedQuestion(*report)))
                return Status::failure(QString());
            leftOut << report->blockedFileNames();
            continue;
        }
        if (const QString left = LegacyDataImport::leftOutMessage(*report); !left.isEmpty())
            Dialogs::instance().warn(nullptr, left);
        if (const QString reset = LegacyDataImport::passwordResetMessage(*report); !reset.isEmpty())
            Dialogs::instance().inform(nullptr, reset);
        return Status::success();
    }
}

// An older installation's tables in the data folder of a counter whose
// alias names an empty server's store: imported beside the folder with the
// same questions as into the file, checked, then copied into the server.
Status importLegacyDataIntoServer(const QString& programFolder, const QString& dataFolder,
                                  const PostgresTarget& server)
{
    const DataRestore import(QString(), dataFolder, programFolder, server);
    if (const Result<int> staged = import.stageFolder(dataFolder); !staged)
        return Status::failure(LegacyDataImport::failedMessage(staged.error()));
    Status imported = importLegacyData(programFolder, DataRestore::stagingFolder(dataFolder));
    if (imported)
        imported = import.checkImported();
    if (imported)
        imported = import.moveIntoPlace();
    if (!imported) {
        import.discardStaging();
        return imported.error().isEmpty()
            ? imported
            : Status::failure(LegacyDataImport::failedMessage(imported.error()));
    }
    return Status::success();
}

// Opens the store on its server; when that fails, the connection window says
// why and lets the user change the settings (kept without the password) or
// type the password, and tries again. Cancelling ends the program.
Status openServerStore(DataStore& store, PostgresTarget target, const QString& programFolder)
{
    for (;;) {
        const Status opened = store.openPostgres(target);
        if (opened)
            return opened;
        TFrmDbConnect window(target, opened.error());
        if (window.exec() != QDialog::Accepted)
            return Status::failure(QString());
        const std::optional<PostgresTarget> chosen = window.chosen();
        PostgresTarget kept = chosen.value_or(PostgresTarget{});
        kept.password.clear();
        if (Status written
            = StoreAlias::writeServer(programFolder, chosen ? std::optional(kept) : std::nullopt);
            !written)
            return written;
        if (!chosen)
            return Status::failure(
                QStringLiteral("자료 위치를 이 컴퓨터로 바꾸었습니다. 프로그램을 다시 시작하세요."));
        target = *chosen;
    }
}

// The start-up after the splash is on the screen, run from the message
// loop: the store, the main window, the sign-in. It keeps what the program
// runs on for as long as the loop runs, and ends the loop when start-up ends
// the program.
class StartUp
{
public:
    explicit StartUp(const QString& programFolder)
        : m_programFolder(programFolder)
        , m_splash(programFolder)
    {
        m_shownFor.start();
        // Start-up's own windows (the splash, its questions) come and go
        // before the main window exists: none of them ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
        m_splash.showThen([this] { openStore(); });
    }

private:
    void openStore()
    {
        // Another program on the same data (another user's, another program
        // folder's, another computer's) is told so instead of running beside it.
        const Result<PreparedData> prepared = PrepareDataStore(
            m_programFolder, m_store,
            [&](const QString& dataFolder) -> Status {
                if (Status locked = m_dataLock.acquire(dataFolder); !locked)
                    return locked;
                if (!LegacyDataImport::isNeeded(dataFolder))
                    return Status::success();
                m_splash.hide(); // its window stays on top of the import's messages
                return importLegacyData(m_programFolder, dataFolder);
            },
            [&](const QString& question) {
                m_splash.hide();
                return Dialogs::instance().askYesNo(nullptr, question);
            },
            [&](DataStore& opening, const PostgresTarget& fromAlias) {
                m_splash.hide();
                const Status opened = openServerStore(opening, fromAlias, m_programFolder);
                const QString dataFolder = ProgramFolders::DataFolder();
                if (!opened || !LegacyDataImport::isNeeded(dataFolder)
                    || !StoreCopy::checkEmpty(opening.database()))
                    return opened;
                return importLegacyDataIntoServer(
                    m_programFolder, dataFolder,
                    ServerDump::serverOf(opening.database()).value_or(fromAlias));
            });
        if (!prepared) {
            m_splash.hide();
            if (!prepared.error().isEmpty())
                Dialogs::instance().error(nullptr, prepared.error());
            return QCoreApplication::exit(1);
        }
        QApplication::setApplicationDisplayName(QStringLiteral("미용실 관리"));
        if (const QString duplicates
            = StartupMessages::duplicateNumbersMessage(prepared->duplicateCustomerNumbers);
            !duplicates.isEmpty()) {
            m_splash.hide();
            Dialogs::instance().warn(nullptr, duplicates);
            m_splash.showThen([this] { buildMainWindow(); });
            return;
        }
        buildMainWindow();
    }

    void buildMainWindow()
    {
        ProgramFolders::setPhotoFolder(DerivePhotoFolder(ProgramFolders::DataFolder()));
        m_dm = std::make_unique<TDm>(m_store.database());
        QString openError;
        if (!m_dm->open(&openError)) {
            m_splash.hide();
            Dialogs::instance().error(nullptr, StartupMessages::storeNotOpened);
            return QCoreApplication::exit(1);
        }

        // A damaged store is reported at the first error that shows it; from
        // then on nothing more is written (StoreHealth).
        StoreHealth::setListener([](const QString& message) {
            QTimer::singleShot(0, [message] { Dialogs::instance().error(nullptr, message); });
        });

        CardNumberBuffer::clear();
        LoadSellerInfo(m_programFolder);
        m_mainWindow = std::make_unique<TFrmCustomer>(*m_dm, m_programFolder);
        // For screenshots of the splash: HANVARA_SPLASH_MS keeps it up that long.
        const qint64 hold = qEnvironmentVariableIntValue("HANVARA_SPLASH_MS") - m_shownFor.elapsed();
        QTimer::singleShot(int(qMax<qint64>(hold, 0)), [this] { signIn(); });
    }

    void signIn()
    {
        m_splash.close();
        {
            TFrmLogIn signIn(*m_dm, m_programFolder);
            signIn.exec();
        }
        // Shown without a signed-in user, the window closes itself at once.
        m_mainWindow->show();
        QApplication::setQuitOnLastWindowClosed(true);
        if (!SignInState::current().SignedIn)
            QCoreApplication::exit(0);
    }

    const QString m_programFolder;
    TFrmSplash m_splash;
    QElapsedTimer m_shownFor;
    DataStore m_store;
    DataFolderLock m_dataLock;
    std::unique_ptr<TDm> m_dm;
    std::unique_ptr<TFrmCustomer> m_mainWindow;
};

} // namespace

int ProgramEntry::run(int argc, char* argv[])
{
    // Everything the program writes for itself (store, settings, backups,
    // photos) is for its own user only; exports and PDFs follow the user's umask.
    UserFiles::keepProgramFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hanvara"));
    // Without Qt's translations only Qt's own buttons stay English; the program goes on.
    InstallKoreanLanguage(app);
    ProgramFolders::setProgramFolder(programFolderFrom(app));
    // Every write of this run counts for the automatic backup at closing.
    ChangesSinceBackup::watch(&app, ProgramFolders::programFolder());

    // A second copy ends silently before it touches any data.
    SingleInstanceGuard guard;
    if (!guard.acquire())
        return 0;

    const StartUp startUp(ProgramFolders::programFolder());
    return app.exec();
}
