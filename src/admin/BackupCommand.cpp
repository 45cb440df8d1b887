/*
 * Implements the backup command. It builds the archive request from the store's setup through
 * DataArchive, closes the store, and writes the data folder into one archive, drawing a progress
 * bar and honouring Ctrl+C. --to replaces the configured backup path. --keep then prunes that
 * backup folder to the newest N archives.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "common/Clock.h"
#include "maintenance/DataArchive.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

const QCommandLineOption toOption(QStringLiteral("to"),
                                  QStringLiteral("백업 폴더 (없으면 기본 설정의 자료 백업 경로)"),
                                  QStringLiteral("폴더"));
const QCommandLineOption keepOption(QStringLiteral("keep"),
                                    QStringLiteral("그 폴더의 백업 파일을 최근 N개만 남기고 지웁니다"),
                                    QStringLiteral("N"));

int runBackup(AdminContext& context)
{
    // -1 means no pruning. --keep is checked before the store is touched, so a bad value such as
    // "abc" or "0" exits 2 without any data being opened.
    int keep = -1;
    if (context.arguments.isSet(keepOption)) {
        bool number = false;
        keep = context.arguments.value(keepOption).toInt(&number);
        if (!number || keep < 1) {
            context.out.message(QStringLiteral("--keep 에는 1 이상의 수를 주세요."));
            return AdminExit::usage;
        }
    }
    AdminStore store(context.programFolder);
    if (!store.resolve() || !store.open()) {
        context.out.message(store.failure().message);
        return store.failure().exitCode;
    }
    // The backup path, program folder and data folder come from the store's setup, with the
    // current time passed in.
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        store.database(), store.programFolder(), store.dataFolder(), Clock::now());
    // The store is needed only to build the request, so it is closed here, before the archive is
    // made.
    store.close();
    if (!request) {
        context.out.message(request.error());
        return AdminExit::damaged;
    }
    DataArchiveRequest r = *request;
    if (context.arguments.isSet(toOption))
        r.backupPath = QDir(context.arguments.value(toOption)).absolutePath();
    r.stop = AdminInterrupt::stopRequest();
    const Result<DataArchiveResult> made
        = DataArchive::MakeDataArchive(r, context.out.progressBar(QStringLiteral("백업")));
    context.out.endProgress();
    if (!made) {
        context.out.message(made.error());
        // A failure after Ctrl+C exits with 130; any other failure exits with 1.
        return AdminInterrupt::requested() ? AdminExit::interrupted : AdminExit::refused;
    }
    // Only the archive's path goes to standard output; the count of packed files goes to standard
    // error.
    context.out.result(made->archivePath);
    context.out.message(DataArchive::packedText(made->fileCount));
    // Pruning runs only after a successful archive. It works in the folder derived from the final
    // backupPath, so --to also decides which folder is pruned. If removing files fails, the backup
    // already made remains, but the exit code is 1.
    if (keep > 0) {
        const QString folder = DataArchive::backupFolder(r.backupPath, r.programFolder);
        const Result<QStringList> removed = DataArchive::keepNewest(folder, keep);
        if (!removed) {
            context.out.message(removed.error());
            return AdminExit::refused;
        }
        if (!removed->isEmpty())
            context.out.message(QStringLiteral("오래된 백업 %1개를 지웠습니다.").arg(removed->size()));
    }
    return AdminExit::done;
}

} // namespace

AdminCommand AdminCommands::backup()
{
    return {QStringLiteral("backup"),
            QStringLiteral("[--to 폴더] [--keep N]"),
            QStringLiteral("자료를 백업합니다 (\"자료 백업\"과 같은 압축 파일)"),
            QStringLiteral("데이터 폴더의 모든 파일을 \"YYMMDD_hhmm.zip\" 압축 파일 하나로 백업합니다.\n"
                           "카운터에서 프로그램을 쓰는 중에도 그 순간의 자료가 그대로 들어갑니다.\n"
                           "고객 사진 정보는 백업하지 않습니다.\n"
                           "결과: 표준 출력에 만든 압축 파일의 경로."),
            {},
            {toOption, keepOption},
            runBackup};
}
