#pragma once

#include "AccountTitle.h"
#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

// The account titles of the account book (table Gaejung). Deleting a title
// leaves the account rows booked to it as they are.
class AccountTitles
{
public:
    explicit AccountTitles(QSqlDatabase db);

    // Every title, ordered by code.
    Result<QList<AccountTitle>> list() const;
    // The first title with this code; std::nullopt when none has it.
    Result<std::optional<AccountTitle>> withCode(const QString& code) const;
    Result<std::optional<AccountTitle>> find(qint64 no) const;

    // A title not stored yet: the next code (the highest plus 1, four
    // digits), booked as an expense. Fails once "9999" is taken.
    Result<AccountTitle> newTitle() const;
    // Stores the title: a new row when No is 0; the result is its No.
    Result<qint64> save(const AccountTitle& title);
    Status remove(qint64 no);

    // The row of `codesInOrder` (ascending) that a typed code moves to: the
    // first code at or after the typed number written with four digits, the
    // last row when every code is lower. A text that is not a number gives
    // `notANumberRow`; an empty list gives -1.
    static int rowForTypedCode(const QStringList& codesInOrder, const QString& typed, int notANumberRow);

private:
    Result<std::optional<AccountTitle>> first(const QString& field, const QVariant& value) const;

    QSqlDatabase m_db;
};
