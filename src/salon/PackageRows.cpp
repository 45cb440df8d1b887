/*
 * Holds the package reads and writes that sale, refund, transfer and use share. Reads go through
 * RowStore or forward-only queries. The balance updates go through run, which refuses when
 * StoreHealth disallows writes, binds values in order and returns the affected row count. take,
 * giveBack and close put their precondition in the WHERE clause, so a count of 0 tells that the
 * package no longer matched. record writes the PkgUse row that goes with each move.
 */
#include "PackageRows.h"

#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& packageTable()
{
    return TableCatalogue::get(QStringLiteral("Package"));
}

// Fifteen columns, Num included; the map gives the column list for openOf, reads rows for find and
// openOf, and gives the values insert writes.
const RowFields<PrepaidPackage>& packageFields()
{
    static const RowFields<PrepaidPackage> fields{
        {"Num", &PrepaidPackage::Num},
        {"Gono", &PrepaidPackage::Gono},
        {"Name", &PrepaidPackage::Name},
        {"KindNo", &PrepaidPackage::KindNo},
        {"KindName", &PrepaidPackage::KindName},
        {"Unit", &PrepaidPackage::Unit},
        {"Price", &PrepaidPackage::Price},
        {"Total", &PrepaidPackage::Total},
        {"Balance", &PrepaidPackage::Balance},
        {"StartDate", &PrepaidPackage::StartDate},
        {"EndDate", &PrepaidPackage::EndDate},
        {"CntFlag", &PrepaidPackage::CntFlag},
        {"HairStyle", &PrepaidPackage::HairStyle},
        {"State", &PrepaidPackage::State},
        {"SaleNo", &PrepaidPackage::SaleNo},
    };
    return fields;
}

} // namespace

// RowStore is only forward-declared in the header, so it is held by unique_ptr and the destructor
// is defaulted here where the type is complete.
PackageRows::PackageRows(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

PackageRows::~PackageRows() = default;

QString PackageRows::failedMessage()
{
    return StoreHealth::failedWrite(QStringLiteral("정액권 자료를 저장하지 못했습니다. 다시 시도해 주세요."));
}

Result<PrepaidPackage> PackageRows::find(qint64 num)
{
    const Result<QVariantMap> row = m_store->fetchOne(packageTable(), QStringLiteral("Num"), num);
    if (!row)
        return Result<PrepaidPackage>::failure(row.error());
    // An empty map means no row has this number.
    if (row->isEmpty())
        return Result<PrepaidPackage>::failure(QStringLiteral("정액권을 찾을 수 없습니다. 다시 선택하세요."));
    PrepaidPackage package = packageFields().fromValues(*row);
    package.Num = num;
    return package;
}

Result<QList<PrepaidPackage>> PackageRows::openOf(const QString& gono)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Only the customer's open packages with something left, ordered by Num.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 > 0 ORDER BY %6")
                      .arg(packageFields().columnList(), SqlDialect::quoted(packageTable().name),
                           SqlDialect::quoted("Gono"), SqlDialect::quoted("State"),
                           SqlDialect::quoted("Balance"), SqlDialect::quoted("Num")));
    query.addBindValue(gono);
    query.addBindValue(PackageStates::open);
    if (!query.exec())
        return Result<QList<PrepaidPackage>>::failure(StoreHealth::note(query.lastError()));
    QList<PrepaidPackage> packages;
    while (query.next())
        packages << packageFields().fromQuery(query);
    return packages;
}

Result<qint64> PackageRows::insert(const PrepaidPackage& package)
{
    return m_store->insert(packageTable(), packageFields().values(package));
}

Result<int> PackageRows::run(const QString& statement, const QVariantList& values)
{
    // Checked before anything is prepared, so a refused write touches no row.
    if (!StoreHealth::writesAllowed())
        return Result<int>::failure(StoreHealth::writeRefused());
    QSqlQuery query(m_db);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return Result<int>::failure(StoreHealth::note(query.lastError()));
    // The change is announced for the Package table only when a row was written, so a guarded
    // update that matched nothing sends no notice.
    const int rows = query.numRowsAffected();
    if (rows > 0)
        StoreChanges::written(m_db, {packageTable().name});
    return rows;
}

// With a balance of 5, taking 5 matches and leaves 0; a second take of 5 finds 0 < 5, changes no
// row and returns false.
Result<bool> PackageRows::take(qint64 num, double amount)
{
    // The condition is the guard: of two counters taking the last of a
    // balance at once, the second one's UPDATE finds no row.
    const Result<int> rows = run(QStringLiteral("UPDATE \"Package\" SET \"Balance\" = \"Balance\" - ? "
                                                "WHERE \"Num\" = ? AND \"State\" = ? AND \"Balance\" >= ?"),
                                 {amount, num, PackageStates::open, amount});
    if (!rows)
        return Result<bool>::failure(rows.error());
    // Num is the key, so the count is 0 or 1; 0 is a normal false, not a failure.
    return *rows == 1;
}

// No balance guard here, only the open state; a package refunded or transferred since makes the
// count 0.
Status PackageRows::giveBack(qint64 num, double amount)
{
    const Result<int> rows = run(QStringLiteral("UPDATE \"Package\" SET \"Balance\" = \"Balance\" + ? "
                                                "WHERE \"Num\" = ? AND \"State\" = ?"),
                                 {amount, num, PackageStates::open});
    if (!rows)
        return rows.status();
    // A refunded or transferred package has paid out what a use would give back.
    return *rows == 1
        ? Status::success()
        : Status::failure(QStringLiteral("환불 또는 양도된 정액권으로 결제한 시술은 삭제할 수 없습니다."));
}

// balance is the value the caller read; if a take ran in between, the stored balance differs, no
// row matches and the result is false.
Result<bool> PackageRows::close(qint64 num, double balance, const QString& state)
{
    const Result<int> rows = run(QStringLiteral("UPDATE \"Package\" SET \"Balance\" = 0, \"State\" = ? "
                                                "WHERE \"Num\" = ? AND \"State\" = ? AND \"Balance\" = ?"),
                                 {state, num, PackageStates::open, balance});
    if (!rows)
        return Result<bool>::failure(rows.error());
    return *rows == 1;
}

// amount keeps its sign: positive for what was added, negative for what was taken off.
Result<qint64> PackageRows::record(const Move& move)
{
    return m_store->insert(TableCatalogue::get(QStringLiteral("PkgUse")),
                           {{QStringLiteral("PackageNo"), move.packageNo},
                            {QStringLiteral("Gono"), move.gono},
                            {QStringLiteral("GDate"), move.day},
                            {QStringLiteral("Kind"), move.kind},
                            {QStringLiteral("Amount"), move.amount},
                            {QStringLiteral("VisitNo"), move.visitNo},
                            {QStringLiteral("SaleNo"), move.saleNo},
                            {QStringLiteral("Bigo"), move.bigo}});
}

// Only spent rows count; with no row the result is an empty map, and with several the first the
// query returns is used.
Result<QVariantMap> PackageRows::useOfVisit(qint64 visitNo)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT \"PackageNo\", \"Amount\" FROM \"PkgUse\" WHERE \"VisitNo\" = ? AND "
                                 "\"Kind\" = ?"));
    query.addBindValue(visitNo);
    query.addBindValue(PackageMoves::spent);
    if (!query.exec())
        return Result<QVariantMap>::failure(StoreHealth::note(query.lastError()));
    if (!query.next())
        return QVariantMap();
    return QVariantMap{{QStringLiteral("PackageNo"), query.value(0)},
                       {QStringLiteral("Amount"), query.value(1)}};
}
