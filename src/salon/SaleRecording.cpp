/*
 * Builds and stores product sales and gifts as rows of Sales. A dialog starts from prepareSaleRow
 * or prepareGiftRow, and completeSale or completeGift checks the typed entry and fills the row.
 * recordSale or recordGift then hands the row to CustomerPosting together with the CustomerDelta
 * read back from that same row, so the stored row and the customer's change come from one set of
 * values. The static helpers keep no state; only the posting object holds the database.
 */
#include "SaleRecording.h"

#include "CustomerLevel.h"
#include "EntryNumber.h"
#include "PayKinds.h"
#include "common/DateText.h"
#include "data/TableCatalogue.h"

namespace {

// Copies the customer's number, name and designer into a row dated today, with the payment kind
// set to "현금" and the sale amount and points at zero until the dialog fills them.
QVariantMap startRow(const QVariantMap& customer, const QDate& today)
{
    return {
        {QStringLiteral("Gono"), customer.value(QStringLiteral("Gono"))},
        {QStringLiteral("Name"), customer.value(QStringLiteral("Name"))},
        {QStringLiteral("Gdate"), FormatDay(today)},
        {QStringLiteral("Damdang"), customer.value(QStringLiteral("Damdang"))},
        {QStringLiteral("Paygubun"), QStringLiteral("현금")},
        {QStringLiteral("OutPay"), 0.0},
        {QStringLiteral("UsePoint"), 0.0},
    };
}

// The fields both dialogs fill the same way.
void stamp(QVariantMap& row, const SaleEntry& entry)
{
    // Sales spells the day field "Gdate", and customerDelta reads it back under that same
    // spelling.
    row[QStringLiteral("Gdate")] = FormatDay(entry.date);
    row[QStringLiteral("GMonth")] = FormatMonth(entry.date);
    row[QStringLiteral("GTime")] = entry.time.toString(QStringLiteral("hh:mm"));
    row[QStringLiteral("Gweek")] = WeekdayLetter(entry.date);
    row[QStringLiteral("Name")] = entry.name;
    row[QStringLiteral("Sangpum")] = entry.sangpum;
    row[QStringLiteral("Damdang")] = entry.damdang;
}

} // namespace

SaleRecording::SaleRecording(QSqlDatabase db)
    : m_posting(db)
{
}

const QStringList& SaleRecording::payKinds()
{
    static const QStringList list{PayKinds::cash, PayKinds::card, PayKinds::other};
    return list;
}

QVariantMap SaleRecording::prepareSaleRow(const QVariantMap& customer, const QDate& today)
{
    return startRow(customer, today);
}

QVariantMap SaleRecording::prepareGiftRow(const QVariantMap& customer, const QDate& today)
{
    QVariantMap row = startRow(customer, today);
    row[QStringLiteral("InPay")] = 0.0;
    return row;
}

// The rate group comes from the customer level, and the payment kind is matched by its position in
// payKinds(), so reordering that list changes which rate applies.
double SaleRecording::ComputeSalePoint(const SetupRow& setup, const QString& gLevel, const QString& payKind,
                                       double paid, double pointsTyped)
{
    const AccrualRates rates = setup.saleRates(CustomerLevel::rateGroup(gLevel));
    if (payKind == payKinds().at(0))
        return pointsTyped + paid * rates.cash / 100;
    if (payKind == payKinds().at(1))
        return pointsTyped + paid * rates.credit / 100;
    if (payKind == payKinds().at(2))
        return pointsTyped + paid * rates.etc / 100;
    return 0;
}

CompletedRow SaleRecording::completeSale(const QVariantMap& row, const SaleEntry& entry,
                                         const SetupRow& setup, const QString& gLevel)
{
    // The checks run in this order and stop at the first refusal, whose result names the refused
    // field.
    if (!payKinds().contains(entry.payKind))
        return CompletedRow::failure(QStringLiteral("Paygubun"), QStringLiteral("입금구분을 선택하세요"));
    if (!entry.date.isValid())
        return CompletedRow::failure(QStringLiteral("Gdate"), QStringLiteral("등록일을 올바르게 입력하세요"));
    const Result<double> amount = EntryNumber::parse(entry.amountText, QStringLiteral("판매 금액"));
    if (!amount)
        return CompletedRow::failure(QStringLiteral("OutPay"), amount.error());
    const Result<double> points = EntryNumber::parse(entry.pointsText, QStringLiteral("적립금사용"));
    if (!points)
        return CompletedRow::failure(QStringLiteral("UsePoint"), points.error());
    // paid is the amount plus the points, and points used are typed negative. For example, amount
    // 10000 and points -1000 give paid 9000; at a cash rate of 5, UsePoint becomes -1000 + 9000 x
    // 5 / 100 = -550, which is the net change of the balance.
    const double paid = *amount + *points;
    CompletedRow done;
    done.row = row;
    stamp(done.row, entry);
    done.row[QStringLiteral("OutPay")] = *amount;
    done.row[QStringLiteral("InPay")] = paid;
    done.row[QStringLiteral("UsePoint")] = ComputeSalePoint(setup, gLevel, entry.payKind, paid, *points);
    done.row[QStringLiteral("Paygubun")] = entry.payKind;
    done.row[QStringLiteral("CardSa")] = entry.cardSa;
    return done;
}

// A gift is checked only for its day and points; no payment kind or amount is read, and the typed
// points go to UsePoint unchanged as the change of the balance.
CompletedRow SaleRecording::completeGift(const QVariantMap& row, const SaleEntry& entry)
{
    if (!entry.date.isValid())
        return CompletedRow::failure(QStringLiteral("Gdate"), QStringLiteral("등록일을 올바르게 입력하세요"));
    const Result<double> points = EntryNumber::parse(entry.pointsText, QStringLiteral("적립금액"));
    if (!points)
        return CompletedRow::failure(QStringLiteral("UsePoint"), points.error());
    CompletedRow done;
    done.row = row;
    stamp(done.row, entry);
    done.row[QStringLiteral("OutPay")] = 0.0;
    done.row[QStringLiteral("InPay")] = 0.0;
    done.row[QStringLiteral("UsePoint")] = *points;
    return done;
}

// amount is OutPay, the sale amount without the points, and points is UsePoint, so a row with
// OutPay 0, as a gift has, changes only the balance.
CustomerDelta SaleRecording::customerDelta(const QVariantMap& salesRow)
{
    CustomerDelta delta;
    delta.amount = salesRow.value(QStringLiteral("OutPay")).toDouble();
    delta.points = salesRow.value(QStringLiteral("UsePoint")).toDouble();
    delta.day = salesRow.value(QStringLiteral("Gdate")).toString();
    return delta;
}

QVariantMap SaleRecording::customerChanges(const QVariantMap& customer, const QVariantMap& salesRow)
{
    return customerDelta(salesRow).changesFor(customer);
}

Result<qint64> SaleRecording::recordSale(const QVariantMap& salesRow, qint64 customerNo)
{
    return record(salesRow, customerNo);
}

// Zeroes OutPay and InPay again so a gift row cannot change the customer's sales total, whatever
// the passed row holds.
Result<qint64> SaleRecording::recordGift(const QVariantMap& giftRow, qint64 customerNo)
{
    QVariantMap row = giftRow;
    row[QStringLiteral("OutPay")] = 0.0;
    row[QStringLiteral("InPay")] = 0.0;
    return record(row, customerNo);
}

// The delta is derived from the very row being stored, so the customer update matches the stored
// fields.
Result<qint64> SaleRecording::record(const QVariantMap& row, qint64 customerNo)
{
    return m_posting.post(TableCatalogue::get(QStringLiteral("Sales")), row, customerNo, customerDelta(row));
}
