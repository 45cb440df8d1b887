/*
 * Reads one Paradox table through pxlib. open first checks the file's layout, then makes a pxlib
 * document whose error handler collects messages in m_messages, records each column with its byte
 * offset in the record, and attaches the .MB memo file when one is found. readRawRow loads a
 * record into m_record and converts each field at its offset through value and memo; readRow then
 * passes each raw value through ParadoxColumn::finalValue. open calls close first, so one reader
 * can be reopened on another file.
 */
#include "ParadoxTableReader.h"

#include "ParadoxFileLayout.h"
#include "common/Cp949.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <cstring>
// pxlib's header does not declare its functions extern "C" itself.
extern "C" {
#include <paradox.h>
}

namespace {

// Days between 1 January of the year 1 (Paradox's day 1) and the Julian day count.
constexpr long paradoxDayOffset = 1721425;

// Adds the offset to turn Paradox's day count into a Julian day number, which pxlib turns into a
// Gregorian date; day 1 gives 1721426.
QString dateText(qint64 days)
{
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(days + paradoxDayOffset, &year, &month, &day);
    return QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(qint64 milliseconds)
{
    // The modulo keeps the value within one day: 90000000 ms becomes 3600000 ms, which is
    // "01:00:00".
    return QTime::fromMSecsSinceStartOfDay(int(milliseconds % 86400000)).toString(QStringLiteral("hh:mm:ss"));
}

// Frees what pxlib allocated for a value.
class PxString
{
public:
    // Holds a buffer that pxlib fills through out() and frees it with the document's own free
    // function, so it must not outlive the document it was given; copying is deleted so the buffer
    // is freed once.
    explicit PxString(pxdoc_t* doc)
        : m_doc(doc)
    {
    }
    ~PxString()
    {
        if (m_value)
            m_doc->free(m_doc, m_value);
    }
    PxString(const PxString&) = delete;
    PxString& operator=(const PxString&) = delete;
    char** out() { return &m_value; }
    const char* get() const { return m_value; }

private:
    pxdoc_t* m_doc;
    char* m_value = nullptr;
};

} // namespace

QString ParadoxColumn::text(const QByteArray& bytes)
{
    // Any byte of 0x80 or above sends the whole text through CP949; a text of only ASCII bytes
    // such as "ABC" is read as Latin-1, which gives the same characters without running a codec.
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return Cp949::decode(bytes);
    }
    return QString::fromLatin1(bytes);
}

bool ParadoxColumn::isBinary() const
{
    return type == pxfBytes || type == pxfBLOb || type == pxfGraphic || type == pxfOLE;
}

FieldDef ParadoxColumn::fieldDef() const
{
    FieldDef def;
    def.name = name;
    switch (type) {
    case pxfAlpha:
        def.type = FieldType::Text;
        def.size = length;
        break;
    // The sizes match the forms finalValue writes: 10 for "yyyy-MM-dd", 8 for "hh:mm:ss", 19 for
    // the date, a space and the time.
    case pxfDate:
        def.type = FieldType::Text;
        def.size = 10;
        break;
    case pxfTime:
        def.type = FieldType::Text;
        def.size = 8;
        break;
    case pxfTimestamp:
        def.type = FieldType::Text;
        def.size = 19;
        break;
    case pxfShort:
    case pxfLong:
        def.type = FieldType::Integer;
        break;
    case pxfAutoInc:
        def.type = FieldType::AutoIncrement;
        break;
    case pxfCurrency:
    case pxfNumber:
    case pxfBCD:
        def.type = FieldType::Float;
        break;
    case pxfLogical:
        def.type = FieldType::Boolean;
        break;
    default: // memos; binary fields are stored as bytes by the importer
        def.type = FieldType::Blob;
        // The record holds the memo's start in all but the last 10 bytes of the field, as memo()
        // reads it; a field of 30 bytes gives size 20.
        def.size = qMax(0, length - 10);
        break;
    }
    return def;
}

QVariant ParadoxColumn::finalValue(const QVariant& raw) const
{
    const bool memoText = type == pxfMemoBLOb || type == pxfFmtMemoBLOb;
    // A value pxlib could not give becomes a null of the stored field's type; memo text becomes a
    // null string, while other blobs become null bytes.
    if (!raw.isValid()) {
        switch (fieldDef().type) {
        case FieldType::Text:
            return QVariant(QMetaType::fromType<QString>());
        case FieldType::Integer:
        case FieldType::AutoIncrement:
            return QVariant(QMetaType::fromType<qint64>());
        case FieldType::Float:
            return QVariant(QMetaType::fromType<double>());
        case FieldType::Boolean:
            return QVariant(QMetaType::fromType<bool>());
        case FieldType::Blob:
            return memoText ? QVariant(QMetaType::fromType<QString>())
                            : QVariant(QMetaType::fromType<QByteArray>());
        }
    }
    switch (type) {
    case pxfAlpha:
        return ParadoxColumn::text(raw.toByteArray());
    case pxfBCD:
        // pxlib writes the decimal point of the C locale in force.
        return QString::fromLatin1(raw.toByteArray()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    case pxfDate:
        return dateText(raw.toLongLong());
    case pxfTime:
        return timeText(raw.toLongLong());
    case pxfTimestamp: {
        // A time stamp is split into whole days and the rest: 2 days plus 3600000 ms gives
        // dateText(2), a space, then "01:00:00".
        const qint64 ms = qint64(raw.toDouble());
        return dateText(ms / 86400000) + QLatin1Char(' ') + timeText(ms % 86400000);
    }
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: {
        QByteArray bytes = raw.toByteArray();
        // Trailing NULs are padding and are dropped so that they do not end up in the decoded
        // text.
        while (bytes.endsWith('\0'))
            bytes.chop(1);
        return ParadoxColumn::text(bytes);
    }
    default:
        return raw;
    }
}

ParadoxTableReader::ParadoxTableReader() = default;

ParadoxTableReader::~ParadoxTableReader()
{
    close();
}

void ParadoxTableReader::onError(px_doc* /*doc*/, int /*level*/, const char* message, void* data)
{
    // data is the reader that open set as errorhandler_user_data.
    static_cast<ParadoxTableReader*>(data)->m_messages << QString::fromLocal8Bit(message);
}

void ParadoxTableReader::close()
{
    // PX_close only follows a successful PX_open_file, while PX_delete runs whenever a document
    // exists; the per-file state is cleared so that a reopen starts from nothing.
    if (m_doc) {
        if (m_open)
            PX_close(m_doc);
        PX_delete(m_doc);
    }
    m_doc = nullptr;
    m_open = false;
    m_columns.clear();
    m_offsets.clear();
    m_memoFile.clear();
    m_memoFileName.clear();
    m_unreadableMemoFile.clear();
}

QString ParadoxTableReader::findMemoFile(const QString& path) const
{
    const QFileInfo info(path);
    // The match ignores letter case, so "ACCOUNT.db" finds "account.mb"; completeBaseName keeps
    // everything before the last suffix.
    const QString wanted = info.completeBaseName() + QStringLiteral(".MB");
    for (const QString& name : info.dir().entryList(QDir::Files)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    }
    return {};
}

Status ParadoxTableReader::open(const QString& path, bool decodeNames)
{
    close();
    // The layout is checked against the file's size before pxlib reads it.
    if (const Result<ParadoxFileLayout> layout = ParadoxFileLayout::read(path); !layout)
        return layout.status();
    m_messages.clear();
    m_path = path;
    m_doc = PX_new();
    if (!m_doc)
        return Status::failure(QStringLiteral("pxlib"));
    // The handler is set before PX_open_file, so an open error reaches m_messages; its first
    // message becomes the failure reason, or the path when pxlib gave none.
    m_doc->errorhandler = &ParadoxTableReader::onError;
    m_doc->errorhandler_user_data = this;
    if (PX_open_file(m_doc, QFile::encodeName(path).constData()) < 0) {
        const QString why = m_messages.value(0, path);
        close();
        return Status::failure(why);
    }
    m_open = true;
    const int count = PX_get_num_fields(m_doc);
    const pxfield_t* fields = PX_get_fields(m_doc);
    if (count <= 0 || !fields) {
        close();
        return Status::failure(QStringLiteral("%1: no fields").arg(path));
    }
    // Offsets are the running sum of the field lengths: lengths 4, 20 and 8 give offsets 0, 4 and
    // 24.
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        const pxfield_t& f = fields[i];
        const char* name = f.px_fname ? f.px_fname : "";
        const QByteArray rawName(name);
        m_columns.append({decodeNames ? ParadoxColumn::text(rawName) : QString::fromLatin1(rawName), rawName,
                          int(f.px_ftype), f.px_flen, f.px_fdc});
        m_offsets.append(offset);
        offset += f.px_flen;
    }
    // The buffer is at least the sum of the lengths and at least pxlib's record size, so every
    // field read at its offset stays inside it.
    m_record.resize(qMax(offset, PX_get_recordsize(m_doc)));
    m_memoFile = findMemoFile(path);
    // The name is kept even when no memo file exists, so that a memo that cannot be read can still
    // be reported by the name it would have.
    m_memoFileName = m_memoFile.isEmpty() ? QFileInfo(path).completeBaseName() + QStringLiteral(".MB")
                                          : QFileInfo(m_memoFile).fileName();
    // A memo file that cannot be attached does not fail the open; only its name is recorded.
    if (!m_memoFile.isEmpty() && PX_set_blob_file(m_doc, QFile::encodeName(m_memoFile).constData()) < 0)
        m_unreadableMemoFile = m_memoFileName;
    return Status::success();
}

int ParadoxTableReader::rowCount() const
{
    return m_open ? PX_get_num_records(m_doc) : 0;
}

Status ParadoxTableReader::readRow(int recno, QVariantList& values)
{
    if (Status s = readRawRow(recno, values); !s)
        return s;
    for (int i = 0; i < values.size(); ++i)
        values[i] = m_columns.at(i).finalValue(values.at(i));
    return Status::success();
}

Status ParadoxTableReader::readRawRow(int recno, QVariantList& values)
{
    values.clear();
    // The reason is pxlib's latest message, or "record N" when it gave none.
    if (!m_open || !PX_get_record(m_doc, recno, m_record.data()))
        return Status::failure(
            m_messages.value(m_messages.size() - 1, QStringLiteral("record %1").arg(recno)));
    values.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        values.append(value(m_columns.at(i), m_record.data() + m_offsets.at(i)));
    return Status::success();
}

QVariant ParadoxTableReader::value(const ParadoxColumn& column, char* data)
{
    const int len = column.length;
    // Each type is read with the matching pxlib getter, and a result of 0 or below gives an
    // invalid value that finalValue turns into a typed null; dates and times come as longs, time
    // stamps as doubles.
    switch (column.type) {
    case pxfAlpha: {
        PxString text(m_doc);
        if (PX_get_data_alpha(m_doc, data, len, text.out()) <= 0 || !text.get())
            return {};
        return QByteArray(text.get());
    }
    case pxfShort: {
        short int v = 0;
        return PX_get_data_short(m_doc, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
    }
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: {
        long v = 0;
        return PX_get_data_long(m_doc, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
    }
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp: {
        double v = 0;
        return PX_get_data_double(m_doc, data, len, &v) > 0 ? QVariant(v) : QVariant();
    }
    case pxfLogical: {
        char v = 0;
        return PX_get_data_byte(m_doc, data, len, &v) > 0 ? QVariant(v != 0) : QVariant();
    }
    case pxfBCD: {
        PxString text(m_doc);
        if (PX_get_data_bcd(m_doc, reinterpret_cast<unsigned char*>(data), column.decimals, text.out()) <= 0
            || !text.get())
            return {};
        return QByteArray(text.get());
    }
    case pxfBytes: {
        PxString bytes(m_doc);
        if (PX_get_data_bytes(m_doc, data, len, bytes.out()) <= 0 || !bytes.get())
            return {};
        // Byte fields keep their full length, including any zero bytes.
        return QByteArray(bytes.get(), len);
    }
    default:
        return memo(column, data);
    }
}

QVariant ParadoxTableReader::memo(const ParadoxColumn& column, char* data)
{
    // A field of 10 bytes or fewer has no room for the memo's start.
    if (column.length <= 10)
        return {};
    PxString blob(m_doc);
    int modification = 0;
    int size = 0;
    const int rc = column.type == pxfGraphic
        ? PX_get_data_graphic(m_doc, data, column.length, &modification, &size, blob.out())
        : PX_get_data_blob(m_doc, data, column.length, &modification, &size, blob.out());
    if (rc > 0 && blob.get())
        return QByteArray(blob.get(), size);
    // A result of 0 gives a null value; only a negative one marks the memo file as unreadable.
    if (rc == 0)
        return {};
    // The memo file is missing or damaged: keep the start the record holds.
    m_unreadableMemoFile = m_memoFileName;
    // The fallback is the start held in the record, cut at its first NUL.
    QByteArray bytes(data, column.length - 10);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return bytes;
}
