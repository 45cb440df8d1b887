/*
 * Reads and writes the Gaejung table as AccountTitle values. titleFields maps each struct member
 * to its column once. list builds its SELECT from that mapping, while single lookups, inserts,
 * updates and deletes go through RowStore with the same mapping. newTitle only prepares an unsaved
 * title with the next code from FourDigitCode, and save then inserts or updates depending on No.
 * rowForTypedCode is a pure helper that moves a list cursor to a typed code.
 */
#include "AccountTitles.h"

#include "FourDigitCode.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& gaejungTable()
{
    return TableCatalogue::get(QStringLiteral("Gaejung"));
}

const RowFields<AccountTitle>& titleFields()
{
    // Built on the first call and shared by every later call.
    static const RowFields<AccountTitle> fields{
        {"No", &AccountTitle::No},
        {"GaejungCode", &AccountTitle::GaejungCode},
        {"GaejungName", &AccountTitle::GaejungName},
        {"InorOut", &AccountTitle::InorOut},
    };
    return fields;
}

} // namespace

AccountTitles::AccountTitles(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QList<AccountTitle>> AccountTitles::list() const
{
    const TableDef& table = gaejungTable();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Ordering by No after the code keeps titles that share a code in storage order.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4")
                        .arg(titleFields().columnList(), SqlDialect::quoted(table.name),
                             SqlDialect::quoted(QStringLiteral("GaejungCode")),
                             SqlDialect::quoted(QStringLiteral("No")))))
        return Result<QList<AccountTitle>>::failure(StoreHealth::note(query.lastError()));
    QList<AccountTitle> titles;
    while (query.next()) {
        titles.append(titleFields().fromQuery(query));
    }
    return titles;
}

Result<std::optional<AccountTitle>> AccountTitles::first(const QString& field, const QVariant& value) const
{
    RowStore store(m_db);
    const Result<QVariantMap> row = store.fetchOne(gaejungTable(), field, value);
    if (!row)
        return Result<std::optional<AccountTitle>>::failure(row.error());
    // An empty map means no row matched, which is reported as nullopt rather than as a failure.
    if (row->isEmpty())
        return std::optional<AccountTitle>();
    return std::optional<AccountTitle>(titleFields().fromValues(*row));
}

Result<std::optional<AccountTitle>> AccountTitles::withCode(const QString& code) const
{
    return first(QStringLiteral("GaejungCode"), code);
}

Result<std::optional<AccountTitle>> AccountTitles::find(qint64 no) const
{
    return first(QStringLiteral("No"), no);
}

Result<AccountTitle> AccountTitles::newTitle() const
{
    // The message is handed to FourDigitCode::next as the failure text for when no code is left.
    const Result<QString> code
        = FourDigitCode::next(m_db, gaejungTable(), QStringLiteral("GaejungCode"),
                              QStringLiteral("계정코드가 %1까지 모두 사용되어 새 계정을 추가할 수 없습니다.")
                                  .arg(FourDigitCode::highest));
    if (!code)
        return Result<AccountTitle>::failure(code.error());
    AccountTitle title;
    title.GaejungCode = *code;
    return title;
}

Result<qint64> AccountTitles::save(const AccountTitle& title)
{
    const QVariantMap values = titleFields().values(title);
    RowStore store(m_db);
    // A No of 0 means the title is not stored yet, so the id returned by the insert becomes the
    // result.
    if (title.No == 0)
        return store.insert(gaejungTable(), values);
    const Result<int> changed = store.update(gaejungTable(), QStringLiteral("No"), title.No, values);
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // If the update changes no rows, that No is not stored, and this is reported as a failure
    // instead of passing silently.
    if (*changed == 0)
        return Result<qint64>::failure(QStringLiteral("Gaejung: row %1 does not exist").arg(title.No));
    return title.No;
}

Status AccountTitles::remove(qint64 no)
{
    RowStore store(m_db);
    // Only the store's status is returned; the count of deleted rows is dropped.
    return store.remove(gaejungTable(), QStringLiteral("No"), no).status();
}

int AccountTitles::rowForTypedCode(const QStringList& codesInOrder, const QString& typed, int notANumberRow)
{
    if (codesInOrder.isEmpty())
        return -1;
    // An empty result marks text that is not a number. Otherwise the code has four digits, so text
    // comparison with the four-digit codes orders them numerically.
    const QString code = FourDigitCode::formatted(typed);
    // The fallback row is clamped into the list: with 3 codes, a notANumberRow of 7 gives 2 and -4
    // gives 0.
    if (code.isEmpty())
        return qBound(0, notANumberRow, int(codesInOrder.size()) - 1);
    // With codes 0010, 0020 and 0035, typing 25 gives 0025 and moves to row 2 (0035); typing 99
    // finds no code at or above it and falls through to the last row.
    for (int row = 0; row < codesInOrder.size(); ++row)
        if (codesInOrder.at(row) >= code)
            return row;
    return int(codesInOrder.size()) - 1;
}
