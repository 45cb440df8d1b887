/*
 * Downloads one HTTPS address into a QSaveFile and reports the traffic as log lines. start()
 * resets the per-run state, builds the request and connects the reply's signals. From then on the
 * reply drives the class: onMetaData logs the headers, records whether the connection is encrypted
 * and opens the file on a 200; onReadyRead appends the data and counts it; onFinished checks the
 * status, errors, size and encryption before committing. Every outcome, success or failure, leaves
 * through finish(), which clears m_reply so isRunning() is false again and a new start() is
 * allowed.
 */
#include "FileDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSslCipher>
#include <QSslConfiguration>

FileDownload::FileDownload(QUrl url, QString targetPath, QObject* parent)
    : QObject(parent)
    , m_url(std::move(url))
    , m_targetPath(std::move(targetPath))
    , m_network(new QNetworkAccessManager(this))
{
}

// The reply is disconnected before abort() because abort() emits finished, which would otherwise
// call onFinished on an object being destroyed. Deleting a QSaveFile that was never committed
// discards its temporary file, so the target is left untouched.
FileDownload::~FileDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    delete m_file;
}

void FileDownload::start()
{
    // A second start() while a reply is still running is ignored.
    if (m_reply)
        return;
    if (m_url.scheme() != QLatin1String("https")) {
        finish(Status::failure(QStringLiteral("보안 연결(https)이 아닌 주소입니다: ") + m_url.toString()));
        return;
    }
    QNetworkRequest request(m_url);
    // With manual redirects a 3xx response reaches onFinished unchanged and fails there with its
    // status line.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "text/html, */*");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_extraCaFile.isEmpty())
        ssl.addCaCertificates(m_extraCaFile);
    request.setSslConfiguration(ssl);
    // Each run gets a new save file that is not opened yet; it is only opened once a 200 status
    // has been seen, so a failed request never creates a temporary file.
    delete m_file;
    m_file = new QSaveFile(m_targetPath);
    m_received = 0;
    m_headersLogged = false;
    m_encrypted = false;

    emit logLine(QStringLiteral("Resolving hostname %1.").arg(m_url.host()), LineKind::Status);
    const QString path = m_url.path(QUrl::FullyEncoded);
    emit logLine(QStringLiteral("GET %1 HTTP/1.1").arg(path.isEmpty() ? QStringLiteral("/") : path),
                 LineKind::Sent);
    emit logLine(QStringLiteral("Accept: text/html, */*"), LineKind::Sent);
    emit logLine(QStringLiteral("Host: ") + m_url.authority(), LineKind::Sent);

    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FileDownload::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownload::onFinished);
    connect(m_reply, &QNetworkReply::encrypted, this,
            [this] { emit logLine(QStringLiteral("Connected (TLS)."), LineKind::Status); });
}

void FileDownload::logHeaders()
{
    // Both onMetaData and onFinished call this method, and the flag makes the headers appear only
    // once per run.
    if (m_headersLogged)
        return;
    m_headersLogged = true;
    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    emit logLine(QStringLiteral("HTTP/1.1 %1 %2").arg(code).arg(reason), LineKind::Received);
    for (const auto& [name, value] : m_reply->rawHeaderPairs())
        emit logLine(QString::fromLatin1(name + ": " + value), LineKind::Received);
}

void FileDownload::onMetaData()
{
    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // metaDataChanged can fire before any status is known, and a code of 0 means no status yet.
    if (code == 0)
        return;
    logHeaders();
    // Asked while the connection is open: a server that closes it after the
    // file leaves the finished reply without its TLS session.
    m_encrypted = !m_reply->sslConfiguration().sessionCipher().isNull();
    // On any status other than 200 the file stays closed. onReadyRead then leaves the data unread,
    // and onFinished fails with the status line.
    if (code != 200)
        return;
    // Metadata can change more than once, and the isOpen() test keeps a second signal from opening
    // the file again.
    if (!m_file->isOpen() && !m_file->open(QIODevice::WriteOnly)) {
        finish(Status::failure(m_file->errorString()));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing Content-Length is announced as a size of 0.
    emit transferStarted(length.isValid() ? length.toLongLong() : 0);
}

void FileDownload::onReadyRead()
{
    // Data that arrives before the file is open stays buffered in the reply and is read later by
    // onFinished's call to this method.
    if (!m_reply || !m_file->isOpen())
        return;
    const QByteArray data = m_reply->readAll();
    // A short write fails the whole download, and finish() then discards the temporary file.
    if (m_file->write(data) != data.size()) {
        finish(Status::failure(m_file->errorString()));
        return;
    }
    // This is a running total: chunks of 4096 and 1000 bytes emit 4096 and then 5096.
    m_received += data.size();
    emit received(m_received);
}

void FileDownload::onFinished()
{
    if (!m_reply)
        return;
    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code != 0)
        logHeaders();
    const QString statusLine
        = QStringLiteral("HTTP/1.1 %1 %2")
              .arg(code)
              .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // The redirect test comes before the error test, so a redirect is reported with the server's
    // status line and not with the network error text.
    if (code >= 300 && code < 400) {
        finish(Status::failure(statusLine));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        finish(Status::failure(m_reply->errorString()));
        return;
    }
    if (code != 200) {
        finish(Status::failure(statusLine));
        return;
    }
    // This drains whatever is still buffered in the reply before the size is compared.
    onReadyRead();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // An announced length of 1000 with 998 bytes received fails. Without a Content-Length header,
    // no size check is made.
    if (length.isValid() && length.toLongLong() != m_received) {
        finish(Status::failure(QStringLiteral("받은 크기가 알려진 크기와 다릅니다.")));
        return;
    }
    // m_encrypted was set in onMetaData while the connection was still open.
    if (!m_encrypted) {
        finish(Status::failure(QStringLiteral("보안 연결(https)로 받지 않았습니다.")));
        return;
    }
    // A file still closed at this point is opened here so that commit() can put the target in
    // place, empty for an empty body.
    if (!m_file->isOpen() && !m_file->open(QIODevice::WriteOnly)) {
        finish(Status::failure(m_file->errorString()));
        return;
    }
    // commit() renames the temporary file onto the target path.
    if (!m_file->commit()) {
        finish(Status::failure(m_file->errorString()));
        return;
    }
    emit logLine(QStringLiteral("Transfer Complete."), LineKind::Status);
    finish(Status::success());
}

// m_reply is cleared and disconnected before abort(), so the finished signal that abort() raises
// cannot re-enter onFinished. deleteLater() is used because this method may run inside one of the
// reply's own slots.
void FileDownload::finish(const Status& result)
{
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // m_file is still null when start() failed on the scheme check before creating it. On success
    // the file was already committed and closed, so the commit below does not run a second time.
    if (m_file && !result)
        m_file->cancelWriting();
    if (m_file && m_file->isOpen())
        m_file->commit(); // after cancelWriting: discards the temporary file
    if (!result)
        emit logLine(result.error(), LineKind::Status);
    emit finished(result);
}
