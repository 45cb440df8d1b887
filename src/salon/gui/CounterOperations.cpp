/*
 * Starts the register's counter operations for the customer the callback names. Treatment, sale
 * and gift each look up that customer's row and stop without a word when there is none. Otherwise
 * each marks the operation begun, runs its modal dialog and then hands the card over. A treatment
 * uses the category's item picker when one exists; otherwise it prepares a visit row and opens the
 * visit dialog with it.
 */
#include "CounterOperations.h"

#include "TFrmItemPicker.h"
#include "TFrmSales.h"
#include "TFrmSaunpum.h"
#include "TFrmSisul.h"
#include "cards/CardHandOver.h"
#include "common/Clock.h"
#include "customers/CustomerRecords.h"
#include "data/TDm.h"
#include "salon/CounterOperation.h"
#include "salon/TreatmentCategories.h"
#include "settings/StoreSettings.h"

#include <memory>

CounterOperations::CounterOperations(TDm& dm, QWidget* window, std::function<qint64()> currentCustomer,
                                     QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_window(window)
    , m_currentCustomer(std::move(currentCustomer))
{
}

QVariantMap CounterOperations::currentCustomerRow(qint64 no) const
{
    // A negative number means the register has no current customer, so the database is not asked.
    if (no < 0)
        return {};
    const Result<QVariantMap> row = CustomerRecords(m_dm.database()).findCustomer(no);
    // A failed lookup gives an empty map, which every caller treats as no customer.
    return row ? *row : QVariantMap();
}

void CounterOperations::startTreatment(int category)
{
    // An unknown category number gives null, and the treatment is dropped before anything is begun
    // or emitted.
    const TreatmentCategory* c = TreatmentCategories::byNumber(category);
    const qint64 no = m_currentCustomer();
    const QVariantMap customer = currentCustomerRow(no);
    if (!c || customer.isEmpty())
        return;
    CounterOperation::begin(QStringLiteral("시술"), c->cardLabel);
    // Emitted before any window opens, so its handlers run ahead of the treatment entry.
    emit treatmentStarting(customer.value(QStringLiteral("Gono")).toString());
    // create gives null for categories without a picker; the unique_ptr deletes the picker once
    // exec returns.
    if (std::unique_ptr<TFrmItemPicker> picker{TFrmItemPicker::create(category, m_dm, no, m_window)}) {
        picker->exec();
    } else {
        // Category 8 has its item name typed; the others are named after the category.
        const bool typed = category == 8;
        // For the typed category the item name starts as a single space, so the user fills it in.
        const PreparedVisit visit = VisitRecording::PrepareVisitRow(
            customer, category, typed ? QStringLiteral(" ") : c->hairGubun, typed);
        TFrmSisul(m_dm, visit, no, m_window).exec();
    }
    // Runs whether the dialog was confirmed or cancelled.
    handOverCard();
}

void CounterOperations::startSale()
{
    const qint64 no = m_currentCustomer();
    const QVariantMap customer = currentCustomerRow(no);
    if (customer.isEmpty())
        return;
    CounterOperation::begin(QStringLiteral("판매"), QStringLiteral("  판 매"));
    TFrmSales(m_dm, SaleRecording::prepareSaleRow(customer, Clock::today()), no, m_window).exec();
    handOverCard();
}

void CounterOperations::startGift()
{
    const qint64 no = m_currentCustomer();
    const QVariantMap customer = currentCustomerRow(no);
    if (customer.isEmpty())
        return;
    CounterOperation::begin(QStringLiteral("사은"), QStringLiteral("  사 은"));
    TFrmSaunpum(m_dm, SaleRecording::prepareGiftRow(customer, Clock::today()), no, m_window).exec();
    handOverCard();
}

// What was stored reached the register by itself (the data module was told
// on the commit); the card in the terminal is written now, or given back.
void CounterOperations::handOverCard()
{
    // The reader setting is read from the store settings on each hand-over.
    WriteCardAfterOperation(StoreSettings::current(m_dm.database()).Reader);
}
