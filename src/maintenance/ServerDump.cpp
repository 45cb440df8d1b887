/*
 * Runs the PostgreSQL client tools as child processes. ToolRun holds a temporary folder, the
 * process and the connection arguments. Its constructor builds the environment and a password file
 * for one server, and run() finds the tool, starts it and polls it until it ends or is stopped.
 * dump, check and restore each use their own ToolRun, while serverOf turns an open connection into
 * the target they need.
 */
#include "ServerDump.h"

#include "common/ErrorDetails.h"
#include "data/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Debian's /usr/bin/pg_dump picks the version that fits the server; where
// it is missing, the newest installed one.
QString tool(const QString& name)
{
    // The PATH is searched first; only when it has no such tool are the version folders below
    // tried.
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Version folders are walked in reverse name order, so with 15 and 16 present, 16/bin is tried
    // first.
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(*it, name);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// "host:port:database:user:password" with ':' and '\' escaped, as libpq reads it.
QString passwordLine(const PostgresTarget& server)
{
    QStringList fields{server.host, QString::number(server.port), server.database, server.user,
                       server.password};
    // Backslashes are escaped before colons, so the backslashes added for colons are not doubled.
    // For example, a:b\c becomes a\:b\\c.
    for (QString& field : fields)
        field.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char(':'), QLatin1String("\\:"));
    return fields.join(QLatin1Char(':')) + QLatin1Char('\n');
}

class ToolRun
{
public:
    // Without a server the tool only reads a file.
    explicit ToolRun(const std::optional<PostgresTarget>& server = std::nullopt)
    {
        if (!server)
            return;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Never a prompt on a terminal nobody watches; the connection as the
        // program's own.
        environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
        environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("hanvara"));
        // The password file lives in m_folder, a temporary folder removed together with the
        // ToolRun, and is made readable only by its owner before the password is written.
        if (!server->password.isEmpty() && m_folder.isValid()) {
            QFile file(m_folder.filePath(QStringLiteral("pgpass")));
            if (file.open(QIODevice::WriteOnly)) {
                file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                file.write(passwordLine(*server).toUtf8());
                environment.insert(QStringLiteral("PGPASSFILE"), file.fileName());
            }
        }
        m_process.setProcessEnvironment(environment);
        // --no-password makes the tool fail instead of waiting for a password that nobody will
        // type.
        m_arguments = {QStringLiteral("--no-password"),
                       QStringLiteral("--host"),
                       server->host,
                       QStringLiteral("--port"),
                       QString::number(server->port),
                       QStringLiteral("--username"),
                       server->user};
    }

    // Runs the tool to its end; the failure is `sentence` with the tool's
    // own words as details.
    Status run(const QString& name, QStringList arguments, const QString& sentence,
               const StopRequest& stop = {})
    {
        const QString program = tool(name);
        if (program.isEmpty())
            return Status::failure(QStringLiteral("%1 프로그램이 없습니다. PostgreSQL 클라이언트"
                                                  "(postgresql-client)를 설치하세요.")
                                       .arg(name));
        // The per-server connection arguments come before the arguments of the call; without a
        // server the list is empty.
        m_process.start(program, m_arguments + arguments);
        if (!m_process.waitForStarted())
            return Status::failure(ErrorDetails::withDetails(sentence, m_process.errorString()));
        // The loop polls every 200 ms so a stop request is noticed. waitForFinished also returns
        // false for a process that has already ended, which is why the NotRunning test ends the
        // loop.
        while (!m_process.waitForFinished(200)) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            if (stop && stop()) {
                // The killed process is waited for, so it has ended before the failure is
                // returned.
                m_process.kill();
                m_process.waitForFinished();
                return Status::failure(ArchiveProgress::stoppedMessage());
            }
        }
        // A crash or a non-zero exit code fails, with the tool's standard error as details.
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            return Status::failure(ErrorDetails::withDetails(
                sentence, QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed()));
        return Status::success();
    }

    // Standard output is read after run() has returned, when the tool has finished writing.
    QByteArray output() { return m_process.readAllStandardOutput(); }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QStringList m_arguments;
};

} // namespace

std::optional<PostgresTarget> ServerDump::serverOf(const QSqlDatabase& db)
{
    if (!SqlDialect(db).isPostgres())
        return std::nullopt;
    // A connection without a port (zero or less) uses PostgreSQL's default port, 5432.
    return PostgresTarget{db.hostName(), db.port() > 0 ? db.port() : 5432, db.databaseName(), db.userName(),
                          db.password()};
}

Status ServerDump::dump(const PostgresTarget& server, const QString& file, const StopRequest& stop)
{
    ToolRun run(server);
    // The custom format writes one archive file that pg_restore can list and restore.
    return run.run(QStringLiteral("pg_dump"),
                   {QStringLiteral("--format=custom"), QStringLiteral("--file"), file, server.database},
                   QStringLiteral("데이터베이스를 백업할 수 없습니다."), stop);
}

Status ServerDump::check(const QString& file)
{
    const QString damaged = QStringLiteral("데이터베이스 백업 파일이 손상되었습니다.");
    // Without a server the tool only reads the file, with no connection arguments or password
    // file.
    ToolRun run;
    if (Status listed = run.run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, damaged);
        !listed)
        return listed;
    // A dump of this program's store holds its customers.
    if (!run.output().contains("TABLE DATA public GoMast"))
        return Status::failure(QStringLiteral("이 프로그램의 데이터가 아닙니다."));
    return Status::success();
}

Status ServerDump::restore(const PostgresTarget& server, const QString& file)
{
    // --single-transaction with --exit-on-error rolls everything back at the first error. --clean
    // with --if-exists drops existing objects before recreating them, and --no-owner with --no-acl
    // leave out ownership and grants. No stop request is passed.
    ToolRun run(server);
    return run.run(QStringLiteral("pg_restore"),
                   {QStringLiteral("--single-transaction"), QStringLiteral("--clean"),
                    QStringLiteral("--if-exists"), QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
                    QStringLiteral("--exit-on-error"), QStringLiteral("--dbname"), server.database, file},
                   QStringLiteral("데이터베이스를 복구할 수 없습니다. 데이터베이스는 복구 전 그대로입니다."));
}
