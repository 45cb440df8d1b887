/*
 * Builds and stores one visit as a row of Inout. PrepareVisitRow starts the row from the customer
 * and the category, and completeVisit checks the dialog's entries and fills the row with its
 * points. recordVisit stores the row through CustomerPosting with the CustomerDelta read from that
 * row, plus the colour formula lines when there are any. The static helpers keep no state; the
 * object holds the database for the formula writer and for the posting.
 */
#include "VisitRecording.h"

#include "CustomerLevel.h"
#include "EntryNumber.h"
#include "HairFormulas.h"
#include "PayKinds.h"
#include "TreatmentCategories.h"
#include "common/DateText.h"
#include "data/TableCatalogue.h"

namespace {

const QString treatment = QStringLiteral("시술");
const QString service = QStringLiteral("서비스");
const QString& freeOfCharge = PayKinds::freeOfCharge;

// Reads the category back from the stored CntFlag text: "7" gives 7, while an empty, non-numeric
// or out-of-range value such as "11" gives 0.
int categoryOf(const QVariantMap& visitRow)
{
    bool ok = false;
    const int category = visitRow.value(QStringLiteral("CntFlag")).toString().toInt(&ok);
    return ok && category >= 1 && category <= 10 ? category : 0;
}

} // namespace

VisitRecording::VisitRecording(QSqlDatabase db)
    : m_db(db)
    , m_posting(db)
{
}

const QStringList& VisitRecording::kinds()
{
    static const QStringList list{treatment, service};
    return list;
}

const QStringList& VisitRecording::payKinds()
{
    static const QStringList list{PayKinds::cash, PayKinds::card, PayKinds::other, PayKinds::freeOfCharge};
    return list;
}

const QStringList& VisitRecording::cardCompanies()
{
    static const QStringList list{QStringLiteral("삼성"), QStringLiteral("신한"), QStringLiteral("BC"),
                                  QStringLiteral("비자"), QStringLiteral("국민"), QStringLiteral("현대")};
    return list;
}

PreparedVisit VisitRecording::PrepareVisitRow(const QVariantMap& customer, int category,
                                              const std::optional<QString>& itemName, bool styleTyped)
{
    // An unknown category leaves HairGubun empty but still writes its number to CntFlag.
    const TreatmentCategory* c = TreatmentCategories::byNumber(category);
    PreparedVisit visit;
    visit.category = category;
    visit.styleTyped = styleTyped;
    visit.row = {
        {QStringLiteral("Gono"), customer.value(QStringLiteral("Gono"))},
        {QStringLiteral("Name"), customer.value(QStringLiteral("Name"))},
        {QStringLiteral("HairGubun"), c ? c->hairGubun : QString()},
        {QStringLiteral("Damdang"), customer.value(QStringLiteral("Damdang"))},
        {QStringLiteral("Pay"), 0.0},
        {QStringLiteral("Point"), 0.0},
        {QStringLiteral("CntFlag"), QString::number(category)},
    };
    // Without an item name, HairStyle is absent from the row rather than empty, and completeVisit
    // uses that to decide whether to write the style.
    if (itemName)
        visit.row.insert(QStringLiteral("HairStyle"), *itemName);
    return visit;
}

double VisitRecording::ComputeVisitPoint(const SetupRow& setup, const QString& gLevel, const QString& payKind,
                                         double amount, double deduction)
{
    const AccrualRates rates = setup.treatmentRates(CustomerLevel::rateGroup(gLevel));
    // Payment kinds are matched by their position in payKinds(). For example, 20000 paid in cash
    // at a cash rate of 3 accrues 600 points, while the free-of-charge kind returns the typed
    // deduction as the points instead of applying a rate.
    if (payKind == payKinds().at(0))
        return amount * rates.cash / 100;
    if (payKind == payKinds().at(1))
        return amount * rates.credit / 100;
    if (payKind == payKinds().at(2))
        return amount * rates.etc / 100;
    if (payKind == freeOfCharge)
        return deduction;
    return 0;
}

CompletedRow VisitRecording::completeVisit(const PreparedVisit& visit, const VisitEntry& entry,
                                           const SetupRow& setup, const QString& gLevel)
{
    // The checks stop at the first refusal, in the order kind, payment kind, day, amount,
    // deduction. The deduction is parsed only for the free-of-charge kind, so its text is ignored
    // for any other payment kind.
    if (!kinds().contains(entry.kind))
        return CompletedRow::failure(QStringLiteral("Gjong"), QStringLiteral("시술 구분을 선택하세요"));
    if (!payKinds().contains(entry.payKind))
        return CompletedRow::failure(QStringLiteral("paygubun"), QStringLiteral("입금구분을 선택하세요"));
    if (!entry.date.isValid())
        return CompletedRow::failure(QStringLiteral("GDate"), QStringLiteral("시술일을 올바르게 입력하세요"));
    const Result<double> amount = EntryNumber::parse(entry.amountText, QStringLiteral("입금금액"));
    if (!amount)
        return CompletedRow::failure(QStringLiteral("Pay"), amount.error());
    double deduction = 0;
    if (entry.payKind == freeOfCharge) {
        const Result<double> typed = EntryNumber::parse(entry.deductionText, QStringLiteral("적립금차감"));
        if (!typed)
            return CompletedRow::failure(QStringLiteral("deduction"), typed.error());
        deduction = *typed;
    }
    CompletedRow done;
    done.row = visit.row;
    QVariantMap& r = done.row;
    // Inout spells the day "GDate" and the payment kind "paygubun", unlike Sales; customerDelta
    // and recordVisit read "GDate" back from the row.
    r[QStringLiteral("GDate")] = FormatDay(entry.date);
    r[QStringLiteral("GMonth")] = FormatMonth(entry.date);
    r[QStringLiteral("GTime")] = entry.time.toString(QStringLiteral("hh:mm"));
    r[QStringLiteral("GWeek")] = WeekdayLetter(entry.date);
    r[QStringLiteral("Name")] = entry.name;
    // HairStyle is written when the style is typed in the dialog, when the dialog holds a style,
    // or when the row already carries an item name; otherwise the field stays out of the row.
    if (visit.styleTyped || !entry.style.isEmpty() || r.contains(QStringLiteral("HairStyle")))
        r[QStringLiteral("HairStyle")] = entry.style;
    r[QStringLiteral("Gjong")] = entry.kind;
    r[QStringLiteral("Pay")] = *amount;
    r[QStringLiteral("paygubun")] = entry.payKind;
    r[QStringLiteral("CardSa")] = entry.cardSa;
    r[QStringLiteral("Damdang")] = entry.damdang;
    r[QStringLiteral("bigo")] = entry.bigo;
    r[QStringLiteral("Point")] = ComputeVisitPoint(setup, gLevel, entry.payKind, *amount, deduction);
    return done;
}

CustomerDelta VisitRecording::customerDelta(const QVariantMap& visitRow, int category)
{
    // A service turns the stored points into a deduction: Point 500 becomes -500 in the balance,
    // and clearsCategory is set for the category counter.
    const bool isService = visitRow.value(QStringLiteral("Gjong")).toString() == service;
    const double points = visitRow.value(QStringLiteral("Point")).toDouble();
    CustomerDelta delta;
    delta.amount = visitRow.value(QStringLiteral("Pay")).toDouble();
    delta.points = isService ? -points : points;
    delta.category = category;
    delta.clearsCategory = isService;
    delta.day = visitRow.value(QStringLiteral("GDate")).toString();
    return delta;
}

QVariantMap VisitRecording::customerChanges(const QVariantMap& customer, const QVariantMap& visitRow,
                                            int category)
{
    return customerDelta(visitRow, category).changesFor(customer);
}

Result<qint64> VisitRecording::recordVisit(const QVariantMap& visitRow, qint64 customerNo,
                                           const FormulaLines& formula)
{
    const int category = categoryOf(visitRow);
    CustomerPosting::Details details;
    // Without formula lines no details callback is set, so no formula is written. The callback
    // captures the row and the lines by reference, so it is only usable while recordVisit runs; it
    // writes the lines under the number it is given, with the row's customer number and day.
    if (!formula.isEmpty()) {
        details = [this, &visitRow, &formula](qint64 visitNo) {
            return HairFormulas(m_db).write(visitNo, visitRow.value(QStringLiteral("Gono")).toString(),
                                            visitRow.value(QStringLiteral("GDate")).toString(), formula);
        };
    }
    return m_posting.post(TableCatalogue::get(QStringLiteral("Inout")), visitRow, customerNo,
                          customerDelta(visitRow, category), details);
}
