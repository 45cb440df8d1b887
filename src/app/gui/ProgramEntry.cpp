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
#include "maintenance/LegacyDataImport.h"
#include "settings/ProgramFolders.h"
#include "settings/SellerInfo.h"
#include "settings/SignInState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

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

// For screenshots of the splash: HANVARA_SPLASH_MS keeps it up that long.
void holdSplash(const QElapsedTimer& shownFor)
{
    const qint64 hold = qEnvironmentVariableIntValue("HANVARA_SPLASH_MS");
    while (shownFor.elapsed() < hold) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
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
        progress.show();
        const Result<ParadoxImportReport> report
            = LegacyDataImport::run(programFolder, dataFolder, progress.callback(), leftOut);
        progress.finish();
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
    const QString programFolder = ProgramFolders::programFolder();
    // Every write of this run counts for the automatic backup at closing.
    ChangesSinceBackup::watch(&app, programFolder);

    // A second copy ends silently before it touches any data.
    SingleInstanceGuard guard;
    if (!guard.acquire())
        return 0;

    TFrmSplash splash(programFolder);
    QElapsedTimer shownFor;
    shownFor.start();
    splash.showNow();

    DataStore store;
    // Another program on the same data (another user's, another program
    // folder's, another computer's) is told so instead of running beside it.
    DataFolderLock dataLock;
    const Result<PreparedData> prepared = PrepareDataStore(
        programFolder, store,
        [&](const QString& dataFolder) -> Status {
            if (Status locked = dataLock.acquire(dataFolder); !locked)
                return locked;
            if (!LegacyDataImport::isNeeded(dataFolder))
                return Status::success();
            splash.hide(); // its window stays on top of the import's messages
            return importLegacyData(programFolder, dataFolder);
        },
        [&](const QString& question) {
            splash.hide();
            return Dialogs::instance().askYesNo(nullptr, question);
        },
        [&](DataStore& opening, const PostgresTarget& fromAlias) {
            splash.hide();
            return openServerStore(opening, fromAlias, programFolder);
        });
    if (!prepared) {
        splash.hide();
        if (!prepared.error().isEmpty())
            Dialogs::instance().error(nullptr, prepared.error());
        return 1;
    }
    QApplication::setApplicationDisplayName(QStringLiteral("미용실 관리"));
    if (const QString duplicates
        = StartupMessages::duplicateNumbersMessage(prepared->duplicateCustomerNumbers);
        !duplicates.isEmpty()) {
        splash.hide();
        Dialogs::instance().warn(nullptr, duplicates);
        splash.showNow();
    }

    ProgramFolders::setPhotoFolder(DerivePhotoFolder(ProgramFolders::DataFolder()));
    TDm dm(store.database());
    QString openError;
    if (!dm.open(&openError)) {
        splash.hide();
        Dialogs::instance().error(nullptr, StartupMessages::storeNotOpened);
        return 1;
    }

    // A damaged store is reported at the first error that shows it; from
    // then on nothing more is written (StoreHealth).
    StoreHealth::setListener([](const QString& message) {
        QTimer::singleShot(0, [message] { Dialogs::instance().error(nullptr, message); });
    });

    CardNumberBuffer::clear();
    LoadSellerInfo(programFolder);
    TFrmCustomer mainWindow(dm, programFolder);
    holdSplash(shownFor);
    splash.close();

    {
        TFrmLogIn signIn(dm, programFolder);
        signIn.exec();
    }
    // Shown without a signed-in user, the window closes itself at once.
    mainWindow.show();
    if (!SignInState::current().SignedIn)
        return 0;
    return app.exec();
}
