/*
 * Reads and writes the Damdang designer rows and removes their Worktime attendance rows.
 * designerFields maps each column name to a Designer member once, and valuesOf and designerAt
 * convert a Designer to and from a row through it. Codes come from FourDigitCode over
 * Damdang.Code, and save chooses insert or update by whether No is 0. remove looks the designer up
 * first so it knows the Code whose attendance rows go with it.
 */
#include "Designers.h"

#include "FourDigitCode.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& damdangTable()
{
    return TableCatalogue::get(QStringLiteral("Damdang"));
}

const TableDef& worktimeTable()
{
    return TableCatalogue::get(QStringLiteral("Worktime"));
}

const RowFields<Designer>& designerFields()
{
    // Built on first use and shared by every call; aKey is mapped like the other fields, so save
    // also writes the clocked-in state.
    static const RowFields<Designer> fields{
        {"No", &Designer::No},       {"Code", &Designer::Code}, {"Name", &Designer::Name},
        {"Tel", &Designer::Tel},     {"Hp", &Designer::Hp},     {"Addr1", &Designer::Addr1},
        {"Addr2", &Designer::Addr2}, {"aKey", &Designer::aKey},
    };
    return fields;
}

QVariantMap valuesOf(const Designer& d)
{
    return designerFields().values(d);
}

Designer designerAt(const QSqlQuery& query)
{
    return designerFields().fromQuery(query);
}

} // namespace

Designers::Designers(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QString> Designers::nextCode() const
{
    // The exhausted text names FourDigitCode::highest, the last code that can be given.
    return FourDigitCode::next(
        m_db, damdangTable(), QStringLiteral("Code"),
        QStringLiteral("디자이너 코드가 %1까지 모두 사용되었습니다.").arg(FourDigitCode::highest));
}

Result<Designer> Designers::newDesigner() const
{
    const Result<QString> code = nextCode();
    if (!code)
        return Result<Designer>::failure(code.error());
    // No stays 0, so save will insert this designer.
    Designer d;
    d.Code = *code;
    return d;
}

Result<Designer> Designers::find(qint64 no) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The column list comes from designerFields, so designerAt reads the columns in the same
    // order.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(designerFields().columnList(), SqlDialect::quoted(damdangTable().name),
                           SqlDialect::quoted(QStringLiteral("No"))));
    query.addBindValue(no);
    if (!query.exec())
        return Result<Designer>::failure(StoreHealth::note(query.lastError()));
    // No row means no designer has this No; the failure names the number asked for.
    if (!query.next())
        return Result<Designer>::failure(QStringLiteral("Damdang: row %1 does not exist").arg(no));
    return designerAt(query);
}

Result<qint64> Designers::save(const Designer& designer)
{
    RowStore store(m_db);
    // No 0 inserts, and the result is the key that RowStore::insert returns.
    if (designer.No == 0)
        return store.insert(damdangTable(), valuesOf(designer));
    const Result<int> changed
        = store.update(damdangTable(), QStringLiteral("No"), designer.No, valuesOf(designer));
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // An update that succeeded but changed no rows means no row has this No.
    if (*changed == 0)
        return Result<qint64>::failure(QStringLiteral("Damdang: row %1 does not exist").arg(designer.No));
    return designer.No;
}

Status Designers::remove(qint64 no)
{
    // Looked up first to get the Code; a missing designer fails here before any transaction opens.
    const Result<Designer> designer = find(no);
    if (!designer)
        return designer.status();

    Transaction transaction(m_db);
    // When the transaction did not start, its commit() result is what gets returned.
    if (!transaction.isActive())
        return transaction.commit();
    RowStore store(m_db);
    // Attendance rows go before the designer row inside the same transaction, and a failure of
    // either returns before commit.
    const Result<int> attendance = store.remove(worktimeTable(), QStringLiteral("Code"), designer->Code);
    if (!attendance)
        return attendance.status();
    const Result<int> removed = store.remove(damdangTable(), QStringLiteral("No"), no);
    if (!removed)
        return removed.status();
    return transaction.commit();
}

Result<QStringList> Designers::names() const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Ordered by No, the order of entry.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                        .arg(SqlDialect::quoted(QStringLiteral("Name")),
                             SqlDialect::quoted(damdangTable().name),
                             SqlDialect::quoted(QStringLiteral("No")))))
        return Result<QStringList>::failure(StoreHealth::note(query.lastError()));
    QStringList list;
    while (query.next())
        list << query.value(0).toString();
    return list;
}
