/*
 * Produces an Excel 97-2003 workbook stream as a list of byte parts, a globals part followed by
 * one part per worksheet, and hands it to CompoundFile under the name "Workbook". WorkbookBuilder
 * builds every sheet first, because writing cells fills the shared StringTable and the list of
 * number formats. Only then are the globals written, with the fonts, formats, cell styles and
 * string table that the sheets refer to by index. Bytes assembles little-endian record data, and
 * record() frames it with a type and a length.
 */
#include "BiffWorkbook.h"

#include "CompoundFile.h"
#include "ExportSource.h"

#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QtEndian>

namespace {

// The most data one record may carry; StringTable splits its data into records of at most this
// size.
constexpr int maxRecordData = 8224;
// Row 0 of every sheet holds the captions, so build() puts rowsPerSheet - 1 = 65,535 grid rows on
// each sheet.
constexpr int rowsPerSheet = 65536;
constexpr int maxTextLength = 32767;
// Cell style indexes: 15 style entries take 0 to 14, then 15 is the plain cell, 16 the bold
// caption, and 17 onward one entry per number format in order of first use. globalsWithOffsets
// writes them in exactly this order.
constexpr quint16 cellStyleXf = 15;
constexpr quint16 captionXf = 16;
constexpr quint16 firstNumberXf = 17;
// Custom format numbers are handed out from here, one per shown format that builtInFormat cannot
// map.
constexpr quint16 firstCustomFormat = 164;

// Little-endian record data.
class Bytes
{
public:
    Bytes& u8(quint8 v)
    {
        m_data.append(char(v));
        return *this;
    }
    Bytes& u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
        return *this;
    }
    Bytes& u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    Bytes& f64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_data.append(b, 8);
        return *this;
    }
    // Writes one 16-bit unit per QChar, so a character outside the basic plane takes two units,
    // and the counts written from s.size() count the same units.
    Bytes& utf16(const QString& s)
    {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    // A string with a 16-bit count and an option byte (uncompressed).
    Bytes& longString(const QString& s) { return u16(quint16(s.size())).u8(1).utf16(s); }
    // A string with an 8-bit count and an option byte (uncompressed).
    Bytes& shortString(const QString& s) { return u8(quint8(s.size())).u8(1).utf16(s); }
    const QByteArray& data() const { return m_data; }
    int size() const { return int(m_data.size()); }
    void clear() { m_data.clear(); }

private:
    QByteArray m_data;
};

// The length is stored in 16 bits, which is why the string table, the only data that can grow
// large, splits itself at maxRecordData.
void record(QByteArray& out, quint16 type, const QByteArray& data)
{
    Bytes head;
    head.u16(type).u16(quint16(data.size()));
    out += head.data();
    out += data;
}

void record(QByteArray& out, quint16 type, const Bytes& data)
{
    record(out, type, data.data());
}

QByteArray bof(quint16 kind)
{
    QByteArray out;
    record(out, 0x0809, Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(6));
    return out;
}

Bytes font(bool bold)
{
    Bytes f;
    f.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0).u8(0).u8(0).u8(0).u8(0);
    f.shortString(QStringLiteral("Arial"));
    return f;
}

Bytes xf(quint16 fontIndex, quint16 formatIndex, bool style)
{
    Bytes x;
    x.u16(fontIndex).u16(formatIndex);
    x.u16(style ? 0xFFF5 : 0x0001); // locked; a style has no parent
    x.u8(0x20).u8(0).u8(0).u8(style ? 0 : 0xFC);
    x.u32(0).u32(0).u16(0x20C0);
    return x;
}

// The built-in number format of a shown format, or 0 when it has none.
quint16 builtInFormat(const ShownNumberFormat& f)
{
    // Only 0 or 2 decimals have a built-in equivalent: "#,##0.00" gives 4 and "0" gives 1, while 3
    // decimals gives 0 and so a custom format.
    if (f.decimals == 0)
        return f.grouped ? 3 : 1;
    if (f.decimals == 2)
        return f.grouped ? 4 : 2;
    return 0;
}

// The shared string table, split over CONTINUE records; a string's count
// and option byte never leave their record, a continued string starts its
// next record with the option byte again.
class StringTable
{
public:
    // Every call counts toward the total that records() writes, but only a new text is stored. For
    // "a", "b", "a" this returns 0, 1, 0, with a total of 3 and 2 unique texts.
    quint32 indexOf(const QString& text)
    {
        ++m_total;
        auto it = m_index.constFind(text);
        if (it != m_index.constEnd())
            return *it;
        const quint32 index = quint32(m_index.size());
        m_index.insert(text, index);
        append(text);
        return index;
    }

    QByteArray records() const
    {
        Bytes first;
        first.u32(m_total).u32(quint32(m_index.size()));
        QByteArray out;
        QByteArray sst = first.data();
        if (!m_chunks.isEmpty())
            sst += m_chunks.first();
        record(out, 0x00FC, sst);
        for (qsizetype i = 1; i < m_chunks.size(); ++i)
            record(out, 0x003C, m_chunks.at(i));
        return out;
    }

private:
    // The first chunk shares its record with the 8-byte header of the two counts, so it has 8
    // fewer bytes of room.
    int room() const { return maxRecordData - int(m_chunks.last().size()) - (m_chunks.size() == 1 ? 8 : 0); }

    void append(const QString& text)
    {
        if (m_chunks.isEmpty())
            m_chunks.append(QByteArray());
        // A string's 2-byte count, its option byte and at least one 2-byte character must fit
        // together; otherwise the string starts a new record.
        if (room() < 5)
            m_chunks.append(QByteArray());
        Bytes head;
        head.u16(quint16(text.size())).u8(1);
        m_chunks.last() += head.data();
        qsizetype done = 0;
        while (done < text.size()) {
            // As many whole characters as the room allows. With 7 bytes left, 3 characters go here
            // and the rest continue in a new chunk.
            const qsizetype n = qMin<qsizetype>(text.size() - done, room() / 2);
            Bytes chars;
            chars.utf16(text.mid(done, n));
            m_chunks.last() += chars.data();
            done += n;
            if (done < text.size())
                m_chunks.append(QByteArray(1, char(1)));
        }
    }

    QHash<QString, quint32> m_index;
    QByteArrayList m_chunks;
    quint32 m_total = 0;
};

class WorkbookBuilder
{
public:
    explicit WorkbookBuilder(const ExportSource& source)
        : m_source(source)
    {
    }

    QByteArrayList build()
    {
        const int rows = m_source.rowCount();
        const int perSheet = rowsPerSheet - 1;
        // The condition first == 0 makes the loop run once even for an empty grid, so there is
        // always one sheet with captions. For 70,000 rows the sheets get rows 0 to 65,534 and
        // 65,535 to 69,999.
        for (int first = 0; first == 0 || first < rows; first += perSheet)
            m_sheets.append(sheet(first, qMin(rows, first + perSheet)));
        // A first pass with offset 0 measures the globals. Its length does not depend on the
        // offsets, which are fixed 4-byte fields, so the second pass has the same size and its
        // offsets are correct.
        QByteArray globals = globalsWithOffsets(0);
        globals = globalsWithOffsets(quint32(globals.size()));
        QByteArrayList parts{globals};
        parts += m_sheets;
        return parts;
    }

private:
    // Formats that give the same spreadsheet code share one style entry, whose index matches the
    // position in m_numberFormats that globalsWithOffsets writes in.
    quint16 numberXf(const QString& shown)
    {
        const ShownNumberFormat f = ShownNumberFormat::of(shown);
        auto it = m_numberXfs.constFind(f.spreadsheetCode());
        if (it != m_numberXfs.constEnd())
            return *it;
        const quint16 index = quint16(firstNumberXf + m_numberFormats.size());
        m_numberFormats.append(f);
        m_numberXfs.insert(f.spreadsheetCode(), index);
        return index;
    }

    QByteArray sheet(int firstRow, int endRow)
    {
        const int columns = m_source.columnCount();
        QByteArray out = bof(0x0010);
        record(out, 0x0200,
               Bytes().u32(0).u32(quint32(endRow - firstRow + 1)).u16(0).u16(quint16(columns)).u16(0));
        for (int c = 0; c < columns; ++c)
            record(
                out, 0x007D,
                Bytes().u16(quint16(c)).u16(quint16(c)).u16(columnWidth(c)).u16(cellStyleXf).u16(0).u16(0));
        for (int c = 0; c < columns; ++c)
            text(out, 0, c, m_source.caption(c), captionXf);
        for (int row = firstRow; row < endRow; ++row) {
            // Captions take sheet row 0, so grid row firstRow lands on sheet row 1.
            const quint16 rw = quint16(row - firstRow + 1);
            for (int c = 0; c < columns; ++c) {
                const QString shown = m_source.text(row, c);
                const std::optional<double> number = m_source.number(row, c);
                // A number becomes a number cell styled after how the grid shows it. A cell that
                // is neither a number nor a text writes no record at all.
                if (number) {
                    record(out, 0x0203, Bytes().u16(rw).u16(quint16(c)).u16(numberXf(shown)).f64(*number));
                } else if (!shown.isEmpty()) {
                    text(out, rw, c, shown, cellStyleXf);
                }
            }
        }
        const bool firstSheet = firstRow == 0;
        record(out, 0x023E,
               Bytes().u16(firstSheet ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(64).u16(0).u16(0).u16(0).u32(0));
        record(out, 0x000A, QByteArray());
        return out;
    }

    void text(QByteArray& out, quint16 row, int column, const QString& value, quint16 xfIndex)
    {
        // Texts are cut to maxTextLength before the lookup, so two long texts with the same
        // beginning share one table entry.
        const quint32 index = m_strings.indexOf(value.left(maxTextLength));
        record(out, 0x00FD, Bytes().u16(row).u16(quint16(column)).u16(xfIndex).u32(index));
    }

    quint16 columnWidth(int column) const
    {
        // Width in 1/256 of a character.
        return quint16(qBound(6, m_source.widestText(column) + 2, 60) * 256);
    }

    QByteArray globalsWithOffsets(quint32 globalsSize)
    {
        QByteArray out = bof(0x0005);
        record(out, 0x0042, Bytes().u16(1200)); // texts are UTF-16
        record(out, 0x003D,
               Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
        // Four plain fonts take indexes 0 to 3, which puts the bold font at 5, the font the
        // caption style entry below uses.
        for (int i = 0; i < 4; ++i)
            record(out, 0x0031, font(false));
        record(out, 0x0031, font(true)); // font index 5 (4 does not exist)
        QList<quint16> formats;
        quint16 nextCustom = firstCustomFormat;
        // formats runs parallel to m_numberFormats: a built-in number where one exists, otherwise
        // the next custom number, for which a format record is written.
        for (const ShownNumberFormat& f : m_numberFormats) {
            quint16 index = builtInFormat(f);
            if (index == 0) {
                index = nextCustom++;
                record(out, 0x041E, Bytes().u16(index).longString(f.spreadsheetCode()));
            }
            formats << index;
        }
        for (int i = 0; i < 15; ++i)
            record(out, 0x00E0, xf(0, 0, true));
        record(out, 0x00E0, xf(0, 0, false));
        record(out, 0x00E0, xf(5, 0, false));
        for (quint16 format : formats)
            record(out, 0x00E0, xf(0, format, false));
        record(out, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF)); // "Normal"
        // Each sheet starts after the globals and all earlier sheets. With 2,000 bytes of globals
        // and a first sheet of 500,000 bytes, the second sheet starts at 502,000.
        quint32 offset = globalsSize;
        for (qsizetype i = 0; i < m_sheets.size(); ++i) {
            record(out, 0x0085,
                   Bytes().u32(offset).u8(0).u8(0).shortString(QStringLiteral("Sheet%1").arg(i + 1)));
            offset += quint32(m_sheets.at(i).size());
        }
        out += m_strings.records();
        record(out, 0x000A, QByteArray());
        return out;
    }

    const ExportSource& m_source;
    StringTable m_strings;
    QByteArrayList m_sheets;
    QList<ShownNumberFormat> m_numberFormats;
    QMap<QString, quint16> m_numberXfs;
};

} // namespace

bool BiffWorkbook::write(const ExportSource& source, QIODevice& out)
{
    // The result is false only when CompoundFile reports that the device refused a write.
    return CompoundFile::write(out, QStringLiteral("Workbook"), WorkbookBuilder(source).build());
}
