#include "ErrorDetails.h"

#include <QStringList>

namespace {

// Control characters that no typed or stored text holds.
constexpr QChar opening(0x1E);
constexpr QChar closing(0x1F);

// Calls `take` for each marked part and returns the rest.
template <typename Take> QString split(const QString& text, Take take)
{
    QString rest;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(opening, from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(closing, open + 1);
        rest += text.mid(from, open - from);
        take(text.mid(open + 1, (close < 0 ? text.size() : close) - open - 1));
        if (close < 0)
            return rest;
        from = close + 1;
    }
    return rest + text.mid(from);
}

} // namespace

namespace ErrorDetails {

QString mark(const QString& libraryText)
{
    const QString trimmed = libraryText.trimmed();
    return trimmed.isEmpty() ? QString() : opening + trimmed + closing;
}

QString withDetails(const QString& sentence, const QString& libraryText)
{
    return sentence + mark(libraryText);
}

QString sentence(const QString& text)
{
    // A text without library words is shown exactly as it stands (some end in a blank).
    if (!text.contains(opening))
        return text;
    return split(text, [](const QString&) {}).trimmed();
}

QString details(const QString& text)
{
    QStringList parts;
    split(text, [&parts](const QString& part) { parts << part; });
    return parts.join(QLatin1Char('\n'));
}

} // namespace ErrorDetails
