#include "CatalogueQueryModel.h"

#include "DisplayText.h"
#include "Fields.h"
#include "PgStatement.h"
#include "PreparedStatements.h"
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
    if (const FieldDef* counter = m_table.autoIncrementField())
        m_counterColumn = columnOf(counter->name);
}

int CatalogueQueryModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < m_table.fields.size(); ++i) {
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

void CatalogueQueryModel::setLinkValue(const QVariant& value)
{
    m_linkValue = value;
    refresh();
}

QString CatalogueQueryModel::orderClause() const
{
    QStringList parts;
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
    return m_linkField.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE %1 = ?").arg(SqlDialect::quoted(m_linkField));
}

bool CatalogueQueryModel::refresh()
{
    beginResetModel();
    forgetRows();
    m_lastError.clear();
    const bool ok = m_counterColumn >= 0 ? loadKeys() : loadAllRows();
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

bool CatalogueQueryModel::runSelect(QSqlQuery& query, const QString& columns)
{
    query.setForwardOnly(true);
    query.prepare(selectStatement(columns));
    if (!m_linkField.isEmpty())
        query.addBindValue(boundLink());
    if (!query.exec()) {
        m_lastError = StoreHealth::note(query.lastError());
        return false;
    }
    return true;
}

PgStatement* CatalogueQueryModel::detailOnPostgres(const QString& statement, const QVariantList& values)
{
    if (m_linkField.isEmpty())
        return nullptr;
    PreparedStatements& statements = PreparedStatements::of(m_db);
    if (!statements.isPostgres())
        return nullptr;
    PgStatement* pg = statements.postgres(statement);
    if (!pg) {
        m_lastError = StoreHealth::note(statements.lastError());
        return nullptr;
    }
    if (!pg->exec(values)) {
        m_lastError = StoreHealth::note(pg->lastError());
        return nullptr;
    }
    return pg;
}

bool CatalogueQueryModel::usesPostgresDetail() const
{
    return !m_linkField.isEmpty() && PreparedStatements::of(m_db).isPostgres();
}

QString CatalogueQueryModel::selectStatement(const QString& columns) const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns, SqlDialect::quoted(m_table.name)) + whereClause()
        + orderClause();
}

QVariant CatalogueQueryModel::boundLink() const
{
    return m_linkValue.isValid() ? m_linkValue : QVariant(QString());
}

bool CatalogueQueryModel::loadKeysOnPostgres()
{
    PgStatement* pg = detailOnPostgres(
        selectStatement(SqlDialect::quoted(m_table.fields.at(m_counterColumn).name)), {boundLink()});
    if (!pg)
        return false;
    QVector<qint64> keys;
    for (int row = 0; row < pg->size(); ++row) {
        const qint64 key = pg->value(row, 0).toLongLong();
        m_rowOfKey.insert(key, int(keys.size()));
        keys.append(key);
    }
    pg->clear();
    m_rows.reset(std::move(keys));
    return true;
}

bool CatalogueQueryModel::loadKeys()
{
    if (usesPostgresDetail())
        return loadKeysOnPostgres();
    QSqlQuery query(m_db);
    if (!runSelect(query, SqlDialect::quoted(m_table.fields.at(m_counterColumn).name)))
        return false;
    QVector<qint64> keys;
    while (query.next()) {
        const qint64 key = query.value(0).toLongLong();
        m_rowOfKey.insert(key, int(keys.size()));
        keys.append(key);
    }
    m_rows.reset(std::move(keys));
    return true;
}

bool CatalogueQueryModel::loadAllRows()
{
    QSqlQuery query(m_db);
    if (!runSelect(query, allColumns()))
        return false;
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < m_table.fields.size(); ++i)
            values << query.value(i);
        m_allRows.append(values);
    }
    return true;
}

QList<KeyedPageCache::KeyedRow> CatalogueQueryModel::readRows(const QVector<qint64>& keys)
{
    const QStringList marks(keys.size(), QStringLiteral("?"));
    const QString statement
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
              .arg(allColumns(), SqlDialect::quoted(m_table.name),
                   SqlDialect::quoted(m_table.fields.at(m_counterColumn).name), marks.join(QLatin1Char(',')));
    if (usesPostgresDetail())
        return readRowsOnPostgres(statement, keys);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(statement);
    for (const qint64 key : keys)
        query.addBindValue(key);
    QList<KeyedPageCache::KeyedRow> rows;
    if (!query.exec())
        StoreHealth::note(query.lastError());
    if (query.isActive()) {
        while (query.next()) {
            QVariantList values;
            values.reserve(m_table.fields.size());
            for (int i = 0; i < m_table.fields.size(); ++i)
                values << query.value(i);
            rows.append({query.value(m_counterColumn).toLongLong(), values});
        }
        if (query.lastError().isValid())
            StoreHealth::note(query.lastError());
    }
    return rows;
}

QList<KeyedPageCache::KeyedRow> CatalogueQueryModel::readRowsOnPostgres(const QString& statement,
                                                                        const QVector<qint64>& keys)
{
    QVariantList bound;
    bound.reserve(keys.size());
    for (const qint64 key : keys)
        bound << key;
    QList<KeyedPageCache::KeyedRow> rows;
    PgStatement* pg = detailOnPostgres(statement, bound);
    if (!pg)
        return rows;
    for (int row = 0; row < pg->size(); ++row) {
        QVariantList values;
        values.reserve(m_table.fields.size());
        for (int i = 0; i < m_table.fields.size(); ++i)
            values << pg->value(row, i);
        rows.append({values.at(m_counterColumn).toLongLong(), values});
    }
    pg->clear();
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
    if (role == Qt::TextAlignmentRole && (field.type == FieldType::Float || field.type == FieldType::Integer))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QVariantList* values = rowValues(index.row());
    if (!values)
        return {};
    const QVariant& value = values->at(index.column());
    return role == Qt::DisplayRole ? QVariant(DisplayValue(field, value)) : value;
}

QVariant CatalogueQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_table.fields.size()) {
        const FieldDef& field = m_table.fields.at(section);
        return field.caption.isEmpty() ? field.name : field.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
