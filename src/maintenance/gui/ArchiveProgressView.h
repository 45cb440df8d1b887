#pragma once

#include "maintenance/ArchiveProgress.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QStatusBar;

// The progress of a backup or restore: the archive's path ("저장경로"), the
// whole job ("전체") and the current file ("파일"), every file as it starts,
// a one-line status bar and, for backups, the note about photos in red.
class ArchiveProgressView : public QWidget
{
    Q_OBJECT

public:
    // `listCaption` heads the file list; `workingText` follows a file's name
    // in the status bar while it is being worked on.
    ArchiveProgressView(const QString& listCaption, const QString& workingText, bool photoNote,
                        QWidget* parent = nullptr);

    void setArchivePath(const QString& path);
    void clear();
    void showProgress(const ArchiveProgress& progress);
    void setStatus(const QString& text);

    QString archivePathText() const;
    QString statusText() const;
    QStringList files() const;
    int totalPercent() const;
    int filePercent() const;

private:
    QString m_workingText;
    QLabel* m_pathLabel = nullptr;
    QProgressBar* m_totalGauge = nullptr;
    QProgressBar* m_fileGauge = nullptr;
    QListWidget* m_fileList = nullptr;
    QStatusBar* m_statusBar = nullptr;
};
