/*
 * Adapts a grid's item model for the exporters. Columns are a chosen list of model columns, or all
 * of them when the list is empty. Captions come from header data, shown texts from the display
 * role and numbers from the edit role. For a CatalogueQueryModel, cells are read through a
 * forward-only query of its own (RowCursor) and converted with CatalogueQueryModel::cellData, so
 * reading rows in ascending order costs one pass. ShownNumberFormat infers grouping and decimals
 * from a shown text and reproduces them, both for exact values and as spreadsheet codes.
 */
#include "ExportSource.h"

#include "data/CatalogueQueryModel.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QSqlQuery>

namespace {

// The shortest text that reads back as the same double, never in exponent form.
QString plainNumber(double value)
{
    // -0 == 0 holds, so this assignment drops the sign of negative zero.
    if (value == 0)
        value = 0; // no "-0"
    // With 'f' and FloatingPointShortest, Qt gives the fewest digits that round-trip, in fixed
    // notation: 0.1 gives "0.1" and 1e20 gives a 21-digit integer.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// One forward-only query over a catalogue grid's rows, positioned on one row.
struct ExportSource::RowCursor
{
    const CatalogueQueryModel& model;
    QSqlQuery query;
    int row = -1; // the row `values` hold; -1 before the first
    QVariantList values;

    explicit RowCursor(const CatalogueQueryModel& m)
        : model(m)
        , query(QSqlQuery(m.database()))
    {
    }

    // Moving forward reuses the query. Asking for an earlier row, or a first call while the query
    // is inactive, reruns selectRows and reads from the start again: rows 0, 1, 2 cost one pass,
    // but row 1 after row 2 starts over. If selectRows fails, the result is empty and row stays
    // -1.
    const QVariantList& at(int wanted)
    {
        if (wanted < row || (row < 0 && !query.isActive())) {
            row = -1;
            values.clear();
            if (!model.selectRows(query))
                return values;
        }
        while (row < wanted) {
            ++row;
            values.clear();
            if (!query.next())
                continue; // fewer rows than the grid counted: the rest are empty
            // values holds every model column, so cell() indexes it by model column and not by
            // export column.
            for (int i = 0; i < model.columnCount(); ++i)
                values << query.value(i);
        }
        return values;
    }
};

ExportSource::ExportSource(const QAbstractItemModel& model, QList<int> columns)
    : m_model(model)
    , m_columns(std::move(columns))
{
    if (m_columns.isEmpty())
        for (int column = 0; column < model.columnCount(); ++column)
            m_columns << column;
    // Only a catalogue model gets a cursor; for any other model, cell() asks the model directly.
    if (const auto* grid = qobject_cast<const CatalogueQueryModel*>(&model))
        m_cursor = std::make_shared<RowCursor>(*grid);
}

ExportSource::~ExportSource() = default;

QVariant ExportSource::cell(int row, int modelColumn, int role) const
{
    if (!m_cursor)
        return m_model.data(m_model.index(row, modelColumn), role);
    const QVariantList& values = m_cursor->at(row);
    const FieldDef& field = m_cursor->model.fieldAt(modelColumn);
    // Past the query's last row, or after a failed query, a cell keeps only the alignment its
    // field definition gives; every other role is null.
    if (values.isEmpty())
        return role == Qt::TextAlignmentRole ? CatalogueQueryModel::cellData(field, {}, role) : QVariant();
    return CatalogueQueryModel::cellData(field, values.at(modelColumn), role);
}

int ExportSource::rowCount() const
{
    return m_model.rowCount();
}

QString ExportSource::caption(int column) const
{
    return m_model.headerData(m_columns.at(column), Qt::Horizontal, Qt::DisplayRole).toString();
}

QString ExportSource::text(int row, int column) const
{
    return cell(row, m_columns.at(column), Qt::DisplayRole).toString();
}

QString ExportSource::storedText(int row, int column) const
{
    // For example, a cell shown as "1,234.50" holding 1234.5 gives "1234.5".
    const std::optional<double> value = number(row, column);
    return value ? plainNumber(*value) : text(row, column);
}

QString ExportSource::exactText(int row, int column) const
{
    const QString shown = text(row, column);
    const std::optional<double> value = number(row, column);
    // Keeps the shown grouping and at least the shown decimals, but never rounds: 1234.567 shown
    // as "1,234.57" gives "1,234.567".
    return value ? ShownNumberFormat::of(shown).exact(*value) : shown;
}

std::optional<double> ExportSource::number(int row, int column) const
{
    const QVariant value = cell(row, m_columns.at(column), Qt::EditRole);
    // Only numeric variant types count as numbers; a number stored as a string is exported as
    // text.
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

bool ExportSource::alignedRight(int column) const
{
    // For a catalogue grid, the alignment comes from the field definition with no value; otherwise
    // it comes from the column's first row.
    const QVariant alignment = m_cursor
        ? CatalogueQueryModel::cellData(m_cursor->model.fieldAt(m_columns.at(column)), {},
                                        Qt::TextAlignmentRole)
        : m_model.data(m_model.index(0, m_columns.at(column)), Qt::TextAlignmentRole);
    return alignment.isValid() && (alignment.toInt() & Qt::AlignRight);
}

int ExportSource::widestText(int column) const
{
    // Characters from U+1100 up count as two units, so a two-syllable Hangul text measures 4.
    auto units = [](const QString& s) {
        int n = 0;
        for (QChar c : s)
            n += c.unicode() >= 0x1100 ? 2 : 1;
        return n;
    };
    int widest = units(caption(column));
    // Only the caption and the first 200 rows are measured, which keeps the width estimate cheap
    // on long grids.
    const int sample = qMin(rowCount(), 200);
    for (int row = 0; row < sample; ++row)
        widest = qMax(widest, units(text(row, column)));
    return widest;
}

bool ExportSource::looksLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A text counts as formula-like when it starts with =, +, -, @, a tab or a CR.
    static const QString starts = QStringLiteral("=+-@\t\r");
    return starts.contains(text.at(0));
}

ShownNumberFormat ShownNumberFormat::of(const QString& shownText)
{
    ShownNumberFormat format;
    // Any comma means grouping, and the decimals are the digits right after the first dot:
    // "1,234.50" gives grouping with 2 decimals, and "-7" gives none.
    format.grouped = shownText.contains(QLatin1Char(','));
    const qsizetype dot = shownText.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        qsizetype end = dot + 1;
        while (end < shownText.size() && shownText.at(end).isDigit())
            ++end;
        format.decimals = int(end - dot - 1);
    }
    return format;
}

QString ShownNumberFormat::exact(double value) const
{
    const QString plain = plainNumber(value);
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    QString integerPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decimalPart = digits.section(QLatin1Char('.'), 1, 1);
    // Zeros are padded up to the shown decimals; extra digits are kept.
    while (decimalPart.size() < decimals)
        decimalPart += QLatin1Char('0');
    if (grouped)
        for (qsizetype i = integerPart.size() - 3; i > 0; i -= 3)
            integerPart.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + integerPart
        + (decimalPart.isEmpty() ? QString() : QLatin1Char('.') + decimalPart);
}

QString ShownNumberFormat::spreadsheetCode() const
{
    // For example, grouping with 2 decimals gives "#,##0.00", and no grouping with no decimals
    // gives "0".
    QString code = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        code += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return code;
}
