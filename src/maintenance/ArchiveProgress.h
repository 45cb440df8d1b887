#pragma once

#include <QString>
#include <functional>

// What an archive job reports while it packs or unpacks files: a file starts,
// the work advances (percent of the current file and of the whole job), the
// finished archive is being put in place, the job has ended.
struct ArchiveProgress
{
    enum class Stage
    {
        FileStarted,
        Working,
        Saving,
        Finished
    };

    Stage stage = Stage::Working;
    QString fileName;
    int filePercent = 0;
    int totalPercent = 0;

    // The failure of a job that was asked to stop.
    static QString stoppedMessage() { return QStringLiteral("작업을 중단했습니다."); }
};

using ArchiveProgressCallback = std::function<void(const ArchiveProgress&)>;
// Asked while an archive job reads or writes: true stops the job, which then
// fails and leaves nothing of its own behind (a terminal's Ctrl+C).
using StopRequest = std::function<bool()>;

// Turns byte counts into the percentages of ArchiveProgress and reports
// only when one of them changes, so that large files do not flood a window.
class ProgressCounter
{
public:
    ProgressCounter(ArchiveProgressCallback callback, qint64 totalBytes, StopRequest stop = {});

    void startFile(const QString& fileName, qint64 fileBytes);
    void advance(qint64 bytes);
    void report(ArchiveProgress::Stage stage);
    bool stopRequested() const { return m_stop && m_stop(); }

private:
    static int percent(qint64 done, qint64 total);

    ArchiveProgressCallback m_callback;
    StopRequest m_stop;
    qint64 m_totalBytes = 0;
    qint64 m_totalDone = 0;
    qint64 m_fileBytes = 0;
    qint64 m_fileDone = 0;
    QString m_fileName;
    int m_lastFilePercent = -1;
    int m_lastTotalPercent = -1;
};
