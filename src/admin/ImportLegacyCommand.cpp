/*
 * Provides the admin command that brings an older program's table files (*.DB) into a store that
 * holds no data yet. runImport checks that the folder has table files, then resolves and locks the
 * store, and refuses a store that already holds data, whether a local data folder or a server. It
 * then takes one DataRestore through three steps in order: staging the folder, checking the staged
 * tables and moving them into place. A pending AdminInterrupt request between steps, or any
 * failing step, discards the staged copy before the command ends. On success it prints the table
 * and row counts and any notes.
 */
#include "AdminCommand.h"
#include "AdminExit.h"
#include "AdminInterrupt.h"
#include "AdminOutput.h"
#include "AdminStore.h"
#include "data/ParadoxImport.h"
#include "maintenance/DataRestore.h"
#include "maintenance/LegacyDataImport.h"
#include "maintenance/StoreCopy.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

// Ends an interrupted import: the staged copy is thrown away, so nothing half-imported stays
// beside the data folder.
int interrupted(const DataRestore& import, AdminOutput& out)
{
    import.discardStaging();
    out.message(ArchiveProgress::stoppedMessage());
    return AdminExit::interrupted;
}

// Prints the counts as the command's result line; the two notes come back empty when there is
// nothing to say, and empty ones are skipped.
void reportImport(const ParadoxImportReport& report, AdminOutput& out)
{
    out.result(QStringLiteral("가져온 테이블: %1개, 행: %2개")
                   .arg(report.importedTables.size())
                   .arg(report.rowsCopied));
    for (const QString& text :
         {LegacyDataImport::leftOutMessage(report), LegacyDataImport::passwordResetMessage(report)}) {
        if (!text.isEmpty())
            out.message(text);
    }
}

// Returns success only when the store is empty. A local store is judged by its data folder, while
// a server store is checked over a DataStore opened just for this. The refusal text is built first
// so both paths share it.
Status holdsNoData(const AdminStore& store)
{
    const QString refusal
        = QStringLiteral("이미 자료가 있어 이전 자료를 가져오지 않습니다:\n") + store.storeName();
    if (!store.server())
        return DataStore::holdsData(store.dataFolder()) ? Status::failure(refusal) : Status::success();
    DataStore server(QStringLiteral("hanvara-admin-import"));
    // A failure to reach the server is returned as it is, so its own error is shown rather than
    // the refusal.
    if (Status opened = server.openPostgres(*store.server()); !opened)
        return opened;
    return StoreCopy::checkEmpty(server.database()) ? Status::success() : Status::failure(refusal);
}

int runImport(AdminContext& context)
{
    AdminOutput& out = context.out;
    // QFileInfo makes a relative folder absolute against the current directory, so later messages
    // show the full path.
    const QString folder = QFileInfo(context.arguments.positionalArguments().value(0)).absoluteFilePath();
    // Checked before the store is touched, so a wrong folder is refused without taking the lock.
    if (ParadoxImport::tableFiles(folder).isEmpty()) {
        out.message(QStringLiteral("이전 프로그램의 자료(*.DB)가 없는 폴더입니다:\n")
                    + QDir::toNativeSeparators(folder));
        return AdminExit::refused;
    }
    AdminStore store(context.programFolder);
    // The lock is taken before the emptiness check and held through the import; on failure the
    // store supplies both message and exit code.
    if (!store.resolve(true) || !store.lock()) {
        out.message(store.failure().message);
        return store.failure().exitCode;
    }
    // Only into a store that holds no data of ours yet, as at the program's
    // first start; `restore` replaces data that exists.
    if (const Status empty = holdsNoData(store); !empty) {
        out.message(empty.error());
        return AdminExit::refused;
    }
    // The folder itself is only read: its files are copied beside the data
    // folder, imported and checked there, and then moved into place (into
    // the server's store, when the alias names one).
    const DataRestore import(QString(), store.dataFolder(), store.programFolder(), store.server());
    // The count the staging returns is not used here; only its failure is reported, wrapped in the
    // import's failure text.
    if (const Result<int> copied = import.stageFolder(folder); !copied) {
        out.message(LegacyDataImport::failedMessage(copied.error()));
        return AdminExit::refused;
    }
    // Interrupts are honoured only between steps, each time discarding what was staged.
    if (AdminInterrupt::requested())
        return interrupted(import, out);
    // Table names are printed as they are checked, only when the output shows progress.
    const Status checked = import.checkStaged([&out](const QString& table) {
        if (out.showsProgress())
            out.message(table.trimmed());
    });
    if (AdminInterrupt::requested())
        return interrupted(import, out);
    // A failed check reports its own error unwrapped, after the staging is discarded.
    if (!checked) {
        import.discardStaging();
        out.message(checked.error());
        return AdminExit::refused;
    }
    // The move is the last step that can fail; the staging is discarded here too.
    if (Status s = import.moveIntoPlace(); !s) {
        import.discardStaging();
        out.message(LegacyDataImport::failedMessage(s.error()));
        return AdminExit::refused;
    }
    // The report is read from the import after the move, when all tables are in place.
    reportImport(import.legacyReport(), out);
    return AdminExit::done;
}

} // namespace

// Registers the command by name with its argument synopsis, summary, help, one positional
// argument, no options and runImport as handler.
AdminCommand AdminCommands::importLegacy()
{
    return {QStringLiteral("import-legacy"),
            QStringLiteral("폴더"),
            QStringLiteral("이전 프로그램의 자료 폴더를 가져옵니다"),
            QStringLiteral("이전 프로그램의 Paradox 테이블(*.DB)이 있는 폴더를 이 프로그램 폴더의 자료로\n"
                           "가져옵니다. 아직 자료가 없을 때에만 합니다. 폴더는 읽기만 합니다.\n"
                           "끝까지 읽을 수 없는 파일이 있으면 아무것도 가져오지 않고 그 파일을 알립니다.\n"
                           "결과: 표준 출력에 가져온 테이블과 행의 수."),
            {{QStringLiteral("폴더"), QStringLiteral("이전 프로그램의 데이터 폴더")}},
            {},
            runImport,
            true};
}
