#pragma once

#include "common/Result.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

// A read-only grid model over the whole result of one prepared query, for
// the short lists a search shows (found customers, postal areas). Core
// classes fill it; screens read its rows by field name.
class ResultModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    using QSqlQueryModel::QSqlQueryModel;

    // Runs the prepared query and reads every row; on failure the model is
    // empty and the engine's text is returned.
    Status fill(QSqlQuery query);

    QString fieldName(int column) const;
    QVariant value(int row, const QString& fieldName) const;
};
