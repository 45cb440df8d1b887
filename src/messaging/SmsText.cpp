/*
 * Measures, trims and extends message text by its CP949 byte length, the unit the 90-byte limit of
 * a message is counted in.
 */
#include "SmsText.h"

#include "common/Cp949.h"

namespace SmsText {

QString lengthText(const QString& text, int limit)
{
    return QStringLiteral("%1/%2").arg(Cp949::byteLength(text)).arg(limit);
}

Fitted fitted(const QString& text, int limit)
{
    if (Cp949::byteLength(text) <= limit)
        return {text, false};
    return {Cp949::truncated(text, limit), true};
}

Insertion inserted(const QString& text, int at, const QString& insert, int limit)
{
    // The position is clamped, so a negative position inserts at the start and one past the end
    // appends.
    const int position = qBound(0, at, int(text.size()));
    QString result = text;
    result.insert(position, insert);
    // On overflow the unchanged text comes back with the clamped position as the cursor and ok
    // false.
    if (Cp949::byteLength(result) > limit)
        return {text, position, false};
    return {result, position + int(insert.size()), true};
}

} // namespace SmsText
