#pragma once

#include <QString>
#include <QTemporaryDir>

// A small disk of its own (a tmpfs mounted under a temporary folder) that a
// test can fill up, to see what a full disk does. Mounting needs root: when
// the test runs as another user, isMounted() is false and the test skips
// with skipReason.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes = 2048);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    static const char* skipReason;

    // The mounted folder, with a trailing separator.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    // Fills the disk with a filler file until at most leaveBytes are free.
    bool fill(qint64 leaveBytes = 0);
    // Removes the filler again.
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
