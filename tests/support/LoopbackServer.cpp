#include "LoopbackServer.h"

#include <QElapsedTimer>

namespace LoopbackServer {

// -nodes leaves the key unencrypted, so a server can load it without a passphrase. The
// subjectAltName lets clients check the certificate against the bare IP address.
bool makeCertificate(const QString& certificateFile, const QString& keyFile, QString* error)
{
    QProcess openssl;
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyFile, "-out",
                   certificateFile, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    // Waits up to 60 s. A timeout counts as a failure, just like a nonzero exit.
    if (openssl.waitForFinished(60000) && openssl.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
    return false;
}

int startPython(QProcess& process, const QString& script, const QStringList& arguments, int timeoutMs,
                QString* error)
{
    process.start("/usr/bin/python3", QStringList{script} + arguments);
    if (!process.waitForStarted()) {
        *error = QStringLiteral("python3 did not start");
        return 0;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits for ready output 500 ms at a time, so the timeout is checked at least that often.
    while (waited.elapsed() < timeoutMs) {
        // A line may arrive in pieces: read it only once it is whole.
        if (!process.canReadLine()) {
            // A process that has ended and has nothing left to read cannot announce a port, so the
            // loop stops instead of waiting out the timeout.
            if (!process.waitForReadyRead(500) && process.state() == QProcess::NotRunning)
                break;
            continue;
        }
        const QByteArray line = process.readLine().trimmed();
        if (line.startsWith("PORT ")) {
            const int port = line.mid(5).toInt();
            // A line such as "PORT abc" gives 0 from toInt. The caller then gets 0 with that line
            // as the reason.
            if (port == 0)
                *error = QStringLiteral("the server said: ") + QString::fromUtf8(line);
            return port;
        }
    }
    *error = QStringLiteral("the server did not start (%1): ")
                 .arg(process.state() == QProcess::Running ? "still running" : "ended")
        + QString::fromLocal8Bit(process.readAllStandardError());
    return 0;
}

} // namespace LoopbackServer
