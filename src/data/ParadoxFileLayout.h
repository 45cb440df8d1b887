#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The layout of a Paradox table file (.DB) as its header and block heads
// describe it, checked against the file's size before any library reads it:
// block size, number of blocks, record count, field count and field sizes
// must lie within what the file can hold, and the chain of data blocks must
// end without a loop and hold exactly the records the header counts. A file
// that fails is refused with a short Korean reason.
class ParadoxFileLayout
{
public:
    struct Field
    {
        QByteArray name; // as the file spells it (CP949)
        int type = 0; // pxlib's pxf... type code
        int length = 0; // bytes in the record
        int offset = 0; // bytes from the start of the record
    };

    static Result<ParadoxFileLayout> read(const QString& path);

    int recordSize() const { return m_recordSize; }
    qint64 recordCount() const { return m_recordCount; }
    const QList<Field>& fields() const { return m_fields; }

    // Overwrites one field of every record with zero bytes (which reads back
    // as empty); the rest of the file stays as it was.
    Status blankField(const QString& path, const QByteArray& fieldName) const;

    static const QString emptyFile;
    static const QString truncatedFile;
    static const QString damagedHeader;
    static const QString damagedBlocks;
    static const QString encryptedFile;

private:
    Status readHeader(const QByteArray& head, qint64 fileSize);
    Status readFields(const QByteArray& head);
    Status readBlockChain(QFile& file);
    qint64 blockStart(int block) const;

    int m_recordSize = 0;
    int m_headerSize = 0;
    int m_blockSize = 0;
    int m_fileBlocks = 0;
    int m_firstBlock = 0;
    int m_versionId = 0;
    qint64 m_recordCount = 0;
    QList<Field> m_fields;
    struct Block
    {
        int number = 0;
        int records = 0;
    };
    QList<Block> m_chain;
};
