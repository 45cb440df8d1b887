#pragma once

#include "common/Result.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// Fetches one file over HTTPS into a target file: a plain http:// address is
// refused before anything is sent, and a file that did not come over an
// encrypted connection is not stored. The data goes into a temporary file
// beside the target, which takes the target's name only when the whole
// announced size has arrived; redirects are not followed. The
// traffic is reported as log lines: request lines sent, response lines
// received and status texts.
class FileDownload : public QObject
{
    Q_OBJECT

public:
    enum class LineKind
    {
        Sent,
        Received,
        Status
    };

    FileDownload(QUrl url, QString targetPath, QObject* parent = nullptr);
    ~FileDownload() override;

    // A PEM file of certificates trusted in addition to the system's.
    void setExtraCaFile(const QString& path) { m_extraCaFile = path; }
    void start();
    bool isRunning() const { return m_reply != nullptr; }

signals:
    void logLine(const QString& text, FileDownload::LineKind kind);
    void transferStarted(qint64 announcedSize);
    void received(qint64 bytes);
    // Success once the file is in place; else the error text (for a
    // redirect the server's status line, such as "HTTP/1.1 302 Found").
    void finished(const Status& result);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void finish(const Status& result);
    void logHeaders();

    QUrl m_url;
    QString m_targetPath;
    QString m_extraCaFile;
    QNetworkAccessManager* m_network = nullptr;
    QNetworkReply* m_reply = nullptr;
    QSaveFile* m_file = nullptr;
    qint64 m_received = 0;
    bool m_headersLogged = false;
    bool m_encrypted = false; // the reply's headers came over TLS
};
