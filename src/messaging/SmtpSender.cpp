/*
 * Starts, stops and reports on an SmtpRun that sends one message to many addresses. start checks
 * the addresses, builds the run and hands its run() to a BackgroundJob. The job's completion
 * clears m_running and emits Finished. The queued EMailProcessed events feed the sent and failed
 * counts that tally and finishedMessage read, and errorText turns their codes into Korean texts.
 */
#include "SmtpSender.h"

#include "SmtpRun.h"
#include "common/BackgroundJob.h"
#include "common/EmailAddress.h"
#include "common/ErrorDetails.h"

#include <curl/curl.h>
#include <mutex>

SmtpSender::SmtpSender(QObject* parent)
    : QObject(parent)
{
    // curl_global_init is process-wide and must come before any libcurl handle is made, so a
    // static once_flag runs it once however many senders are built.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The outcome of each address arrives before Finished (queued in order).
    connect(
        this, &SmtpSender::EMailProcessed, this,
        [this](int, int, int, int err, const QString&, const QString&) { ++(err == 0 ? m_sent : m_failed); });
}

SmtpSender::~SmtpSender()
{
    // The run ends before it is freed.
    stopAll();
    delete m_job;
    m_run.reset();
}

Status SmtpSender::start(const SmtpAccount& account, const EmailMessage& message,
                         const QStringList& recipients, int connections)
{
    // A second start while the job runs would replace the SmtpRun its threads still use; m_running
    // only goes false in the job's completion.
    if (m_running)
        return Status::failure(QStringLiteral("메일을 발송하고 있습니다."));
    if (recipients.isEmpty())
        return Status::failure(QStringLiteral("발송할 인원이 없습니다."));
    // Addresses go into the protocol's commands as they are: only plain ones pass.
    for (const QString& address : recipients + QStringList{message.senderAddress()}) {
        if (!IsValidEmail(address.trimmed()))
            return Status::failure(QStringLiteral("메일 주소가 올바르지 않습니다: ") + address);
    }
    m_run.reset();
    // The run never gets more connections than addresses, nor fewer than 1 or more than
    // maxConnections: asking for 50 with 3 addresses gives 3, and 0 or a negative count gives 1.
    const int used = qBound(1, qMin(connections, int(recipients.size())), maxConnections);
    m_run = std::make_unique<SmtpRun>(this, account, message, recipients, used);
    m_running = true;
    m_addresses = int(recipients.size());
    m_sent = m_failed = 0;
    m_job = BackgroundJob::start<bool>(
        this, [run = m_run.get()](JobControl&) { return run->run(); },
        [this](const bool& aborted) {
            m_running = false;
            emit Finished(aborted);
        });
    return Status::success();
}

void SmtpSender::stopAll()
{
    if (m_run)
        m_run->stop();
}

int SmtpSender::progress(int MaiLindex) const
{
    return m_run ? m_run->progress(MaiLindex) : 0;
}

SendTally SmtpSender::tally() const
{
    // Whatever got neither outcome counts as not sent, floored at 0: 10 addresses with 6 sent and
    // 2 failed leave 2.
    return {m_sent, m_failed, qMax(0, m_addresses - m_sent - m_failed)};
}

QString SmtpSender::finishedMessage(bool stoppedByUser, const QString& stopReason) const
{
    const SendTally counts = tally();
    const QString done = QStringLiteral("발송");
    // A reason that ended the run takes precedence over a stop by the user.
    if (!stopReason.isEmpty())
        return stopReason + QStringLiteral("\n\n") + counts.summary(done);
    if (stoppedByUser)
        return QStringLiteral("메일 발송을 중지하였습니다.\n") + counts.summary(done);
    return counts.finished(
        QStringLiteral("메일을 모두 발송 하였습니다.!"),
        QStringLiteral("메일을 모두 보내지 못했습니다. 실패한 주소는 \"실패 명단\"에 있습니다."), done);
}

QString SmtpSender::errorText(int Err)
{
    // Codes of 10000 and above carry a CURLcode plus 10000, so 10007 maps to
    // CURLE_COULDNT_CONNECT; other codes are SMTP reply codes, and 0 or anything below 400 gives
    // an empty text.
    if (Err >= 10000) {
        switch (Err - 10000) {
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("SMTP 서버에 연결할 수 없습니다.");
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("SMTP 서버의 응답 시간이 초과되었습니다.");
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("로그인이 거부되었습니다.");
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("서버 인증서를 확인할 수 없습니다.");
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("보안 연결(TLS)을 만들 수 없습니다.");
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return QStringLiteral("SMTP 서버와의 연결이 끊어졌습니다.");
        case CURLE_READ_ERROR:
            return QStringLiteral("메일 내용을 읽을 수 없습니다.");
        default:
            return QStringLiteral("메일을 보낼 수 없습니다.")
                + ErrorDetails::mark(QString::fromUtf8(curl_easy_strerror(CURLcode(Err - 10000))));
        }
    }
    if (Err >= 500)
        return QStringLiteral("서버가 메일을 거부하였습니다.");
    if (Err >= 400)
        return QStringLiteral("서버가 메일을 잠시 받을 수 없습니다.");
    return QString();
}
