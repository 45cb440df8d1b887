/*
 * Checks whether a prepaid package may pay a visit and stores such a visit. cover works out the
 * split between package and rest, and spendOnce reads the package, takes from its balance, posts
 * one or two Inout rows through CustomerPosting, writes any colour formula and adds a PkgUse row,
 * all inside one transaction that spend runs through withRetries. giveBackWithin undoes a visit's
 * use inside the caller's own transaction by finding the PkgUse row tied to that visit.
 * PackageRows carries out the Package and PkgUse queries for both paths.
 */
#include "PackageSpending.h"

#include "HairFormulas.h"
#include "PackageRows.h"
#include "PayKinds.h"
#include "TreatmentCategories.h"
#include "VisitRecording.h"
#include "common/DateText.h"
#include "data/RetriedTransaction.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"

namespace {

// CntFlag text that is not an integer, or that lies outside 1 to 10, gives 0. For example "12" or
// "" gives 0, and "3" gives 3.
int categoryOf(const QVariantMap& visitRow)
{
    bool ok = false;
    const int category = visitRow.value(QStringLiteral("CntFlag")).toString().toInt(&ok);
    return ok && category >= 1 && category <= 10 ? category : 0;
}

// Names the treatment by the category's hairGubun when TreatmentCategories knows the number, else
// by the raw CntFlag text, and adds the menu item when the package is limited to one.
QString onlyForMessage(const PrepaidPackage& package)
{
    const TreatmentCategory* category = TreatmentCategories::byNumber(package.CntFlag.toInt());
    QString treatment = category ? category->hairGubun : package.CntFlag;
    if (!package.HairStyle.isEmpty())
        treatment += QStringLiteral(" ") + package.HairStyle;
    return QStringLiteral("이 횟수권은 %1 시술에만 쓸 수 있습니다.").arg(treatment);
}

} // namespace

PackageSpending::PackageSpending(QSqlDatabase db)
    : m_db(db)
    , m_posting(db)
    , m_rows(std::make_unique<PackageRows>(db))
{
}

PackageSpending::~PackageSpending() = default;

QString PackageSpending::expiredMessage(const QString& endDate)
{
    return QStringLiteral("%1 에 만료된 정액권입니다.").arg(endDate);
}

Result<QList<PrepaidPackage>> PackageSpending::openPackages(const QString& gono)
{
    return m_rows->openOf(gono);
}

Result<PackageCover> PackageSpending::cover(const PrepaidPackage& package, double amount, const QDate& day,
                                            int category, const QString& hairStyle)
{
    // Refunded or transferred packages and empty balances are refused before the date or the kind
    // is looked at.
    if (package.State != PackageStates::open || package.Balance <= 0)
        return Result<PackageCover>::failure(QStringLiteral("잔액이 없는 정액권입니다."));
    // Days are "YYYY-MM-DD" texts: compared as texts they compare as days.
    if (!package.EndDate.isEmpty() && FormatDay(day) > package.EndDate)
        return Result<PackageCover>::failure(expiredMessage(package.EndDate));
    // A zero amount passes: an amount package then pays 0 and takes 0.
    if (amount < 0)
        return Result<PackageCover>::failure(
            QStringLiteral("정액권으로는 0원 이상의 금액만 결제할 수 있습니다."));
    PackageCover cover;
    // A count package must match the visit's category exactly, and its menu item too when it names
    // one. It then pays the whole amount whatever it is: with Balance 3 and a visit of 30,000,
    // fromPackage is 30,000, rest is 0 and taken is 1.
    if (package.isCount()) {
        if (package.CntFlag.toInt() != category
            || (!package.HairStyle.isEmpty() && package.HairStyle != hairStyle))
            return Result<PackageCover>::failure(onlyForMessage(package));
        if (package.Balance < 1)
            return Result<PackageCover>::failure(QStringLiteral("남은 횟수가 없는 횟수권입니다."));
        cover.fromPackage = amount;
        cover.taken = 1;
        return cover;
    }
    // An amount package pays at most its balance: with Balance 20,000 and a visit of 35,000,
    // fromPackage is 20,000, rest is 15,000 and taken is 20,000.
    cover.fromPackage = std::min(amount, package.Balance);
    cover.rest = amount - cover.fromPackage;
    cover.taken = cover.fromPackage;
    return cover;
}

Result<PackageSpending::Spent> PackageSpending::spend(const QVariantMap& visitRow, qint64 customerNo,
                                                      qint64 packageNo, const SetupRow& setup,
                                                      const QString& gLevel, const FormulaLines& formula)
{
    // Each attempt is a whole spendOnce with its own transaction, so a retry reads the package
    // again.
    return withRetries(m_db,
                       [&] { return spendOnce(visitRow, customerNo, packageNo, setup, gLevel, formula); });
}

Result<PackageSpending::Spent> PackageSpending::spendOnce(const QVariantMap& visitRow, qint64 customerNo,
                                                          qint64 packageNo, const SetupRow& setup,
                                                          const QString& gLevel, const FormulaLines& formula)
{
    using Outcome = Result<Spent>;
    // Every failure below returns before commit, so nothing of the visit is committed unless all
    // steps succeed.
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Outcome::failure(CustomerPosting::storeFailedMessage());
    if (visitRow.value(QStringLiteral("Gjong")).toString() != QStringLiteral("시술"))
        return Outcome::failure(QStringLiteral("정액권은 시술에만 쓸 수 있습니다."));
    // The package is read inside the transaction, and its owner is compared with the visit's Gono
    // so that it cannot pay another customer's visit.
    const Result<PrepaidPackage> package = m_rows->find(packageNo);
    if (!package)
        return Outcome::failure(package.error());
    const QString gono = visitRow.value(QStringLiteral("Gono")).toString();
    if (package->Gono != gono)
        return Outcome::failure(QStringLiteral("이 고객의 정액권이 아닙니다."));
    const int category = categoryOf(visitRow);
    const QString day = visitRow.value(QStringLiteral("GDate")).toString();
    const Result<PackageCover> cover = PackageSpending::cover(
        *package, visitRow.value(QStringLiteral("Pay")).toDouble(), QDate::fromString(day, Qt::ISODate),
        category, visitRow.value(QStringLiteral("HairStyle")).toString());
    if (!cover)
        return Outcome::failure(cover.error());

    // A failed call is a store error. A false result means the balance did not hold `taken` when
    // the take ran, for example because it was spent elsewhere after the read above.
    const Result<bool> taken = m_rows->take(packageNo, cover->taken);
    if (!taken)
        return Outcome::failure(PackageRows::failedMessage());
    if (!*taken)
        return Outcome::failure(
            QStringLiteral("그사이 다른 곳에서 정액권이 사용되어 잔액이 부족합니다. 다시 확인하세요."));

    const TableDef& inout = TableCatalogue::get(QStringLiteral("Inout"));
    // The package's row copies the visit but pays fromPackage as 정액권 with no card company and
    // points by that kind. Its delta amount is set to 0 so the customer's sales total does not
    // grow, while the category still counts here.
    QVariantMap paid = visitRow;
    paid[QStringLiteral("Pay")] = cover->fromPackage;
    paid[QStringLiteral("paygubun")] = PayKinds::package;
    paid[QStringLiteral("CardSa")] = QString();
    paid[QStringLiteral("Point")]
        = VisitRecording::ComputeVisitPoint(setup, gLevel, PayKinds::package, cover->fromPackage, 0);
    CustomerDelta paidDelta = VisitRecording::customerDelta(paid, category);
    paidDelta.amount = 0;
    Spent spent;
    spent.cover = *cover;
    const Result<qint64> paidNo = m_posting.postWithin(inout, paid, customerNo, paidDelta);
    if (!paidNo)
        return Outcome::failure(paidNo.error());
    spent.packageVisitNo = *paidNo;
    // The formula is tied to the package's row number, not to the row of the rest.
    if (!formula.isEmpty()) {
        if (const Status written = HairFormulas(m_db).write(*paidNo, gono, day, formula); !written)
            return Outcome::failure(written.error());
    }

    // The rest row keeps the visit's own paygubun and CardSa, and its points follow that kind.
    if (cover->rest > 0) {
        QVariantMap rest = visitRow;
        const QString restKind = rest.value(QStringLiteral("paygubun")).toString();
        rest[QStringLiteral("Pay")] = cover->rest;
        rest[QStringLiteral("Point")]
            = VisitRecording::ComputeVisitPoint(setup, gLevel, restKind, cover->rest, 0);
        // One visit: its category counts once, with the package's row.
        const Result<qint64> restNo
            = m_posting.postWithin(inout, rest, customerNo, VisitRecording::customerDelta(rest, 0));
        if (!restNo)
            return Outcome::failure(restNo.error());
        spent.restVisitNo = *restNo;
    }
    // The PkgUse row records the use as a negative amount (taken 1 gives -1) and is tied to the
    // package's visit row, which is how giveBackWithin finds it later.
    if (!m_rows->record({packageNo, gono, day, PackageMoves::spent, -cover->taken, spent.packageVisitNo, 0,
                         package->KindName}))
        return Outcome::failure(PackageRows::failedMessage());
    if (!transaction.commit())
        return Outcome::failure(CustomerPosting::storeFailedMessage());
    return spent;
}

// Opens no transaction and commits nothing; the caller's transaction holds these changes.
Status PackageSpending::giveBackWithin(const QSqlDatabase& db, qint64 visitNo, const QString& day)
{
    PackageRows rows(db);
    const Result<QVariantMap> use = rows.useOfVisit(visitNo);
    if (!use)
        return use.status();
    // No PkgUse row for this visit means it was not paid from a package, so this succeeds without
    // changes.
    if (use->isEmpty())
        return Status::success();
    const qint64 packageNo = use->value(QStringLiteral("PackageNo")).toLongLong();
    // A use is stored negative, so negating it gives what to return: -20,000 becomes 20,000.
    const double taken = -use->value(QStringLiteral("Amount")).toDouble();
    if (const Status given = rows.giveBack(packageNo, taken); !given)
        return given;
    // The package is read again for its owner and kind name, and the cancelled row is stored with
    // a positive amount and the deleted visit's number.
    const Result<PrepaidPackage> package = rows.find(packageNo);
    if (!package)
        return package.status();
    return rows
        .record(
            {packageNo, package->Gono, day, PackageMoves::cancelled, taken, visitNo, 0, package->KindName})
        .status();
}
