#include "FieldInput.h"

#include "TableCatalogue.h"
#include "TableDef.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

constexpr double largestExactMoney = 999999999999999.0;

} // namespace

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

Result<QVariant> number(const FieldDef& field, const QString& typed)
{
    static const QRegularExpression shape(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString text = typed.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return field.type == FieldType::Integer ? QVariant(0) : QVariant(0.0);
    if (!shape.match(text).hasMatch())
        return Result<QVariant>::failure(notANumberMessage());
    const QString& caption = field.caption;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return Result<QVariant>::failure(notANumberMessage());
    if (field.type == FieldType::Integer) {
        if (value != std::floor(value))
            return Result<QVariant>::failure(notANumberMessage());
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            return Result<QVariant>::failure(outOfRangeMessage(caption));
        return QVariant(qint32(value));
    }
    if (std::fabs(value) > largestExactMoney)
        return Result<QVariant>::failure(outOfRangeMessage(caption));
    return QVariant(value);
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
