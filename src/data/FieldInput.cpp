/*
 * Parses typed numbers for catalogue fields. plainNumber strips blanks and commas and accepts only
 * a signed decimal shape. amount adds the largestAmount bound, and number sends floating-point
 * fields through amount while integer fields must be whole and within largestCount. Failures carry
 * Korean messages prefixed by the field's caption.
 */
#include "FieldInput.h"

#include "TableCatalogue.h"
#include "TableDef.h"

#include <QRegularExpression>
#include <cmath>

namespace FieldInput {

QString notANumberMessage()
{
    return QStringLiteral("숫자를 입력하세요.");
}

QString outOfRangeMessage(const QString& caption)
{
    const QString message = QStringLiteral("입력할 수 있는 범위를 넘었습니다.");
    return caption.isEmpty() ? message : caption + QStringLiteral(": ") + message;
}

std::optional<double> plainNumber(const QString& typed)
{
    // Accepted shapes include "5", "5." and ".5"; anything with an exponent or a second point
    // fails this match.
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString text = typed.trimmed();
    // Commas are removed wherever they stand, so "1,2,3" reads as 123; grouping is not checked.
    text.remove(QLatin1Char(','));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Result<double> amount(const QString& typed, const QString& caption)
{
    const std::optional<double> value = plainNumber(typed);
    if (!value)
        return Result<double>::failure(notANumberMessage());
    if (std::fabs(*value) > largestAmount)
        return Result<double>::failure(outOfRangeMessage(caption));
    return *value;
}

Result<QVariant> number(const FieldDef& field, const QString& typed)
{
    // Blank or commas-only input stores zero of the field's own type instead of failing.
    if (QString(typed).remove(QLatin1Char(',')).trimmed().isEmpty())
        return field.type == FieldType::Integer ? QVariant(0) : QVariant(0.0);
    if (field.type != FieldType::Integer) {
        const Result<double> value = amount(typed, field.caption);
        return value ? Result<QVariant>(QVariant(*value)) : Result<QVariant>::failure(value.error());
    }
    const std::optional<double> value = plainNumber(typed);
    // A fraction such as 2.5 in an integer field is refused as not a number rather than rounded.
    if (!value || *value != std::floor(*value))
        return Result<QVariant>::failure(notANumberMessage());
    if (std::fabs(*value) > largestCount)
        return Result<QVariant>::failure(outOfRangeMessage(field.caption));
    // The largestCount check above keeps the value well within qint32 for this cast.
    return QVariant(qint32(*value));
}

Result<QVariant> number(const QString& tableName, const QString& fieldName, const QString& typed)
{
    const TableDef& table = TableCatalogue::get(tableName);
    for (const FieldDef& field : table.fields)
        if (field.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return number(field, typed);
    return Result<QVariant>::failure(QStringLiteral("%1: no field %2").arg(tableName, fieldName));
}

} // namespace FieldInput
