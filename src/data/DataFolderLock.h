#pragma once

#include "common/Result.h"

#include <QString>

// Keeps a second program off the same data: a lock on a file in the data
// folder itself, held for the life of the process and released by the
// system if the process dies. It stops copies of other users, of other
// program folders and, on a shared folder, of other computers.
class DataFolderLock
{
public:
    static constexpr const char* lockFileName = "Hanvara.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the folder, waiting at most waitMs; the failure
    // carries the Korean message for the user.
    Status acquire(const QString& dataFolder, int waitMs = 250);
    bool isHeld() const { return m_fd >= 0; }
    void release();

    static QString inUseMessage(const QString& dataFolder);
    static QString notLockableMessage(const QString& dataFolder);

private:
    int m_fd = -1;
};
