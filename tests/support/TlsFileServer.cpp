/*
 * Runs an HTTPS file server in a Python child process, using a certificate made for this run.
 * start makes the files folder, the certificate and the key, writes the script and launches it
 * with those three paths. put writes into the files folder, baseUrl builds the URL for a mode
 * prefix, and requests collects the GET lines the script prints.
 */
#include "TlsFileServer.h"

#include "LoopbackServer.h"

#include <QDir>
#include <QFile>

namespace {

// The first path segment picks the way of answering, and the rest is looked up below the root
// folder. "/drop/a.bin" announces a.bin's full Content-Length, then sends half its bytes. Each GET
// is printed to stdout before it is answered. "slow" sends at least one byte per piece, about
// fifteen pieces, 0.1 s apart.
const char serverScript[] = R"PY(
import http.server, os, ssl, sys, time

root = sys.argv[1]

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        print("GET " + self.path, flush=True)
        parts = self.path.split("/", 2)
        mode, rest = parts[1], parts[2] if len(parts) > 2 else ""
        path = os.path.join(root, rest)
        if mode == "redirect" or mode == "moved":
            self.send_response(302 if mode == "redirect" else 301)
            self.send_header("Location", "/ok/" + rest)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if mode == "missing" or not os.path.isfile(path):
            body = b"<html>not found</html>"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        data = open(path, "rb").read()
        if mode == "close":
            self.protocol_version = "HTTP/1.0"
            self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if mode == "drop":
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if mode == "slow":
            step = max(1, len(data) // 15)
            for i in range(0, len(data), step):
                self.wfile.write(data[i : i + step])
                self.wfile.flush()
                time.sleep(0.1)
            return
        self.wfile.write(data)

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2], sys.argv[3])
server.socket = context.wrap_socket(server.socket, server_side=True)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
)PY";

} // namespace

TlsFileServer::TlsFileServer() = default;

TlsFileServer::~TlsFileServer()
{
    // The child is killed and waited for, so no server process outlives the test object.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool TlsFileServer::start()
{
    // Created up front, so the root handed to the script exists even before any put.
    QDir().mkpath(m_folder.filePath("files"));
    const QString cert = certificateFile();
    const QString key = m_folder.filePath("key.pem");
    if (!LoopbackServer::makeCertificate(cert, key, &m_error))
        return false;
    if (!m_folder.writeFile("server.py", serverScript)) {
        m_error = QStringLiteral("cannot write the server script");
        return false;
    }
    // The arguments match the script's sys.argv[1] to sys.argv[3]: root, certificate and key. A
    // port of 0 is the failure sign.
    m_port = LoopbackServer::startPython(m_process, m_folder.filePath("server.py"),
                                         {m_folder.filePath("files"), cert, key}, 15000, &m_error);
    return m_port != 0;
}

bool TlsFileServer::put(const QString& path, const QByteArray& content)
{
    // Files go below "files/", the folder handed to the script as its root, so "a/b.bin" is served
    // as "/<mode>/a/b.bin".
    return m_folder.writeFile(QStringLiteral("files/") + path, content);
}

QString TlsFileServer::baseUrl(const QString& mode) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_port).arg(mode);
}

QString TlsFileServer::certificateFile() const
{
    return m_folder.filePath("cert.pem");
}

QStringList TlsFileServer::requests()
{
    // Only complete lines are taken, without waiting. They accumulate across calls, so each call
    // returns every request collected so far.
    while (m_process.canReadLine())
        m_requests << QString::fromUtf8(m_process.readLine().trimmed());
    return m_requests;
}
