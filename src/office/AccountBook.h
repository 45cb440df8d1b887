#pragma once

#include "AccountRow.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <functional>
#include <optional>

// The account book (table Account). Every row carries the running balance
// of the whole book: with the rows ordered by day and then by entry number,
// a row's Janpay is the previous row's Janpay plus its Inpay minus its
// Outpay. Days are "YYYY-MM-DD" texts; a period includes both of its days.
class AccountBook
{
public:
    // Called with the rows done and the rows in all while balances are rebuilt.
    using Progress = std::function<void(int done, int total)>;

    static inline const QString deletionCode = QStringLiteral("0000");
    static inline const QString deletionName = QStringLiteral("자료삭제");

    explicit AccountBook(QSqlDatabase db);

    // Monday to Sunday of the week that holds `day`.
    static std::pair<QDate, QDate> weekOf(const QDate& day);

    // The rows of a period, by day and then in entry order.
    Result<QList<AccountRow>> list(const QString& fromDay, const QString& toDay) const;
    // The row with this entry number; std::nullopt when it no longer exists.
    Result<std::optional<AccountRow>> find(qint64 num) const;

    // Stores the row as it is (a new row when Num is 0); the balances are
    // not rebuilt. The result is the row's entry number.
    Result<qint64> save(const AccountRow& row);
    // Stores the row and rebuilds the balances, in one transaction.
    Result<qint64> saveAndRebuild(const AccountRow& row, const Progress& progress = {});
    // The same inside a transaction the caller holds (a sale that books its
    // takings with it).
    Result<qint64> bookWithin(const AccountRow& row, const Progress& progress = {});
    // Deletes the row and rebuilds the balances, in one transaction. A
    // number that no longer exists changes nothing.
    Status remove(qint64 num, const Progress& progress = {});

    // Rebuilds every row's running balance in one transaction: a failure
    // part of the way leaves every balance as it was. An empty book is left
    // alone.
    Status rebuildBalances(const Progress& progress = {});

    // Deletes the rows of a period and keeps their sums in one summary row
    // dated `today` (code "0000", "자료삭제", the period as its text), so
    // that the balance from that row on equals the balance before; then
    // rebuilds the balances. All in one transaction. A period without rows
    // still gets a summary row, with empty sums. The result is the summary
    // row as stored.
    Result<AccountRow> deletePeriod(const QString& fromDay, const QString& toDay, const QDate& today,
                                    const Progress& progress = {});

    static AccountTotals totals(const QList<AccountRow>& rows);

    // An amount as typed (thousands separators allowed, empty is 0); a
    // text that is not a number fails with "숫자를 입력하세요.".
    static Result<double> amount(const QString& typed);

private:
    Status lockBook();
    // Runs `work` in one transaction that holds the book, tried again on a
    // conflict with another counter; commits when `work` succeeded.
    template <typename Outcome> Outcome inLockedBook(const std::function<Outcome()>& work);
    Status rebuildWithin(const Progress& progress);

    QSqlDatabase m_db;
};
