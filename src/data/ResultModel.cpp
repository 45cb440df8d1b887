#include "ResultModel.h"

#include "StoreHealth.h"

#include <QSqlError>
#include <QSqlRecord>

Status ResultModel::fill(QSqlQuery query)
{
    clear();
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    setQuery(std::move(query));
    while (canFetchMore())
        fetchMore();
    if (lastError().isValid()) {
        const QString text = StoreHealth::note(lastError());
        clear();
        return Status::failure(text);
    }
    return Status::success();
}

QString ResultModel::fieldName(int column) const
{
    return record().fieldName(column);
}

QVariant ResultModel::value(int row, const QString& fieldName) const
{
    return record(row).value(fieldName);
}
