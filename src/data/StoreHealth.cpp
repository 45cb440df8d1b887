#include "StoreHealth.h"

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

// SQLite's primary result code; -1 when the error has none.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok ? code : -1;
}

// SQLite's primary result codes that mean the store itself is damaged.
bool meansDamage(const QSqlError& error)
{
    const int code = primaryCode(error);
    return code == 10 /* SQLITE_IOERR */ || code == 11 /* SQLITE_CORRUPT */ || code == 26 /* SQLITE_NOTADB */;
}

} // namespace

namespace StoreHealth {

QString failureText(const QSqlError& error)
{
    QString sentence;
    switch (primaryCode(error)) {
    case 13: // SQLITE_FULL
        sentence = QStringLiteral("디스크 공간이 부족하여 자료를 저장하지 못했습니다.");
        break;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        sentence = QStringLiteral("다른 곳에서 자료를 쓰고 있어 처리하지 못했습니다.");
        break;
    case 8: // SQLITE_READONLY
        sentence = QStringLiteral("데이터 파일에 쓸 수 없어 자료를 저장하지 못했습니다.");
        break;
    case 10:
    case 11:
    case 26:
        sentence = QStringLiteral("데이터 파일이 손상되어 자료를 읽거나 저장하지 못했습니다.");
        break;
    default:
        sentence = QStringLiteral("자료를 읽거나 저장하지 못했습니다.");
    }
    return ErrorDetails::withDetails(sentence, error.text());
}

QString note(const QSqlError& error)
{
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
