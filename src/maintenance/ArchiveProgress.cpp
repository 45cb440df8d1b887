/*
 * Tracks the bytes done for the current file and for the whole job. It reports through the
 * callback on startFile and whenever either percentage changes.
 */
#include "ArchiveProgress.h"

ProgressCounter::ProgressCounter(ArchiveProgressCallback callback, qint64 totalBytes, StopRequest stop)
    : m_callback(std::move(callback))
    , m_stop(std::move(stop))
    , m_totalBytes(totalBytes)
{
}

int ProgressCounter::percent(qint64 done, qint64 total)
{
    // Capped at 100; a zero total counts as done, e.g. an empty file reports 100 at once.
    return total > 0 ? int(qMin<qint64>(100, done * 100 / total)) : 100;
}

void ProgressCounter::startFile(const QString& fileName, qint64 fileBytes)
{
    m_fileName = fileName;
    m_fileBytes = fileBytes;
    m_fileDone = 0;
    m_lastFilePercent = -1;
    report(ArchiveProgress::Stage::FileStarted);
}

void ProgressCounter::advance(qint64 bytes)
{
    m_fileDone += bytes;
    m_totalDone += bytes;
    if (percent(m_fileDone, m_fileBytes) != m_lastFilePercent
        || percent(m_totalDone, m_totalBytes) != m_lastTotalPercent)
        report(ArchiveProgress::Stage::Working);
}

void ProgressCounter::report(ArchiveProgress::Stage stage)
{
    ArchiveProgress progress;
    progress.stage = stage;
    progress.fileName = m_fileName;
    // Remembers the reported values so that advance can tell whether the next step changes them.
    progress.filePercent = m_lastFilePercent = percent(m_fileDone, m_fileBytes);
    progress.totalPercent = m_lastTotalPercent = percent(m_totalDone, m_totalBytes);
    if (m_callback)
        m_callback(progress);
}
