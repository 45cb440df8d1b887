#pragma once

#include "ArchiveProgress.h"
#include "common/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

typedef struct zip zip_t;

// Reads a zip archive with libzip. Only plain file names are taken out: an
// entry with a folder part, "..", an absolute path or a drive, or a link is
// refused before anything is written.
class ZipReader
{
public:
    struct Entry
    {
        QString name;
        qint64 size = 0;
        QDateTime modified;
        bool isLink = false;
    };

    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the archive and reads its directory (a damaged or cut-off
    // archive fails here).
    Status open(const QString& path);
    const QList<Entry>& entries() const { return m_entries; }

    // The first entry that is not a plain file name, as a refusal naming it.
    Status checkNames() const;
    static bool isPlainFileName(const QString& name);

    // Writes every entry into the folder, each file flushed to disk, and
    // checks each one's CRC; progress per file and for the whole archive.
    // A stop ends the work with a failure; the files written stay for the
    // caller to remove.
    Status extractAll(const QString& folder, const ArchiveProgressCallback& progress,
                      const StopRequest& stop = {}) const;

private:
    Status extract(qsizetype index, const QString& target, ProgressCounter& counter) const;

    zip_t* m_archive = nullptr;
    QList<Entry> m_entries;
};
