/*
 * Fills a reminder template by replacing each known placeholder in braces with its value; a
 * placeholder with no value given becomes empty.
 */
#include "ReminderText.h"

namespace ReminderText {

QStringList placeholders()
{
    return {QStringLiteral("성명"),   QStringLiteral("예약일"), QStringLiteral("예약시간"),
            QStringLiteral("시술명"), QStringLiteral("매장명"), QStringLiteral("매장전화")};
}

QString fill(const QString& templateText, const QHash<QString, QString>& values)
{
    QString text = templateText;
    for (const QString& name : placeholders())
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), values.value(name));
    return text;
}

} // namespace ReminderText
