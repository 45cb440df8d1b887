/*
 * Manages the user table on one connection: listing users, checking sign-ins, the rules for who
 * may add, edit and delete, and writing rows through RowStore with passwords hashed. Each lookup
 * reads the whole list through users() and searches it in memory, and a failed read counts as no
 * match. The row named masterName is protected: saveUser keeps its name and level, and deleteUser
 * and mayDelete refuse it.
 */
#include "UserAccounts.h"

#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/StoreHealth.h"
#include "data/TableCatalogue.h"
#include "settings/PasswordHash.h"
#include "settings/UserRights.h"

#include <QSqlError>
#include <QSqlQuery>

const QString UserAccounts::masterName = QStringLiteral("마스터");
const QString UserAccounts::unrestricted = QStringLiteral("제한없음");
// Taken from UserRights, so both sides compare the same text.
const QString UserAccounts::restricted = UserRights::restrictedLevel;

const QString UserAccounts::noRightToManage
    = QStringLiteral("사용할 권한이 없습니다.\r\r기능제한없는 사용자만 허용되는 기능입니다.");
const QString UserAccounts::onlyOwnRow
    = QStringLiteral("사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다.");
const QString UserAccounts::masterUndeletable = QStringLiteral("마스터사용자는  삭제 할 수 없습니다.");
const QString UserAccounts::passwordsDiffer = QStringLiteral("비밀번호가  일치 하지 않습니다.");
const QString UserAccounts::masterNameReserved
    = QStringLiteral("\"마스터\"는 마스터 사용자의 이름입니다.\r\r다른 이름을 입력하세요.");
const QString UserAccounts::nameTaken
    = QStringLiteral("같은 이름의 사용자가 이미 있습니다.\r\r다른 이름을 입력하세요.");
const QString UserAccounts::deleteQuestion
    = QStringLiteral("선택된 사용자가 삭제됩니다.\r\r사용자를 삭제할까요?");

namespace {

const QString userGone = QStringLiteral("사용자가 이미 삭제되었습니다.");

const TableDef& userTable()
{
    return TableCatalogue::get(QStringLiteral("UserList"));
}

QString column(const char* name)
{
    return SqlDialect::quoted(QLatin1String(name));
}

} // namespace

UserAccounts::UserAccounts(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Result<QList<UserAccounts::User>> UserAccounts::users() const
{
    QSqlQuery query(m_db);
    // The columns are read back by position: 0 to 3 into num, name, hash and level.
    query.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 ORDER BY %1")
                      .arg(column("Num"), column("dName"), column("Passwd"), column("Level"),
                           SqlDialect::quoted(userTable().name)));
    if (!query.exec())
        return Result<QList<User>>::failure(StoreHealth::note(query.lastError()));
    QList<User> list;
    while (query.next())
        list.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString()});
    return list;
}

QStringList UserAccounts::userNames() const
{
    QStringList names;
    // A failed read gives an empty list, the same as no users.
    if (const Result<QList<User>> all = users()) {
        for (const User& user : *all)
            names << user.name;
    }
    return names;
}

std::optional<UserAccounts::User> UserAccounts::findByName(const QString& name) const
{
    if (const Result<QList<User>> all = users()) {
        for (const User& user : *all) {
            // Names match regardless of letter case; if two rows differ only in case, the one with
            // the lower Num is found.
            if (user.name.compare(name, Qt::CaseInsensitive) == 0)
                return user;
        }
    }
    return std::nullopt;
}

std::optional<UserAccounts::User> UserAccounts::findByNum(qint64 num) const
{
    if (const Result<QList<User>> all = users()) {
        for (const User& user : *all) {
            if (user.num == num)
                return user;
        }
    }
    return std::nullopt;
}

Result<bool> UserAccounts::ensureMasterUser(const QString& initialPassword)
{
    const Result<QList<User>> all = users();
    if (!all)
        return Result<bool>::failure(all.error());
    // Any existing user means nothing is added and false is returned; true only when the master
    // row was just inserted.
    if (!all->isEmpty())
        return false;
    const Result<QString> hash = HashPassword(initialPassword);
    if (!hash)
        return Result<bool>::failure(hash.error());
    RowStore store(m_db);
    const Result<qint64> stored = store.insert(userTable(),
                                               {{QStringLiteral("dName"), masterName},
                                                {QStringLiteral("Passwd"), *hash},
                                                {QStringLiteral("Level"), unrestricted}});
    if (!stored)
        return Result<bool>::failure(stored.error());
    return true;
}

UserAccounts::SignInCheck UserAccounts::checkSignIn(const QString& name, const QString& password) const
{
    return checkPassword(findByName(name), password);
}

UserAccounts::SignInCheck UserAccounts::checkPassword(const std::optional<User>& user,
                                                      const QString& password)
{
    // Failures carry an empty name and level; a sign-in returns the stored spelling of the name,
    // not the typed one.
    if (!user)
        return {SignInOutcome::UnknownUser, {}, {}};
    if (!VerifyPassword(password, user->passwordHash))
        return {SignInOutcome::WrongPassword, {}, {}};
    return {SignInOutcome::SignedIn, user->name, user->level};
}

Status UserAccounts::mayAdd(const QString& signedInLevel)
{
    // Only the unrestricted level may manage other users.
    return signedInLevel == unrestricted ? Status::success() : Status::failure(noRightToManage);
}

Result<UserAccounts::EditRights> UserAccounts::mayEdit(const QString& rowName, const QString& signedInUser,
                                                       const QString& signedInLevel)
{
    // Exact, case-sensitive comparison with masterName.
    const bool isMaster = rowName == masterName;
    if (signedInLevel != unrestricted) {
        // The name was found ignoring letter case at sign-in, so it is compared the same way.
        if (rowName.compare(signedInUser, Qt::CaseInsensitive) != 0)
            return Result<EditRights>::failure(onlyOwnRow);
        // A restricted user may edit only their own row and never gets the second right; the
        // master row gets false for the first right at every level.
        return EditRights{!isMaster, false};
    }
    return EditRights{!isMaster, !isMaster};
}

Status UserAccounts::mayDelete(const QString& rowName, const QString& signedInLevel)
{
    if (rowName == masterName)
        return Status::failure(masterUndeletable);
    return mayAdd(signedInLevel);
}

Result<qint64> UserAccounts::saveUser(std::optional<qint64> num, const QString& name, const QString& level,
                                      const QString& password, const QString& confirmation)
{
    // Checked before any lookup or write.
    if (password != confirmation)
        return Result<qint64>::failure(passwordsDiffer);
    QVariantMap values{{QStringLiteral("dName"), name}, {QStringLiteral("Level"), level}};
    bool masterRow = false;
    if (num) {
        const std::optional<User> existing = findByNum(*num);
        if (!existing)
            return Result<qint64>::failure(userGone);
        // The master user keeps its name and level whatever the caller sends.
        masterRow = existing->name == masterName;
        // Worked: saving the master row with another name and the restricted level still writes
        // masterName and unrestricted; only the password can change.
        if (masterRow)
            values = {{QStringLiteral("dName"), masterName}, {QStringLiteral("Level"), unrestricted}};
    }
    // Compared after trimming and ignoring case, so no other row can take the master name with
    // extra spaces or another case.
    if (!masterRow && name.trimmed().compare(masterName, Qt::CaseInsensitive) == 0)
        return Result<qint64>::failure(masterNameReserved);
    const std::optional<User> sameName = findByName(values.value(QStringLiteral("dName")).toString());
    // The row's own name is no clash; since findByName ignores case, names that differ only in
    // case do clash.
    if (sameName && (!num || sameName->num != *num))
        return Result<qint64>::failure(nameTaken);
    // On an edit an empty password leaves the stored hash as it is; a new user gets an empty
    // Passwd.
    if (!password.isEmpty()) {
        const Result<QString> hash = HashPassword(password);
        if (!hash)
            return Result<qint64>::failure(hash.error());
        values.insert(QStringLiteral("Passwd"), *hash);
    } else if (!num) {
        values.insert(QStringLiteral("Passwd"), QString());
    }
    RowStore store(m_db);
    // An insert returns the new row's number; an update returns the number passed in once a row
    // was changed.
    if (!num)
        return store.insert(userTable(), values);
    const Result<int> changed = store.update(userTable(), QStringLiteral("Num"), *num, values);
    if (!changed)
        return Result<qint64>::failure(changed.error());
    // No row changed means the row was deleted after findByNum saw it.
    if (*changed == 0)
        return Result<qint64>::failure(userGone);
    return *num;
}

Status UserAccounts::deleteUser(qint64 num)
{
    const std::optional<User> existing = findByNum(num);
    if (!existing)
        return Status::failure(userGone);
    // Checked on the stored row, so a call that skipped mayDelete still cannot remove the master
    // user.
    if (existing->name == masterName)
        return Status::failure(masterUndeletable);
    RowStore store(m_db);
    return store.remove(userTable(), QStringLiteral("Num"), num).status();
}
