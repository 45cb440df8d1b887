#pragma once

#include "common/Result.h"

#include <QString>

// Amounts and points as the counter staff type them: thousands separators
// are allowed and ignored. Anything else that is not a plain number, and an
// amount beyond the range of every typed amount (FieldInput), is refused with
// a message that names the field.
class EntryNumber
{
public:
    static Result<double> parse(const QString& text, const QString& fieldCaption);
    static QString notANumberMessage(const QString& text, const QString& fieldCaption);
};
