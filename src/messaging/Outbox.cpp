/*
 * Keeps the Outbox table as a queue of messages that move through states: enqueue inserts them as
 * waiting, claim moves waiting to sending, markSent and markFailed move sending onward,
 * giveUpStaleClaims fails old sending rows, and staff edits touch only waiting rows. Each state
 * change is one UPDATE whose WHERE names the expected state, and the affected row count shows
 * whether it took effect, so a row already moved elsewhere is left as it is. Reads go through
 * select with a condition written by the caller; writes go through change, which reports to
 * StoreChanges only when rows changed. Every time is written with timeText, so comparing the texts
 * compares the times.
 */
#include "Outbox.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// One name for the SQL, the catalogue lookup and the change notices.
const QString tableName = QStringLiteral("Outbox");

const TableDef& outboxTable()
{
    return TableCatalogue::get(tableName);
}

QString q(const char* name)
{
    return SqlDialect::quoted(name);
}

// Num is not among these columns. QVariantMap iterates in key order, so enqueue's names and
// values, built from the same loop, stay paired.
QVariantMap valuesOf(const OutboxMessage& m)
{
    return {{"Gono", m.Gono},           {"Name", m.Name},           {"Kind", m.Kind},
            {"ReasonKey", m.ReasonKey}, {"Channel", m.Channel},     {"Address", m.Address},
            {"Body", m.Body},           {"State", m.State},         {"Tries", m.Tries},
            {"LastError", m.LastError}, {"Created", m.Created},     {"NextTry", m.NextTry},
            {"ClaimedBy", m.ClaimedBy}, {"ClaimedAt", m.ClaimedAt}, {"SentAt", m.SentAt},
            {"YeyakNo", m.YeyakNo}};
}

// Reads columns by name, so every one of them must be in SqlDialect::columnList's select list.
OutboxMessage messageOf(const QSqlQuery& query)
{
    auto text = [&query](const char* name) { return query.value(QLatin1String(name)).toString(); };
    OutboxMessage m;
    m.Num = query.value(QStringLiteral("Num")).toLongLong();
    m.Gono = text("Gono");
    m.Name = text("Name");
    m.Kind = text("Kind");
    m.ReasonKey = text("ReasonKey");
    m.Channel = text("Channel");
    m.Address = text("Address");
    m.Body = text("Body");
    m.State = text("State");
    m.Tries = query.value(QStringLiteral("Tries")).toInt();
    m.LastError = text("LastError");
    m.Created = text("Created");
    m.NextTry = text("NextTry");
    m.ClaimedBy = text("ClaimedBy");
    m.ClaimedAt = text("ClaimedAt");
    m.SentAt = text("SentAt");
    m.YeyakNo = query.value(QStringLiteral("YeyakNo")).toLongLong();
    return m;
}

// Binds in list order, so bound must follow the placeholders left to right. The query keeps its
// result, letting the caller read rows or numRowsAffected afterwards.
Status run(QSqlQuery& query, const QString& statement, const QVariantList& bound)
{
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return Status::failure(StoreHealth::note(query.lastError()));
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    return Status::success();
}

// Shapes a value to the catalogue's definition of the Outbox field; the field lookup is
// dereferenced without a check, so the name must be a field in the catalogue.
QVariant fitted(const char* field, const QVariant& value)
{
    return RowStore::fitted(*outboxTable().field(QLatin1String(field)), value);
}

} // namespace

// Fixed width with zero padding, so text order is time order: "09:05:00" sorts before "10:00:00"
// only because the hour is padded.
QString Outbox::timeText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Outbox::Outbox(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<bool> Outbox::enqueue(const OutboxMessage& message, const QDateTime& now)
{
    // Whatever the caller put in state, tries and times is overwritten: a queued message always
    // starts fresh.
    OutboxMessage queued = message;
    queued.State = OutboxState::waiting;
    queued.Tries = 0;
    queued.Created = timeText(now);
    // NextTry equal to Created makes the message due at the first due() call at or after now.
    queued.NextTry = queued.Created;
    const QVariantMap values = valuesOf(queued);
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << SqlDialect::quoted(it.key());
        marks << QStringLiteral("?");
        bound << fitted(qPrintable(it.key()), it.value());
    }
    // The unique reason key decides: a second insert of one reason does nothing.
    QSqlQuery query(m_db);
    const Status ran = run(query,
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
                               .arg(SqlDialect::quoted(tableName), names.join(QLatin1String(", ")),
                                    marks.join(QLatin1String(", "))),
                           bound);
    if (!ran)
        return Result<bool>::failure(ran.error());
    // A conflicting reason key is not an error: it shows as zero affected rows, gives false and
    // sends no change notice.
    const bool inserted = query.numRowsAffected() > 0;
    if (inserted)
        StoreChanges::written(m_db, {tableName});
    return inserted;
}

Result<QList<OutboxMessage>> Outbox::select(const QString& condition, const QVariantList& bound,
                                            const QString& order) const
{
    QSqlQuery rows(m_db);
    const Status ran = run(
        rows,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
            .arg(SqlDialect::columnList(outboxTable()), SqlDialect::quoted(tableName), condition, order),
        bound);
    if (!ran)
        return Result<QList<OutboxMessage>>::failure(ran.error());
    QList<OutboxMessage> messages;
    while (rows.next())
        messages << messageOf(rows);
    return messages;
}

Result<QList<OutboxMessage>> Outbox::pending() const
{
    // Oldest first by Num; rows in every other state are left out.
    return select(QStringLiteral("%1 IN (?, ?)").arg(q("State")),
                  {OutboxState::waiting, OutboxState::sending}, q("Num"));
}

// A bare fromDay sorts before every time of that day, so >= takes the whole first day.
Result<QList<OutboxMessage>> Outbox::history(const QString& fromDay, const QString& toDay) const
{
    // Created is "yyyy-MM-dd HH:mm:ss": every moment of the last day sorts before its next day.
    return select(QStringLiteral("%1 >= ? AND %1 < ?").arg(q("Created")),
                  {fromDay, QDate::fromString(toDay, Qt::ISODate).addDays(1).toString(Qt::ISODate)},
                  q("Num") + QStringLiteral(" DESC"));
}

// Rows in sending are not picked up again here, whatever their NextTry.
Result<QList<OutboxMessage>> Outbox::due(const QDateTime& now) const
{
    return select(QStringLiteral("%1 = ? AND %2 <= ?").arg(q("State"), q("NextTry")),
                  {OutboxState::waiting, timeText(now)}, q("Num"));
}

Result<QList<OutboxMessage>> Outbox::pendingFor(const QString& gono) const
{
    return select(QStringLiteral("%1 = ? AND %2 IN (?, ?)").arg(q("Gono"), q("State")),
                  {gono, OutboxState::waiting, OutboxState::sending}, q("Num"));
}

// YeyakNo > 0 leaves out messages tied to no reservation; the set merges several sent reminders of
// one reservation.
Result<QSet<qint64>> Outbox::remindedReservations() const
{
    QSqlQuery rows(m_db);
    const Status ran = run(rows,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %1 > 0")
                               .arg(q("YeyakNo"), SqlDialect::quoted(tableName), q("State")),
                           {OutboxState::sent});
    if (!ran)
        return Result<QSet<qint64>>::failure(ran.error());
    QSet<qint64> numbers;
    while (rows.next())
        numbers.insert(rows.value(0).toLongLong());
    return numbers;
}

// An absent counter is a failure with a text to show, not an empty result.
Result<OutboxMessage> Outbox::find(qint64 num) const
{
    const Result<QList<OutboxMessage>> found = select(q("Num") + QStringLiteral(" = ?"), {num}, q("Num"));
    if (!found)
        return Result<OutboxMessage>::failure(found.error());
    if (found->isEmpty())
        return Result<OutboxMessage>::failure(QStringLiteral("그 메세지는 이미 지워졌습니다."));
    return found->first();
}

// Values for the assignments come first in bound, then those of the condition. The count of
// changed rows is returned, and the change notice goes out only when it is above zero.
Result<int> Outbox::change(const QString& assignments, const QString& condition, const QVariantList& bound)
{
    QSqlQuery query(m_db);
    const Status ran = run(query,
                           QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(SqlDialect::quoted(tableName), assignments, condition),
                           bound);
    if (!ran)
        return Result<int>::failure(ran.error());
    const int rows = query.numRowsAffected();
    if (rows > 0)
        StoreChanges::written(m_db, {tableName});
    return rows;
}

Result<bool> Outbox::claim(qint64 num, const QString& claimant, const QDateTime& now)
{
    // One statement: of two senders claiming at once, one changes the row.
    const Result<int> rows = change(
        QStringLiteral("%1 = ?, %2 = ?, %3 = ?").arg(q("State"), q("ClaimedBy"), q("ClaimedAt")),
        QStringLiteral("%1 = ? AND %2 = ?").arg(q("Num"), q("State")),
        {OutboxState::sending, fitted("ClaimedBy", claimant), timeText(now), num, OutboxState::waiting});
    if (!rows)
        return Result<bool>::failure(rows.error());
    // Num matches one row, so 1 means this claimant took it; 0 means another sender got there
    // first or the message is no longer waiting.
    return *rows == 1;
}

// Only a sending row moves to sent; Tries is raised in SQL and LastError cleared. The row count is
// dropped, so an update that touches nothing still returns success.
Status Outbox::markSent(qint64 num, const QDateTime& now)
{
    return change(QStringLiteral("%1 = ?, %2 = %2 + 1, %3 = ?, %4 = ?")
                      .arg(q("State"), q("Tries"), q("SentAt"), q("LastError")),
                  QStringLiteral("%1 = ? AND %2 = ?").arg(q("Num"), q("State")),
                  {OutboxState::sent, timeText(now), QString(), num, OutboxState::sending})
        .status();
}

Status Outbox::markFailed(qint64 num, const QString& error, const QDateTime& now)
{
    // Tries is read first and written back counted, while the UPDATE still requires sending.
    const Result<OutboxMessage> message = find(num);
    if (!message)
        return message.status();
    const int tries = message->Tries + 1;
    const bool givenUp = tries >= maxTries;
    // The wait doubles each time: after try 1 it is 5 minutes, after 2 it is 10, after 3 it is 20;
    // try 4 reaches maxTries, so the row fails and NextTry is cleared.
    const QString next = timeText(now.addSecs(60LL * firstRetryMinutes * (1LL << (tries - 1))));
    return change(QStringLiteral("%1 = ?, %2 = ?, %3 = ?, %4 = ?")
                      .arg(q("State"), q("Tries"), q("LastError"), q("NextTry")),
                  QStringLiteral("%1 = ? AND %2 = ?").arg(q("Num"), q("State")),
                  {givenUp ? OutboxState::failed : OutboxState::waiting, tries, fitted("LastError", error),
                   givenUp ? QString() : next, num, OutboxState::sending})
        .status();
}

// With now at 10:20:00 the cutoff is 10:05:00, and a claim made at 10:04:59 becomes failed with
// unknownOutcome(); these rows are never sent again.
Result<int> Outbox::giveUpStaleClaims(const QDateTime& now)
{
    return change(QStringLiteral("%1 = ?, %2 = ?").arg(q("State"), q("LastError")),
                  QStringLiteral("%1 = ? AND %2 < ?").arg(q("State"), q("ClaimedAt")),
                  {OutboxState::failed, unknownOutcome(), OutboxState::sending,
                   timeText(now.addSecs(-60LL * staleClaimMinutes))});
}

// Adds the counter and waiting to the caller's values; zero changed rows covers both a missing row
// and one no longer waiting, and gives the same message to show.
Status Outbox::changeWaiting(qint64 num, const QString& assignments, const QVariantList& bound)
{
    const Result<int> rows
        = change(assignments, QStringLiteral("%1 = ? AND %2 = ?").arg(q("Num"), q("State")),
                 QVariantList(bound) << num << OutboxState::waiting);
    if (!rows)
        return rows.status();
    if (*rows == 0)
        return Status::failure(QStringLiteral("대기 중인 메세지만 고치거나 취소할 수 있습니다."));
    return Status::success();
}

Status Outbox::editBody(qint64 num, const QString& body)
{
    // A blank body is refused before the database is touched.
    if (body.trimmed().isEmpty())
        return Status::failure(QStringLiteral("메세지 내용을 입력하세요"));
    return changeWaiting(num, q("Body") + QStringLiteral(" = ?"), {fitted("Body", body)});
}

Status Outbox::cancel(qint64 num)
{
    // The row stays, so its reason key still blocks a second enqueue of the same reason.
    return changeWaiting(num, q("State") + QStringLiteral(" = ?"), {OutboxState::cancelled});
}
