#pragma once

#include "PrepaidPackage.h"
#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>

// The kinds of prepaid package the salon sells (table PkgKind), set up
// under "정액권 종류". A package sold keeps its own copy of what it needs, so
// changing or deleting a kind leaves the packages sold before as they are.
class PackageKinds
{
public:
    explicit PackageKinds(QSqlDatabase db);

    // Every kind in order of entry.
    Result<QList<PackageKind>> list() const;
    // The kind with this counter; fails when there is none.
    Result<PackageKind> find(qint64 num) const;

    // Stores the kind after checking it (a new row when Num is 0); the
    // result is its Num. A refused kind stores nothing.
    Result<qint64> save(const PackageKind& kind);
    Status remove(qint64 num);

    // The first thing wrong with a kind, in Korean; empty when it can be stored.
    static QString refusal(const PackageKind& kind);
    // The end of a package of `months` months sold on `start` ("YYYY-MM-DD");
    // empty for no end.
    static QString endDate(const QDate& start, int months);

private:
    QSqlDatabase m_db;
};
