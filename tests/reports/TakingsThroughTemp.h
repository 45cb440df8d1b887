/*
 * Rebuilds the daily or monthly takings in the scratch table Temp from six grouped queries, one
 * per pay kind for treatment visits and one per pay kind for sales. The sums from each query are
 * merged into Temp by period key. An existing row gets its one column updated. A new row is
 * inserted with all six amounts at zero except that column. The function returns false only when
 * clearing Temp or one of the queries fails.
 */
#pragma once

#include "data/RowStore.h"
#include "data/TableCatalogue.h"

#include <QSqlQuery>
#include <QVariantMap>

// The takings by day or month computed the long way, as six grouped queries
// merged row by row into the scratch table Temp; the tests compare the
// analysis's single grouped query with this.
inline bool FillTakingsThroughTemp(QSqlDatabase db, bool monthly, const QString& start, const QString& end)
{
    QSqlQuery clear(db);
    // Emptied first so that rows from an earlier call do not mix with these sums.
    if (!clear.exec(QStringLiteral("DELETE FROM \"Temp\"")))
        return false;
    const QString group = monthly ? QStringLiteral("GMonth") : QStringLiteral("GDate");
    struct Source
    {
        const char* table;
        const char* amount;
        const char* payKind;
        const char* column;
        bool treatments;
    };
    const Source sources[] = {{"Inout", "Pay", "현금", "cCashOutPay", true},
                              {"Inout", "Pay", "신용카드", "cCreditOutPay", true},
                              {"Inout", "Pay", "기타", "cEtcOutPay", true},
                              {"Sales", "InPay", "현금", "sCashOutPay", false},
                              {"Sales", "InPay", "신용카드", "sCreditOutPay", false},
                              {"Sales", "InPay", "기타", "sEtcOutPay", false}};
    RowStore store(db);
    const TableDef& temp = TableCatalogue::get(QStringLiteral("Temp"));
    for (const Source& s : sources) {
        QSqlQuery q(db);
        // Only visits whose Gjong is 시술 count as treatments; sales get no such filter. COALESCE
        // makes a null amount add 0.
        q.prepare(
            QStringLiteral("SELECT \"%1\", SUM(COALESCE(\"%2\", 0)) FROM \"%3\" WHERE \"GDate\" >= ? AND "
                           "\"GDate\" <= ? %4 AND \"paygubun\" = ? GROUP BY \"%1\"")
                .arg(group, QLatin1String(s.amount), QLatin1String(s.table),
                     s.treatments ? QStringLiteral("AND \"Gjong\" = '시술'") : QString()));
        q.addBindValue(start);
        q.addBindValue(end);
        q.addBindValue(QString::fromUtf8(s.payKind));
        if (!q.exec())
            return false;
        while (q.next()) {
            const QString key = q.value(0).toString();
            // A group with an empty key gets no Temp row.
            if (key.isEmpty())
                continue;
            // Temp is keyed by its Gdate column in both forms; in the monthly form the key holds a
            // month such as 2026-03.
            const Result<QVariantMap> row = store.fetchOne(temp, QStringLiteral("Gdate"), key);
            if (row && !row->isEmpty()) {
                store.update(temp, QStringLiteral("Gdate"), key, {{QLatin1String(s.column), q.value(1)}});
            } else {
                QVariantMap values{{QStringLiteral("Gdate"), key}};
                for (const char* c : {"cCashOutPay", "cCreditOutPay", "cEtcOutPay", "sCashOutPay",
                                      "sCreditOutPay", "sEtcOutPay"})
                    values.insert(QLatin1String(c), 0.0);
                values.insert(QLatin1String(s.column), q.value(1));
                store.insert(temp, values);
            }
        }
    }
    return true;
}
