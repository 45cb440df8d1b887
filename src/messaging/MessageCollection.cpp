/*
 * Reads, adds and deletes rows of the Emoticon table through the connection given to the
 * constructor, quoting every identifier with SqlDialect and binding every value as a parameter. A
 * theme number is a position in themes(), so list filters on Gubun only for a positive theme and
 * save accepts 1 up to one less than the list's size. A failed statement returns the text
 * StoreHealth::note makes of the driver's error, and a successful write is reported to
 * StoreChanges under the table name.
 */
#include "MessageCollection.h"

#include "common/Cp949.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Cap in CP949 bytes, not characters, for a stored text; a Hangul syllable takes two bytes there,
// so at most 45 of them fit.
constexpr int textBytes = 90;

} // namespace

MessageCollection::MessageCollection(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QStringList MessageCollection::themes()
{
    // The index is the number kept in Gubun, so reordering these names would move saved messages
    // to other themes; index 0 is a filter only and is never stored.
    return {QStringLiteral("전체"),      QStringLiteral("사랑&우정"), QStringLiteral("엽기&유머"),
            QStringLiteral("축하&안부"), QStringLiteral("위로&격려"), QStringLiteral("날씨&계절"),
            QStringLiteral("안내&홍보"), QStringLiteral("기타")};
}

Result<QList<MessageCollection::Message>> MessageCollection::list(int theme) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    QString sql
        = QStringLiteral("SELECT %1, %2 FROM %3")
              .arg(SqlDialect::quoted("Num"), SqlDialect::quoted("aText"), SqlDialect::quoted("Emoticon"));
    // Zero or a negative theme adds no WHERE, so every row comes back.
    if (theme > 0)
        sql += QStringLiteral(" WHERE %1 = ?").arg(SqlDialect::quoted("Gubun"));
    sql += QStringLiteral(" ORDER BY %1").arg(SqlDialect::quoted("Num"));
    query.prepare(sql);
    // Bound under the same test that added the placeholder, so the statement and its values always
    // agree.
    if (theme > 0)
        query.addBindValue(theme);
    if (!query.exec())
        return Result<QList<Message>>::failure(StoreHealth::note(query.lastError()));
    QList<Message> messages;
    while (query.next())
        messages.append({query.value(0).toLongLong(), query.value(1).toString()});
    return messages;
}

Status MessageCollection::save(int theme, const QString& text)
{
    if (text.trimmed().isEmpty())
        return Status::failure(QStringLiteral("저장할 내용이 없습니다."));
    // With eight names, themes 1 to 7 pass; 0 and 8 are refused.
    if (theme <= 0 || theme >= themes().size())
        return Status::failure(QStringLiteral("저장할 테마를 선택하세요."));
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
            .arg(SqlDialect::quoted("Emoticon"), SqlDialect::quoted("Gubun"), SqlDialect::quoted("aText")));
    query.addBindValue(theme);
    query.addBindValue(Cp949::truncated(text, textBytes));
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    // Reached only after the insert ran, so a failed write sends no change notice.
    StoreChanges::written(m_db, {QStringLiteral("Emoticon")});
    return Status::success();
}

Status MessageCollection::remove(qint64 num)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                      .arg(SqlDialect::quoted("Emoticon"), SqlDialect::quoted("Num")));
    query.addBindValue(num);
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    StoreChanges::written(m_db, {QStringLiteral("Emoticon")});
    return Status::success();
}
