#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The pure rules of the whole-number edit control TNumIntEdit:
// clamping, display, reading the value back from a text and the decision
// taken for every typed character. No widget is involved, so all of it is
// tested without a window. The Korean locale is fixed: "." separates the
// decimals and "," the thousands.
namespace NumIntRules {

inline constexpr QChar DecimalSeparator = QLatin1Char('.');
inline constexpr QChar ThousandsSeparator = QLatin1Char(',');
inline constexpr int MaxDigits = 18;
inline constexpr qint64 DefaultMin = -2147483647;
inline constexpr qint64 DefaultMax = 2147483647;

// The ErrorMessage value that means "show no message".
QString noText();
// True when the message is to be shown (it is not "[No Text]").
bool showsMessage(const QString& errorMessage);

// Digits above 18 become 18; negative ones 0.
int capDigits(int digits);

struct Clamped
{
    qint64 value;
    bool outOfRange; // the value was above max or below min: ErrorMessage is due
};
// Above max gives max, below min gives min (max wins when min > max).
Clamped clamp(qint64 value, qint64 min, qint64 max);

// The value with digits (capped) zero decimals; with thousands separators
// unless withSeparators is false: format(1234567, 2) == "1,234,567.00".
QString format(qint64 value, int digits, bool withSeparators = true);

// The value a shown text stands for: "-", "." and "" count as 0, blanks and
// "," are ignored, any other character than digits, "-" and "." gives 0, a
// text that is not a whole number gives 0; the result is clamped into
// min..max without a message; a number too large for 64 bits gives min.
qint64 read(const QString& text, qint64 min, qint64 max);

// The control's settings that steer typing.
struct Settings
{
    int digits = 0;
    qint64 min = DefaultMin;
    qint64 max = DefaultMax;
    QString errorMessage = noText();
};

enum class Typing
{
    PassOn, // a control character: the edit handles it unchanged
    Swallow, // the key is dropped; text and selection stay
    Accept, // the control takes text, selStart and selLength of the result
};

struct TypingResult
{
    Typing action = Typing::Swallow;
    QString text; // the text after the key (Accept only)
    int selStart = 0; // 0-based; with selLength 0 the cursor position
    int selLength = 0;
    bool refused = false; // the text was refused and replaced by Min or Max
    bool showMessage = false; // refused and ErrorMessage is not "[No Text]"
};

// What typing ch does to text whose selection is selStart (0-based cursor
// position) and selLength characters long. The typed character replaces the
// selection.
TypingResult type(const QString& text, int selStart, int selLength, QChar ch, const Settings& settings);

} // namespace NumIntRules
