/*
 * Runs an aiosmtpd SMTP server in a Python child process and turns its line reports into counters
 * and message objects. start optionally makes a certificate, writes the script into the temporary
 * folder and launches Python with the options as JSON. poll then reads the child's stdout lines,
 * waitForMessages drives poll alongside the event loop, and recipients flattens the messages poll
 * gathered. The destructor kills the child if it is still running.
 */
#include "SmtpTestServer.h"

#include "LoopbackServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The script reports on stdout: PORT with the listening port, OPEN and CLOSE with the number of
// sessions open after the change, and MSG with one JSON object per accepted message. It finds a
// free port by binding a probe socket to port 0 and closing it before the controller listens
// there.
const char serverScript[] = R"PY(
import asyncio, email, email.policy, hashlib, json, socket, ssl, sys, threading, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

options = json.loads(sys.argv[1])
sessions = set()

# The server's thread and the main thread both report: one line is one write,
# or two reports run together ("PORT 4711CLOSE 0").
said = threading.Lock()

def say(line):
    with said:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == options["user"]
          and auth_data.password.decode() == options["password"])
    if ok:
        session.hanvara_mechanism = mechanism
    return AuthResult(success=ok, handled=False)

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if options["refuse"] and options["refuse"] in address:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if options["delay"]:
            await asyncio.sleep(options["delay"])
        if not options["parse"]:
            say("MSG " + json.dumps({"to": envelope.rcpt_tos}))
            return "250 Message accepted for delivery"
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        body = message.get_body(preferencelist=("html", "plain"))
        attachments = []
        for part in message.iter_attachments():
            data = part.get_payload(decode=True)
            attachments.append({"name": part.get_filename(), "size": len(data),
                                "sha256": hashlib.sha256(data).hexdigest()})
        say("MSG " + json.dumps({
            "to": envelope.rcpt_tos, "from": envelope.mail_from,
            "header_from": str(message["From"]), "header_to": str(message["To"]),
            "subject": str(message["Subject"]),
            "body": body.get_content() if body else "",
            "content_type": body.get_content_type() if body else "",
            "attachments": attachments,
            "tls": session.ssl is not None,
            "auth": getattr(session, "hanvara_mechanism", None)}))
        return "250 Message accepted for delivery"

class CountingSMTP(SMTP):
    def connection_made(self, transport):
        if id(self) not in sessions:
            sessions.add(id(self))
            say("OPEN %d" % len(sessions))
        super().connection_made(transport)

    def connection_lost(self, error):
        super().connection_lost(error)
        if id(self) in sessions:
            sessions.discard(id(self))
            say("CLOSE %d" % len(sessions))

class CountingController(Controller):
    def factory(self):
        return CountingSMTP(self.handler, **self.SMTP_kwargs)

probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()

kwargs = dict(authenticator=authenticator, auth_require_tls=False, auth_exclude_mechanism=[])
if options["plain_only"]:
    kwargs["auth_exclude_mechanism"] = ["LOGIN"]
if options["cert"]:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(options["cert"], options["key"])
    kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
controller = CountingController(Handler(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
say("PORT %d" % port)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    controller.stop()
)PY";

} // namespace

// Delegates so a default server takes every value from Options.
SmtpTestServer::SmtpTestServer()
    : SmtpTestServer(Options())
{
}

SmtpTestServer::SmtpTestServer(Options options)
    : m_options(std::move(options))
{
}

SmtpTestServer::~SmtpTestServer()
{
    // The child is killed and waited for, so no server process outlives the test object.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString SmtpTestServer::certificateFile() const
{
    return m_folder.filePath("cert.pem");
}

bool SmtpTestServer::start()
{
    // Every key the script reads is present. cert and key start empty, which the script treats as
    // no TLS, unless startTls fills them below.
    QJsonObject options{{"user", m_options.user},
                        {"password", m_options.password},
                        {"plain_only", m_options.plainOnly},
                        {"refuse", m_options.refuse},
                        {"delay", m_options.dataDelaySeconds},
                        {"parse", m_options.parseMessages},
                        {"cert", QString()},
                        {"key", QString()}};
    if (m_options.startTls) {
        const QString key = m_folder.filePath("key.pem");
        // The certificate and key must exist before the script starts. A failure leaves its reason
        // in m_error.
        if (!LoopbackServer::makeCertificate(certificateFile(), key, &m_error))
            return false;
        options["cert"] = certificateFile();
        options["key"] = key;
    }
    if (!m_folder.writeFile("smtp_server.py", serverScript)) {
        m_error = QStringLiteral("cannot write the server script");
        return false;
    }
    // Debian's python3 has aiosmtpd (python3-aiosmtpd).
    m_process.setStandardErrorFile(m_folder.filePath("stderr.txt"));
    // The JSON goes as one compact argument, which the script reads as sys.argv[1]. A returned
    // port of 0 is the failure sign.
    m_port = LoopbackServer::startPython(
        m_process, m_folder.filePath("smtp_server.py"),
        {QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact))}, 30000, &m_error);
    if (m_port == 0) {
        // The child's stderr was sent to a file, so on failure its text, such as a Python import
        // error, is appended to the reason.
        QFile log(m_folder.filePath("stderr.txt"));
        if (log.open(QIODevice::ReadOnly))
            m_error += QString::fromLocal8Bit(log.readAll());
    }
    return m_port != 0;
}

void SmtpTestServer::poll()
{
    // waitForReadyRead(0) only pulls in bytes already waiting. The loop stops once no full line is
    // left, and a partial line stays for the next call.
    while (m_process.canReadLine() || m_process.waitForReadyRead(0)) {
        if (!m_process.canReadLine())
            break;
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("OPEN ")) {
            // OPEN carries the count after the new session. "OPEN 2" sets the open count to 2,
            // raises the maximum to at least 2 and adds one to the sessions ever opened.
            m_openSessions = line.mid(5).toInt();
            m_maxSessions = qMax(m_maxSessions, m_openSessions);
            ++m_sessionsOpened;
        } else if (line.startsWith("CLOSE ")) {
            // CLOSE only sets the current count. The maximum and the total are kept.
            m_openSessions = line.mid(6).toInt();
        } else if (line.startsWith("MSG ")) {
            // A line whose JSON does not parse adds an empty object.
            m_messages << QJsonDocument::fromJson(line.mid(4)).object();
        }
    }
}

bool SmtpTestServer::waitForMessages(int count, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    // Each round checks the reports, lets the test's event loop run for up to 20 ms so the client
    // under test can make progress, then waits up to 20 ms for more output.
    while (waited.elapsed() < timeoutMs) {
        poll();
        if (m_messages.size() >= count)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_process.waitForReadyRead(20);
    }
    // One last poll after the timeout catches reports that arrived during the final wait.
    poll();
    return m_messages.size() >= count;
}

QStringList SmtpTestServer::recipients() const
{
    QStringList all;
    for (const QJsonObject& message : m_messages) {
        for (const QJsonValue& to : message.value("to").toArray())
            all << to.toString();
    }
    // Sorted, so tests can compare recipients without depending on the order of delivery.
    all.sort();
    return all;
}
