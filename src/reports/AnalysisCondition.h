#pragma once

#include "AnalysisColumn.h"
#include "common/Result.h"

#include <QList>
#include <QVariant>

// How a condition's bounds are read, by the type of its column.
enum class BoundKind
{
    Numeric, // only the digits count: "1,000" is 1000, "-5" is 5
    Bare, // true or false
    Quoted, // text with the blanks at its ends dropped
};

// A range condition on one column of an analysis result: low <= column <= high.
// The bounds go into the SQL as bound values; the label is what the user sees.
struct AnalysisCondition
{
    QString name; // the column's caption; one condition per caption
    QString field; // the column's name in the result
    BoundKind kind = BoundKind::Quoted;
    QVariant low;
    QVariant high;
    QString label; // ("low <= 조건 <= high")

    static BoundKind kindOf(FieldType type);
    // The condition from the two typed bounds. A numeric bound without any
    // digit and a bare bound that is not true or false are refused with a
    // Korean message.
    static Result<AnalysisCondition> fromTyped(const AnalysisColumn& column, const QString& typedLow,
                                               const QString& typedHigh);
};

// The conditions in force, in the order they were given.
class ConditionList
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const AnalysisCondition& at(int index) const { return m_items.at(index); }
    const QList<AnalysisCondition>& items() const { return m_items; }

    // The first condition with this caption, or -1.
    int indexOf(const QString& name) const;
    void append(const AnalysisCondition& condition) { m_items.append(condition); }
    void remove(const QString& name);
    // Drops the condition of the same caption, wherever it stands, and
    // appends the new one.
    void replace(const AnalysisCondition& condition);
    void clear() { m_items.clear(); }

    // The lines of the condition display: caption, "  :  ", label.
    QStringList displayLines() const;

private:
    QList<AnalysisCondition> m_items;
};
