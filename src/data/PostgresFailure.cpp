/*
 * Turns a failed attempt to open a PostgreSQL store into a sentence for staff, with the driver's
 * own text kept as details. connectText finds the cause by probing the same server through libpq:
 * a ping, a fresh connection with the same parameters, then the same user on the postgres
 * database. The first probe that settles it picks one of five sentences. tooOldText formats a
 * server version number against the lowest one DataStore accepts.
 */
#include "PostgresFailure.h"

#include "DataStore.h"
#include "common/ErrorDetails.h"

#include <libpq-fe.h>
#include <vector>

namespace {

// libpq's keyword/value lists for one target, optionally on another database.
class Parameters
{
public:
    // Builds parallel keyword and value arrays for libpq; the value pointers point into m_storage,
    // so the object must outlive libpq's use of them.
    Parameters(const PostgresTarget& target, const QString& database)
    {
        add("host", target.host);
        add("port", QString::number(target.port));
        add("dbname", database);
        add("user", target.user);
        if (!target.password.isEmpty())
            add("password", target.password);
        // Caps each probe at five seconds, since connectText may run three in a row.
        add("connect_timeout", QStringLiteral("5"));
        m_keys.push_back(nullptr);
        m_values.push_back(nullptr);
    }
    const char* const* keys() const { return m_keys.data(); }
    const char* const* values() const { return m_values.data(); }

private:
    void add(const char* key, const QString& value)
    {
        // An empty value is left out, so libpq uses its own default for that keyword.
        if (value.isEmpty())
            return;
        m_storage.push_back(value.toUtf8());
        m_keys.push_back(key);
        m_values.push_back(m_storage.back().constData());
    }
    std::vector<QByteArray> m_storage;
    std::vector<const char*> m_keys;
    std::vector<const char*> m_values;
};

enum class Cause
{
    Unreachable,
    PasswordMissing,
    Refused,
    DatabaseMissing,
    Other
};

Cause causeOf(const PostgresTarget& target)
{
    const Parameters asked(target, target.database);
    const PGPing ping = PQpingParams(asked.keys(), asked.values(), 0);
    // No answer means the server or network is down; NO_ATTEMPT means libpq never tried, so no
    // finer cause is sought.
    if (ping == PQPING_NO_RESPONSE)
        return Cause::Unreachable;
    if (ping == PQPING_NO_ATTEMPT)
        return Cause::Other;
    PGconn* again = PQconnectdbParams(asked.keys(), asked.values(), 0);
    const bool needsPassword = PQstatus(again) != CONNECTION_OK && PQconnectionNeedsPassword(again);
    const bool connected = PQstatus(again) == CONNECTION_OK;
    PQfinish(again);
    // A connection that succeeds now did not reproduce the failure, so only a general failure is
    // reported.
    if (connected)
        return Cause::Other;
    if (needsPassword)
        return Cause::PasswordMissing;
    // The same user on the server's own database: in there, the wanted
    // database is what is missing (or closed to that user).
    const Parameters server(target, QStringLiteral("postgres"));
    PGconn* own = PQconnectdbParams(server.keys(), server.values(), 0);
    const bool serverTakesUser = PQstatus(own) == CONNECTION_OK;
    PQfinish(own);
    return serverTakesUser ? Cause::DatabaseMissing : Cause::Refused;
}

QString where(const PostgresTarget& target)
{
    // An empty host shows as localhost: host "" and port 5432 give "localhost:5432".
    return QStringLiteral("%1:%2")
        .arg(target.host.isEmpty() ? QStringLiteral("localhost") : target.host)
        .arg(target.port);
}

} // namespace

QString PostgresFailure::connectText(const QSqlError& error, const PostgresTarget& target)
{
    QString sentence;
    switch (causeOf(target)) {
    case Cause::Unreachable:
        sentence = QStringLiteral("데이터베이스 서버(%1)에 연결할 수 없습니다.\n"
                                  "서버 컴퓨터가 켜져 있는지, 네트워크와 주소가 맞는지 확인하세요.")
                       .arg(where(target));
        break;
    case Cause::PasswordMissing:
        sentence = QStringLiteral("데이터베이스 사용자 \"%1\"의 암호가 필요합니다.").arg(target.user);
        break;
    case Cause::Refused:
        sentence = QStringLiteral("데이터베이스 서버가 사용자 \"%1\"의 접속을 거부했습니다.\n"
                                  "사용자 이름과 암호를 확인하세요.")
                       .arg(target.user);
        break;
    case Cause::DatabaseMissing:
        sentence
            = QStringLiteral("데이터베이스 \"%1\"이(가) 서버에 없거나 사용자 \"%2\"에게 열려 있지 않습니다.")
                  .arg(target.database, target.user);
        break;
    case Cause::Other:
        sentence = QStringLiteral("데이터베이스 서버(%1)에 연결하지 못했습니다.").arg(where(target));
        break;
    }
    return ErrorDetails::withDetails(sentence, error.text());
}

// Splits the number as major times 10000 plus minor: 150004 gives 150004 / 10000 = 15 and 150004 %
// 10000 = 4, so "15.4"; zero or less means it was not known.
QString PostgresFailure::tooOldText(int serverVersionNumber)
{
    const QString version = serverVersionNumber > 0
        ? QStringLiteral("%1.%2").arg(serverVersionNumber / 10000).arg(serverVersionNumber % 10000)
        : QStringLiteral("알 수 없음");
    return QStringLiteral(
               "데이터베이스 서버의 판(%1)이 너무 오래되었습니다.\nPostgreSQL %2 이상이 필요합니다.")
        .arg(version)
        .arg(DataStore::oldestPostgres / 10000);
}
