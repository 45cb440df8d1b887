#include "Designers.h"

#include "FourDigitCode.h"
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

QVariantMap valuesOf(const Designer& d)
{
    return {
        {QStringLiteral("Code"), d.Code},   {QStringLiteral("Name"), d.Name},
        {QStringLiteral("Tel"), d.Tel},     {QStringLiteral("Hp"), d.Hp},
        {QStringLiteral("Addr1"), d.Addr1}, {QStringLiteral("Addr2"), d.Addr2},
        {QStringLiteral("aKey"), d.aKey},
    };
}

Designer designerAt(const QSqlQuery& query)
{
    // Columns in catalogue order: No, Code, Name, Tel, Hp, Addr1, Addr2, aKey.
    Designer d;
    d.No = query.value(0).toLongLong();
    d.Code = query.value(1).toString();
    d.Name = query.value(2).toString();
    d.Tel = query.value(3).toString();
    d.Hp = query.value(4).toString();
    d.Addr1 = query.value(5).toString();
    d.Addr2 = query.value(6).toString();
    d.aKey = query.value(7).isNull() ? -1 : query.value(7).toInt();
    return d;
}

} // namespace

Designers::Designers(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QString> Designers::nextCode() const
{
    return FourDigitCode::next(
        m_db, damdangTable(), QStringLiteral("Code"),
        QStringLiteral("디자이너 코드가 %1까지 모두 사용되었습니다.").arg(FourDigitCode::highest));
}

Result<Designer> Designers::newDesigner() const
{
    const Result<QString> code = nextCode();
    if (!code)
        return Result<Designer>::failure(code.error());
    Designer d;
    d.Code = *code;
    return d;
}

Result<Designer> Designers::find(qint64 no) const
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(SqlDialect::columnList(damdangTable()), SqlDialect::quoted(damdangTable().name),
                           SqlDialect::quoted(QStringLiteral("No"))));
    query.addBindValue(no);
    if (!query.exec())
        return Result<Designer>::failure(StoreHealth::note(query.lastError()));
    if (!query.next())
        return Result<Designer>::failure(QStringLiteral("Damdang: row %1 does not exist").arg(no));
    return designerAt(query);
}

Result<qint64> Designers::save(const Designer& designer)
{
    RowStore store(m_db);
    if (designer.No == 0)
        return store.insert(damdangTable(), valuesOf(designer));
    const Result<int> changed
        = store.update(damdangTable(), QStringLiteral("No"), designer.No, valuesOf(designer));
    if (!changed)
        return Result<qint64>::failure(changed.error());
    if (*changed == 0)
        return Result<qint64>::failure(QStringLiteral("Damdang: row %1 does not exist").arg(designer.No));
    return designer.No;
}

Status Designers::remove(qint64 no)
{
    const Result<Designer> designer = find(no);
    if (!designer)
        return designer.status();

    Transaction transaction(m_db);
    if (!transaction.isActive())
        return transaction.commit();
    RowStore store(m_db);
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
