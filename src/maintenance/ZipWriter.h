#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Writes a zip archive with libzip. Files are read while the archive is
// written (when close() runs), each reported through the progress counter as
// it starts and while it is read.
class ZipWriter
{
public:
    struct Entry
    {
        QString sourcePath;
        QString entryName;
        QDateTime modified;
        qint64 size = 0;
        bool compressed = true;
    };

    void add(const Entry& entry) { m_entries << entry; }
    qint64 totalBytes() const;
    qsizetype entryCount() const { return m_entries.size(); }

    // Writes every added file into the archive at `path` (replacing a file of
    // that name) and reports Saving once the last file has been read. A stop
    // leaves the archive unwritten.
    Status write(const QString& path, const ArchiveProgressCallback& progress, const StopRequest& stop = {});

private:
    QList<Entry> m_entries;
};
