#pragma once

#include "common/Result.h"
#include "maintenance/FileDownload.h"
#include "maintenance/TransferStatus.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The shared design of the download windows: "다운로드" fetches one file
// from the maker's server, with a progress bar, the traffic log (sent lines
// red, received lines and status texts blue) and a two-panel status bar.
class DownloadWindow : public QDialog
{
    Q_OBJECT

public:
    struct Target
    {
        QString caption;
        QString serverPath; // "/zipcode/Zipcode.DB"
        QString targetPath;
        QString doneText; // shown under "Status Message" after success
        QString failedText; // shown under "Status Message" after a failure
        // Runs once the file is in place; its failure is shown as an error.
        std::function<Status()> afterDownload;
    };

    explicit DownloadWindow(Target target, QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return m_btnDown; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QStringList logLines() const;
    QString statusText() const;
    bool isDownloading() const;

    void btnDownClick();

private:
    void addLine(const QString& text, FileDownload::LineKind kind);
    void onStarted(qint64 announced);
    void onReceived(qint64 bytes);
    void onFinished(const Status& result);

    Target m_target;
    FileDownload* m_download = nullptr;
    TransferStatus m_transfer;
    QPushButton* m_btnDown = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QListWidget* m_log = nullptr;
    QLabel* m_statusPanel = nullptr;
};
