/*
 * Wraps a child QSqlQueryModel behind an identity proxy: fill() runs a query, loads all its rows
 * at once and leaves the model empty on any failure, returning StoreHealth's noted text.
 */
#include "ResultModel.h"

#include "StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

ResultModel::ResultModel(QObject* parent)
    : QIdentityProxyModel(parent)
    , m_rows(new QSqlQueryModel(this))
{
    setSourceModel(m_rows);
}

ResultModel::~ResultModel() = default;

Status ResultModel::fill(QSqlQuery query)
{
    m_rows->clear();
    // An exec failure returns before setQuery, leaving the model cleared.
    if (!query.exec())
        return Status::failure(StoreHealth::note(query.lastError()));
    m_rows->setQuery(std::move(query));
    // Fetching every row now makes the row count final and surfaces a fetch error here rather than
    // later.
    while (m_rows->canFetchMore())
        m_rows->fetchMore();
    if (m_rows->lastError().isValid()) {
        const QString text = StoreHealth::note(m_rows->lastError());
        m_rows->clear();
        return Status::failure(text);
    }
    return Status::success();
}

void ResultModel::clear()
{
    m_rows->clear();
}

bool ResultModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return m_rows->setHeaderData(section, orientation, value, role);
}

QSqlRecord ResultModel::record() const
{
    return m_rows->record();
}

QSqlRecord ResultModel::record(int row) const
{
    return m_rows->record(row);
}

QString ResultModel::fieldName(int column) const
{
    return record().fieldName(column);
}

QVariant ResultModel::value(int row, const QString& fieldName) const
{
    return record(row).value(fieldName);
}
