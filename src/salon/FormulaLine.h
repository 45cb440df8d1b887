#pragma once

#include "common/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// One line of a colour formula as it is stored (table Formula).
struct FormulaLine
{
    QString product; // product or brand
    QString shade;
    double grams = 0;
    QString developer;
    double developerPercent = 0;
    int minutes = 0; // processing time
    QString note;

    bool operator==(const FormulaLine&) const = default;
};

using FormulaLines = QList<FormulaLine>;

// The columns of the formula entry grid, in order, and how lines are read
// from the texts typed into them and shown back.
namespace FormulaEntry {

enum Column
{
    Product,
    Shade,
    Grams,
    Developer,
    DeveloperPercent,
    Minutes,
    Note,
    ColumnCount
};

const QStringList& captions(); // "제품", "색상", "그램", ...
// The Formula field each column is stored in.
QString fieldOf(int column);

// The lines typed, one list of column texts each. Lines left wholly blank
// are dropped; a number that is not one is refused with a message naming the
// line and the column.
struct Parsed
{
    FormulaLines lines;
    int failedLine = -1; // 0-based index into the typed rows; -1 when all are read
    int failedColumn = -1;
    QString message;
    bool ok() const { return failedLine < 0; }
};
Parsed parse(const QList<QStringList>& typed);

// The texts a line shows in the grid's columns (numbers without grouping,
// zero as blank).
QStringList cellsOf(const FormulaLine& line);
// One line for lists and the printed sheet: "제품 색상 30g, 산화제 6%, 30분, 메모".
QString summaryOf(const FormulaLine& line);
// Every line, separated by " / ".
QString summaryOf(const FormulaLines& lines);

} // namespace FormulaEntry
