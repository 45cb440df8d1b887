/*
 * Checks the form in a fixed order and stops at the first failure: recipients, then the SMTP
 * account, then the sender fields, then the sender address.
 */
#include "EmailForm.h"

#include "common/EmailAddress.h"

Status EmailForm::check() const
{
    if (recipients.isEmpty())
        return Status::failure(QStringLiteral("발송할 인원이 없습니다."));
    // Only the host is trimmed, so a user name or password made of spaces passes this check.
    if (account.host.trimmed().isEmpty() || account.user.isEmpty() || account.password.isEmpty())
        return Status::failure(QStringLiteral("SMTP 계정을 입력하세요."));
    if (content.senderName.trimmed().isEmpty() || content.senderAddress.trimmed().isEmpty())
        return Status::failure(QStringLiteral("보내는 사람 메일 정보를 입력하세요."));
    // The address is checked trimmed, the same form compose() puts into the From line.
    if (!IsValidEmail(content.senderAddress.trimmed()))
        return Status::failure(QStringLiteral("보낸 메일 주소가 올바르지 않습니다."));
    return Status::success();
}
