/*
 * Caches the service's balance and per-message price from queryBalance and signIn, both through
 * SuremLibrary, and derives how many messages they pay for.
 */
#include "SuremAccount.h"

#include "SuremResultText.h"

#include <QtGlobal>

SuremAccount::SuremAccount(const SuremLibrary& library, QString partnerCode)
    : m_library(library)
    , m_partnerCode(std::move(partnerCode))
{
}

Result<SuremAccount::Sender> SuremAccount::signIn(const QString& userId, const QString& password)
{
    // The balance query must succeed first; the login's figures then overwrite what it stored.
    if (const Status queried = queryBalance(userId); !queried)
        return Result<Sender>::failure(queried.error());
    const SuremLibrary::Login login = m_library.login(userId, password);
    if (!SuremLibrary::accepted(login.code))
        return Result<Sender>::failure(SuremResultText(login.code));
    m_balance = login.balance;
    m_price = login.price;
    // Each phone part is cut to its first four characters.
    return Sender{login.senderName, login.phone1.left(4), login.phone2.left(4), login.phone3.left(4)};
}

Status SuremAccount::queryBalance(const QString& userId)
{
    const SuremLibrary::Balance result = m_library.cashCheck(userId, m_partnerCode);
    if (!SuremLibrary::accepted(result.code))
        return Status::failure(SuremResultText(result.code));
    m_balance = result.balance;
    m_price = result.price;
    return Status::success();
}

int SuremAccount::possibleCount() const
{
    // A price of 0 or less gives 0 instead of dividing: balance 1000 at price 30 gives 33, and a
    // negative balance gives 0.
    return m_price > 0 ? qMax(0, m_balance / m_price) : 0;
}
