/*
 * Keeps a second copy from running by holding an exclusive flock on a per-user lock file. acquire
 * opens the file once and keeps the descriptor across failed tries, then polls the lock; release,
 * also run by the destructor, unlocks and closes it, so the lock lasts as long as the guard.
 */
#include "SingleInstanceGuard.h"

#include "common/FilePath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString SingleInstanceGuard::defaultLockPath()
{
    // Per user: the user's runtime folder (private to the user), else a
    // folder of the user's own in the temporary folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = FilePath::join(QDir::tempPath(), QStringLiteral("hanvara-%1").arg(::getuid()));
        QDir().mkpath(folder);
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return FilePath::join(folder, QStringLiteral("{FA184E06-0387-41B1-82D4-457BA7924179}.lock"));
}

SingleInstanceGuard::SingleInstanceGuard(QString lockPath)
    : m_path(std::move(lockPath))
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::acquire(int waitMs)
{
    if (isHeld())
        return true;
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        return false;
    QElapsedTimer timer;
    timer.start();
    // LOCK_NB makes flock return at once, so the wait is a poll every 10 ms until waitMs has
    // passed; a waitMs of 0 gives exactly one try.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (timer.elapsed() >= waitMs)
            return false;
        QThread::msleep(10);
    }
    m_held = true;
    return true;
}

void SingleInstanceGuard::release()
{
    if (m_fd >= 0) {
        if (m_held)
            ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    // Reset even when nothing was open, so a release followed by the destructor's release does
    // nothing the second time.
    m_fd = -1;
    m_held = false;
}
