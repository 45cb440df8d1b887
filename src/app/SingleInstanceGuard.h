#pragma once

#include <QString>

// Lets one copy of the program run per user on a computer: a lock on a file
// in the user's own runtime folder, held for the life of the process and
// released by the system if the process dies. (Copies of other users, or on
// other computers, that use the same data are stopped by DataFolderLock.)
class SingleInstanceGuard
{
public:
    // The lock file every copy of this user shares.
    static QString defaultLockPath();

    explicit SingleInstanceGuard(QString lockPath = defaultLockPath());
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Waits at most waitMs for the lock; false when another copy holds it or
    // the lock file cannot be opened.
    bool acquire(int waitMs = 250);
    bool isHeld() const { return m_fd >= 0 && m_held; }
    void release();

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};
