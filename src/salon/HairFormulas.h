#pragma once

#include "FormulaLine.h"
#include "common/Result.h"

#include <QSqlDatabase>
#include <memory>

class RowStore;

// One visit of a customer as the formula history lists it.
struct FormulaVisit
{
    qint64 visitNo = 0;
    QString day; // GDate
    QString category; // HairGubun
    QString style; // HairStyle
    QString designer;
    double pay = 0;
    FormulaLines lines;
};

// The colour formulas of visits (table Formula): written with the visit or
// alone for a visit stored before, read back as the customer's last formula
// and as the history of the customer's visits.
class HairFormulas
{
public:
    explicit HairFormulas(QSqlDatabase db);
    ~HairFormulas();

    Result<FormulaLines> ofVisit(qint64 visitNo);
    // The lines of the customer's newest visit that has a formula; empty
    // when there is none.
    Result<FormulaLines> lastOf(const QString& gono);
    // Every visit of the customer, newest first, each with its formula.
    Result<QList<FormulaVisit>> historyOf(const QString& gono);

    // Replaces the formula of a stored visit, in a transaction of its own.
    Status saveForVisit(qint64 visitNo, const FormulaLines& lines);
    // The same inside the caller's transaction, for a visit of customer
    // `gono` on `day` (the visit's own fields).
    Status write(qint64 visitNo, const QString& gono, const QString& day, const FormulaLines& lines);

    static QString readFailedMessage();
    static QString missingVisitMessage();

private:
    Result<QList<QVariantMap>> rows(const QString& statement, const QVariantList& bound, int columns);

    QSqlDatabase m_db;
    std::unique_ptr<RowStore> m_store;
};
