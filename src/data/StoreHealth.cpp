#include "StoreHealth.h"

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

// SQLite's primary result codes that mean the store itself is damaged.
bool meansDamage(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok
        && (code == 10 /* SQLITE_IOERR */ || code == 11 /* SQLITE_CORRUPT */
            || code == 26 /* SQLITE_NOTADB */);
}

} // namespace

namespace StoreHealth {

QString note(const QSqlError& error)
{
    if (meansDamage(error) && !health().damaged) {
        health().damaged = true;
        if (health().listener)
            health().listener(damagedMessage());
    }
    return error.text();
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
