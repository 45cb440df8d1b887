/*
 * Turns the two bounds typed for a result column into an AnalysisCondition, reading them by the
 * column's type as numbers, as true/false or as text. It also keeps the conditions in force in a
 * ConditionList keyed by caption. fromTyped either fails with a message naming the caption, or
 * returns a condition whose low and high are bound into the SQL and whose label follows the
 * caption in displayLines.
 */
#include "AnalysisCondition.h"

#include "common/TextOps.h"

namespace {

// Only the words true and false are read, in any case and with blanks around them allowed;
// anything else, empty text included, gives no value, and fromTyped refuses that.
std::optional<bool> booleanOf(const QString& typed)
{
    const QString word = typed.trimmed();
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Bounds 10 and 20 give ("10 <= 조건 <= 20").
QString labelOf(const QString& low, const QString& high)
{
    return QStringLiteral("(\"%1 <= 조건 <= %2\")").arg(low, high);
}

} // namespace

// Integer, Float and AutoIncrement compare as numbers and Boolean as a bare value; every other
// type is compared as text.
BoundKind AnalysisCondition::kindOf(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::AutoIncrement:
        return BoundKind::Numeric;
    case FieldType::Boolean:
        return BoundKind::Bare;
    default:
        return BoundKind::Quoted;
    }
}

Result<AnalysisCondition> AnalysisCondition::fromTyped(const AnalysisColumn& column, const QString& typedLow,
                                                       const QString& typedHigh)
{
    AnalysisCondition condition;
    // The caption is the condition's identity in ConditionList, while field keeps the result name
    // that addConditions looks the column up by.
    condition.name = column.heading();
    condition.field = column.name;
    condition.kind = kindOf(column.type);
    switch (condition.kind) {
    case BoundKind::Numeric: {
        // The label shows what digitsOf kept rather than what was typed, so the user sees how each
        // bound was read.
        const QString low = digitsOf(typedLow);
        const QString high = digitsOf(typedHigh);
        if (low.isEmpty() || high.isEmpty())
            return Result<AnalysisCondition>::failure(
                QStringLiteral(
                    "[%1] 조건은 숫자로 입력하십시오.\n시작 조건과 종료 조건에 숫자가 있어야 합니다.")
                    .arg(condition.name));
        condition.low = low.toDouble();
        condition.high = high.toDouble();
        condition.label = labelOf(low, high);
        break;
    }
    case BoundKind::Bare: {
        const std::optional<bool> low = booleanOf(typedLow);
        const std::optional<bool> high = booleanOf(typedHigh);
        if (!low || !high)
            return Result<AnalysisCondition>::failure(
                QStringLiteral("[%1] 조건은 true 또는 false로 입력하십시오.").arg(condition.name));
        condition.low = *low;
        condition.high = *high;
        // The bools themselves become the bound values; the label keeps the words as typed, so
        // "TRUE" is shown in capitals.
        condition.label = labelOf(typedLow.trimmed(), typedHigh.trimmed());
        break;
    }
    // Text bounds are never refused; empty bounds stay empty strings.
    case BoundKind::Quoted: {
        const QString low = typedLow.trimmed();
        const QString high = typedHigh.trimmed();
        condition.low = low;
        condition.high = high;
        // Doubling quotes changes only the label, so its own quotes stay balanced: a"b is shown as
        // a""b. The bound values keep the text unchanged.
        auto doubled = [](QString text) { return text.replace(QLatin1Char('"'), QLatin1String("\"\"")); };
        condition.label = labelOf(doubled(low), doubled(high));
        break;
    }
    }
    return condition;
}

int ConditionList::indexOf(const QString& name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).name == name)
            return i;
    return -1;
}

void ConditionList::remove(const QString& name)
{
    const int index = indexOf(name);
    if (index >= 0)
        m_items.removeAt(index);
}

void ConditionList::replace(const AnalysisCondition& condition)
{
    // Removing before appending moves a replaced condition to the end, so the display order
    // follows when each caption was last set.
    remove(condition.name);
    append(condition);
}

QStringList ConditionList::displayLines() const
{
    QStringList lines;
    for (const AnalysisCondition& c : m_items)
        lines << c.name + QStringLiteral("  :  ") + c.label;
    return lines;
}
