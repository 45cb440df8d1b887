/*
 * Provides the "move" command, which copies the whole store into an empty PostgreSQL database or a
 * new SQLite file in an empty folder. runMove needs --to and parses it into a StoreCopyTarget. It
 * then resolves, locks and opens the store and runs StoreCopy::copyTo with per-table progress and
 * the interrupt's stop request. On success the destination is the result line, followed by the
 * copy's summary.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "maintenance/StoreCopy.h"

#include <QCommandLineParser>

namespace {

const QCommandLineOption toOption(QStringLiteral("to"),
                                  QStringLiteral("옮겨 갈 곳: postgres://사용자@서버:포트/데이터베이스, "
                                                 "또는 새 SQLite 파일을 만들 빈 폴더"),
                                  QStringLiteral("주소"));

int runMove(AdminContext& context)
{
    AdminOutput& out = context.out;
    if (!context.arguments.isSet(toOption)) {
        out.message(QStringLiteral("--to 로 옮겨 갈 곳을 주세요."));
        return AdminExit::usage;
    }
    // A target that does not parse is a usage error, reported before the store is touched.
    const Result<StoreCopyTarget> target = StoreCopyTarget::parse(context.arguments.value(toOption));
    if (!target) {
        out.message(target.error());
        return AdminExit::usage;
    }
    AdminStore store(context.programFolder);
    // Rows a counter stored after the copy began would not go along: the
    // counters stay closed (the lock refuses while one runs on a data folder).
    if (!store.resolve() || !store.lock() || !store.open()) {
        out.message(store.failure().message);
        return store.failure().exitCode;
    }
    out.message(QStringLiteral("%1 → %2").arg(store.storeName(), target->description()));
    // Progress shows each table's rows done against its row count; endProgress follows whatever
    // the outcome, so the bar ends before any message.
    const Result<StoreCopyResult> copied = StoreCopy::copyTo(
        store.database(), *target,
        [&out](const StoreCopyProgress& p) { out.showStep(p.table, int(p.rowsDone), int(p.rowCount)); },
        AdminInterrupt::stopRequest());
    out.endProgress();
    if (!copied) {
        out.message(copied.error());
        // A failed copy counts as interrupted only when a stop was requested, otherwise as
        // refused.
        return AdminInterrupt::requested() ? AdminExit::interrupted : AdminExit::refused;
    }
    out.result(target->description());
    out.message(StoreCopy::doneText(*copied));
    return AdminExit::done;
}

} // namespace

AdminCommand AdminCommands::move()
{
    return {QStringLiteral("move"),
            QStringLiteral("--to 주소"),
            QStringLiteral("자료를 다른 데이터베이스로 옮깁니다 (\"자료 이전\")"),
            QStringLiteral(
                "지금 자료 전체를 빈 PostgreSQL 데이터베이스나 빈 폴더의 새 SQLite 파일로 복사합니다.\n"
                "모든 테이블의 행 수와 고객별 합계를 원래 자료와 비교하여, 하나라도 다르면\n"
                "옮겨 갈 곳을 처음 그대로 둡니다. 비어 있지 않은 곳으로는 옮기지 않습니다.\n"
                "암호는 주소에 넣지 않고 PostgreSQL의 암호 파일(~/.pgpass, PGPASSFILE)에 둡니다.\n"
                "옮긴 뒤 카운터가 새 데이터베이스를 쓰게 하려면 \"데이터베이스 연결\"에서 바꿉니다.\n"
                "결과: 표준 출력에 옮겨 간 곳."),
            {},
            {toOption},
            runMove};
}
