#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The salon's business data: the single row of the table User.
struct StoreInfo
{
    qint64 No = 0; // the row's counter; 0 for a row not stored yet

    QString Sangho; // business name
    QString SaNo; // business registration number
    QString Uptae; // business type
    QString Jongmok; // business item
    QString Name; // representative
    QString Post; // postal code
    QString Juso1; // address (region)
    QString Juso2; // address (remainder)
    QString Juso; // address, short form
    QString Tel;
    QString Fax;

    // The first row of the table; an empty one with No 0 when there is none.
    static Result<StoreInfo> load(QSqlDatabase db);
    // Writes every field in one statement (a new row when No is 0); texts
    // longer than their field are cut. The result is the row's counter.
    static Result<qint64> save(QSqlDatabase db, const StoreInfo& info);

    // Field name to value for every field but the counter, and back.
    QVariantMap values() const;
    static StoreInfo fromValues(const QVariantMap& values);
};
