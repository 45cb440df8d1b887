/*
 * Writes a compound document that holds one stream. After the header sector come the stream's data
 * sectors from sector 0, then one directory sector, the FAT sectors and the DIFAT sectors. The
 * stream is padded to at least 4096 bytes so it always counts as a regular stream, which is why no
 * mini FAT is written. The FAT and DIFAT counts are found by iterating until they cover every
 * sector, their own included. The parts are written to the device one after another without being
 * joined first.
 */
#include "CompoundFile.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr int sectorSize = 512;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int headerDifatEntries = 109;
constexpr int entriesPerSector = sectorSize / 4;
constexpr qint64 miniStreamCutoff = 4096;

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (type == 0) {
        put32(e, 68, noStream);
        put32(e, 72, noStream);
        put32(e, 76, noStream);
        return e;
    }
    for (int i = 0; i < name.size() && i < 31; ++i)
        put16(e, i * 2, name.at(i).unicode());
    put16(e, 64, quint16((qMin<qsizetype>(name.size(), 31) + 1) * 2));
    e[66] = char(type);
    e[67] = 1; // black
    put32(e, 68, noStream);
    put32(e, 72, noStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

bool CompoundFile::write(QIODevice& out, const QString& streamName, const QByteArrayList& parts)
{
    qint64 contentSize = 0;
    for (const QByteArray& part : parts)
        contentSize += part.size();
    // For example, 3,000 bytes of content give a stream size of 4096, that is 8 data sectors, and
    // 1,096 bytes of padding. The directory records 4096 as the stream size, so the padding reads
    // as part of the stream.
    const qint64 streamSize = qMax(contentSize, miniStreamCutoff);
    const quint32 dataSectors = quint32((streamSize + sectorSize - 1) / sectorSize);

    // The FAT must also describe its own sectors and the DIFAT's.
    quint32 fatCount = 1;
    quint32 difatCount = 0;
    // A fixed-point search. For 20,000 data sectors it passes through 157 FAT sectors with 1 DIFAT
    // sector, then settles at 158 and 1, because adding FAT sectors can raise the sector total
    // past another multiple of 128.
    for (;;) {
        const quint32 total = dataSectors + 1 + fatCount + difatCount;
        const quint32 needFat = (total + entriesPerSector - 1) / entriesPerSector;
        // Each DIFAT sector holds 127 FAT sector numbers, and its last slot links to the next
        // DIFAT sector.
        const quint32 needDifat = needFat > headerDifatEntries
            ? (needFat - headerDifatEntries + entriesPerSector - 2) / (entriesPerSector - 1)
            : 0;
        if (needFat == fatCount && needDifat == difatCount)
            break;
        fatCount = needFat;
        difatCount = needDifat;
    }
    const quint32 directorySector = dataSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatCount;

    QByteArray header(sectorSize, '\0');
    const uchar signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), header.begin());
    put16(header, 24, 0x003E); // minor version
    put16(header, 26, 0x0003); // major version: 512-byte sectors
    put16(header, 28, 0xFFFE); // little-endian
    put16(header, 30, 9); // sector shift
    put16(header, 32, 6); // mini sector shift
    put32(header, 44, fatCount);
    put32(header, 48, directorySector);
    put32(header, 56, quint32(miniStreamCutoff));
    put32(header, 60, endOfChain); // no mini FAT
    put32(header, 68, difatCount > 0 ? firstDifat : endOfChain);
    put32(header, 72, difatCount);
    // The header lists up to 109 FAT sectors; any FAT sectors beyond those are listed in the
    // DIFAT.
    for (quint32 i = 0; i < headerDifatEntries; ++i)
        put32(header, 76 + int(i) * 4, i < fatCount ? firstFat + i : freeSector);

    QByteArray directory;
    // The root's child is entry 1, the stream. The two empty entries make four 128-byte entries,
    // filling the one 512-byte directory sector.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0);
    directory += directoryEntry(streamName, 2, noStream, 0, quint32(streamSize));
    directory += directoryEntry({}, 0, 0, 0, 0);
    directory += directoryEntry({}, 0, 0, 0, 0);

    // Filling with 0xFF leaves every unused entry equal to freeSector.
    QByteArray fat(int(fatCount) * sectorSize, char(0xFF));
    auto setFat = [&fat](quint32 sector, quint32 value) { put32(fat, int(sector) * 4, value); };
    // Data sectors form one chain in order, and the last one ends it.
    for (quint32 s = 0; s < dataSectors; ++s)
        setFat(s, s + 1 < dataSectors ? s + 1 : endOfChain);
    setFat(directorySector, endOfChain);
    for (quint32 i = 0; i < fatCount; ++i)
        setFat(firstFat + i, fatSector);
    for (quint32 i = 0; i < difatCount; ++i)
        setFat(firstDifat + i, difatSector);

    QByteArray difat(int(difatCount) * sectorSize, char(0xFF));
    // FAT sector 109 onward go 127 to a DIFAT sector, in the slots before each sector's link slot.
    for (quint32 i = headerDifatEntries; i < fatCount; ++i) {
        const quint32 k = i - headerDifatEntries;
        put32(difat, int((k / (entriesPerSector - 1)) * sectorSize + (k % (entriesPerSector - 1)) * 4),
              firstFat + i);
    }
    for (quint32 d = 0; d < difatCount; ++d)
        put32(difat, int(d * sectorSize + (entriesPerSector - 1) * 4),
              d + 1 < difatCount ? firstDifat + d + 1 : endOfChain);

    bool ok = out.write(header) == header.size();
    for (const QByteArray& part : parts)
        ok = ok && out.write(part) == part.size();
    // Pads the content up to whole sectors, which includes padding up to the 4096-byte minimum.
    const qint64 padding = qint64(dataSectors) * sectorSize - contentSize;
    ok = ok && out.write(QByteArray(int(padding), '\0')) == padding;
    ok = ok && out.write(directory) == directory.size();
    ok = ok && out.write(fat) == fat.size();
    ok = ok && out.write(difat) == difat.size();
    return ok;
}
