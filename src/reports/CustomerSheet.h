#pragma once

#include "output/PagedReport.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

class ReportCanvas;

// "고객정보 및 시술내역": one customer's record, the visit counters of the ten
// treatment categories and the list of the customer's visits, newest first,
// on letter paper. Printed also when the customer has no visits.
class CustomerSheet : public PagedReport
{
public:
    // Reads the customer with this counter (`No`) and the customer's visits.
    static Result<CustomerSheet> load(QSqlDatabase db, qint64 customerNo);

    const QVariantMap& customer() const { return m_customer; }
    const QList<QStringList>& visitLines() const { return m_visits; }
    // For each visit line, its colour formula's lines as printed.
    const QList<QStringList>& formulaLines() const { return m_formulas; }

    QString title() const override { return QStringLiteral("고객정보 및 시술내역"); }
    Result<int> render(QPagedPaintDevice& device) const override;

private:
    double drawTitle(ReportCanvas& canvas) const;
    double drawRecord(ReportCanvas& canvas, double top) const;
    double drawVisitHeads(ReportCanvas& canvas, double top) const;
    Status loadFormulas(QSqlDatabase db, const QString& gono, const QList<qint64>& visitNumbers);

    QVariantMap m_customer;
    QList<QStringList> m_visits; // date, kind, visitor, treatment, amount, designer, note
    QList<QStringList> m_formulas;
    QDateTime m_printed;
};
