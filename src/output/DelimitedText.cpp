/*
 * Writes the grid as delimited lines through a ChunkWriter. writeLines walks the captions and then
 * every row, and passes each field through a callback that differs per format. The tabbed callback
 * flattens line breaks and tabs. The CSV callback marks texts that look like formulas and quotes
 * fields, after a UTF-8 byte-order mark. Both return whether every write reached the device.
 */
#include "DelimitedText.h"

#include "ChunkWriter.h"
#include "ExportSource.h"

#include <QRegularExpression>
#include <functional>

namespace {

// The text of a field from the cell's stored value; `isText` tells whether
// the cell holds a text (asked only where it matters, as it reads the cell a
// second time).
using FieldText = std::function<QString(const QString& value, const std::function<bool()>& isText)>;

bool writeLines(const ExportSource& source, ChunkWriter& out, QChar separator, const FieldText& field)
{
    const int columns = source.columnCount();
    QString line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            line += separator;
        // Captions always count as texts, so a caption starting with '=' is marked in CSV as well.
        line += field(source.caption(c), [] { return true; });
    }
    out.write(line + QLatin1String("\r\n"));
    for (int row = 0; row < source.rowCount(); ++row) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                line += separator;
            // storedText gives numbers in plain form. The isText callback reads the cell again, so
            // a callback calls it only when the answer matters.
            line += field(source.storedText(row, c),
                          [&source, row, c] { return !source.number(row, c).has_value(); });
        }
        line += QLatin1String("\r\n");
        out.write(line);
    }
    return out.finish();
}

} // namespace

bool DelimitedText::writeTabbed(const ExportSource& source, QIODevice& out)
{
    // CR LF is tried first, so a Windows line break becomes one blank rather than two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\t\r\n]"));
    ChunkWriter writer(out);
    return writeLines(
        source, writer, QLatin1Char('\t'), [](const QString& value, const std::function<bool()>&) {
            return value.contains(breaks) ? QString(value).replace(breaks, QStringLiteral(" ")) : value;
        });
}

bool DelimitedText::writeCsv(const ExportSource& source, QIODevice& out)
{
    ChunkWriter writer(out);
    writer.write(QByteArray("\xEF\xBB\xBF"));
    return writeLines(source, writer, QLatin1Char(','),
                      [](const QString& stored, const std::function<bool()>& isText) {
                          QString value = stored;
                          // Checking for a formula first avoids the second read in most cases. A
                          // stored number such as -5 stays as it is, while a text "-5" becomes
                          // '-5.
                          if (ExportSource::looksLikeFormula(value) && isText())
                              value.prepend(QLatin1Char('\''));
                          // A field is quoted only when it holds a comma, a quote, CR or LF, and
                          // its quotes are doubled, so say "a" becomes "say ""a""".
                          static const QString special = QStringLiteral(",\"\r\n");
                          bool quote = false;
                          for (QChar c : value)
                              if (special.contains(c)) {
                                  quote = true;
                                  break;
                              }
                          if (!quote)
                              return value;
                          return QLatin1Char('"') + value.replace(QLatin1Char('"'), QLatin1String("\"\""))
                              + QLatin1Char('"');
                      });
}
