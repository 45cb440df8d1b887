/*
 * Looks up fields by case-insensitive name or by type, and lists field names in declaration order.
 */
#include "TableDef.h"

const FieldDef* TableDef::field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

const FieldDef* TableDef::autoIncrementField() const
{
    // Returns the first AutoIncrement field; each catalogue table declares at most one.
    for (const FieldDef& f : fields) {
        if (f.type == FieldType::AutoIncrement)
            return &f;
    }
    return nullptr;
}

QStringList TableDef::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.name;
    return names;
}
