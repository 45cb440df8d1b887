#include "StoreHealth.h"

#include "WriteAttempts.h"
#include "common/ErrorDetails.h"

#include <QSqlError>

namespace {

struct Health
{
    bool damaged = false;
    std::function<void(const QString&)> listener;
};

Health& health()
{
    static Health h;
    return h;
}

// The kinds of failure the user is told apart, whichever engine said it.
enum class Failure
{
    Other,
    DiskFull,
    Busy,
    ReadOnly,
    Damaged
};

// PostgreSQL names a failure by its five-character SQLSTATE; SQLite by a
// number of at most four digits (its extended result code).
bool isSqlState(const QString& code)
{
    return code.size() == 5;
}

Failure postgresFailure(const QString& state)
{
    if (state == QLatin1String("53100"))
        return Failure::DiskFull;
    if (state == QLatin1String("55P03") || state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return Failure::Busy;
    if (state == QLatin1String("25006"))
        return Failure::ReadOnly;
    // XX001 data corrupted, XX002 index corrupted, 58030 an I/O error of the server.
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002") || state == QLatin1String("58030"))
        return Failure::Damaged;
    return Failure::Other;
}

Failure sqliteFailure(int primaryCode)
{
    switch (primaryCode) {
    case 13: // SQLITE_FULL
        return Failure::DiskFull;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Failure::Busy;
    case 8: // SQLITE_READONLY
        return Failure::ReadOnly;
    case 10: // SQLITE_IOERR
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Failure::Damaged;
    default:
        return Failure::Other;
    }
}

Failure failureOf(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (isSqlState(code))
        return postgresFailure(code);
    bool ok = false;
    const int number = code.toInt(&ok);
    return ok ? sqliteFailure(number & 0xff) : Failure::Other;
}

// The server ended the transaction in favour of another: a serialization
// failure or a deadlock. Trying it again is what the server asks for.
bool isConflict(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    return state == QLatin1String("40001") || state == QLatin1String("40P01");
}

bool meansDamage(const QSqlError& error)
{
    return failureOf(error) == Failure::Damaged;
}

} // namespace

namespace StoreHealth {

QString failureText(const QSqlError& error)
{
    QString sentence;
    switch (failureOf(error)) {
    case Failure::DiskFull:
        sentence = QStringLiteral("디스크 공간이 부족하여 자료를 저장하지 못했습니다.");
        break;
    case Failure::Busy:
        sentence = QStringLiteral("다른 곳에서 자료를 쓰고 있어 처리하지 못했습니다.");
        break;
    case Failure::ReadOnly:
        sentence = QStringLiteral("데이터 파일에 쓸 수 없어 자료를 저장하지 못했습니다.");
        break;
    case Failure::Damaged:
        sentence = QStringLiteral("데이터 파일이 손상되어 자료를 읽거나 저장하지 못했습니다.");
        break;
    case Failure::Other:
        sentence = QStringLiteral("자료를 읽거나 저장하지 못했습니다.");
    }
    return ErrorDetails::withDetails(sentence, error.text());
}

QString note(const QSqlError& error)
{
    if (isConflict(error))
        WriteAttempts::conflictNoted();
    if (meansDamage(error) && !health().damaged) {
        health().damaged = true;
        if (health().listener)
            health().listener(damagedMessage());
    }
    return failureText(error);
}

bool isDamaged()
{
    return health().damaged;
}

bool writesAllowed()
{
    return !health().damaged;
}

// What staff can do about a damaged store.
const QString damagedAdvice = QStringLiteral("프로그램을 끝내고 백업에서 복원하거나 테이블 재구성을 하세요.");

QString damagedMessage()
{
    return QStringLiteral("데이터 파일이 손상되어 자료를 읽을 수 없습니다.\n\n"
                          "더 상하지 않도록 지금부터 아무것도 저장하지 않습니다.\n")
        + damagedAdvice;
}

QString writeRefused()
{
    return QStringLiteral("데이터 파일이 손상되어 저장하지 않았습니다.\n\n") + damagedAdvice;
}

QString failedWrite(const QString& usual)
{
    return isDamaged() ? writeRefused() : usual;
}

void setListener(std::function<void(const QString&)> listener)
{
    health().listener = std::move(listener);
}

void resetForTesting()
{
    health().damaged = false;
}

} // namespace StoreHealth
