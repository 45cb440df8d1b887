#pragma once

#include "common/Result.h"
#include "data/TableDef.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <functional>
#include <memory>

class RowStore;

// Writes customers and their history. Every operation that touches several
// rows is one transaction: all of it happens, or none of it.
class CustomerRecords
{
public:
    explicit CustomerRecords(QSqlDatabase db);
    ~CustomerRecords();

    // A new customer row; the result is its counter value (`No`). A number
    // already in use is refused with duplicateNumberMessage.
    Result<qint64> insertCustomer(const QVariantMap& values);
    struct NumberedCustomer
    {
        qint64 customerNo = 0;
        QString gono; // the number it was stored with
    };
    // A new customer that was offered the next free number `offered`: the
    // number is taken again inside the storing transaction, so that a
    // customer stored meanwhile (by another copy of the program) is never
    // given the same one. A number the user chose instead is kept.
    Result<NumberedCustomer> insertNumberedCustomer(const QVariantMap& values, const QString& offered,
                                                    int width);
    Status updateCustomer(qint64 customerNo, const QVariantMap& values);
    QVariantMap customer(qint64 customerNo);
    // The customer with this counter; empty when none, a failure when the
    // store cannot be read.
    Result<QVariantMap> findCustomer(qint64 customerNo);
    // The customer with this number; empty when none.
    QVariantMap customerByNumber(const QString& gono);
    // The same, but a store that cannot be read is a failure, never "none".
    Result<QVariantMap> findCustomerByNumber(const QString& gono);
    bool numberExists(const QString& gono);
    // The counter of a customer with exactly this name; -1 when none.
    Result<qint64> customerNamed(const QString& name);

    // The customer with all of its visits, sales, family rows, colour
    // formulas, photo rows and spent packages. The photo files and
    // reservations stay. Refused while a package still holds a balance.
    Status deleteCustomer(qint64 customerNo);
    static QString openPackageMessage(const QString& kindName);
    // A visit row, after its effect on the customer is reversed: a treatment
    // gives back its price, points and category count, a complimentary
    // service gives back its price and the points it used. Visit count and
    // last visit stay; the visit's colour formula is deleted with it.
    Status deleteVisit(qint64 visitNo);
    // A sales row, after its amount and points are taken off the customer.
    Status deleteSale(qint64 saleNo);
    Status deleteFamilyMember(qint64 familyNo);
    Result<qint64> insertFamilyMember(const QVariantMap& values);
    Status updateFamilyMember(qint64 familyNo, const QVariantMap& values);
    QVariantMap familyMember(qint64 familyNo);

    // Moves a customer and its history to a new number; refused with a
    // message when the number is in use.
    Status renumber(qint64 customerNo, const QString& newGono);

    static QString duplicateNumberMessage(const QString& gono);
    static QString numberTakenMessage(const QString& offered, const QString& stored);

private:
    // The row of a table whose keyField equals key; empty when none or unreadable.
    QVariantMap rowOf(const char* tableName, const QString& keyField, const QVariant& key);
    // What a visit or sales row added to its customer.
    struct Share
    {
        double amount = 0;
        double points = 0;
        int category = 0; // 1 to 10: that counter counted the row
    };
    Status takeOffCustomer(const QString& gono, const Share& share);
    // Deletes a row of Inout or Sales and takes its share off its customer,
    // in one transaction. A visit's colour formula is deleted with it.
    Status removeWithShare(const char* tableName, qint64 rowNo,
                           const std::function<Share(const QVariantMap&)>& shareOf);

    QSqlDatabase m_db;
    // Held apart so that screens including this header never see the row store.
    std::unique_ptr<RowStore> m_store;
};
