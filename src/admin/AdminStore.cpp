/*
 * Brings a program folder's data within reach for a command, in three calls made in order. resolve
 * finds the data folder or the server through the alias and hands both folders to ProgramFolders.
 * open connects to SQLite or PostgreSQL and checks for the program's tables. lock takes the
 * folder's lock when the store is a file. Each step returns false after fail has recorded an exit
 * code and a message in m_failure, so a caller can chain the steps with || and then report
 * failure() once.
 */
#include "AdminStore.h"

#include "AdminExit.h"
#include "app/DataFolderResolver.h"
#include "data/TableCreation.h"
#include "maintenance/StoreCopy.h"
#include "settings/ProgramFolders.h"

#include <QDir>

namespace {

// open refuses a store that lacks any one of these four tables, so a database made by another
// program is never treated as this one's.
const char* const requiredTables[] = {"GoMast", "Inout", "Sales", "Setup"};

} // namespace

AdminStore::AdminStore(QString programFolder)
    : m_programFolder(ProgramFolders::withTrailingSeparator(programFolder))
{
}

bool AdminStore::fail(int exitCode, const QString& message)
{
    // Returning false lets each failing step end with a single "return fail(...)".
    m_failure = {exitCode, message};
    return false;
}

bool AdminStore::resolve(bool creating)
{
    const Result<DatabaseAlias> alias
        = ResolveDataFolder(m_programFolder, [creating](const QString&) { return creating; });
    // An alias failure with no message means data was used here before but the file is now missing
    // or empty. That case gets the damaged exit code; a failure that carries a message is a
    // refusal.
    if (!alias && alias.error().isEmpty())
        return fail(
            AdminExit::damaged,
            QStringLiteral("이 컴퓨터에서 쓰던 자료가 있었지만 데이터 파일이 없거나 비어 있습니다.\n"
                           "드라이브가 연결되어 있는지, 데이터 경로(aliases.ini)가 맞는지 확인하세요."));
    if (!alias)
        return fail(AdminExit::refused, alias.error());
    m_dataFolder = alias->path;
    m_server = alias->server;
    // Both folders are handed to ProgramFolders before the data check below, so a later refusal
    // still leaves them set.
    ProgramFolders::setProgramFolder(m_programFolder);
    ProgramFolders::setDataFolder(m_dataFolder);
    // Only a file store being read must already hold data; a creating command and a server store
    // both skip this check.
    if (!creating && !m_server && !DataStore::holdsData(m_dataFolder))
        return fail(AdminExit::refused,
                    QStringLiteral("자료가 없습니다:\n")
                        + QDir::toNativeSeparators(DataStore::sqlitePath(m_dataFolder)));
    return true;
}

bool AdminStore::open()
{
    if (m_server) {
        if (Status s = m_store.openPostgres(*m_server); !s)
            return fail(AdminExit::damaged, s.error());
    } else if (Status s = m_store.openSqlite(m_dataFolder); !s) {
        return fail(AdminExit::damaged, QStringLiteral("데이터 파일을 열 수 없습니다.\n") + s.error());
    }
    for (const char* table : requiredTables) {
        if (!TableExists(database(), QLatin1String(table)))
            return fail(AdminExit::damaged,
                        QStringLiteral("이 프로그램의 데이터가 아닙니다.\n") + storeName());
    }
    return true;
}

QString AdminStore::storeName() const
{
    return StoreCopyTarget{m_server, m_dataFolder}.description();
}

bool AdminStore::lock()
{
    // A server store is shared by the counters, so it takes no lock and this step always succeeds
    // for it.
    if (m_server)
        return true;
    if (Status s = m_lock.acquire(m_dataFolder); !s)
        return fail(AdminExit::damaged, s.error());
    return true;
}
