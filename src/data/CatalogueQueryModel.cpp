/*
 * A table model over one catalogue table, with two ways of reading chosen by whether the table has
 * an auto-increment counter. With a counter, refresh reads only the keys in the model's order; a
 * detail with a link field reads its keys and rows together. The KeyedPageCache m_rows then
 * fetches missing pages through readRows, which selects by `counter IN (...)`. Without a counter,
 * every row is loaded into m_allRows. Each SELECT is built from whereClause and orderClause, so
 * every read, selectRows for exports included, uses the same filter and order. data() formats
 * cells through cellData.
 */
#include "CatalogueQueryModel.h"

#include "DisplayText.h"
#include "Fields.h"
#include "KeptSelect.h"
#include "SqlDialect.h"
#include "StoreHealth.h"

#include <QSqlError>
#include <QSqlQuery>

CatalogueQueryModel::CatalogueQueryModel(const TableDef& table, QSqlDatabase db, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_db(std::move(db))
    , m_rows([this](const QVector<qint64>& keys) { return readRows(keys); })
{
    // Without an auto-increment field m_counterColumn stays -1, and refresh, rowValues and
    // rowCount then take the path that loads every row.
    if (const FieldDef* counter = m_table.autoIncrementField())
        m_counterColumn = columnOf(counter->name);
}

int CatalogueQueryModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < m_table.fields.size(); ++i) {
        // The match ignores case, so "zipcode" finds "Zipcode"; the first matching field wins.
        if (m_table.fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void CatalogueQueryModel::setOrderIndex(const QString& indexName)
{
    m_orderIndex = indexName;
}

void CatalogueQueryModel::setLinkField(const QString& linkField)
{
    m_linkField = linkField;
}

// Only the link value refreshes at once, and its failure is kept only in lastErrorText;
// setLinkField and setOrderIndex take effect at the next refresh.
void CatalogueQueryModel::setLinkValue(const QVariant& value)
{
    m_linkValue = value;
    refresh();
}

QString CatalogueQueryModel::orderClause() const
{
    QStringList parts;
    // Index names match without regard to case. An unknown or empty name adds no parts, leaving
    // only the counter or no ORDER BY at all. For example, index parts Dong, Zipcode with counter
    // Num give ORDER BY Dong, Zipcode, Num, each name quoted by SqlDialect.
    for (const IndexDef& index : m_table.indexes) {
        if (index.name.compare(m_orderIndex, Qt::CaseInsensitive) != 0)
            continue;
        for (const IndexPart& p : index.parts)
            parts << SqlDialect::quoted(p.field)
                    + (p.descending ? QLatin1String(" DESC") : QLatin1String(""));
    }
    // Rows equal in the index keep the order in which they were stored.
    if (m_counterColumn >= 0)
        parts << SqlDialect::quoted(m_table.fields.at(m_counterColumn).name);
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QLatin1String(", "));
}

QString CatalogueQueryModel::whereClause() const
{
    // A single placeholder; select() and linkValues() bind its value.
    return m_linkField.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE %1 = ?").arg(SqlDialect::quoted(m_linkField));
}

bool CatalogueQueryModel::refresh()
{
    m_lastError.clear();
    // A table without a counter has no keys to compare, so it is always reset and read in full.
    if (m_counterColumn < 0) {
        beginResetModel();
        forgetRows();
        const bool ok = loadAllRows();
        endResetModel();
        return ok;
    }
    QVector<qint64> keys;
    QVector<QVariantList> rows;
    // For a model that is not a detail, `rows` stays empty here; keepRows then stores nothing and
    // the pages come later through readRows.
    const bool ok = readKeys(keys, rows);
    // The same rows in the same order: only their values are read again, so
    // a grid keeps its current row and its layout.
    if (ok && keys == m_rows.keys()) {
        // Empty before and after (a customer without family): nothing to show again.
        if (keys.isEmpty())
            return true;
        m_rows.reset(std::move(keys));
        keepRows(rows);
        // One dataChanged over every cell instead of a reset. The empty case returns early because
        // index(-1, -1) would not be a valid index.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return true;
    }
    // A failed read also comes here and leaves the model empty, because the keys are kept only
    // when ok is true.
    beginResetModel();
    forgetRows();
    if (ok) {
        // m_rowOfKey is filled only on this reset path; on the dataChanged path the keys are
        // unchanged, so the old map still holds.
        for (int row = 0; row < keys.size(); ++row)
            m_rowOfKey.insert(keys.at(row), row);
        m_rows.reset(std::move(keys));
        keepRows(rows);
    }
    endResetModel();
    return ok;
}

void CatalogueQueryModel::clear()
{
    beginResetModel();
    forgetRows();
    endResetModel();
}

void CatalogueQueryModel::forgetRows()
{
    m_rows.reset();
    m_rowOfKey.clear();
    m_allRows.clear();
}

QString CatalogueQueryModel::allColumns() const
{
    return SqlDialect::columnList(m_table);
}

QString CatalogueQueryModel::selectStatement(const QString& columns) const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns, SqlDialect::quoted(m_table.name)) + whereClause()
        + orderClause();
}

QVariantList CatalogueQueryModel::linkValues() const
{
    if (m_linkField.isEmpty())
        return {};
    // An unset link value is bound as an empty text, not as NULL; select() binds the same way, and
    // the two must stay alike.
    return {m_linkValue.isValid() ? m_linkValue : QVariant(QString())};
}

QVariantList CatalogueQueryModel::rowOf(const KeptSelect& select) const
{
    QVariantList values;
    values.reserve(m_table.fields.size());
    for (int i = 0; i < m_table.fields.size(); ++i)
        values << select.value(i);
    return values;
}

bool CatalogueQueryModel::select(QSqlQuery& query, const QString& columns) const
{
    // Forward-only, since the caller reads the rows once in order.
    query.setForwardOnly(true);
    query.prepare(selectStatement(columns));
    if (!m_linkField.isEmpty())
        query.addBindValue(m_linkValue.isValid() ? m_linkValue : QVariant(QString()));
    return query.exec();
}

bool CatalogueQueryModel::selectRows(QSqlQuery& query) const
{
    return select(query, allColumns());
}

bool CatalogueQueryModel::readKeys(QVector<qint64>& keys, QVector<QVariantList>& rows)
{
    // A detail list (one customer's visits) is short: its rows come with
    // their keys in one statement, not keys first and then rows by key.
    const bool withRows = !m_linkField.isEmpty();
    // A detail selects every field, so the counter sits at m_counterColumn; otherwise the counter
    // is the only column, at 0, which is why integer() is given two different columns below.
    KeptSelect select(m_db,
                      selectStatement(withRows ? allColumns()
                                               : SqlDialect::quoted(m_table.fields.at(m_counterColumn).name)),
                      linkValues());
    while (select.next()) {
        keys.append(select.integer(withRows ? m_counterColumn : 0));
        if (withRows)
            rows.append(rowOf(select));
    }
    return noted(select);
}

void CatalogueQueryModel::keepRows(const QVector<QVariantList>& rows)
{
    // Rows are cut into pages of pageSize in order: row 0 up to pageSize - 1 go to page 0, the
    // next pageSize rows to page 1, and the last page may be shorter because mid stops at the end.
    for (qsizetype first = 0; first < rows.size(); first += KeyedPageCache::pageSize)
        m_rows.put(int(first / KeyedPageCache::pageSize), rows.mid(first, KeyedPageCache::pageSize));
}

bool CatalogueQueryModel::loadAllRows()
{
    KeptSelect select(m_db, selectStatement(allColumns()), linkValues());
    while (select.next())
        m_allRows.append(rowOf(select));
    return noted(select);
}

bool CatalogueQueryModel::noted(const KeptSelect& select)
{
    if (select.ok())
        return true;
    m_lastError = StoreHealth::note(select.lastError());
    return false;
}

QList<KeyedPageCache::KeyedRow> CatalogueQueryModel::readRows(const QVector<qint64>& keys)
{
    // One mark per key: three keys give IN (?,?,?).
    const QStringList marks(keys.size(), QStringLiteral("?"));
    // Kept with the connection: a page has the same number of keys but the
    // last, so a few statements serve every page.
    const QString statement
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
              .arg(allColumns(), SqlDialect::quoted(m_table.name),
                   SqlDialect::quoted(m_table.fields.at(m_counterColumn).name), marks.join(QLatin1Char(',')));
    QVariantList values;
    values.reserve(keys.size());
    for (qint64 key : keys)
        values << key;
    KeptSelect select(m_db, statement, values);
    QList<KeyedPageCache::KeyedRow> rows;
    // Each row carries its own key, so the cache can place rows whatever order the store returns
    // them in.
    while (select.next())
        rows.append({select.integer(m_counterColumn), rowOf(select)});
    // A failed page read is noted with StoreHealth but does not set m_lastError; the rows read so
    // far, possibly none, are still returned.
    if (!select.ok())
        StoreHealth::note(select.lastError());
    return rows;
}

const QVariantList* CatalogueQueryModel::rowValues(int row) const
{
    if (m_counterColumn >= 0)
        return m_rows.row(row);
    return row >= 0 && row < m_allRows.size() ? &m_allRows.at(row) : nullptr;
}

QVariant CatalogueQueryModel::rawValue(int row, const QString& fieldName) const
{
    const int column = columnOf(fieldName);
    // An unknown field is reported through Fields::unknown and, if that returns, gives an empty
    // QVariant here.
    if (column < 0)
        Fields::unknown(m_table.name, fieldName);
    const QVariantList* values = rowValues(row);
    return column < 0 || !values ? QVariant() : values->at(column);
}

qint64 CatalogueQueryModel::keyAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.keys().at(row) : -1;
}

int CatalogueQueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_counterColumn >= 0 ? m_rows.size() : m_allRows.size());
}

int CatalogueQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.fields.size());
}

QVariant CatalogueQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_table.fields.size())
        return {};
    const FieldDef& field = m_table.fields.at(index.column());
    // Alignment needs no stored value, so it is answered before the row is looked up.
    if (role == Qt::TextAlignmentRole)
        return cellData(field, {}, role);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariantList* values = rowValues(index.row());
    if (!values)
        return {};
    return cellData(field, values->at(index.column()), role);
}

QVariant CatalogueQueryModel::cellData(const FieldDef& field, const QVariant& value, int role)
{
    switch (role) {
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned; any other field type keeps the view's default alignment.
        if (field.type == FieldType::Float || field.type == FieldType::Integer)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DisplayRole:
        return DisplayValue(field, value);
    case Qt::EditRole:
        return value;
    default:
        return {};
    }
}

QVariant CatalogueQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_table.fields.size()) {
        const FieldDef& field = m_table.fields.at(section);
        // A field with an empty caption is headed by its name.
        return field.caption.isEmpty() ? field.name : field.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
