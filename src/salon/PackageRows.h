#pragma once

#include "PrepaidPackage.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <memory>

class RowStore;

// The writes every package operation shares, run inside the caller's
// transaction: a package read, its balance moved in the statement itself
// (never read, changed in C++ and written back), and the PkgUse row that
// records the move.
class PackageRows
{
public:
    explicit PackageRows(QSqlDatabase db);
    ~PackageRows();

    // The package with this counter; fails when there is none.
    Result<PrepaidPackage> find(qint64 num);
    // The open packages of a customer number, oldest first.
    Result<QList<PrepaidPackage>> openOf(const QString& gono);
    Result<qint64> insert(const PrepaidPackage& package);

    // Takes `amount` off the balance of an open package, only while the
    // balance still holds it: false when another counter spent it first.
    Result<bool> take(qint64 num, double amount);
    // Gives `amount` back to the balance of an open package; refused for a
    // closed one.
    Status giveBack(qint64 num, double amount);
    // Closes an open package whose balance is still `balance`, in `state`;
    // false when it was spent or closed meanwhile.
    Result<bool> close(qint64 num, double balance, const QString& state);

    struct Move
    {
        qint64 packageNo = 0;
        QString gono;
        QString day;
        QString kind; // PackageMoves
        double amount = 0; // signed as it moved the balance
        qint64 visitNo = 0;
        qint64 saleNo = 0;
        QString bigo;
    };
    Result<qint64> record(const Move& move);

    // The use recorded with a visit row; empty when it was not paid from a package.
    Result<QVariantMap> useOfVisit(qint64 visitNo);

    static QString failedMessage();

private:
    Result<int> run(const QString& statement, const QVariantList& values);

    QSqlDatabase m_db;
    std::unique_ptr<RowStore> m_store;
};
