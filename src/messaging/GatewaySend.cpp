/*
 * Prepares and sends a gateway mailing. prepare() checks the request in order and either sets an
 * error for the user or sets the send time. submit() hands each batch to the library, retries
 * failures, and counts how many recipients were sent or failed. finishedMessage() turns that count
 * into the closing text.
 */
#include "GatewaySend.h"

#include "XroshotResultText.h"
#include "common/Cp949.h"

GatewaySend::Prepared GatewaySend::prepare(const Request& request, const QDateTime& now)
{
    const bool text = request.kind == XroshotLibrary::Kind::Text;
    // An unreserved send is timed 259 seconds from now.
    QDateTime when = now.addSecs(259);
    if (request.reserved)
        when = QDateTime(request.date, QTime(request.hour, request.minute, 0));
    Prepared prepared;
    // A reserved time that is invalid or already past is refused before any other check.
    if (request.reserved && (!when.isValid() || when < now)) {
        prepared.error = text
            ? QStringLiteral("예약시간을 과거시간으로 지정하셨습니다.\n에약시간을 다시 지정하세요")
            : QStringLiteral("예약시간이 과거 시간으로 지정 되었습니다.\n예약 시간을  다시 지정하세요");
        return prepared;
    }
    if (request.subject.isEmpty()) {
        prepared.error = text
            ? QStringLiteral("문자제목이 입력되지 않았습니다.\n문자제목을 입력하세요")
            : QStringLiteral("메세지 제목이 입력되지 않았습니다.\n메세지 제목을 입력하세요");
        return prepared;
    }
    if (request.callbackNumber.isEmpty()) {
        prepared.error = text
            ? QStringLiteral("회신번호가 입력되지 않았습니다.\n회신번호를 내용를 입력하세요")
            : QStringLiteral("회신번호가 입력되지 않았습니다.\n회신번호를 입력하세요");
        return prepared;
    }
    if (request.message.isEmpty()) {
        prepared.error = QStringLiteral("전송할 내용이 입력되지 않았습니다.\n전송할 내용를 입력하세요");
        return prepared;
    }
    // The limit is measured in CP949 bytes and depends on the kind, text or voice. The message
    // quotes 80 or 1000 to match.
    const int limit = text ? textLimit : voiceLimit;
    if (Cp949::byteLength(request.message) > limit) {
        prepared.error
            = QStringLiteral(
                  "전송할 내용이 %1바이트를 초과 하였습니다.\n전송할 내용의 입력 글자수를 줄이세요")
                  .arg(text ? QStringLiteral("80") : QStringLiteral("1000"));
        return prepared;
    }
    // The send time is written as 14 digits from year to second.
    prepared.sendTime = when.toString(QStringLiteral("yyyyMMddHHmmss"));
    return prepared;
}

SendTally GatewaySend::submit(const XroshotLibrary& library, const QList<SendBatch>& batches,
                              const Request& request, const QString& sendTime, const QString& userId,
                              const QString& domain, const Hooks& hooks)
{
    const bool text = request.kind == XroshotLibrary::Kind::Text;
    SendTally tally;
    int failures = 0;
    for (int i = 0; i < batches.size(); ++i) {
        // The stop hook is checked only between batches, so a batch already being retried runs to
        // its end.
        if (hooks.stopped && hooks.stopped())
            break;
        XroshotLibrary::Batch batch;
        batch.kind = request.kind;
        batch.userId = userId;
        batch.domain = domain;
        batch.number = i + 1;
        batch.subject = request.subject;
        batch.sendTime = sendTime;
        batch.callbackNumber = request.callbackNumber;
        // Answers, and the voice text, are filled in only for non-text kinds.
        batch.answers = text ? 0 : request.answers;
        batch.recipients = batches.at(i).count;
        batch.list = batches.at(i).list;
        batch.text = text ? request.message : QString();
        batch.voice = text ? QString() : request.message;
        // A result of 1 means the batch was accepted. The failure counter is shared across batches
        // and resets only when a batch is given up. A fresh batch gets 4 tries, but after two
        // earlier failures a batch gets 2.
        for (;;) {
            const int result = library.submit(batch);
            if (result == 1) {
                tally.sent += batches.at(i).count;
                hooks.progress(i + 1);
                // Each accepted batch is followed by a 2000 ms pause before the next one.
                hooks.pause(2000);
                break;
            }
            hooks.log(QStringLiteral("발송 [%1] : %2").arg(i + 1).arg(XroshotCallResultText(result)));
            if (++failures > 3) {
                failures = 0;
                tally.failed += batches.at(i).count;
                break;
            }
        }
    }
    return tally;
}

QString GatewaySend::finishedMessage(const SendTally& tally)
{
    // The closing text is built from the tally, with its complete and incomplete wordings and the
    // word "요청".
    return tally.finished(QStringLiteral("전송요청을 완료하였습니다...."),
                          QStringLiteral("전송요청을 모두 마치지 못했습니다."), QStringLiteral("요청"));
}
