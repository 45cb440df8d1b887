#include "AnalysisResultModel.h"

#include "data/DisplayText.h"
#include "data/StoreHealth.h"
#include "data/ThreadConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString failedText(const QString& engineText)
{
    return QStringLiteral("분석 자료를 읽지 못했습니다.\n") + engineText;
}

} // namespace

Status AnalysisResultModel::exec(QSqlQuery& query, const QString& statement, const QVariantList& bound)
{
    query.setForwardOnly(true);
    bool ok = query.prepare(statement);
    if (ok) {
        for (const QVariant& value : bound)
            query.addBindValue(value);
        ok = query.exec();
    }
    return ok ? Status::success() : Status::failure(failedText(StoreHealth::note(query.lastError())));
}

AnalysisResultModel::AnalysisResultModel(QSqlDatabase db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(std::move(db))
{
}

QVariantList AnalysisResultModel::readRow(const QSqlQuery& query, int firstColumn) const
{
    QVariantList values;
    values.reserve(m_sql.columns.size());
    for (int i = 0; i < m_sql.columns.size(); ++i)
        values << query.value(firstColumn + i);
    return values;
}

Status AnalysisResultModel::open(const AnalysisSql& sql)
{
    beginResetModel();
    m_sql = sql;
    m_open = false;
    m_counted = false;
    m_keys.clear();
    m_allRows.clear();
    m_pages.clear();
    m_pageOrder.clear();
    Status read = Status::success();
    QSqlQuery query(m_db);
    if (m_sql.key.isEmpty()) {
        read = exec(query, m_sql.select(), m_sql.bound);
        if (read) {
            while (query.next())
                m_allRows.append(readRow(query, 0));
            m_open = m_counted = true;
        }
    } else {
        const QString first = QStringLiteral("SELECT %1, %2%3 ORDER BY %4 LIMIT %5")
                                  .arg(m_sql.key, m_sql.selectList(), m_sql.fromClause(), m_sql.orderBy)
                                  .arg(pageSize);
        read = exec(query, first, m_sql.bound);
        if (read) {
            QVector<QVariantList> rows;
            while (query.next()) {
                m_keys.append(query.value(0).toLongLong());
                rows.append(readRow(query, 1));
            }
            cachePage(0, rows);
            m_open = true;
            m_counted = m_keys.size() < pageSize;
        }
    }
    if (!m_open)
        m_keys.clear();
    endResetModel();
    if (!m_open)
        return read;
    if (m_counted)
        emit counted(rowCount());
    return Status::success();
}

Status AnalysisResultModel::countAll()
{
    if (!m_open)
        return Status::failure(failedText(QString()));
    if (m_counted)
        return Status::success();
    const Result<QVector<qint64>> keys = readKeys(m_db, m_sql);
    if (!keys)
        return keys.status();
    takeKeys(*keys);
    return Status::success();
}

Result<QVector<qint64>> AnalysisResultModel::readKeys(QSqlDatabase db, const AnalysisSql& sql)
{
    QSqlQuery query(db);
    const Status read
        = exec(query, QStringLiteral("SELECT %1%2 ORDER BY %3").arg(sql.key, sql.fromClause(), sql.orderBy),
               sql.bound);
    if (!read)
        return Result<QVector<qint64>>::failure(read.error());
    QVector<qint64> keys;
    while (query.next())
        keys.append(query.value(0).toLongLong());
    if (query.lastError().isValid())
        return Result<QVector<qint64>>::failure(failedText(StoreHealth::note(query.lastError())));
    return keys;
}

Result<QVector<qint64>> AnalysisResultModel::readKeysOnOwnConnection(const QString& connection,
                                                                     const AnalysisSql& sql)
{
    const ThreadConnection own(connection);
    if (!own.status())
        return Result<QVector<qint64>>::failure(failedText(own.status().error()));
    return readKeys(own.database(), sql);
}

void AnalysisResultModel::takeKeys(QVector<qint64> keys)
{
    if (!m_open || m_counted)
        return;
    const qsizetype shown = m_keys.size();
    if (keys.size() < shown || !std::equal(m_keys.begin(), m_keys.end(), keys.begin())) {
        // Rows were stored or removed in between: show the result afresh.
        beginResetModel();
        m_keys = std::move(keys);
        m_pages.clear();
        m_pageOrder.clear();
        m_counted = true;
        endResetModel();
    } else if (keys.size() > shown) {
        beginInsertRows({}, int(shown), int(keys.size()) - 1);
        m_keys = std::move(keys);
        m_counted = true;
        endInsertRows();
    } else {
        m_counted = true;
    }
    emit counted(rowCount());
}

void AnalysisResultModel::close()
{
    beginResetModel();
    m_open = m_counted = false;
    m_sql = AnalysisSql();
    m_keys.clear();
    m_allRows.clear();
    m_pages.clear();
    m_pageOrder.clear();
    endResetModel();
}

void AnalysisResultModel::cachePage(int page, QVector<QVariantList> rows) const
{
    if (m_pageOrder.size() >= maxCachedPages)
        m_pages.remove(m_pageOrder.takeFirst());
    m_pages.insert(page, std::move(rows));
    m_pageOrder.append(page);
}

void AnalysisResultModel::loadPage(int page) const
{
    const int first = page * pageSize;
    const int last = qMin(int(m_keys.size()), first + pageSize);
    QHash<qint64, int> rowOfKey;
    QVariantList bound = m_sql.bound;
    for (int row = first; row < last; ++row) {
        rowOfKey.insert(m_keys.at(row), row - first);
        bound << m_keys.at(row);
    }
    const QStringList marks(last - first, QStringLiteral("?"));
    const QString statement
        = QStringLiteral("SELECT %1, %2%3")
              .arg(m_sql.key, m_sql.selectList(),
                   m_sql.fromClause(
                       {QStringLiteral("%1 IN (%2)").arg(m_sql.key, marks.join(QLatin1Char(',')))}));
    QVector<QVariantList> rows(last - first);
    QSqlQuery query(m_db);
    if (exec(query, statement, bound)) {
        while (query.next()) {
            const int at = rowOfKey.value(query.value(0).toLongLong(), -1);
            if (at >= 0)
                rows[at] = readRow(query, 1);
        }
    }
    cachePage(page, rows);
}

const QVariantList* AnalysisResultModel::rowValues(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (m_sql.key.isEmpty())
        return &m_allRows.at(row);
    const int page = row / pageSize;
    if (!m_pages.contains(page))
        loadPage(page);
    const QVariantList& values = m_pages[page][row % pageSize];
    return values.isEmpty() ? nullptr : &values;
}

QVariant AnalysisResultModel::rawValue(int row, int column) const
{
    const QVariantList* values = rowValues(row);
    return values && column >= 0 && column < values->size() ? values->at(column) : QVariant();
}

QList<int> AnalysisResultModel::shownColumns() const
{
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c) {
        if (!column(c).hidden)
            columns << c;
    }
    return columns;
}

int AnalysisResultModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_sql.key.isEmpty() ? m_allRows.size() : m_keys.size());
}

int AnalysisResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sql.columns.size());
}

QVariant AnalysisResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_sql.columns.size())
        return {};
    const AnalysisColumn& column = m_sql.columns.at(index.column());
    if (role == Qt::TextAlignmentRole && column.numeric())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariant value = rawValue(index.row(), index.column());
    if (role == Qt::EditRole || value.isNull())
        return value;
    if (column.numeric())
        return FormatNumber(value.toDouble(), DisplayFormat::Money);
    return value.toString();
}

QVariant AnalysisResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_sql.columns.size())
        return m_sql.columns.at(section).heading();
    return QAbstractTableModel::headerData(section, orientation, role);
}
