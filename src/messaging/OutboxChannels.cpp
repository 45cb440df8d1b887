/*
 * Delivers one outbox message at a time, as SMS through the Surem library and QuickSms or as
 * e-mail through SmtpRun, and returns a Status whose error text is what the caller records. For
 * SMS the library is loaded on first need and the QuickSms object built once, while the sender's
 * account is read from the settings at every send. For e-mail the relay settings are read in the
 * constructor; each send composes the message, runs it, and gathers the result from the SmtpSender
 * signals.
 */
#include "OutboxChannels.h"

#include "EmailMessage.h"
#include "ReminderRules.h"
#include "ServicePages.h"
#include "SmtpAccount.h"
#include "SmtpRun.h"
#include "SmtpSender.h"
#include "common/ErrorDetails.h"
#include "common/PhoneNumber.h"
#include "settings/Settings.h"

#include <QMutex>

ServiceChannels::ServiceChannels(const QString& programFolder)
    : m_programFolder(programFolder)
    , m_library(programFolder)
    , m_smtp(SmtpSettings::load(programFolder))
{
}

ServiceChannels::~ServiceChannels() = default;

Status ServiceChannels::sendSms(const OutboxMessage& message)
{
    // Loading is tried again on each call until it succeeds once.
    if (!m_library.isLoaded() && !m_library.load())
        return Status::failure(QStringLiteral("문자 발송 라이브러리를 읽을 수 없습니다."));
    if (!m_sms) {
        const ServicePages pages = ServicePages::read(m_programFolder);
        // The service pages are read only when the first SMS goes out; the object is then reused.
        m_sms = std::make_unique<QuickSms>(m_library, pages.suremPartnerCode, pages.suremCompanyName);
    }
    // Read for every message, so a changed sender account takes effect without a restart.
    const Settings settings(m_programFolder);
    const PhoneNumberParts to = SplitPhoneNumber(message.Address);
    QuickSms::Form form;
    form.userId = settings.readText(SettingsKeys::QuickSmsUserId);
    form.senderName = settings.readText(SettingsKeys::QuickSmsSender);
    form.from1 = settings.readText(SettingsKeys::QuickSmsPhone1);
    form.from2 = settings.readText(SettingsKeys::QuickSmsPhone2);
    form.from3 = settings.readText(SettingsKeys::QuickSmsPhone3);
    form.to1 = to.area;
    form.to2 = to.middle;
    form.to3 = to.last;
    form.recipientName = message.Name;
    form.message = message.Body;
    const QuickSms::Outcome outcome = m_sms->send(form);
    if (outcome.sent)
        return Status::success();
    // The service's message is preferred; its status text is used when the message is empty.
    return Status::failure(outcome.message.isEmpty() ? outcome.status : outcome.message);
}

QString ServiceChannels::subjectFor(const QString& kind)
{
    if (kind == ReminderRule::kindName(ReminderRule::Kind::Reservation))
        return QStringLiteral("예약 안내");
    if (kind == ReminderRule::kindName(ReminderRule::Kind::Birthday))
        return QStringLiteral("생일 축하드립니다");
    // Every kind other than reservation or birthday, an empty one included, gets this subject.
    return QStringLiteral("방문 안내");
}

Status ServiceChannels::sendEmail(const OutboxMessage& message)
{
    if (m_smtp.host.trimmed().isEmpty() || m_smtp.senderAddress.trimmed().isEmpty())
        return Status::failure(QStringLiteral("이메일 발송 설정(서버, 보내는 주소)이 없습니다."));
    EmailContent content;
    content.senderName = m_smtp.senderName;
    content.senderAddress = m_smtp.senderAddress.trimmed();
    content.subject = subjectFor(message.Kind);
    content.html = false;
    content.body = message.Body;
    const Result<EmailMessage> composed = EmailMessage::compose(content);
    if (!composed)
        return composed.status();

    SmtpAccount account;
    account.host = m_smtp.host.trimmed();
    account.password = qEnvironmentVariable("HANVARA_SMTP_PASSWORD");
    // A user name is set only together with a password, so no password means no login.
    if (!account.password.isEmpty())
        account.user = m_smtp.user.trimmed();

    // The run reports on its connection's thread: the outcome is taken there directly.
    SmtpSender events;
    QMutex lock;
    // Stays -1 when no EMailProcessed arrives, which leads to the generic reason below.
    int code = -1;
    QString detail;
    // Direct connections run the lambdas on the emitting thread, hence the mutex; they capture
    // locals by reference, so no signal may come after this function returns.
    QObject::connect(
        &events, &SmtpSender::EMailProcessed, &events,
        [&](int, int, int, int err, const QString&, const QString& text) {
            const QMutexLocker locked(&lock);
            code = err;
            detail = text;
        },
        Qt::DirectConnection);
    QObject::connect(
        &events, &SmtpSender::SendStopped, &events,
        [&](const QString& reason) {
            const QMutexLocker locked(&lock);
            detail = reason;
        },
        Qt::DirectConnection);
    SmtpRun run(&events, account, *composed, {message.Address}, 1);
    run.run();
    const QMutexLocker locked(&lock);
    if (code == 0)
        return Status::success();
    // A positive code is turned into text by SmtpSender; the detail from either signal is added to
    // the reason.
    const QString reason
        = code > 0 ? SmtpSender::errorText(code) : QStringLiteral("메일 서버에 보내지 못했습니다.");
    return Status::failure(ErrorDetails::withDetails(reason, detail));
}
