#include "CatalogueQueryModel.h"

#include "DisplayText.h"
#include "SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

CatalogueQueryModel::CatalogueQueryModel(const TableDef& table, QSqlDatabase db, QObject* parent)
    : QSqlQueryModel(parent)
    , m_table(table)
    , m_db(std::move(db))
{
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
    QStringList parts;
    for (const IndexDef& index : m_table.indexes) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        for (const IndexPart& p : index.parts)
            parts << SqlDialect::quoted(p.field)
                    + (p.descending ? QLatin1String(" DESC") : QLatin1String(""));
    }
    // Rows equal in the index keep the order in which they were stored.
    if (const FieldDef* counter = m_table.autoIncrementField())
        parts << SqlDialect::quoted(counter->name);
    m_orderBy = parts.join(QLatin1String(", "));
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

QString CatalogueQueryModel::selectStatement() const
{
    QStringList columns;
    for (const FieldDef& f : m_table.fields)
        columns << SqlDialect::quoted(f.name);
    QString statement = QStringLiteral("SELECT %1 FROM %2")
                            .arg(columns.join(QLatin1String(", ")), SqlDialect::quoted(m_table.name));
    if (!m_linkField.isEmpty())
        statement += QStringLiteral(" WHERE %1 = ?").arg(SqlDialect::quoted(m_linkField));
    if (!m_orderBy.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + m_orderBy;
    return statement;
}

bool CatalogueQueryModel::refresh()
{
    QSqlQuery query(m_db);
    query.prepare(selectStatement());
    if (!m_linkField.isEmpty())
        query.addBindValue(m_linkValue.isValid() ? m_linkValue : QVariant(QString()));
    query.exec();
    setQuery(std::move(query));
    return !lastError().isValid();
}

void CatalogueQueryModel::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

QVariant CatalogueQueryModel::rawValue(int row, const QString& fieldName) const
{
    const int column = columnOf(fieldName);
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    return QSqlQueryModel::data(index(row, column), Qt::DisplayRole);
}

QVariant CatalogueQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_table.fields.size())
        return {};
    const FieldDef& field = m_table.fields.at(index.column());
    if (role == Qt::DisplayRole)
        return DisplayValue(field, QSqlQueryModel::data(index, Qt::DisplayRole));
    if (role == Qt::TextAlignmentRole && (field.type == FieldType::Float || field.type == FieldType::Integer))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::EditRole)
        return QSqlQueryModel::data(index, Qt::DisplayRole);
    return QSqlQueryModel::data(index, role);
}

QVariant CatalogueQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_table.fields.size()) {
        const FieldDef& field = m_table.fields.at(section);
        return field.caption.isEmpty() ? field.name : field.caption;
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}
