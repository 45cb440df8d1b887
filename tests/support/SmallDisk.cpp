/*
 * Mounts a size-limited tmpfs over a temporary folder when running as root. fill grows one filler
 * file until the free space reaches a given number of bytes, release deletes it, and the
 * destructor unmounts the folder.
 */
#include "SmallDisk.h"

#include <QByteArray>
#include <QFile>
#include <QStorageInfo>
#include <sys/mount.h>
#include <unistd.h>

const char* SmallDisk::skipReason = "a full disk is tried on a tmpfs of its own, which only root can mount";

namespace {
const QString fillerName = QStringLiteral("filler.bin");
}

SmallDisk::SmallDisk(int kilobytes)
{
    // Without root, or without the folder, nothing is mounted and isMounted() stays false.
    if (::geteuid() != 0 || !m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    // With the default 2048, the options read "size=2048k,mode=0755".
    m_mounted
        = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the unmount go through even while a file there is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill(qint64 leaveBytes)
{
    QFile filler(path() + fillerName);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    for (;;) {
        const qint64 free = QStorageInfo(path()).bytesAvailable();
        if (free <= leaveBytes)
            return true;
        // The last write is cut to the remaining gap. With 6000 bytes free and leaveBytes 1000,
        // one 4096-byte block goes out, then 904 bytes.
        const qint64 chunk = qMin<qint64>(block.size(), free - leaveBytes);
        // A failed or empty write means the disk is full, and fill still reports true.
        if (filler.write(block.constData(), chunk) <= 0)
            return true; // full
    }
}

void SmallDisk::release()
{
    QFile::remove(path() + fillerName);
}
