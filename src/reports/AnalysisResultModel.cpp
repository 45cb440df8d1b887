/*
 * Runs an AnalysisSql and shows its result as a Qt table model. Without a key column, every row is
 * read when the model opens. With a key, open reads only the first pageSize rows with their keys,
 * and the KeyedPageCache holds the keys in order and is given readRows to fetch rows by key.
 * countAll, or takeKeys with keys read elsewhere, later fills in the full key list. The counted
 * signal reports the row count once it is known. Hidden columns stay in the model; only
 * shownColumns leaves them out.
 */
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
    // The rows are walked once, in order, so a forward-only query is enough.
    query.setForwardOnly(true);
    bool ok = query.prepare(statement);
    if (ok) {
        for (const QVariant& value : bound)
            query.addBindValue(value);
        ok = query.exec();
    }
    // A failed prepare or exec gives the engine's error, passed through StoreHealth::note, after
    // the model's own heading.
    return ok ? Status::success() : Status::failure(failedText(StoreHealth::note(query.lastError())));
}

AnalysisResultModel::AnalysisResultModel(QSqlDatabase db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(std::move(db))
    , m_rows([this](const QVector<qint64>& keys) { return readRows(keys); })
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
    m_rows.reset();
    m_allRows.clear();
    Status read = Status::success();
    QSqlQuery query(m_db);
    // Without a key, the statement from select() is read to its end here, so the count is known at
    // once.
    if (m_sql.key.isEmpty()) {
        read = exec(query, m_sql.select(), m_sql.bound);
        if (read) {
            while (query.next())
                m_allRows.append(readRow(query, 0));
            m_open = m_counted = true;
        }
    } else {
        // The key is read as the first column, ahead of the result columns, which is why readRow
        // starts at column 1 on this path.
        const QString first = QStringLiteral("SELECT %1, %2%3 ORDER BY %4 LIMIT %5")
                                  .arg(m_sql.key, m_sql.selectList(), m_sql.fromClause(), m_sql.orderBy)
                                  .arg(pageSize);
        read = exec(query, first, m_sql.bound);
        if (read) {
            QVector<qint64> keys;
            QVector<QVariantList> rows;
            while (query.next()) {
                keys.append(query.value(0).toLongLong());
                rows.append(readRow(query, 1));
            }
            m_rows.reset(std::move(keys));
            m_rows.put(0, std::move(rows));
            m_open = true;
            // A first page shorter than pageSize holds every row. A full page may have more after
            // it, and the count waits for countAll or takeKeys.
            m_counted = m_rows.size() < pageSize;
        }
    }
    endResetModel();
    // On failure the model is left empty, with m_open false, and countAll refuses it.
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
    // next() can stop on an error partway through, not only at the end, so the error is checked
    // after the loop.
    if (query.lastError().isValid())
        return Result<QVector<qint64>>::failure(failedText(StoreHealth::note(query.lastError())));
    return keys;
}

Result<QVector<qint64>> AnalysisResultModel::readKeysOnOwnConnection(const QString& connection,
                                                                     const AnalysisSql& sql)
{
    // Reads through a ThreadConnection opened under the given name instead of the model's
    // connection; the keys can then be handed to takeKeys.
    const ThreadConnection own(connection);
    if (!own.status())
        return Result<QVector<qint64>>::failure(failedText(own.status().error()));
    return readKeys(own.database(), sql);
}

void AnalysisResultModel::takeKeys(QVector<qint64> keys)
{
    // Keys arriving after close, after a new open or after a count are dropped.
    if (!m_open || m_counted)
        return;
    const QVector<qint64>& known = m_rows.keys();
    const qsizetype shown = known.size();
    // The keys already shown must be the leading part of the new list. If the list is shorter or
    // that part differs, the rows changed since the first page and the model is reset.
    if (keys.size() < shown || !std::equal(known.begin(), known.end(), keys.begin())) {
        // Rows were stored or removed in between: show the result afresh.
        beginResetModel();
        m_rows.reset(std::move(keys));
        m_counted = true;
        endResetModel();
    } else if (keys.size() > shown) {
        // When the first page is unchanged, only the rows past it are announced as inserted.
        beginInsertRows({}, int(shown), int(keys.size()) - 1);
        m_rows.extend(std::move(keys));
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
    m_rows.reset();
    m_allRows.clear();
    endResetModel();
}

QList<KeyedPageCache::KeyedRow> AnalysisResultModel::readRows(const QVector<qint64>& keys)
{
    // The kind's own values come first and the keys last, matching the IN term added after the
    // kind's terms.
    QVariantList bound = m_sql.bound;
    for (const qint64 key : keys)
        bound << key;
    // One placeholder per key: three keys give "IN (?,?,?)".
    const QStringList marks(keys.size(), QStringLiteral("?"));
    const QString statement
        = QStringLiteral("SELECT %1, %2%3")
              .arg(m_sql.key, m_sql.selectList(),
                   m_sql.fromClause(
                       {QStringLiteral("%1 IN (%2)").arg(m_sql.key, marks.join(QLatin1Char(',')))}));
    QList<KeyedPageCache::KeyedRow> rows;
    QSqlQuery query(m_db);
    // The rows come back in no set order, each with its key for the cache to place; a failed query
    // gives no rows.
    if (exec(query, statement, bound)) {
        while (query.next())
            rows.append({query.value(0).toLongLong(), readRow(query, 1)});
    }
    return rows;
}

const QVariantList* AnalysisResultModel::rowValues(int row) const
{
    if (!m_sql.key.isEmpty())
        return m_rows.row(row);
    return row >= 0 && row < m_allRows.size() ? &m_allRows.at(row) : nullptr;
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
    // On the keyed path the count is the number of keys known: the first page until the full key
    // list arrives.
    return int(m_sql.key.isEmpty() ? m_allRows.size() : m_rows.size());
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
    // EditRole and empty values come back raw; only display text is formatted.
    if (role == Qt::EditRole || value.isNull())
        return value;
    // Numeric columns are shown in the money format and right-aligned by the role above.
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
