#pragma once

#include "data/TableDef.h"

#include <QString>

// One column of an analysis result: the name it has in the result, the SQL
// expression it is read from, its type and its Korean caption. Names and
// expressions come from the table catalogue, never from the user.
struct AnalysisColumn
{
    QString name;
    QString expression;
    FieldType type = FieldType::Text;
    QString caption; // empty: shown under its name
    bool hidden = false;

    bool numeric() const
    {
        return type == FieldType::Integer || type == FieldType::Float || type == FieldType::AutoIncrement;
    }
    QString heading() const { return caption.isEmpty() ? name : caption; }
};
