#include "EntryNumber.h"

#include <cmath>

Result<double> EntryNumber::parse(const QString& text, const QString& fieldCaption)
{
    QString plain = text;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return Result<double>::failure(notANumberMessage(text, fieldCaption));
    return value;
}

QString EntryNumber::notANumberMessage(const QString& text, const QString& fieldCaption)
{
    return QStringLiteral("%1에 숫자를 입력하세요.\r'%2'은(는) 숫자가 아닙니다.").arg(fieldCaption, text);
}
