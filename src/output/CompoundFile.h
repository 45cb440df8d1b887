#pragma once

#include <QByteArrayList>
#include <QString>

class QIODevice;

// A compound document (the container of Excel 97-2003 workbooks) that holds
// a single stream under the root: 512-byte sectors, no mini stream (the
// stream is padded to 4096 bytes), as many FAT and DIFAT sectors as its size
// needs.
class CompoundFile
{
public:
    // Writes the container with the concatenated parts as the stream's
    // content. False when the device refuses a write.
    static bool write(QIODevice& out, const QString& streamName, const QByteArrayList& parts);
};
