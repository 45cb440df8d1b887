#pragma once

#include <QString>

// The limits and placeholders of a text message. Lengths count CP949 bytes.
namespace SmsText {

inline constexpr int maxBytes = 90;

inline const QString namePlaceholder = QStringLiteral("{{성명}}");
inline const QString birthdayPlaceholder = QStringLiteral("{{생일}}");
inline const QString anniversaryPlaceholder = QStringLiteral("{{기념}}");
inline const QString reservationPlaceholder = QStringLiteral("{{예약일시분}}");

inline const QString tooLongMessage = QStringLiteral("더 이상 입력 할 수 없습니다.");

// "n/90" under the message field.
QString lengthText(const QString& text, int limit = maxBytes);

// The text cut to its first `limit` bytes (never inside a character), and
// whether it had to be cut.
struct Fitted
{
    QString text;
    bool cut = false;
};
Fitted fitted(const QString& text, int limit = maxBytes);

// The text with `insert` added at character position `at` and the cursor
// after it; ok false (the text unchanged) when it would exceed `limit` bytes.
struct Insertion
{
    QString text;
    int cursor = 0;
    bool ok = false;
};
Insertion inserted(const QString& text, int at, const QString& insert, int limit = maxBytes);

} // namespace SmsText
