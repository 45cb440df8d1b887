/*
 * Writes and reads customer rows and the rows tied to them through RowStore, turning failures into
 * short messages and reporting store damage where StoreHealth sees it. Changes spanning several
 * tables run inside a Transaction wrapped by withRetries, so their steps commit together: deleting
 * a customer, renumbering, and deleting a visit or sale. Automatic numbering reads the next number
 * and inserts it inside one transaction, ordered on PostgreSQL by an advisory lock. It tries again
 * when the insert is refused. Deleting a visit or sale also subtracts its share from the
 * customer's running totals inside the same transaction.
 */
#include "CustomerRecords.h"

#include "CustomerNumbering.h"
#include "data/PreparedStatements.h"
#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "salon/PackageRows.h"
#include "salon/PackageSpending.h"
#include "salon/PayKinds.h"

#include <QSqlQuery>

namespace {

// The key of the advisory lock that customer numbering takes on PostgreSQL.
constexpr qint64 numberingLock = 0x48414E5641524131; // "HANVARA1"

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
    // The fold only calls ok() on each result. The steps themselves already ran when the arguments
    // were evaluated, so a failed step does not keep later ones from running. The message is the
    // same whichever step failed.
    const bool ok = (results.ok() && ...);
    return ok ? Status::success() : Status::failure(engineFailure());
}

// On a shared store, counters numbering a new customer take turns, each
// inside its storing transaction until it commits: otherwise two counters
// registering at the same moment read the same next number and one of them
// has to start again, which under a steady stream can fail every attempt.
// Other writes to the customers do not wait for it.
Status takeNumberingTurn(const QSqlDatabase& db)
{
    // On any engine but PostgreSQL, nothing is taken and this succeeds.
    if (!SqlDialect(db).isPostgres())
        return Status::success();
    QSqlQuery turn(db);
    // pg_advisory_xact_lock blocks until no other session holds this key and gives the lock up
    // when the transaction ends.
    if (!turn.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(numberingLock)))
        return Status::failure(StoreHealth::note(turn.lastError()));
    return Status::success();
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
    // On failure the number is looked up again. A stored match means the number was already taken,
    // and the message says so with the number; anything else gets the plain engine message.
    const Result<qint64> id = m_store->insert(table("GoMast"), values);
    if (id.ok())
        return id;
    const QString gono = values.value(QStringLiteral("Gono")).toString();
    return Result<qint64>::failure(numberExists(gono) ? duplicateNumberMessage(gono) : engineFailure());
}

Result<CustomerRecords::NumberedCustomer>
CustomerRecords::insertNumberedCustomer(const QVariantMap& values, const QString& offered, int width)
{
    // A number typed in place of the offered one is stored as given, with no renumbering if it
    // clashes.
    if (values.value(QStringLiteral("Gono")).toString() != offered) {
        const Result<qint64> id = insertCustomer(values);
        if (!id)
            return Result<NumberedCustomer>::failure(id.error());
        return NumberedCustomer{*id, values.value(QStringLiteral("Gono")).toString()};
    }
    // Another copy may store its customer between our reading and writing:
    // the unique number index refuses the second, which then tries again.
    constexpr int attempts = 3;
    QString lastFailure = engineFailure();
    // Each of the 3 attempts reads the largest number anew, so a number taken by another counter
    // in the meantime is passed over next time. Only the last failure message is returned.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Result<NumberedCustomer> stored = withRetries(m_db, [&]() -> Result<NumberedCustomer> {
            Transaction transaction(m_db);
            // The lock is taken before the largest number is read, so that read already waits for
            // the other counter's commit.
            if (const Status turn = takeNumberingTurn(m_db); !turn)
                return Result<NumberedCustomer>::failure(turn.error());
            const Result<QString> number = CustomerNumbering::nextNumber(m_db, width);
            if (!number)
                return Result<NumberedCustomer>::failure(number.error());
            QVariantMap numbered = values;
            numbered.insert(QStringLiteral("Gono"), *number);
            const Result<qint64> id = m_store->insert(table("GoMast"), numbered);
            if (!id)
                return Result<NumberedCustomer>::failure(id.error());
            if (const Status committed = transaction.commit(); !committed)
                return Result<NumberedCustomer>::failure(committed.error());
            return NumberedCustomer{*id, *number};
        });
        if (stored)
            return stored;
        lastFailure = stored.error();
    }
    return Result<NumberedCustomer>::failure(lastFailure);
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
    // A failed read and a missing row both give an empty map here; the find methods below keep the
    // two apart.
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
    // A missing row is a success with an empty map; only a failed read becomes readFailure.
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
    // -1 when no row has the name.
    return row->isEmpty() ? -1 : row->value(QStringLiteral("No")).toLongLong();
}

bool CustomerRecords::numberExists(const QString& gono)
{
    // A failed read also counts as no such number, since customerByNumber gives an empty map then.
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
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        // What a package still holds is owed to the customer: it is refunded
        // or transferred first, never dropped with the customer.
        const Result<QList<PrepaidPackage>> open = PackageRows(m_db).openOf(gono.toString());
        if (!open)
            return open.status();
        for (const PrepaidPackage& package : *open) {
            // Any open package with a balance above zero refuses the whole deletion before
            // anything is removed. The message names that package's kind.
            if (package.Balance > 0)
                return Status::failure(openPackageMessage(package.KindName));
        }
        // All eight removes run: the dependent rows by number, and the customer row last by
        // counter. Any failure returns before the commit, so none of them is committed.
        const Status steps = firstFailure(m_store->remove(table("Inout"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("Sales"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("Gomast2"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("Formula"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("GoPhoto"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("Package"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("PkgUse"), QStringLiteral("Gono"), gono),
                                          m_store->remove(table("GoMast"), QStringLiteral("No"), customerNo));
        if (!steps)
            return steps;
        return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
    });
}

QString CustomerRecords::openPackageMessage(const QString& kindName)
{
    return QStringLiteral("잔액이 남은 정액권(%1)이 있어 고객을 삭제할 수 없습니다.\n"
                          "먼저 \"정액권 관리\"에서 환불하거나 다른 고객에게 양도하세요.")
        .arg(kindName);
}

Status CustomerRecords::takeOffCustomer(const QString& gono, const Share& share)
{
    // When StoreHealth refuses writes, nothing is sent.
    if (!StoreHealth::writesAllowed())
        return Status::failure(StoreHealth::writeRefused());
    // Subtracted in the UPDATE itself: what another counter posted to the
    // customer meanwhile stays counted.
    const QString counter = share.category >= 1 && share.category <= 10
        ? QStringLiteral(", %1 = COALESCE(%1, 0) - 1").arg(QStringLiteral("\"cnt%1\"").arg(share.category))
        : QString();
    // Example: category 3 adds "cnt3" = COALESCE("cnt3", 0) - 1 to the SET list. A category
    // outside 1 to 10 adds nothing, so only Amount and Point change.
    QSqlQuery& update = PreparedStatements::of(m_db).query(
        QStringLiteral("UPDATE \"GoMast\" SET \"Amount\" = COALESCE(\"Amount\", 0) - ?, "
                       "\"Point\" = COALESCE(\"Point\", 0) - ?%1 WHERE \"Gono\" = ?")
            .arg(counter));
    update.bindValue(0, share.amount);
    update.bindValue(1, share.points);
    update.bindValue(2, gono);
    if (!update.exec()) {
        StoreHealth::note(update.lastError());
        return Status::failure(engineFailure());
    }
    // Changes are announced only when a row matched. An unknown number updates nothing and still
    // succeeds.
    if (update.numRowsAffected() > 0)
        StoreChanges::written(m_db, {QStringLiteral("GoMast")});
    return Status::success();
}

Status CustomerRecords::removeWithShare(const char* tableName, qint64 rowNo,
                                        const std::function<Share(const QVariantMap&)>& shareOf)
{
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        // The row is read inside the transaction, so the share subtracted comes from the row
        // actually deleted.
        const Result<QVariantMap> row = m_store->fetchOne(table(tableName), QStringLiteral("No"), rowNo);
        if (!row)
            return Status::failure(engineFailure());
        // Removed first: of two counters deleting the same row, only the one
        // whose DELETE found it takes its share off the customer.
        const Result<int> removed = row->isEmpty()
            ? Result<int>(0)
            : m_store->remove(table(tableName), QStringLiteral("No"), rowNo);
        if (!removed)
            return Status::failure(engineFailure());
        // Zero removed means the row was already gone, so nothing more is undone and the
        // transaction is left uncommitted.
        if (*removed == 0)
            return Status::success();
        // Only visits have package spending and a formula tied to them. PackageSpending receives
        // the visit number and its GDate.
        if (qstrcmp(tableName, "Inout") == 0) {
            if (const Status given = PackageSpending::giveBackWithin(
                    m_db, rowNo, row->value(QStringLiteral("GDate")).toString());
                !given)
                return given;
            // A visit's colour formula goes with it.
            if (const Status formula
                = firstFailure(m_store->remove(table("Formula"), QStringLiteral("InoutNo"), rowNo));
                !formula)
                return formula;
        }
        const Share share = shareOf(*row);
        // An all-zero share, such as a visit of another kind, skips the UPDATE altogether.
        if (share.amount != 0 || share.points != 0 || share.category != 0) {
            if (const Status taken = takeOffCustomer(row->value(QStringLiteral("Gono")).toString(), share);
                !taken)
                return taken;
        }
        return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
    });
}

Status CustomerRecords::deleteVisit(qint64 visitNo)
{
    return removeWithShare("Inout", visitNo, [](const QVariantMap& visit) {
        const QString kind = visit.value(QStringLiteral("Gjong")).toString();
        const double pay = visit.value(QStringLiteral("Pay")).toDouble();
        const double points = visit.value(QStringLiteral("Point")).toDouble();
        Share share;
        // Example: a treatment paid 30000 with 300 points and CntFlag "3" takes 30000 off Amount,
        // 300 off Point and 1 off cnt3. Paid from a package, Amount is left alone.
        if (kind == QStringLiteral("시술")) {
            bool ok = false;
            const int category = visit.value(QStringLiteral("CntFlag")).toString().toInt(&ok);
            // A visit paid from a package added nothing to the sales total:
            // the package's sale did.
            const bool fromPackage = visit.value(QStringLiteral("paygubun")).toString() == PayKinds::package;
            share = {fromPackage ? 0.0 : pay, points, ok && category >= 1 && category <= 10 ? category : 0};
        } else if (kind == QStringLiteral("서비스")) {
            // Recording a service adds its price too; the deletion takes it back.
            share = {pay, -points, 0};
        }
        // Any other kind keeps the empty share, so nothing is subtracted.
        return share;
    });
}

Status CustomerRecords::deleteSale(qint64 saleNo)
{
    return removeWithShare("Sales", saleNo, [](const QVariantMap& sale) {
        // The sale's OutPay comes off Amount and its UsePoint off Point; no cnt column changes.
        return Share{sale.value(QStringLiteral("OutPay")).toDouble(),
                     sale.value(QStringLiteral("UsePoint")).toDouble(), 0};
    });
}

Status CustomerRecords::deleteFamilyMember(qint64 familyNo)
{
    return firstFailure(m_store->remove(table("Gomast2"), QStringLiteral("No"), familyNo));
}

Result<qint64> CustomerRecords::insertFamilyMember(const QVariantMap& values)
{
    const Result<qint64> id = m_store->insert(table("Gomast2"), values);
    // Any insert failure gets the generic message; unlike insertCustomer, no duplicate check is
    // made.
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
    // A customer that cannot be read and one that does not exist both fail here with the generic
    // message.
    const QVariantMap row = customer(customerNo);
    if (row.isEmpty())
        return Status::failure(engineFailure());
    // The number is checked before the transaction. A clash arising after the check makes the
    // GoMast update fail, and then nothing is committed.
    if (numberExists(newGono))
        return Status::failure(duplicateNumberMessage(newGono));
    const QVariant oldGono = row.value(QStringLiteral("Gono"));
    const QVariantMap moved{{QStringLiteral("Gono"), newGono}};
    return withRetries(m_db, [&] {
        Transaction transaction(m_db);
        // Rows in the linked tables move from the old number first and the customer row last, all
        // in one transaction. The photo file keeps its old name, since Imgpath is not changed.
        const Status steps
            = firstFailure(m_store->update(table("Inout"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("Sales"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("Gomast2"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("Package"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("PkgUse"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("Formula"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("GoPhoto"), QStringLiteral("Gono"), oldGono, moved),
                           m_store->update(table("GoMast"), QStringLiteral("No"), customerNo, moved));
        if (!steps)
            return steps;
        return transaction.commit().ok() ? Status::success() : Status::failure(engineFailure());
    });
}
