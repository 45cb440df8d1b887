#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QAbstractItemModel;

// The cells of a grid as an export writes them: the chosen columns of a
// model in the order given, headed by their captions. A text cell is written
// as the grid shows it; a cell whose stored value is a number gives that
// number, so that files carry the stored value rather than the rounded text
// the grid shows.
//
// The rows of a catalogue table's grid are read through one forward-only
// query, row after row, through the grid's own cell formatting: an export
// keeps one row in memory however many it writes, and does not fill the
// grid's pages. Any other model is read through the model.
class ExportSource
{
public:
    // `columns` are model columns in the order to write; empty: all of them.
    explicit ExportSource(const QAbstractItemModel& model, QList<int> columns = {});
    ~ExportSource();

    int rowCount() const;
    int columnCount() const { return int(m_columns.size()); }
    QString caption(int column) const;
    // The cell as the grid shows it (a number rounded, with separators).
    QString text(int row, int column) const;
    // The stored value as plain text: a number with all its digits, a dot
    // for decimals and no separators ("1234.5"); any other cell as shown.
    QString storedText(int row, int column) const;
    // The stored number written the grid's way but never rounded: thousands
    // grouped where the grid groups them, at least the grid's decimals
    // ("1,234.5" where the grid shows "1,235"); any other cell as shown.
    QString exactText(int row, int column) const;
    // The stored number of a cell; std::nullopt for a text cell.
    std::optional<double> number(int row, int column) const;
    // Whether the column is right-aligned in the grid (numbers, money).
    bool alignedRight(int column) const;
    // The width of the column's widest text in Latin characters (a Hangul
    // syllable counting two), from its caption and its first 200 rows.
    int widestText(int column) const;

    // A text that a spreadsheet would take for a formula when read as typed
    // input: one that starts with "=", "+", "-", "@", a tab or a carriage return.
    static bool looksLikeFormula(const QString& text);

private:
    struct RowCursor;
    // The cell of a model column in `row` for `role`.
    QVariant cell(int row, int modelColumn, int role) const;

    const QAbstractItemModel& m_model;
    QList<int> m_columns;
    // Shared by copies; the rows are read in order, a step back reads again from the first.
    std::shared_ptr<RowCursor> m_cursor;
};

// The number format of a cell as the grid shows it: the count of decimals
// and whether thousands are grouped ("12,000" -> 0 and true).
struct ShownNumberFormat
{
    int decimals = 0;
    bool grouped = false;

    static ShownNumberFormat of(const QString& shownText);
    // `value` in this format, with as many more decimals as it needs to be exact.
    QString exact(double value) const;
    // The spreadsheet number format: "#,##0", "0.00", "#,##0.00" ...
    QString spreadsheetCode() const;
    bool operator==(const ShownNumberFormat&) const = default;
};
