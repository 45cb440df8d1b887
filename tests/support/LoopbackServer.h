#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The parts the tests' servers on 127.0.0.1 share: a certificate for the
// address, and a Python server script started and waited on until it says
// which port it listens on.
namespace LoopbackServer {

// A self-signed certificate for 127.0.0.1 made by openssl; false with a reason.
bool makeCertificate(const QString& certificateFile, const QString& keyFile, QString* error);

// Runs `script` (with `arguments`) under Debian's /usr/bin/python3 and waits
// for its line "PORT <n>"; returns the port, or 0 with a reason.
int startPython(QProcess& process, const QString& script, const QStringList& arguments, int timeoutMs,
                QString* error);

} // namespace LoopbackServer
