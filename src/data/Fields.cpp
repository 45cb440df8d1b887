/*
 * Looks up catalogue fields by name without letter case. A miss is reported through unknown and
 * answered with one empty definition, so callers read a null value instead of failing further.
 */
#include "Fields.h"

#include "TableCatalogue.h"

#include <QtGlobal>

namespace Fields {

void unknown(const QString& tableName, const QString& fieldName)
{
    const QByteArray text = QStringLiteral("The table %1 has no field %2").arg(tableName, fieldName).toUtf8();
    if (qEnvironmentVariableIsSet("HANVARA_STRICT_FIELDS"))
        qFatal("%s", text.constData());
    qCritical("%s", text.constData());
}

const FieldDef& of(const QString& tableName, const QString& fieldName)
{
    const TableDef& table = TableCatalogue::get(tableName);
    for (const FieldDef& field : table.fields)
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return field;
    unknown(tableName, fieldName);
    // This single default FieldDef stands for every unknown name; value recognises it by its empty
    // name.
    static const FieldDef none;
    return none;
}

QVariant value(const QVariantMap& row, const QString& tableName, const QString& fieldName)
{
    const FieldDef& field = of(tableName, fieldName);
    // The catalogue's spelling is the map key, so a caller's differently cased name still finds
    // the value.
    return field.name.isEmpty() ? QVariant() : row.value(field.name);
}

} // namespace Fields
