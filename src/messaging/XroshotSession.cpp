/*
 * Runs the gateway sign-in as a fixed sequence of library calls (bind, user info, money), turning
 * each outcome into result-log lines and deciding whether sending is allowed. Only a failed bind
 * call becomes a failed Result; later failures still return a SignIn, with sending closed. The
 * session keeps the credentials of an accepted bind so unbind() can release it later, and its
 * bound flag stops a second unbind.
 */
#include "XroshotSession.h"

#include "XroshotResultText.h"

#include <QLocale>

XroshotSession::XroshotSession(XroshotLibrary& library, QString domain)
    : m_library(library)
    , m_domain(std::move(domain))
{
}

Result<XroshotSession::SignIn> XroshotSession::signIn(const QString& userId, const QString& password)
{
    const XroshotLibrary::Bind bind = m_library.bind(userId, password, m_domain);
    // Only a callResult of 1 counts as a completed call; anything else, including the -1 of a
    // missing entry, ends the sign-in with no bind recorded.
    if (bind.callResult != 1)
        return Result<SignIn>::failure(QStringLiteral("로그인 : ") + XroshotCallResultText(bind.callResult));
    SignIn signIn;
    const QString signInLine = QStringLiteral("로그인   : ") + XroshotServiceResultText(bind.serviceCode);
    signIn.log.append(signInLine);
    // Service code 0 is acceptance; on refusal the session stays unbound and sending fails with no
    // text.
    if (bind.serviceCode != 0) {
        signIn.sending = Status::failure({});
        return signIn;
    }
    // Stored only after acceptance, since unbind() must send the same credentials.
    m_userId = userId;
    m_password = password;
    m_bound = signIn.bound = true;

    // A failed call repeats the sign-in line, as the service's own program does.
    const XroshotLibrary::UserInfo info = m_library.userInfo(userId, m_domain);
    if (info.callResult != 1) {
        signIn.log.append(signInLine);
        signIn.sending = Status::failure({});
        return signIn;
    }
    // With a non-zero service code no account lines are logged, and the money lookup below still
    // runs with whatever account text came back.
    if (info.serviceCode == 0)
        signIn.log << QStringLiteral("  크로샷번호   = ") + info.account
                   << QStringLiteral("  발송용이름   = ") + info.senderName
                   << QStringLiteral("  핸드폰번호   = ") + info.mobile;
    const XroshotLibrary::Money money = m_library.money(userId, m_domain, info.account);
    if (money.callResult != 1)
        signIn.log.append(signInLine);
    // Sending opens only for account kind 2 with a payment method from 23 to 25: kind 2 with
    // method 24 passes, while method 22 or a failed money call does not.
    const bool billedWithPhone = money.callResult == 1 && money.serviceCode == 0 && money.accountKind == 2
        && money.paymentMethod >= 23 && money.paymentMethod <= 25;
    if (money.callResult == 1 && money.serviceCode == 0)
        signIn.log << QStringLiteral("  크로샷번호   = ") + info.account
                   << QStringLiteral("  결제방법      = %1").arg(money.paymentMethod)
                   << QStringLiteral("  현재잔액      = ") + QLocale(QLocale::Korean).toString(money.balance);
    signIn.sending = billedWithPhone
        ? Status::success()
        : Status::failure(QStringLiteral("전화요금 합산 청구 등록 후 이용하세요"));
    return signIn;
}

void XroshotSession::unbind()
{
    // There is nothing to release unless a bind was accepted; clearing the flag makes a second
    // call a no-op.
    if (!m_bound)
        return;
    m_library.unbind(m_userId, m_password);
    m_bound = false;
}
