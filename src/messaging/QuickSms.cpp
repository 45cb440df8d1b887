/*
 * Checks a one-recipient text form, makes sure the kept balance covers one message's price, then
 * sends through the service library and charges the kept balance itself when the message is
 * accepted. check also runs alone; a refusal names the field to return to, and a passing form
 * gives an Outcome whose message is empty.
 */
#include "QuickSms.h"

#include "SmsText.h"
#include "SuremResultText.h"
#include "common/Cp949.h"

QuickSms::QuickSms(const SuremLibrary& library, QString partnerCode, QString companyName)
    : m_library(library)
    , m_account(library, partnerCode)
    , m_partnerCode(std::move(partnerCode))
    , m_companyName(std::move(companyName))
{
}

QuickSms::Outcome QuickSms::check(const Form& form)
{
    auto refused = [](const char* text, Field field) {
        return Outcome{false, QString::fromUtf8(text), field, {}};
    };
    // The checks run in the form's order and the first failure wins, so an empty message is
    // reported before a missing name.
    if (form.message.trimmed().isEmpty())
        return refused("메세지 내용을 입력하세요", Field::Message);
    // The field never holds more; a longer text is refused, never sent cut.
    if (Cp949::byteLength(form.message) > SmsText::maxBytes)
        return refused("더 이상 입력 할 수 없습니다.", Field::Message);
    if (form.recipientName.trimmed().isEmpty())
        return refused("성명을 입력하세요.", Field::RecipientName);
    if (form.to1.isEmpty() || form.to2.isEmpty() || form.to3.isEmpty())
        return refused("수신전화 번호를 올바르게 입력하세요", Field::Recipient);
    if (form.userId.trimmed().isEmpty())
        return refused("아이디를 입력하세요", Field::UserId);
    if (form.senderName.trimmed().isEmpty())
        return refused("상호를 입력하세요", Field::SenderName);
    if (form.from1.isEmpty() || form.from2.isEmpty() || form.from3.isEmpty())
        return refused("발신전화 번호를 올바르게 입력하세요", Field::Sender);
    return {};
}

QuickSms::Outcome QuickSms::send(const Form& form)
{
    Outcome outcome = check(form);
    if (!outcome.message.isEmpty())
        return outcome;
    // A balance of zero is taken as not yet queried, so one query runs first; a balance that is
    // still short after it meets the price check below.
    if (m_account.balance() == 0) {
        const Status queried = queryBalance(form.userId.trimmed());
        if (!queried)
            return {false, queried.error(), Field::None, {}};
    }
    if (m_account.balance() < m_account.price())
        return {false, QStringLiteral("잔액이 부족합니다.\n\n요금을 충전하고 발송하세요"), Field::None, {}};

    SuremLibrary::UnitMessage message;
    message.userId = form.userId.trimmed();
    message.senderName = form.senderName.trimmed();
    message.partnerCode = m_partnerCode;
    message.companyName = m_companyName;
    message.from1 = form.from1;
    message.from2 = form.from2;
    message.from3 = form.from3;
    message.recipientName = form.recipientName.trimmed();
    message.to1 = form.to1;
    message.to2 = form.to2;
    message.to3 = form.to3;
    message.text = form.message;
    const int code = m_library.unitSend(message);
    const QString name = QLatin1Char('[') + message.recipientName + QLatin1Char(']');
    if (SuremLibrary::accepted(code)) {
        // Only the kept balance drops by one price; the service is not asked again here.
        m_account.setBalance(m_account.balance() - m_account.price());
        return {true, {}, Field::None, name + QStringLiteral(" 성공")};
    }
    // A refusal by the service carries the code's text, plus the recipient's name for the status
    // bar.
    return {false, SuremResultText(code), Field::None, name + QStringLiteral(" 실패")};
}
