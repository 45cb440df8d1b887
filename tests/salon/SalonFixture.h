/*
 * Builds a scratch store holding one customer row, with a row store and TDm on the same
 * connection, and reads that customer back by its stored No. The constructor's level argument sets
 * the customer's gLevel.
 */
#pragma once

#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"

// A data folder with one customer, for the recording tests.
struct SalonFixture
{
    ScratchDatabase data;
    // Members are built in declaration order, so data's connection is open before store and dm
    // take it.
    RowStore store{data.db()};
    TDm dm{data.db()};
    qint64 customerNo = 0;

    explicit SalonFixture(const QString& level = QStringLiteral("실버"))
    {
        // customerNo is the new row's No, which customer() and the tests use to find the row
        // again.
        customerNo = *store.insert(TableCatalogue::get("GoMast"),
                                   {{"Gono", "00001"},
                                    {"Name", "윤아름"},
                                    {"gLevel", level},
                                    {"Damdang", "김수진"},
                                    {"Amount", 1000.0},
                                    {"Point", 100.5},
                                    {"Incount", 3.0},
                                    {"cnt7", 2},
                                    {"LastVisit", "2026-12-01"}});
    }

    QVariantMap customer()
    {
        return *store.fetchOne(TableCatalogue::get("GoMast"), QStringLiteral("No"), customerNo);
    }
    QVariant field(const QString& name) { return customer().value(name); }
    int count(const char* table)
    {
        return data.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))).toInt();
    }
};
