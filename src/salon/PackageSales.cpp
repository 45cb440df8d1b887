/*
 * Sells, refunds and transfers prepaid packages, each as one transaction. Each public method
 * checks its inputs, then runs its Once counterpart through withRetries; the Once method opens a
 * Transaction and commits only at its end, so every early return skips the commit. A sale posts a
 * Sales row through m_posting, books income, inserts the package and records a sold move. A refund
 * closes the package, writes a negative sale, lowers the customer's Amount, books the money paid
 * out and records the move. A transfer closes the package and inserts a copy for the receiver,
 * with a move on each.
 */
#include "PackageSales.h"

#include "PackageKinds.h"
#include "PackageRows.h"
#include "PayKinds.h"
#include "SaleRecording.h"
#include "common/Clock.h"
#include "common/DateText.h"
#include "data/RetriedTransaction.h"
#include "data/RowStore.h"
#include "data/StoreChanges.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "data/Transaction.h"
#include "office/AccountBook.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const TableDef& salesTable()
{
    return TableCatalogue::get(QStringLiteral("Sales"));
}

// The Sales fields shared by sale and refund: the day in three forms and the time as hh:mm.
QVariantMap salesRow(const QString& gono, const QString& name, const QDate& day, const QTime& time)
{
    return {{QStringLiteral("Gono"), gono},
            {QStringLiteral("Name"), name},
            {QStringLiteral("Gdate"), FormatDay(day)},
            {QStringLiteral("GMonth"), FormatMonth(day)},
            {QStringLiteral("GTime"), time.toString(QStringLiteral("hh:mm"))},
            {QStringLiteral("Gweek"), WeekdayLetter(day)}};
}

QString openOnlyMessage()
{
    return QStringLiteral("잔액이 남은 사용 중인 정액권만 처리할 수 있습니다.");
}

QString changedMessage()
{
    return QStringLiteral("그사이 다른 곳에서 정액권이 사용되었습니다. 잔액을 확인하고 다시 시도하세요.");
}

} // namespace

PackageSales::PackageSales(QSqlDatabase db)
    : m_db(db)
    , m_posting(db)
    , m_rows(std::make_unique<PackageRows>(db))
{
}

PackageSales::~PackageSales() = default;

// Used as the Sangpum of the sale row; refundName gives the refund row its own prefix.
QString PackageSales::saleName(const QString& kindName)
{
    return QStringLiteral("정액권 ") + kindName;
}

QString PackageSales::refundName(const QString& kindName)
{
    return QStringLiteral("정액권 환불 ") + kindName;
}

Result<PrepaidPackage> PackageSales::find(qint64 packageNo)
{
    return m_rows->find(packageNo);
}

// Any booking failure is replaced by the general package message; both callers pass money on one
// side and 0 on the other.
Result<qint64> PackageSales::book(const QDate& day, const QString& title, const QString& text, double in,
                                  double out)
{
    AccountRow row;
    row.GDate = FormatDay(day);
    row.GaejungName = title;
    row.InOutText = text;
    row.Inpay = in;
    row.Outpay = out;
    const Result<qint64> booked = AccountBook(m_db).bookWithin(row);
    return booked ? booked : Result<qint64>::failure(PackageRows::failedMessage());
}

// The kind is checked as the entry holds it; Num 0 is refused after that because the package must
// point to a stored kind.
Result<qint64> PackageSales::sell(const PackageSaleEntry& entry, const SetupRow& setup)
{
    if (const QString refused = PackageKinds::refusal(entry.kind); !refused.isEmpty())
        return Result<qint64>::failure(refused);
    if (entry.kind.Num == 0)
        return Result<qint64>::failure(QStringLiteral("정액권 종류를 선택하세요"));
    if (!SaleRecording::payKinds().contains(entry.payKind))
        return Result<qint64>::failure(QStringLiteral("입금구분을 선택하세요"));
    if (!entry.date.isValid())
        return Result<qint64>::failure(QStringLiteral("판매일을 올바르게 입력하세요"));
    if (entry.price < 0)
        return Result<qint64>::failure(QStringLiteral("판매 금액은 0 이상이어야 합니다"));
    // The lambda holds entry and setup by reference, and each attempt opens its own transaction in
    // sellOnce.
    return withRetries(m_db, [&] { return sellOnce(entry, setup); });
}

Result<qint64> PackageSales::sellOnce(const PackageSaleEntry& entry, const SetupRow& setup)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<qint64>::failure(PackageRows::failedMessage());
    RowStore store(m_db);
    // The customer is read by No inside the transaction, and Gono and Name come from that row.
    const Result<QVariantMap> customer = store.fetchOne(TableCatalogue::get(QStringLiteral("GoMast")),
                                                        QStringLiteral("No"), entry.customerNo);
    if (!customer)
        return Result<qint64>::failure(PackageRows::failedMessage());
    if (customer->isEmpty())
        return Result<qint64>::failure(CustomerPosting::missingCustomerMessage());
    const QString gono = customer->value(QStringLiteral("Gono")).toString();
    const QString name = customer->value(QStringLiteral("Name")).toString();

    QVariantMap sale = salesRow(gono, name, entry.date, entry.time);
    sale[QStringLiteral("Sangpum")] = saleName(entry.kind.KindName);
    sale[QStringLiteral("OutPay")] = entry.price;
    sale[QStringLiteral("InPay")] = entry.price;
    // Points come from the setup, the customer's level, the pay kind and the price paid.
    sale[QStringLiteral("UsePoint")] = SaleRecording::ComputeSalePoint(
        setup, customer->value(QStringLiteral("gLevel")).toString(), entry.payKind, entry.price, 0);
    sale[QStringLiteral("Paygubun")] = entry.payKind;
    // A card company is stored only for card payments.
    sale[QStringLiteral("CardSa")] = entry.payKind == PayKinds::card ? entry.cardSa : QString();
    sale[QStringLiteral("Damdang")] = entry.damdang;
    const Result<qint64> saleNo
        = m_posting.postWithin(salesTable(), sale, entry.customerNo, SaleRecording::customerDelta(sale));
    if (!saleNo)
        return saleNo;
    if (const Result<qint64> booked = book(entry.date, QStringLiteral("정액권 판매"),
                                           name + QLatin1Char(' ') + entry.kind.KindName, entry.price, 0);
        !booked)
        return booked;

    // Price is what was paid, which may differ from the kind's Price; Total and Balance both start
    // at the kind's Value, so a 10-treatment kind starts with Balance 10.
    PrepaidPackage package;
    package.Gono = gono;
    package.Name = name;
    package.KindNo = entry.kind.Num;
    package.KindName = entry.kind.KindName;
    package.Unit = entry.kind.Unit;
    package.Price = entry.price;
    package.Total = entry.kind.Value;
    package.Balance = entry.kind.Value;
    package.StartDate = FormatDay(entry.date);
    package.EndDate = PackageKinds::endDate(entry.date, entry.kind.Months);
    package.CntFlag = entry.kind.CntFlag;
    package.HairStyle = entry.kind.HairStyle;
    package.State = PackageStates::open;
    package.SaleNo = *saleNo;
    const Result<qint64> packageNo = m_rows->insert(package);
    if (!packageNo)
        return Result<qint64>::failure(PackageRows::failedMessage());
    // The sold move adds the full Total and points to the sale row; it has no visit.
    if (!m_rows->record({*packageNo, gono, package.StartDate, PackageMoves::sold, package.Total, 0, *saleNo,
                         package.KindName}))
        return Result<qint64>::failure(PackageRows::failedMessage());
    if (!transaction.commit())
        return Result<qint64>::failure(PackageRows::failedMessage());
    return packageNo;
}

// Pay kind and day are checked before any transaction is opened.
Result<double> PackageSales::refund(qint64 packageNo, const QDate& day, const QString& payKind)
{
    if (!SaleRecording::payKinds().contains(payKind))
        return Result<double>::failure(QStringLiteral("입금구분을 선택하세요"));
    if (!day.isValid())
        return Result<double>::failure(QStringLiteral("환불일을 올바르게 입력하세요"));
    return withRetries(m_db, [&] { return refundOnce(packageNo, day, payKind); });
}

Result<double> PackageSales::refundOnce(qint64 packageNo, const QDate& day, const QString& payKind)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<double>::failure(PackageRows::failedMessage());
    // Read inside the transaction; the state and balance checked below are checked again by
    // close's WHERE.
    const Result<PrepaidPackage> package = m_rows->find(packageNo);
    if (!package)
        return Result<double>::failure(package.error());
    if (package->State != PackageStates::open || package->Balance <= 0)
        return Result<double>::failure(openOnlyMessage());
    const Result<bool> closed = m_rows->close(packageNo, package->Balance, PackageStates::refunded);
    if (!closed)
        return Result<double>::failure(PackageRows::failedMessage());
    // false means the balance or state changed between find and close.
    if (!*closed)
        return Result<double>::failure(changedMessage());
    // The money paid back is the value PrepaidPackage::balanceValue gives for the balance left.
    const double money = package->balanceValue();

    // A negative sale: the takings of the day and the customer's sales
    // total lose what was paid back. The visit count stays as it was.
    QVariantMap sale = salesRow(package->Gono, package->Name, day, Clock::now().time());
    sale[QStringLiteral("Sangpum")] = refundName(package->KindName);
    sale[QStringLiteral("OutPay")] = -money;
    sale[QStringLiteral("InPay")] = -money;
    // A refund earns no points.
    sale[QStringLiteral("UsePoint")] = 0.0;
    sale[QStringLiteral("Paygubun")] = payKind;
    RowStore store(m_db);
    // Inserted straight through RowStore rather than m_posting, so the customer's Amount is
    // lowered by hand below and nothing else on the customer changes.
    const Result<qint64> saleNo = store.insert(salesTable(), sale);
    if (!saleNo)
        return Result<double>::failure(PackageRows::failedMessage());
    QSqlQuery customer(m_db);
    // COALESCE treats a NULL Amount as 0, so NULL less 30000 gives -30000.
    customer.prepare(
        QStringLiteral("UPDATE \"GoMast\" SET \"Amount\" = COALESCE(\"Amount\", 0) - ? WHERE \"Gono\" = ?"));
    customer.addBindValue(money);
    customer.addBindValue(package->Gono);
    if (!customer.exec()) {
        StoreHealth::note(customer.lastError());
        return Result<double>::failure(PackageRows::failedMessage());
    }
    // Announced by hand because this update bypasses run and RowStore.
    StoreChanges::written(m_db, {QStringLiteral("GoMast")});
    if (!book(day, QStringLiteral("정액권 환불"), package->Name + QLatin1Char(' ') + package->KindName, 0,
              money))
        return Result<double>::failure(PackageRows::failedMessage());
    // The move takes off the whole balance that close set to 0, and points to the negative sale.
    if (!m_rows->record({packageNo, package->Gono, FormatDay(day), PackageMoves::refunded, -package->Balance,
                         0, *saleNo, package->KindName}))
        return Result<double>::failure(PackageRows::failedMessage());
    if (!transaction.commit())
        return Result<double>::failure(PackageRows::failedMessage());
    return money;
}

// Only the day is checked here; the receiver is checked inside transferOnce.
Result<qint64> PackageSales::transfer(qint64 packageNo, const QString& toGono, const QDate& day)
{
    if (!day.isValid())
        return Result<qint64>::failure(QStringLiteral("양도일을 올바르게 입력하세요"));
    return withRetries(m_db, [&] { return transferOnce(packageNo, toGono, day); });
}

Result<qint64> PackageSales::transferOnce(qint64 packageNo, const QString& toGono, const QDate& day)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return Result<qint64>::failure(PackageRows::failedMessage());
    const Result<PrepaidPackage> package = m_rows->find(packageNo);
    if (!package)
        return Result<qint64>::failure(package.error());
    if (package->State != PackageStates::open || package->Balance <= 0)
        return Result<qint64>::failure(openOnlyMessage());
    // Transferring to the same customer is refused before anything is written.
    if (package->Gono == toGono)
        return Result<qint64>::failure(QStringLiteral("같은 고객에게는 양도할 수 없습니다."));
    RowStore store(m_db);
    const Result<QVariantMap> receiver
        = store.fetchOne(TableCatalogue::get(QStringLiteral("GoMast")), QStringLiteral("Gono"), toGono);
    if (!receiver)
        return Result<qint64>::failure(PackageRows::failedMessage());
    if (receiver->isEmpty())
        return Result<qint64>::failure(QStringLiteral("고객번호 [%1]의 고객이 없습니다.").arg(toGono));
    // Closed as transferred only if the balance is still the one just read.
    const Result<bool> closed = m_rows->close(packageNo, package->Balance, PackageStates::transferred);
    if (!closed)
        return Result<qint64>::failure(PackageRows::failedMessage());
    if (!*closed)
        return Result<qint64>::failure(changedMessage());

    // Num 0 makes insert create a new row; kind, unit, end day, category, style and open state are
    // kept, Total becomes the balance moved so the copy starts full, and SaleNo is 0 since nothing
    // was sold.
    PrepaidPackage moved = *package;
    moved.Num = 0;
    moved.Gono = toGono;
    moved.Name = receiver->value(QStringLiteral("Name")).toString();
    moved.Price = package->balanceValue();
    moved.Total = package->Balance;
    moved.StartDate = FormatDay(day);
    moved.SaleNo = 0;
    const Result<qint64> movedNo = m_rows->insert(moved);
    if (!movedNo)
        return Result<qint64>::failure(PackageRows::failedMessage());
    const QString text = FormatDay(day);
    // Out takes the balance off the old package and in adds it to the new one, so the two moves
    // net to zero; each note names the other customer.
    if (!m_rows->record({packageNo, package->Gono, text, PackageMoves::transferredOut, -package->Balance, 0,
                         0, moved.Name + QStringLiteral(" 님께")})
        || !m_rows->record({*movedNo, toGono, text, PackageMoves::transferredIn, package->Balance, 0, 0,
                            package->Name + QStringLiteral(" 님으로부터")}))
        return Result<qint64>::failure(PackageRows::failedMessage());
    if (!transaction.commit())
        return Result<qint64>::failure(PackageRows::failedMessage());
    // The result is the receiver's new package number, not the closed one.
    return movedNo;
}
