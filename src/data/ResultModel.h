#pragma once

#include "common/Result.h"

#include <QIdentityProxyModel>

class QSqlQuery;
class QSqlQueryModel;
class QSqlRecord;

// A read-only grid model over the whole result of one prepared query, for
// the short lists a search shows (found customers, postal areas). Core
// classes fill it; screens read its rows by field name. The query model it
// shows stays inside, so that a screen holding one never reaches SQL.
class ResultModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit ResultModel(QObject* parent = nullptr);
    ~ResultModel() override;

    // Runs the prepared query and reads every row; on failure the model is
    // empty and the engine's text is returned.
    Status fill(QSqlQuery query);
    void clear();

    // Captions go straight to the columns of the result: the proxy's own
    // mapping goes through a first row, so an empty result would lose them.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    // The fields of the result, and of one row (empty past the last).
    QSqlRecord record() const;
    QSqlRecord record(int row) const;
    QString fieldName(int column) const;
    QVariant value(int row, const QString& fieldName) const;

private:
    QSqlQueryModel* m_rows; // a child of this model
};
