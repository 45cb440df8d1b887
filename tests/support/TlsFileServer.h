#pragma once

#include "TempHome.h"

#include <QProcess>
#include <QString>

// An HTTPS server on 127.0.0.1 (Python's http.server) with a certificate
// made by openssl for this run. It serves the files below root() under
// several path prefixes, each a way of answering:
//   /ok/...        the file
//   /missing/...   404
//   /redirect/...  302 Found to /ok/...
//   /moved/...     301 to /ok/...
//   /drop/...      announces the full size, sends half and closes
//   /slow/...      the file in small pieces with pauses (about 1.5 s)
//   /close/...     the file as an HTTP/1.0 server sends it, closing the
//                  connection after it
class TlsFileServer
{
public:
    TlsFileServer();
    ~TlsFileServer();

    // False (with a reason in error()) when python3 or openssl is missing.
    bool start();
    QString error() const { return m_error; }

    // Writes a file that the server offers at "/<mode>/<path>".
    bool put(const QString& path, const QByteArray& content);
    // "https://127.0.0.1:<port>/<mode>"
    QString baseUrl(const QString& mode) const;
    // The certificate to trust (a PEM file).
    QString certificateFile() const;
    // Requests the server answered, as "GET /path" lines.
    QStringList requests();

private:
    TempHome m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    QStringList m_requests;
};
