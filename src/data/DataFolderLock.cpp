/*
 * Takes an exclusive advisory flock on a lock file in the data folder and keeps its descriptor
 * open until release or destruction. acquire polls a non-blocking lock every 10 ms until waitMs
 * has passed, and the two message builders give the user-facing texts for failures.
 */
#include "DataFolderLock.h"

#include "common/FilePath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock()
{
    release();
}

QString DataFolderLock::inUseMessage(const QString& dataFolder)
{
    return QStringLiteral("다른 프로그램이 이 자료를 쓰고 있습니다:\n%1\n\n"
                          "다른 사용자나 다른 컴퓨터에서 실행 중인 프로그램을 끝낸 뒤 다시 실행하세요.")
        .arg(QDir::toNativeSeparators(dataFolder));
}

QString DataFolderLock::notLockableMessage(const QString& dataFolder)
{
    return QStringLiteral("데이터 폴더를 사용할 수 없습니다(권한을 확인하세요):\n%1")
        .arg(QDir::toNativeSeparators(dataFolder));
}

Status DataFolderLock::acquire(const QString& dataFolder, int waitMs)
{
    // Dropping any lock already held first means a second acquire leaves no earlier descriptor
    // open.
    release();
    const QByteArray path = QFile::encodeName(FilePath::join(dataFolder, QLatin1String(lockFileName)));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::failure(notLockableMessage(dataFolder));
    QElapsedTimer timer;
    timer.start();
    // With LOCK_NB each try returns at once. EWOULDBLOCK (another holder) and EINTR (a signal) are
    // retried, and any other error means the file cannot be locked at all.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return Status::failure(notLockableMessage(dataFolder));
        }
        // With waitMs 250 and 10 ms sleeps, roughly 25 tries are made before the in-use message;
        // with waitMs 0 exactly one try is made.
        if (timer.elapsed() >= waitMs) {
            ::close(fd);
            return Status::failure(inUseMessage(dataFolder));
        }
        QThread::msleep(10);
    }
    m_fd = fd;
    return Status::success();
}

void DataFolderLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    // Resetting to -1 makes a second release do nothing and makes isHeld false.
    m_fd = -1;
}
