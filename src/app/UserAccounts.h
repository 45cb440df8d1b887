#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The users of the program (table UserList) and the rules of signing in and
// of keeping the list. The master user "마스터" always exists once the list
// was used, keeps the level "제한없음" and its name, and is never deleted.
class UserAccounts
{
public:
    struct User
    {
        qint64 num = 0;
        QString name;
        QString passwordHash;
        QString level;
    };

    enum class SignInOutcome
    {
        UnknownUser,
        WrongPassword,
        SignedIn,
    };
    struct SignInCheck
    {
        SignInOutcome outcome = SignInOutcome::UnknownUser;
        QString name; // when signed in: the user's name as stored
        QString level; // when signed in: the user's level
    };

    // Which fields of the entry dialog may be changed.
    struct EditRights
    {
        bool nameEditable = true;
        bool levelEditable = true;
    };

    static const QString masterName; // "마스터"
    static const QString unrestricted; // "제한없음"
    static const QString restricted; // "기능제한"

    static const QString noRightToManage;
    static const QString onlyOwnRow;
    static const QString masterUndeletable;
    static const QString passwordsDiffer;
    static const QString masterNameReserved;
    static const QString nameTaken;
    static const QString deleteQuestion;

    explicit UserAccounts(QSqlDatabase db);

    // Adds the master user with the initial password when the list is empty;
    // true when it did.
    Result<bool> ensureMasterUser(const QString& initialPassword);

    // Every user in table order.
    Result<QList<User>> users() const;
    QStringList userNames() const;
    // The first user whose name equals `name`, letter case ignored.
    std::optional<User> findByName(const QString& name) const;
    std::optional<User> findByNum(qint64 num) const;

    // The name is found ignoring letter case; the password must match exactly.
    SignInCheck checkSignIn(const QString& name, const QString& password) const;
    // The slow half of checkSignIn, the password hash's check: it touches no
    // store, so it may run off the window's thread.
    static SignInCheck checkPassword(const std::optional<User>& user, const QString& password);

    static Status mayAdd(const QString& signedInLevel);
    static Result<EditRights> mayEdit(const QString& rowName, const QString& signedInUser,
                                      const QString& signedInLevel);
    static Status mayDelete(const QString& rowName, const QString& signedInLevel);

    // Stores the entry dialog's values: a new user when `num` is empty, else
    // that row. Both password fields equal and not empty set the password;
    // both empty keep it (a new user gets none); anything else is refused.
    // The name "마스터" is the master row's alone, and names are unique
    // ignoring letter case. The result is the row's number.
    Result<qint64> saveUser(std::optional<qint64> num, const QString& name, const QString& level,
                            const QString& password, const QString& confirmation);
    Status deleteUser(qint64 num);

private:
    QSqlDatabase m_db;
};
