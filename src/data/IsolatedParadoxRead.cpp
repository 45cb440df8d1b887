/*
 * Reads a Paradox table in a child process run by IsolatedRun, so a crash while reading cannot
 * take down the program. The child sends frames: one columns frame with the row count, one frame
 * per row, then an end frame carrying the unreadable memo file's name, or a failure frame. The
 * parent decodes each frame in onFrame, checks their order and counts against a layout read
 * beforehand, and passes the table and rows to the caller's handlers.
 */
#include "IsolatedParadoxRead.h"

#include "ParadoxFileLayout.h"

#include <cstring>

namespace {

// Frames from the child: the columns and row count first, then each row,
// then the end (with the unreadable memo file's name) or a failure.
constexpr char columnsFrame = 'C';
constexpr char rowFrame = 'R';
constexpr char endFrame = 'E';
constexpr char failureFrame = 'F';

// Value tags inside a row frame.
enum Tag : char
{
    NullTag,
    IntegerTag,
    DoubleTag,
    BytesTag,
    BoolTag,
};

// Writes little-endian, lowest byte first, size bytes in all: 258 in 2 bytes is 0x02 then 0x01.
void putNumber(QByteArray& out, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A 4-byte length goes first, which PayloadReader::bytes reads back before the data.
void putBytes(QByteArray& out, const QByteArray& bytes)
{
    putNumber(out, quint64(bytes.size()), 4);
    out.append(bytes);
}

// Each value is a one-byte tag followed by its payload. Any type besides the four listed, a null
// included, is sent as NullTag with no payload and comes back as an invalid QVariant.
QByteArray encodeValues(const QVariantList& values)
{
    QByteArray out;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
            out.append(IntegerTag);
            putNumber(out, quint64(v.toLongLong()), 8);
            break;
        case QMetaType::Double: {
            out.append(DoubleTag);
            const double d = v.toDouble();
            quint64 bits = 0;
            // A double travels as its raw bit pattern, so no precision is lost on the way.
            std::memcpy(&bits, &d, sizeof bits);
            putNumber(out, bits, 8);
            break;
        }
        case QMetaType::QByteArray:
            out.append(BytesTag);
            putBytes(out, v.toByteArray());
            break;
        case QMetaType::Bool:
            out.append(BoolTag);
            out.append(v.toBool() ? '\1' : '\0');
            break;
        default:
            out.append(NullTag);
            break;
        }
    }
    return out;
}

// Reads from a frame's payload, refusing to read past its end.
class PayloadReader
{
public:
    explicit PayloadReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }
    quint64 number(int size)
    {
        // A short read sets ok to false and returns 0. Every later read fails too, so callers
        // check ok once at the end.
        if (!take(size))
            return 0;
        quint64 value = 0;
        // Rebuilds the little-endian value from the bytes just taken, highest byte first.
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(m_bytes.at(m_at - size + i));
        return value;
    }
    QByteArray bytes()
    {
        const qsizetype size = qsizetype(number(4));
        return take(size) ? m_bytes.mid(m_at - size, size) : QByteArray();
    }

private:
    bool take(qsizetype size)
    {
        // Once false, m_ok stays false; the remaining-length test refuses any size beyond the
        // payload.
        m_ok = m_ok && size >= 0 && m_bytes.size() - m_at >= size;
        if (m_ok)
            m_at += size;
        return m_ok;
    }
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

QVariant decodeValue(PayloadReader& in)
{
    // An unknown tag decodes as a null and reads nothing more.
    switch (char(in.number(1))) {
    case IntegerTag:
        return qint64(in.number(8));
    case DoubleTag: {
        const quint64 bits = in.number(8);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case BytesTag:
        return in.bytes();
    case BoolTag:
        return in.number(1) != 0;
    default:
        return {};
    }
}

// In the child: pxlib reads the table and every row goes to the parent.
int readInChild(const QString& path, IsolatedRun::Sink& sink)
{
    ParadoxTableReader reader;
    if (Status s = reader.open(path, false); !s) {
        sink.send(failureFrame, s.error().toUtf8());
        return 1;
    }
    QByteArray columns;
    // Columns frame: 4-byte row count, 2-byte column count, then for each column its raw name, a
    // 1-byte type, a 2-byte length and 2-byte decimals, in the order the parent decodes them.
    putNumber(columns, quint64(reader.rowCount()), 4);
    putNumber(columns, quint64(reader.columns().size()), 2);
    for (const ParadoxColumn& c : reader.columns()) {
        putBytes(columns, c.rawName);
        putNumber(columns, quint64(c.type), 1);
        putNumber(columns, quint64(c.length), 2);
        putNumber(columns, quint64(c.decimals), 2);
    }
    // A send that returns false stops the child with exit code 1.
    if (!sink.send(columnsFrame, columns))
        return 1;
    QVariantList values;
    for (int row = 0; row < reader.rowCount(); ++row) {
        if (Status s = reader.readRawRow(row, values); !s) {
            sink.send(failureFrame, s.error().toUtf8());
            return 1;
        }
        if (!sink.send(rowFrame, encodeValues(values)))
            return 1;
    }
    return sink.send(endFrame, reader.unreadableMemoFile().toUtf8()) ? 0 : 1;
}

} // namespace

namespace IsolatedParadoxRead {

Result<QString> read(const QString& path, const Handlers& handlers, const IsolatedRun::Limits& limits)
{
    // The layout read here in the parent gives a record count that the child's reported count must
    // match.
    const Result<ParadoxFileLayout> layout = ParadoxFileLayout::read(path);
    if (!layout)
        return Result<QString>::failure(layout.error());

    const QString damaged = ParadoxFileLayout::damagedBlocks;
    Table table;
    qint64 rows = 0;
    bool ended = false;
    QString unreadableMemo;
    QVariantList values;
    // A failure frame at any point gives the damaged-blocks failure. A row or end frame before the
    // columns, or any frame after the end, is treated as a crash of the child.
    const auto onFrame = [&](char kind, const QByteArray& payload) -> Status {
        PayloadReader in(payload);
        if (kind == failureFrame)
            return Status::failure(damaged);
        if (ended || (kind != columnsFrame && table.columns.isEmpty()))
            return Status::failure(IsolatedRun::crashed);
        if (kind == columnsFrame) {
            table.rowCount = qint64(in.number(4));
            const int count = int(in.number(2));
            for (int i = 0; i < count && in.ok(); ++i) {
                ParadoxColumn c;
                c.rawName = in.bytes();
                c.type = int(in.number(1));
                c.length = int(in.number(2));
                c.decimals = int(in.number(2));
                c.name = ParadoxColumn::text(c.rawName);
                table.columns << c;
            }
            // Comparing the row count with the parent's own layout catches a child that reports
            // the wrong number.
            if (!in.ok() || table.columns.isEmpty() || table.rowCount != layout->recordCount())
                return Status::failure(damaged);
            return handlers.begin(table);
        }
        if (kind == rowFrame) {
            values.clear();
            for (const ParadoxColumn& c : table.columns)
                values << c.finalValue(decodeValue(in));
            // Each row must use up its payload exactly and not go past the announced count; rows
            // is incremented even when the check fails.
            if (!in.ok() || !in.atEnd() || ++rows > table.rowCount)
                return Status::failure(damaged);
            return handlers.row(values);
        }
        // A frame reaching this point is either the end or an unknown kind, which counts as a
        // crash.
        ended = kind == endFrame;
        unreadableMemo = QString::fromUtf8(payload);
        return ended ? Status::success() : Status::failure(IsolatedRun::crashed);
    };
    const Status status
        = IsolatedRun::run([&](IsolatedRun::Sink& sink) { return readInChild(path, sink); }, onFrame, limits);
    if (!status)
        return Result<QString>::failure(status.error());
    // Even after a clean run the read is damaged unless the end frame arrived and every announced
    // row came through.
    if (!ended || rows != table.rowCount)
        return Result<QString>::failure(damaged);
    return unreadableMemo;
}

} // namespace IsolatedParadoxRead
