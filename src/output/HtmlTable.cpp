/*
 * Writes the grid as one HTML page through a ChunkWriter: a head with the escaped title and a
 * small style sheet, a row of captions, then one body row per source row with each cell's exact
 * text. Right-aligned columns get align="right" on every cell. The result is what finish()
 * returns.
 */
#include "HtmlTable.h"

#include "ChunkWriter.h"
#include "ExportSource.h"

namespace {

QString escaped(const QString& text)
{
    // Single quotes become &#39; and line breaks <br>; "\r\n" is replaced before "\n" so a CRLF
    // pair yields one <br>, not two.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

} // namespace

bool HtmlTable::write(const ExportSource& source, const QString& title, QIODevice& out)
{
    ChunkWriter writer(out);
    writer.write(
        QStringLiteral(
            "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>%1</title>\r\n"
            "<style>table{border-collapse:collapse}th,td{border:1px solid #999;"
            "padding:2px 6px}th{background:#eee}</style>\r\n</head>\r\n<body>\r\n<table>\r\n")
            .arg(escaped(title)));
    const int columns = source.columnCount();
    QString line = QStringLiteral("<thead><tr>");
    for (int c = 0; c < columns; ++c)
        line += QLatin1String("<th>") + escaped(source.caption(c)) + QLatin1String("</th>");
    writer.write(line + QLatin1String("</tr></thead>\r\n<tbody>\r\n"));
    // Alignment is read once per column, not once per cell.
    QList<bool> right;
    for (int c = 0; c < columns; ++c)
        right << source.alignedRight(c);
    for (int row = 0; row < source.rowCount(); ++row) {
        line = QStringLiteral("<tr>");
        for (int c = 0; c < columns; ++c) {
            line += right.at(c) ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            line += escaped(source.exactText(row, c)) + QLatin1String("</td>");
        }
        writer.write(line + QLatin1String("</tr>\r\n"));
    }
    writer.write(QByteArray("</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n"));
    return writer.finish();
}
