/*
 * Provides the "restore" command, which replaces the current data with a backup archive.
 * runRestore checks that the archive file exists, then resolves, locks and opens the store and
 * checks the archive. The order that follows is fixed: a safety copy of the current data,
 * unpacking and staging the archive, closing the store, moving the staged data into place in one
 * step, and reopening. A stop request during the safety copy or the staging ends the command as
 * interrupted.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "common/Clock.h"
#include "maintenance/DataArchive.h"
#include "maintenance/DataRestore.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Shows the failure and picks the exit code by whether a stop was requested.
int stopped(AdminOutput& out, const QString& message)
{
    out.message(message);
    return AdminInterrupt::requested() ? AdminExit::interrupted : AdminExit::refused;
}

// The "Auto_" copy of the data as it is, into the backup folder of the settings.
Result<DataArchiveResult> safetyCopy(AdminStore& store, AdminOutput& out)
{
    // The backup settings are read from the database, so the store must be open before this.
    Result<DataArchiveRequest> request = DataArchive::requestFromSetup(
        store.database(), store.programFolder(), store.dataFolder(), Clock::now());
    if (!request)
        return Result<DataArchiveResult>::failure(request.error());
    DataArchiveRequest r = DataArchive::safetyCopy(*request);
    // Gives the archive the interrupt's stop request so a Ctrl+C can cut the safety copy short.
    r.stop = AdminInterrupt::stopRequest();
    const Result<DataArchiveResult> made
        = DataArchive::MakeDataArchive(r, out.progressBar(QStringLiteral("안전 백업")));
    // Ends the progress bar whether or not the archive was made.
    out.endProgress();
    return made;
}

int runRestore(AdminContext& context)
{
    const QString archive = QFileInfo(context.arguments.positionalArguments().value(0)).absoluteFilePath();
    AdminOutput& out = context.out;
    if (!QFileInfo(archive).isFile()) {
        out.message(QStringLiteral("압축 파일이 없습니다:\n") + archive);
        return AdminExit::refused;
    }
    AdminStore store(context.programFolder);
    // The data must not change under a counter: it holds the lock while it runs.
    if (!store.resolve() || !store.lock() || !store.open()) {
        out.message(store.failure().message);
        return store.failure().exitCode;
    }
    const DataRestore restore(archive, store.dataFolder(), store.programFolder(), store.server());
    if (Status s = restore.checkArchive(); !s) {
        out.message(s.error());
        return AdminExit::refused;
    }
    // The safety copy comes before anything is staged, so a failure here leaves the data
    // untouched.
    const Result<DataArchiveResult> safety = safetyCopy(store, out);
    if (!safety)
        return stopped(out, safety.error());
    out.result(QStringLiteral("안전 백업: ") + safety->archivePath);
    const Result<int> staged = restore.prepare(
        out.progressBar(QStringLiteral("복구")),
        [&out](const QString& text) {
            if (out.showsProgress())
                out.message(text);
        },
        AdminInterrupt::stopRequest());
    out.endProgress();
    // A failure without a stop request is blamed on the archive, with the detail after it.
    if (!staged) {
        if (AdminInterrupt::requested())
            return stopped(out, staged.error());
        out.message(DataRestore::faultyArchiveMessage() + QStringLiteral("\n") + staged.error());
        return AdminExit::refused;
    }
    // From here the data is replaced in one step; a Ctrl+C waits for its end.
    store.close();
    // Staging is discarded if the move fails, so no unpacked copy is left beside the data folder.
    if (Status s = restore.moveIntoPlace(); !s) {
        restore.discardStaging();
        out.message(s.error());
        return AdminExit::refused;
    }
    // The data is already replaced here, so a store that will not reopen ends as damaged, not
    // refused.
    if (!store.open()) {
        out.message(DataRestore::faultyArchiveMessage());
        return AdminExit::damaged;
    }
    out.result(QStringLiteral("복구: ") + archive);
    out.message(DataRestore::doneMessage(*staged));
    return AdminExit::done;
}

} // namespace

AdminCommand AdminCommands::restore()
{
    return {QStringLiteral("restore"),
            QStringLiteral("압축파일"),
            QStringLiteral("백업 압축 파일로 자료를 되돌립니다 (\"자료 복구\")"),
            QStringLiteral(
                "지금 자료를 \"Auto_YYMMDD_hhmm.zip\"으로 먼저 백업한 뒤, 압축 파일을 데이터 폴더 옆에\n"
                "풀어 검사하고, 문제가 없을 때에만 지금 자료와 한 번에 바꿉니다.\n"
                "카운터에서 프로그램을 쓰는 동안에는 하지 않습니다 (종료 코드 3).\n"
                "결과: 표준 출력에 안전 백업과 복구한 압축 파일의 경로."),
            {{QStringLiteral("압축파일"), QStringLiteral("복구할 백업 압축 파일 (.zip)")}},
            {},
            runRestore};
}
