/*
 * Converts colour formula lines between the grid's typed texts and FormulaLine values, and builds
 * their one-line summaries. parse reads the rows in order, skips wholly blank rows, checks the
 * three number columns and stops at the first bad value. cellsOf turns a line back into column
 * texts with zeros left blank. summaryOf joins the filled parts of one line, or of several lines.
 */
#include "FormulaLine.h"

#include "data/FieldInput.h"

#include <QVariant>

namespace FormulaEntry {

namespace {

QString numberText(double value)
{
    // Zero shows as blank; other values keep up to 15 significant digits without grouping, so 30
    // gives "30" and 0.5 gives "0.5".
    return value == 0 ? QString() : QString::number(value, 'g', 15);
}

} // namespace

const QStringList& captions()
{
    static const QStringList list{QStringLiteral("제품"),    QStringLiteral("색상"),
                                  QStringLiteral("그램"),    QStringLiteral("산화제"),
                                  QStringLiteral("산화제%"), QStringLiteral("방치(분)"),
                                  QStringLiteral("메모")};
    return list;
}

QString fieldOf(int column)
{
    static const QStringList fields{QStringLiteral("Product"), QStringLiteral("Shade"),
                                    QStringLiteral("Grams"),   QStringLiteral("Developer"),
                                    QStringLiteral("DevPct"),  QStringLiteral("Minutes"),
                                    QStringLiteral("Note")};
    // An index outside the seven columns gives an empty text.
    return fields.value(column);
}

Parsed parse(const QList<QStringList>& typed)
{
    Parsed parsed;
    for (int row = 0; row < typed.size(); ++row) {
        const QStringList& cells = typed.at(row);
        // Missing cells read as empty text, and every cell is trimmed.
        auto cell = [&cells](int column) { return cells.value(column).trimmed(); };
        bool blank = true;
        for (int c = 0; c < ColumnCount; ++c)
            blank = blank && cell(c).isEmpty();
        if (blank)
            continue;
        QVariant numbers[ColumnCount];
        // Only grams, developer percent and minutes are read as numbers; the other columns stay as
        // text.
        for (int c : {Grams, DeveloperPercent, Minutes}) {
            const Result<QVariant> value = FieldInput::number(QStringLiteral("Formula"), fieldOf(c), cell(c));
            // A value that FieldInput accepts but that is below zero is refused as well.
            if (!value || value->toDouble() < 0) {
                const QString caption = captions().at(c);
                const QString error = value ? QStringLiteral("0 이상의 숫자를 입력하세요.") : value.error();
                // The failure records the 0-based row and column, but the message counts rows from
                // 1. A bad grams cell in the second typed row gives "2번째 줄 그램: " followed by the
                // error, unless the error already starts with the caption.
                parsed.failedLine = row;
                parsed.failedColumn = c;
                // The range message names the field already.
                parsed.message = QStringLiteral("%1번째 줄 ").arg(row + 1)
                    + (error.startsWith(caption) ? error : caption + QStringLiteral(": ") + error);
                return parsed;
            }
            numbers[c] = *value;
        }
        // Minutes are kept as a whole number, and the text fields are stored trimmed.
        parsed.lines.append({cell(Product), cell(Shade), numbers[Grams].toDouble(), cell(Developer),
                             numbers[DeveloperPercent].toDouble(), numbers[Minutes].toInt(), cell(Note)});
    }
    return parsed;
}

QStringList cellsOf(const FormulaLine& line)
{
    return {line.product,
            line.shade,
            numberText(line.grams),
            line.developer,
            numberText(line.developerPercent),
            line.minutes == 0 ? QString() : QString::number(line.minutes),
            line.note};
}

QString summaryOf(const FormulaLine& line)
{
    QStringList parts;
    // Product and shade are joined by a space and trimmed, so a line that has only a shade begins
    // with the shade alone.
    const QString head = QStringList{line.product, line.shade}.join(QLatin1Char(' ')).trimmed();
    // Grams are appended with a g, so product P with no shade and 30 grams gives "P 30g".
    parts << (line.grams == 0
                  ? head
                  : (head + QLatin1Char(' ') + numberText(line.grams) + QLatin1Char('g')).trimmed());
    // The developer part appears when it has a name or a nonzero percent; with only a percent of 6
    // set, it reads "6%".
    if (!line.developer.isEmpty() || line.developerPercent != 0) {
        QString developer = line.developer;
        if (line.developerPercent != 0)
            developer = (developer + QLatin1Char(' ') + numberText(line.developerPercent) + QLatin1Char('%'))
                            .trimmed();
        parts << developer;
    }
    if (line.minutes != 0)
        parts << QString::number(line.minutes) + QStringLiteral("분");
    if (!line.note.isEmpty())
        parts << line.note;
    // Removes parts left empty, such as a head with no product, shade or grams, so no stray
    // separators remain.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString summaryOf(const FormulaLines& lines)
{
    QStringList parts;
    for (const FormulaLine& line : lines)
        parts << summaryOf(line);
    return parts.join(QStringLiteral(" / "));
}

} // namespace FormulaEntry
