/*
 * Writes Paradox tables through pxlib. The static factories describe fields with a type and a
 * length in bytes. create makes an empty table, append packs each row's values into a record by
 * adding up the field lengths, and close, also called by the destructor, finishes the file. write
 * does all three for a whole table.
 */
#include "ParadoxWriter.h"

#include "common/Cp949.h"

#include <QDate>
#include <QFile>
#include <cstdlib>
#include <cstring>
// pxlib's header does not declare its functions extern "C" itself.
extern "C" {
#include <paradox.h>
}

ParadoxWriter::Field ParadoxWriter::alpha(const QByteArray& name, int size)
{
    return {name, pxfAlpha, size};
}

ParadoxWriter::Field ParadoxWriter::autoInc(const QByteArray& name)
{
    return {name, pxfAutoInc, 4};
}

ParadoxWriter::Field ParadoxWriter::longInt(const QByteArray& name)
{
    return {name, pxfLong, 4};
}

ParadoxWriter::Field ParadoxWriter::shortInt(const QByteArray& name)
{
    return {name, pxfShort, 2};
}

ParadoxWriter::Field ParadoxWriter::number(const QByteArray& name)
{
    return {name, pxfNumber, 8};
}

ParadoxWriter::Field ParadoxWriter::logical(const QByteArray& name)
{
    return {name, pxfLogical, 1};
}

ParadoxWriter::Field ParadoxWriter::date(const QByteArray& name)
{
    return {name, pxfDate, 4};
}

// The length is the text room plus 10 bytes of pointer part. For example, memo("Memo", 30) gives a
// 40-byte field.
ParadoxWriter::Field ParadoxWriter::memo(const QByteArray& name, int inRecord)
{
    return {name, pxfMemoBLOb, inRecord + 10};
}

ParadoxWriter::~ParadoxWriter()
{
    close();
}

bool ParadoxWriter::create(const QString& path, const QList<Field>& fields)
{
    // A writer can be reused: any table still open is finished first, and an existing file at the
    // path is removed.
    close();
    QFile::remove(path);
    m_doc = PX_new();
    if (!m_doc)
        return false;
    // pxlib takes the array and the names over and frees them with malloc's partner.
    auto* pxFields = static_cast<pxfield_t*>(std::calloc(size_t(fields.size()), sizeof(pxfield_t)));
    for (int i = 0; i < fields.size(); ++i) {
        pxFields[i].px_fname = strdup(fields.at(i).name.constData());
        pxFields[i].px_ftype = fields.at(i).type;
        pxFields[i].px_flen = fields.at(i).length;
        pxFields[i].px_fdc = 0;
    }
    // On success, the array and the strdup'ed names belong to pxlib.
    if (PX_create_file(m_doc, pxFields, int(fields.size()), QFile::encodeName(path).constData(),
                       pxfFileTypNonIndexDB)
        < 0) {
        PX_delete(m_doc);
        m_doc = nullptr;
        return false;
    }
    // The code page is set after the file exists and before any record is written.
    m_doc->px_head->px_doscodepage = 949;
    m_fields = fields;
    // The record buffer holds one row and is cleared again for each row.
    m_record.resize(PX_get_recordsize(m_doc));
    return true;
}

void ParadoxWriter::put(const Field& field, char* data, const QVariant& value)
{
    // The record is cleared to zeros beforehand, so a skipped field stays empty.
    if (!value.isValid() || value.isNull())
        return;
    switch (field.type) {
    case pxfAlpha: {
        // The text is cut to the field's byte length after encoding, not to a number of
        // characters.
        QByteArray bytes = Cp949::encode(value.toString()).left(field.length);
        PX_put_data_alpha(m_doc, data, field.length, bytes.data());
        break;
    }
    case pxfAutoInc:
    case pxfLong:
        PX_put_data_long(m_doc, data, field.length, value.toInt());
        break;
    case pxfShort:
        PX_put_data_short(m_doc, data, field.length, static_cast<short>(value.toInt()));
        break;
    case pxfNumber:
        PX_put_data_double(m_doc, data, field.length, value.toDouble());
        break;
    case pxfLogical:
        PX_put_data_byte(m_doc, data, field.length, value.toBool() ? 1 : 0);
        break;
    case pxfDate:
        PX_put_data_long(
            m_doc, data, field.length,
            int(PX_GregorianToSdn(value.toDate().year(), value.toDate().month(), value.toDate().day())
                - 1721425));
        break;
    case pxfMemoBLOb: {
        // A memo short enough lies in the record: its bytes, then the size
        // in the pointer part behind them.
        const QByteArray bytes = Cp949::encode(value.toString()).left(field.length - 10);
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        const quint32 size = quint32(bytes.size());
        for (int i = 0; i < 4; ++i)
            data[field.length - 6 + i] = char((size >> (8 * i)) & 0xff);
        break;
    }
    default:
        break;
    }
}

bool ParadoxWriter::append(const QVariantList& values)
{
    if (!m_doc)
        return false;
    m_record.fill('\0');
    // Fields lie one after another in the record, each at the sum of the lengths before it.
    int offset = 0;
    for (int i = 0; i < m_fields.size(); ++i) {
        // values.value(i) gives an invalid QVariant past the end of a short row, so the missing
        // trailing fields stay empty.
        put(m_fields.at(i), m_record.data() + offset, values.value(i));
        offset += m_fields.at(i).length;
    }
    return PX_put_record(m_doc, m_record.data()) >= 0;
}

bool ParadoxWriter::close()
{
    if (!m_doc)
        return true;
    PX_close(m_doc);
    PX_delete(m_doc);
    m_doc = nullptr;
    m_fields.clear();
    // Closing a writer with no open table also returns true.
    return true;
}

bool ParadoxWriter::write(const QString& path, const QList<Field>& fields, const QList<QVariantList>& rows)
{
    // When a step fails early, the destructor still closes whatever was opened.
    ParadoxWriter writer;
    if (!writer.create(path, fields))
        return false;
    for (const QVariantList& row : rows) {
        if (!writer.append(row))
            return false;
    }
    return writer.close();
}
