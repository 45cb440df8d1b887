/*
 * Creates, reads, updates and deletes the Company supplier rows. supplierFields maps each column
 * to a Supplier member once, and valuesOf and supplierOf convert through it. Rows are read as maps
 * from RowStore::fetchOne, where an empty map means no row. Deleting a supplier also deletes its
 * Import ledger rows by Code inside one transaction run through withRetries.
 */
#include "Suppliers.h"

#include "FourDigitCode.h"
#include "data/RetriedTransaction.h"
#include "data/RowFields.h"
#include "data/RowStore.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

namespace {

const TableDef& companyTable()
{
    return TableCatalogue::get(QStringLiteral("Company"));
}

const TableDef& importTable()
{
    return TableCatalogue::get(QStringLiteral("Import"));
}

const RowFields<Supplier>& supplierFields()
{
    static const RowFields<Supplier> fields{
        {"Num", &Supplier::Num},         {"Code", &Supplier::Code}, {"Sangho", &Supplier::Sangho},
        {"Tel", &Supplier::Tel},         {"Hp", &Supplier::Hp},     {"Fax", &Supplier::Fax},
        {"Damdang", &Supplier::Damdang}, {"Bank", &Supplier::Bank}, {"BankNo", &Supplier::BankNo},
        {"Pay", &Supplier::Pay},
    };
    return fields;
}

QVariantMap valuesOf(const Supplier& s)
{
    return supplierFields().values(s);
}

Supplier supplierOf(const QVariantMap& row)
{
    return supplierFields().fromValues(row);
}

QString missing(qint64 num)
{
    return QStringLiteral("Company: row %1 does not exist").arg(num);
}

} // namespace

Suppliers::Suppliers(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<Supplier> Suppliers::newSupplier() const
{
    // Codes follow the highest Company.Code; the failure text names FourDigitCode::highest.
    const Result<QString> code = FourDigitCode::next(
        m_db, companyTable(), QStringLiteral("Code"),
        QStringLiteral("매입처 코드가 %1까지 모두 사용되었습니다.").arg(FourDigitCode::highest));
    if (!code)
        return Result<Supplier>::failure(code.error());
    Supplier s;
    s.Code = *code;
    return s;
}

Result<Supplier> Suppliers::find(qint64 num) const
{
    const Result<QVariantMap> row = RowStore(m_db).fetchOne(companyTable(), QStringLiteral("Num"), num);
    if (!row)
        return Result<Supplier>::failure(row.error());
    // fetchOne succeeds with an empty map when no row has this Num.
    if (row->isEmpty())
        return Result<Supplier>::failure(missing(num));
    return supplierOf(*row);
}

Result<qint64> Suppliers::save(const Supplier& supplier)
{
    RowStore store(m_db);
    if (supplier.Num == 0)
        return store.insert(companyTable(), valuesOf(supplier));
    const Result<int> changed
        = store.update(companyTable(), QStringLiteral("Num"), supplier.Num, valuesOf(supplier));
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // Zero changed rows means no row has this Num.
    if (*changed == 0)
        return Result<qint64>::failure(missing(supplier.Num));
    return supplier.Num;
}

Status Suppliers::remove(qint64 num)
{
    // Looked up once, outside the retries, to get the Code whose ledger rows are removed.
    const Result<Supplier> supplier = find(num);
    if (!supplier)
        return supplier.status();
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return transaction.commit();
        RowStore store(m_db);
        // Ledger rows go first and the supplier row second. Pay needs no adjustment because its
        // row is deleted too.
        const Result<int> ledger = store.remove(importTable(), QStringLiteral("Code"), supplier->Code);
        if (!ledger)
            return ledger.status();
        const Result<int> removed = store.remove(companyTable(), QStringLiteral("Num"), num);
        if (!removed)
            return removed.status();
        return transaction.commit();
    });
}
