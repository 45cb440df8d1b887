/*
 * Writes the export grid as an RTF table. A fixed header sets the code page, one font and the
 * page. A row definition with one bordered cell per column is built once and repeated before the
 * caption row and before every data row. Cell texts pass through escaped(), and success is what
 * the ChunkWriter reports at finish().
 */
#include "RtfTable.h"

#include "ChunkWriter.h"
#include "ExportSource.h"

namespace {

constexpr int twipsPerUnit = 110; // one Latin character of 9-point text
constexpr int cellPadding = 200;

QByteArray escaped(const QString& text)
{
    QByteArray rtf;
    rtf.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // Braces and backslashes would otherwise open groups or control words, so each gets a
        // backslash; a CR LF pair becomes a single line break.
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += char(c);
        } else if (c == '\r') {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            rtf += "\\line ";
        } else if (c == '\n') {
            rtf += "\\line ";
        } else if (c == '\t') {
            rtf += "\\tab ";
        } else if (c < 0x20) {
            // Any other control character is dropped.
            continue;
        } else if (c < 0x80) {
            rtf += char(c);
        } else {
            // A signed 16-bit number; surrogate pairs stay two escapes.
            rtf += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return rtf;
}

} // namespace

bool RtfTable::write(const ExportSource& source, QIODevice& out)
{
    ChunkWriter writer(out);
    writer.write(QByteArray("{\\rtf1\\ansi\\ansicpg949\\deff0\\uc1"
                            "{\\fonttbl{\\f0\\fnil\\fcharset129 NanumGothic;}}"
                            "\\paperw11906\\paperh16838\\margl850\\margr850\\margt850\\margb850\r\n"));
    const int columns = source.columnCount();
    QByteArray rowStart = "\\trowd\\trgaph60\\trleft0";
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        // Each column's right edge accumulates in twips: a widest text of 10 gives 10 * 110 + 200
        // = 1300 more; widths over 40 count as 40, so no cell is wider than 4600.
        right += qMin(source.widestText(c), 40) * twipsPerUnit + cellPadding;
        rowStart += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                    "\\clbrdrr\\brdrs\\brdrw10\\cellx"
            + QByteArray::number(right);
    }
    rowStart += "\r\n";
    QList<bool> alignRight;
    for (int c = 0; c < columns; ++c)
        alignRight << source.alignedRight(c);

    QByteArray line = rowStart + "\\pard\\intbl\\f0\\fs18\\b ";
    for (int c = 0; c < columns; ++c)
        line += escaped(source.caption(c)) + "\\cell ";
    // The caption row is bold and carries no alignment; \b0 turns bold off before the row ends.
    writer.write(line + "\\b0\\row\r\n");
    for (int row = 0; row < source.rowCount(); ++row) {
        line = rowStart + "\\pard\\intbl\\f0\\fs18 ";
        for (int c = 0; c < columns; ++c)
            line += (alignRight.at(c) ? "\\qr " : "\\ql ") + escaped(source.exactText(row, c)) + "\\cell ";
        writer.write(line + "\\row\r\n");
    }
    writer.write(QByteArray("\\pard\\par\r\n}\r\n"));
    return writer.finish();
}
