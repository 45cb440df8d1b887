#include "CustomerRecords.h"

#include "CustomerNumbering.h"
#include "data/RowStore.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

namespace {

const TableDef& table(const char* name)
{
    return TableCatalogue::get(QLatin1String(name));
}

QString engineFailure()
{
    return StoreHealth::failedWrite(QStringLiteral("자료를 저장하지 못했습니다. 다시 시도해 주세요."));
}

// A damaged store says so; any other read failure is a plain one.
QString readFailure()
{
    return StoreHealth::isDamaged() ? StoreHealth::damagedMessage()
                                    : QStringLiteral("고객 자료를 읽지 못했습니다. 다시 시도해 주세요.");
}

// The first failure among the steps, as a Korean message; success if none.
template <typename... Results> Status firstFailure(const Results&... results)
{
    const bool ok = (results.ok() && ...);
    return ok ? Status::success() : Status::failure(engineFailure());
}

} // namespace

CustomerRecords::CustomerRecords(QSqlDatabase db)
    : m_db(db)
    , m_store(std::make_unique<RowStore>(db))
{
}

CustomerRecords::~CustomerRecords() = default;

Result<qint64> CustomerRecords::insertCustomer(const QVariantMap& values)
{
    const Result<qint64> id = m_store->insert(table("GoMast"), values);
    if (id.ok())
        return id;
    const QString gono = values.value(QStringLiteral("Gono")).toString();
    return Result<qint64>::failure(numberExists(gono) ? duplicateNumberMessage(gono) : engineFailure());
}

Result<CustomerRecords::NumberedCustomer>
CustomerRecords::insertNumberedCustomer(const QVariantMap& values, const QString& offered, int width)
{
    if (values.value(QStringLiteral("Gono")).toString() != offered) {
        const Result<qint64> id = insertCustomer(values);
        if (!id)
            return Result<NumberedCustomer>::failure(id.error());
        return NumberedCustomer{*id, values.value(QStringLiteral("Gono")).toString()};
    }
    // Another copy may store its customer between our reading and writing:
    // the unique number index refuses the second, which then tries again.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Transaction transaction(m_db);
        const Result<QString> number = CustomerNumbering::nextNumber(m_db, width);
        if (!number)
            return Result<NumberedCustomer>::failure(number.error());
        QVariantMap numbered = values;
        numbered.insert(QStringLiteral("Gono"), *number);
        const Result<qint64> id = m_store->insert(table("GoMast"), numbered);
        if (id && transaction.commit())
            return NumberedCustomer{*id, *number};
    }
    return Result<NumberedCustomer>::failure(engineFailure());
}

Status CustomerRecords::updateCustomer(qint64 customerNo, const QVariantMap& values)
{
    if (values.isEmpty())
        return Status::success();
    return firstFailure(m_store->update(table("GoMast"), QStringLiteral("No"), customerNo, values));
}

QVariantMap CustomerRecords::rowOf(const char* tableName, const QString& keyField, const QVariant& key)
{
    const Result<QVariantMap> row = m_store->fetchOne(table(tableName), keyField, key);
    return row.ok() ? *row : QVariantMap();
}

QVariantMap CustomerRecords::customer(qint64 customerNo)
{
    return rowOf("GoMast", QStringLiteral("No"), customerNo);
}

QVariantMap CustomerRecords::customerByNumber(const QString& gono)
{
    return rowOf("GoMast", QStringLiteral("Gono"), gono);
}

Result<QVariantMap> CustomerRecords::findCustomer(qint64 customerNo)
{
    const Result<QVariantMap> row = m_store->fetchOne(table("GoMast"), QStringLiteral("No"), customerNo);
    return row.ok() ? row : Result<QVariantMap>::failure(readFailure());
}

Result<QVariantMap> CustomerRecords::findCustomerByNumber(const QString& gono)
{
    const Result<QVariantMap> row = m_store->fetchOne(table("GoMast"), QStringLiteral("Gono"), gono);
    return row.ok() ? row : Result<QVariantMap>::failure(readFailure());
}

Result<qint64> CustomerRecords::customerNamed(const QString& name)
{
    const Result<QVariantMap> row = m_store->fetchOne(table("GoMast"), QStringLiteral("Name"), name);
    if (!row)
        return Result<qint64>::failure(readFailure());
    return row->isEmpty() ? -1 : row->value(QStringLiteral("No")).toLongLong();
}

bool CustomerRecords::numberExists(const QString& gono)
{
    return !customerByNumber(gono).isEmpty();
}

Status CustomerRecords::deleteCustomer(qint64 customerNo)
{
    // A customer that cannot be read is not "already gone": nothing is deleted.
    const Result<QVariantMap> row = findCustomer(customerNo);
    if (!row)
        return row.status();
    if (row->isEmpty())
        return Status::success();
    const QVariant gono = row->value(QStringLiteral("Gono"));
    Transaction transaction(m_db);
    const Status steps = firstFailure(m_store->remove(table("Inout"), QStringLiteral("Gono"), gono),
                                      m_store->remove(table("Sales"), QStringLiteral("Gono"), gono),
                                      m_store->remove(table("Gomast2"), QStringLiteral("Gono"), gono),
                                      m_store->remove(table("GoMast"), QStringLiteral("No"), customerNo));
    if (!steps)
        return steps;
    return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
}

Status CustomerRecords::applyToCustomer(const QString& gono, const std::function<void(QVariantMap&)>& change)
{
    const Result<QVariantMap> found = findCustomerByNumber(gono);
    if (!found)
        return found.status();
    const QVariantMap row = *found;
    if (row.isEmpty())
        return Status::success();
    QVariantMap changed = row;
    change(changed);
    QVariantMap values;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (it.value() != row.value(it.key()))
            values.insert(it.key(), it.value());
    }
    if (values.isEmpty())
        return Status::success();
    return updateCustomer(row.value(QStringLiteral("No")).toLongLong(), values);
}

Status CustomerRecords::deleteVisit(qint64 visitNo)
{
    const Result<QVariantMap> visit = m_store->fetchOne(table("Inout"), QStringLiteral("No"), visitNo);
    if (!visit)
        return Status::failure(engineFailure());
    if (visit->isEmpty())
        return Status::success();
    const QString kind = visit->value(QStringLiteral("Gjong")).toString();
    const double pay = visit->value(QStringLiteral("Pay")).toDouble();
    const double points = visit->value(QStringLiteral("Point")).toDouble();
    const QString flag = visit->value(QStringLiteral("CntFlag")).toString();

    Transaction transaction(m_db);
    const Status reversed
        = applyToCustomer(visit->value(QStringLiteral("Gono")).toString(), [&](QVariantMap& c) {
              if (kind == QStringLiteral("시술")) {
                  c[QStringLiteral("Amount")] = c.value(QStringLiteral("Amount")).toDouble() - pay;
                  c[QStringLiteral("Point")] = c.value(QStringLiteral("Point")).toDouble() - points;
                  bool ok = false;
                  const int category = flag.toInt(&ok);
                  if (ok && category >= 1 && category <= 10) {
                      const QString counter = QStringLiteral("cnt%1").arg(category);
                      c[counter] = c.value(counter).toInt() - 1;
                  }
              } else if (kind == QStringLiteral("서비스")) {
                  // Recording a service adds its price too; the deletion takes it back.
                  c[QStringLiteral("Amount")] = c.value(QStringLiteral("Amount")).toDouble() - pay;
                  c[QStringLiteral("Point")] = c.value(QStringLiteral("Point")).toDouble() + points;
              }
          });
    if (!reversed)
        return reversed;
    if (!m_store->remove(table("Inout"), QStringLiteral("No"), visitNo))
        return Status::failure(engineFailure());
    return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
}

Status CustomerRecords::deleteSale(qint64 saleNo)
{
    const Result<QVariantMap> sale = m_store->fetchOne(table("Sales"), QStringLiteral("No"), saleNo);
    if (!sale)
        return Status::failure(engineFailure());
    if (sale->isEmpty())
        return Status::success();
    const double outPay = sale->value(QStringLiteral("OutPay")).toDouble();
    const double usePoint = sale->value(QStringLiteral("UsePoint")).toDouble();

    Transaction transaction(m_db);
    const Status reversed
        = applyToCustomer(sale->value(QStringLiteral("Gono")).toString(), [&](QVariantMap& c) {
              c[QStringLiteral("Amount")] = c.value(QStringLiteral("Amount")).toDouble() - outPay;
              c[QStringLiteral("Point")] = c.value(QStringLiteral("Point")).toDouble() - usePoint;
          });
    if (!reversed)
        return reversed;
    if (!m_store->remove(table("Sales"), QStringLiteral("No"), saleNo))
        return Status::failure(engineFailure());
    return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
}

Status CustomerRecords::deleteFamilyMember(qint64 familyNo)
{
    return firstFailure(m_store->remove(table("Gomast2"), QStringLiteral("No"), familyNo));
}

Result<qint64> CustomerRecords::insertFamilyMember(const QVariantMap& values)
{
    const Result<qint64> id = m_store->insert(table("Gomast2"), values);
    return id.ok() ? id : Result<qint64>::failure(engineFailure());
}

Status CustomerRecords::updateFamilyMember(qint64 familyNo, const QVariantMap& values)
{
    return firstFailure(m_store->update(table("Gomast2"), QStringLiteral("No"), familyNo, values));
}

QVariantMap CustomerRecords::familyMember(qint64 familyNo)
{
    return rowOf("Gomast2", QStringLiteral("No"), familyNo);
}

QString CustomerRecords::duplicateNumberMessage(const QString& gono)
{
    return QStringLiteral("이미 등록된 번호입니다. [") + gono + QStringLiteral("]\r\r다른 번호를 입력하세요");
}

QString CustomerRecords::numberTakenMessage(const QString& offered, const QString& stored)
{
    return QStringLiteral("고객번호 [%1]은(는) 그사이 다른 곳에서 등록되어\r[%2] 번으로 등록했습니다.")
        .arg(offered, stored);
}

Status CustomerRecords::renumber(qint64 customerNo, const QString& newGono)
{
    const QVariantMap row = customer(customerNo);
    if (row.isEmpty())
        return Status::failure(engineFailure());
    if (numberExists(newGono))
        return Status::failure(duplicateNumberMessage(newGono));
    const QVariant oldGono = row.value(QStringLiteral("Gono"));
    const QVariantMap moved{{QStringLiteral("Gono"), newGono}};
    Transaction transaction(m_db);
    const Status steps
        = firstFailure(m_store->update(table("Inout"), QStringLiteral("Gono"), oldGono, moved),
                       m_store->update(table("Sales"), QStringLiteral("Gono"), oldGono, moved),
                       m_store->update(table("Gomast2"), QStringLiteral("Gono"), oldGono, moved),
                       m_store->update(table("GoMast"), QStringLiteral("No"), customerNo, moved));
    if (!steps)
        return steps;
    return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
}
