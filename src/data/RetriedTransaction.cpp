#include "RetriedTransaction.h"

#include "StoreReconnect.h"
#include "WriteAttempts.h"
#include "common/ErrorDetails.h"

#include <QRandomGenerator>
#include <chrono>
#include <thread>

namespace {

enum class Setback
{
    None, // a failure of its own: returned as it is
    Conflict, // the server ended it to let another transaction through
    Lost, // the connection died before anything was committed
    LostAtCommit, // the connection died while the commit was on its way
};

// What went wrong in one attempt, from what the store noted meanwhile.
class Attempt
{
public:
    Attempt()
        : m_conflicts(WriteAttempts::conflicts())
        , m_commits(WriteAttempts::commits())
    {
    }

    Setback setback(const QSqlDatabase& db) const
    {
        if (StoreReconnect::isLost(db))
            return WriteAttempts::commits() != m_commits ? Setback::LostAtCommit : Setback::Lost;
        return WriteAttempts::conflicts() != m_conflicts ? Setback::Conflict : Setback::None;
    }

private:
    int m_conflicts;
    int m_commits;
};

// A short wait that grows, with a share of chance, so that two counters
// that collided do not meet again at the same moment.
void pause(int attempt)
{
    const int base = 10 * attempt * attempt;
    const int waited = base + int(QRandomGenerator::global()->bounded(base + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(waited));
}

Status givenUp(const QString& sentence, const Status& last)
{
    return Status::failure(ErrorDetails::withDetails(sentence, ErrorDetails::details(last.error())));
}

} // namespace

namespace RetriedTransaction {

Status run(const QSqlDatabase& db, const std::function<Status()>& work)
{
    // A connection lost since the last call (the server was restarted
    // meanwhile) is opened again first, so that this try can work.
    if (StoreReconnect::isLost(db)) {
        if (const Status reopened = StoreReconnect::reopen(db); !reopened)
            return givenUp(lostConnectionMessage(), reopened);
    }
    for (int attempt = 1;; ++attempt) {
        const Attempt watch;
        const Status status = work();
        if (status)
            return status;
        switch (watch.setback(db)) {
        case Setback::None:
            return status;
        case Setback::LostAtCommit:
            // The server may have stored it before the line went down:
            // storing it again could count it twice.
            StoreReconnect::reopen(db);
            return givenUp(unknownOutcomeMessage(), status);
        case Setback::Lost:
            if (attempt == attempts || !StoreReconnect::reopen(db))
                return givenUp(lostConnectionMessage(), status);
            break;
        case Setback::Conflict:
            if (attempt == attempts)
                return givenUp(conflictMessage(), status);
            pause(attempt);
            break;
        }
    }
}

QString conflictMessage()
{
    return QStringLiteral("다른 계산대에서 같은 자료를 동시에 저장하고 있어 저장하지 못했습니다.\n"
                          "잠시 후 다시 시도해 주세요.");
}

QString lostConnectionMessage()
{
    return QStringLiteral("데이터베이스 서버와의 연결이 끊어져 저장하지 못했습니다.\n"
                          "서버가 켜져 있는지 확인한 뒤 다시 시도해 주세요.");
}

QString unknownOutcomeMessage()
{
    return QStringLiteral("저장하는 중에 데이터베이스 서버와의 연결이 끊어졌습니다.\n"
                          "저장되었는지 목록에서 확인한 뒤 필요하면 다시 입력해 주세요.");
}

} // namespace RetriedTransaction
