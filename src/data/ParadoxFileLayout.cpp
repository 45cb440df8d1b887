/*
 * Checks the structure of a Paradox .DB file from its raw bytes before pxlib reads it. read opens
 * the file, validates the fixed start of the header (readHeader), then rereads the whole header to
 * parse the field types and names (readFields), then walks the chain of data blocks
 * (readBlockChain). The first failing step ends the read with one of the static reasons. The
 * layout it returns keeps each field's offset and each block's record count, which blankField uses
 * to zero one field of every record in place.
 */
#include "ParadoxFileLayout.h"

#include "common/ErrorDetails.h"

#include <QFile>
#include <QSet>
// pxlib's header does not declare its functions extern "C" itself.
extern "C" {
#include <paradox.h>
}

const QString ParadoxFileLayout::emptyFile = QStringLiteral("빈 파일입니다.");
const QString ParadoxFileLayout::truncatedFile = QStringLiteral("파일이 잘렸습니다.");
const QString ParadoxFileLayout::damagedHeader = QStringLiteral("파일 머리 부분이 손상되었습니다.");
const QString ParadoxFileLayout::damagedBlocks = QStringLiteral("자료 블록이 손상되었습니다.");
const QString ParadoxFileLayout::encryptedFile = QStringLiteral("암호가 걸린 파일은 읽을 수 없습니다.");

namespace {

// The block head holds three two-byte values.
constexpr int blockHeadSize = 6; // next block, previous block, offset of the last record
constexpr int dataHeaderStart = 0x78; // field descriptions of files from version 4 on
constexpr int oldHeaderStart = 0x58;

// Reads size bytes at `at`, least significant byte first: the bytes 01 02 give 0x0201, which is
// 513.
quint32 number(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// The sizes a field of each type may have in a record.
bool plausibleField(int type, int length)
{
    switch (type) {
    case pxfAlpha:
    case pxfBytes:
        return length >= 1 && length <= 255;
    case pxfShort:
        return length == 2;
    case pxfDate:
    case pxfLong:
    case pxfTime:
    case pxfAutoInc:
        return length == 4;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp:
        return length == 8;
    case pxfLogical:
        return length == 1;
    case pxfBCD:
        return length == 17;
    case pxfMemoBLOb:
    case pxfBLOb:
    case pxfFmtMemoBLOb:
    case pxfOLE:
    case pxfGraphic:
        return length >= 10 && length <= 250;
    default:
        return false;
    }
}

} // namespace

Result<ParadoxFileLayout> ParadoxFileLayout::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<ParadoxFileLayout>::failure(QStringLiteral("파일을 열 수 없습니다."));
    const qint64 size = file.size();
    if (size == 0)
        return Result<ParadoxFileLayout>::failure(emptyFile);
    ParadoxFileLayout layout;
    // These first 0x58 bytes hold every fixed field readHeader reads, including the byte at 0x39
    // and the four bytes at 0x25.
    const QByteArray start = file.read(oldHeaderStart);
    if (start.size() < oldHeaderStart)
        return Result<ParadoxFileLayout>::failure(truncatedFile);
    if (Status s = layout.readHeader(start, size); !s)
        return Result<ParadoxFileLayout>::failure(s.error());
    file.seek(0);
    // readHeader has ensured the header size is at least 0x58 and no larger than the file, so this
    // read returns the whole header.
    const QByteArray head = file.read(layout.m_headerSize);
    if (Status s = layout.readFields(head); !s)
        return Result<ParadoxFileLayout>::failure(s.error());
    if (Status s = layout.readBlockChain(file); !s)
        return Result<ParadoxFileLayout>::failure(s.error());
    return layout;
}

Status ParadoxFileLayout::readHeader(const QByteArray& head, qint64 fileSize)
{
    m_recordSize = int(number(head, 0x00, 2));
    m_headerSize = int(number(head, 0x02, 2));
    const int fileType = quint8(head.at(0x04));
    const int blockKilobytes = quint8(head.at(0x05));
    m_recordCount = number(head, 0x06, 4);
    const int usedBlocks = int(number(head, 0x0A, 2));
    m_fileBlocks = int(number(head, 0x0C, 2));
    m_firstBlock = int(number(head, 0x0E, 2));
    const int lastBlock = int(number(head, 0x10, 2));
    m_versionId = quint8(head.at(0x39));
    // For example, a block size byte of 2 gives 2048-byte blocks.
    m_blockSize = blockKilobytes * 1024;

    // A header smaller than its fixed part is damaged; a header larger than the file means the
    // file was truncated.
    if (m_headerSize < oldHeaderStart || fileSize < m_headerSize)
        return Status::failure(fileSize < m_headerSize ? truncatedFile : damagedHeader);
    // Only block sizes of 1, 2, 3, 4, 8, 16 and 32 KB are accepted.
    const bool knownBlockSize = blockKilobytes >= 1 && blockKilobytes <= 32
        && (blockKilobytes <= 4 || blockKilobytes == 8 || blockKilobytes == 16 || blockKilobytes == 32);
    if ((fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) || !knownBlockSize
        || m_versionId < 3 || m_versionId > 12 || m_recordSize < 1
        || m_recordSize > m_blockSize - blockHeadSize)
        return Status::failure(damagedHeader);
    // Every block the header counts must fit in the file: a 2048-byte header with ten 2048-byte
    // blocks needs at least 22,528 bytes.
    if (m_headerSize + qint64(m_fileBlocks) * m_blockSize > fileSize)
        return Status::failure(truncatedFile);
    // A 2048-byte block with 100-byte records holds (2048 - 6) / 100 = 20 records, so 10 blocks
    // may hold at most 200 records.
    const qint64 perBlock = (m_blockSize - blockHeadSize) / m_recordSize;
    if (usedBlocks > m_fileBlocks || m_firstBlock > m_fileBlocks || lastBlock > m_fileBlocks
        || m_recordCount > perBlock * m_fileBlocks)
        return Status::failure(damagedHeader);
    // No password: 0, or FF00FF00 in the files of later versions.
    if (const quint32 encryption = number(head, 0x25, 4); encryption != 0 && encryption != 0xFF00FF00u)
        return Status::failure(encryptedFile);
    return Status::success();
}

Status ParadoxFileLayout::readFields(const QByteArray& head)
{
    const bool extended = m_versionId >= 5;
    const int descriptions = extended ? dataHeaderStart : oldHeaderStart;
    // From version 5 on, the field descriptions start at 0x78, and a second encryption word at
    // 0x5C must be zero.
    if (extended && (head.size() < dataHeaderStart || number(head, 0x5C, 4) != 0))
        return Status::failure(head.size() < dataHeaderStart ? damagedHeader : encryptedFile);
    const int count = int(number(head, 0x21, 2));
    if (count < 1 || count > 255)
        return Status::failure(damagedHeader);
    // Field types and sizes, the table name's and the field names' pointers,
    // the table name, then the field names, each ending in a zero byte.
    const int tableNameSize = m_versionId >= 12 ? 261 : 79;
    // The field names follow the types, two pointers' worth of bytes and the table name. With 3
    // fields in a version-4 file, that is 88 + 6 + 4 + 12 + 79 = 189.
    int at = descriptions + 2 * count + 4 + 4 * count + tableNameSize;
    if (at > head.size())
        return Status::failure(damagedHeader);
    int offset = 0;
    for (int i = 0; i < count; ++i) {
        Field field;
        field.type = quint8(head.at(descriptions + 2 * i));
        field.length = quint8(head.at(descriptions + 2 * i + 1));
        field.offset = offset;
        if (!plausibleField(field.type, field.length))
            return Status::failure(damagedHeader);
        // A name with no terminating zero byte inside the header marks the header as damaged.
        const qsizetype end = head.indexOf('\0', at);
        if (end < 0)
            return Status::failure(damagedHeader);
        field.name = head.mid(at, end - at);
        at = int(end) + 1;
        offset += field.length;
        m_fields << field;
    }
    // The field lengths must add up to exactly the record size, so every offset computed above
    // lands inside a record.
    if (offset != m_recordSize)
        return Status::failure(damagedHeader);
    return Status::success();
}

qint64 ParadoxFileLayout::blockStart(int block) const
{
    // Blocks are numbered from 1, and block 1 starts right after the header. With a 2048-byte
    // header and 2048-byte blocks, block 3 starts at 6144.
    return m_headerSize + qint64(block - 1) * m_blockSize;
}

Status ParadoxFileLayout::readBlockChain(QFile& file)
{
    m_chain.clear();
    // A first block of 0 means the file has no data blocks, which is valid only when the header
    // counts no records.
    if (m_firstBlock == 0)
        return m_recordCount == 0 ? Status::success() : Status::failure(damagedBlocks);
    const int perBlock = (m_blockSize - blockHeadSize) / m_recordSize;
    QSet<int> seen;
    qint64 records = 0;
    for (int block = m_firstBlock; block != 0;) {
        // The seen set stops a chain that loops back on itself, and a block number beyond the
        // file's blocks is refused.
        if (block > m_fileBlocks || seen.contains(block))
            return Status::failure(damagedBlocks);
        seen.insert(block);
        file.seek(blockStart(block));
        const QByteArray head = file.read(blockHeadSize);
        if (head.size() < blockHeadSize)
            return Status::failure(truncatedFile);
        const int lastRecord = qint16(number(head, 4, 2));
        // The offset of the block's last record; negative in an empty block.
        const int inBlock = lastRecord < 0 ? 0 : lastRecord / m_recordSize + 1;
        // For example, with 100-byte records, a last offset of 300 means 4 records, while an
        // offset of 250 is refused.
        if ((lastRecord >= 0 && lastRecord % m_recordSize != 0) || inBlock > perBlock)
            return Status::failure(damagedBlocks);
        m_chain << Block{block, inBlock};
        records += inBlock;
        // The block's first two bytes name the next block; 0 ends the chain.
        block = int(number(head, 0, 2));
    }
    // The records found in the chain must equal the header's count exactly.
    if (records != m_recordCount)
        return Status::failure(damagedBlocks);
    return Status::success();
}

Status ParadoxFileLayout::blankField(const QString& path, const QByteArray& fieldName) const
{
    // Names are matched ignoring case. When no field has the name, nothing is written and the call
    // succeeds.
    const auto field = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field& f) {
        return f.name.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    if (field == m_fields.end())
        return Status::success();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return Status::failure(QStringLiteral("파일을 고치지 못했습니다.")
                               + ErrorDetails::mark(file.errorString()));
    const QByteArray zeros(field->length, '\0');
    for (const Block& block : m_chain) {
        for (int r = 0; r < block.records; ++r) {
            // Each record's position is the block start, plus the 6 head bytes, plus r whole
            // records, plus the field's offset.
            const qint64 at
                = blockStart(block.number) + blockHeadSize + qint64(r) * m_recordSize + field->offset;
            if (!file.seek(at) || file.write(zeros) != zeros.size())
                return Status::failure(QStringLiteral("파일을 고치지 못했습니다.")
                                       + ErrorDetails::mark(file.errorString()));
        }
    }
    // Flushing here reports a failed write before the call returns success.
    if (!file.flush())
        return Status::failure(QStringLiteral("파일을 고치지 못했습니다.")
                               + ErrorDetails::mark(file.errorString()));
    return Status::success();
}
