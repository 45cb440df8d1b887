#pragma once

#include "TableDef.h"

#include <QVariant>

// How grids show stored numbers. Values are stored unrounded; only the text
// shown here is rounded (half away from zero).
QString FormatNumber(double value, DisplayFormat format);

// The shown text of a stored field value.
QString DisplayValue(const FieldDef& field, const QVariant& value);
