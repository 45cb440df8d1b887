/*
 * Tracks one raised issue count through the host. raise opens the issue only when the host
 * succeeded and keeps the customer and new count. written closes it quietly; abandon and failed
 * close it by asking the host to lower the count again. Each closing call does nothing once the
 * issue is closed, so a second abandon lowers nothing and returns an empty sentence.
 */
#include "PendingIssue.h"

#include "CardTerminalHost.h"

PendingIssue::PendingIssue(CardTerminalHost& host)
    : m_host(host)
{
}

Result<int> PendingIssue::raise(qint64 customerNo)
{
    const Result<int> raised = m_host.raiseIssueCount(customerNo);
    m_open = raised.ok();
    if (raised) {
        m_customerNo = customerNo;
        m_raised = *raised;
        m_host.trace(QStringLiteral("발급횟수 %1 저장").arg(m_raised));
    }
    return raised;
}

void PendingIssue::written()
{
    if (!m_open)
        return;
    m_open = false;
    m_host.trace(QStringLiteral("카드 발급 완료: 발급횟수 %1").arg(m_raised));
}

QString PendingIssue::abandon()
{
    if (!m_open)
        return {};
    m_open = false;
    const QString notIssued = QStringLiteral("카드가 발급되지 않았습니다.");
    if (Status lowered = m_host.lowerIssueCount(m_customerNo, m_raised); !lowered) {
        m_host.trace(QStringLiteral("발급횟수 %1 을(를) 되돌리지 못함: ").arg(m_raised) + lowered.error());
        return notIssued + QStringLiteral(" 발급횟수를 되돌리지 못했습니다.");
    }
    m_host.trace(QStringLiteral("카드 기록 실패: 발급횟수 %1 되돌림").arg(m_raised - 1));
    return notIssued;
}

QString PendingIssue::failed(const QString& message)
{
    // An empty sentence means no issue was open, so the message stands alone; when both are
    // present a carriage return joins them.
    const QString sentence = abandon();
    if (sentence.isEmpty())
        return message;
    return message.isEmpty() ? sentence : message + QLatin1Char('\r') + sentence;
}
