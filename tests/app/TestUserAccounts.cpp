/*
 * Tests UserAccounts and the password hashing behind it. Each storing test gets a fresh
 * ScratchDatabase from openData. Users are added through addUser, which calls saveUser with no row
 * number and the same text as password and confirmation. storedHash reads the stored Passwd column
 * directly to see what was written. The rights checks mayEdit, mayAdd and mayDelete are static and
 * run without a database. Data-driven tests pair a _data function with QFETCH over its columns.
 */
#include "app/UserAccounts.h"
#include "settings/PasswordHash.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

using Outcome = UserAccounts::SignInOutcome;
// Registers the enum with Qt's meta-type system, so it can be a QTest column and be read back with
// QFETCH in signIn.
Q_DECLARE_METATYPE(Outcome)

class TestUserAccounts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void passwordHashesAreSaltedAndNeverTheText();
    void masterIsCreatedOnlyInAnEmptyList();
    void signIn_data();
    void signIn();
    void namesComeInTableOrder();
    void editRights_data();
    void editRights();
    void addAndDeleteRights_data();
    void addAndDeleteRights();
    void savingWithDifferentPasswordsStoresNothing();
    void emptyPasswordsKeepTheOldOne();
    void newUserWithoutPasswordSignsInWithEmptyPassword();
    void masterKeepsNameAndLevelAndCannotBeDeleted();
    void reservedAndDuplicateNamesAreRefused_data();
    void reservedAndDuplicateNamesAreRefused();

private:
    // A fresh data folder, for the tests that store users.
    bool openData();
    qint64 addUser(const QString& name, const QString& level, const QString& password);
    QString storedHash(const QString& name) const;

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<UserAccounts> m_accounts;
};

// Drops any earlier accounts and database first, so a test that calls this twice starts its second
// half on an empty list. The accounts object is built over this database's connection.
bool TestUserAccounts::openData()
{
    cleanup();
    m_data = std::make_unique<ScratchDatabase>();
    m_accounts = std::make_unique<UserAccounts>(m_data->db());
    return m_data->isOpen();
}

// The accounts go before the database they were built on.
void TestUserAccounts::cleanup()
{
    m_accounts.reset();
    m_data.reset();
}

// Returns the new row number, or -1 after logging the refusal text, so callers can assert on it or
// ignore it.
qint64 TestUserAccounts::addUser(const QString& name, const QString& level, const QString& password)
{
    const Result<qint64> saved = m_accounts->saveUser(std::nullopt, name, level, password, password);
    if (!saved)
        qWarning("%s", qPrintable(saved.error()));
    return saved ? *saved : -1;
}

QString TestUserAccounts::storedHash(const QString& name) const
{
    return m_data->scalar(QStringLiteral("SELECT \"Passwd\" FROM \"UserList\" WHERE \"dName\" = ?"), {name})
        .toString();
}

// Two hashes of the same text differ yet both verify, so each hash carries its own salt. An empty
// password hashes to an empty string, which is what newUserWithoutPasswordSignsInWithEmptyPassword
// finds stored.
void TestUserAccounts::passwordHashesAreSaltedAndNeverTheText()
{
    const Result<QString> first = HashPassword(QStringLiteral("5173"));
    const Result<QString> second = HashPassword(QStringLiteral("5173"));
    QVERIFY(first && second);
    QVERIFY(first->startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!first->contains(QLatin1String("5173")));
    QVERIFY(first->size() <= 128);
    QVERIFY(*first != *second);
    QVERIFY(VerifyPassword(QStringLiteral("5173"), *second));
    QVERIFY(!VerifyPassword(QStringLiteral("5174"), *first));
    QCOMPARE(*HashPassword(QString()), QString());
    // A stored value that is no hash of ours (older scrambled data) never matches.
    QVERIFY(!VerifyPassword(QStringLiteral("A1B2"), QStringLiteral("A1B2")));
}

// ensureMasterUser returns true only when it created the master. The second call returns false and
// leaves the first password in force, as the failed 9999 sign-in shows.
void TestUserAccounts::masterIsCreatedOnlyInAnEmptyList()
{
    QVERIFY(openData());
    const Result<bool> created = m_accounts->ensureMasterUser(QStringLiteral("5173"));
    QVERIFY(created);
    QVERIFY(*created);
    QCOMPARE(*m_accounts->ensureMasterUser(QStringLiteral("9999")), false);
    QCOMPARE(m_accounts->userNames(), QStringList{UserAccounts::masterName});
    const UserAccounts::SignInCheck check = m_accounts->checkSignIn(UserAccounts::masterName, "5173");
    QCOMPARE(check.outcome, Outcome::SignedIn);
    QCOMPARE(check.level, UserAccounts::unrestricted);
    QCOMPARE(m_accounts->checkSignIn(UserAccounts::masterName, "9999").outcome, Outcome::WrongPassword);

    // A list that holds only other users gets no master either.
    QVERIFY(openData());
    addUser(QStringLiteral("김미용"), UserAccounts::restricted, QStringLiteral("1"));
    QCOMPARE(*m_accounts->ensureMasterUser(QStringLiteral("5173")), false);
}

// Names match without regard to letter case, but passwords must match exactly. A user who has a
// password is refused the empty one.
void TestUserAccounts::signIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("exact") << "Kim"
                           << "Secret1" << Outcome::SignedIn;
    QTest::newRow("name in other case") << "kIM"
                                        << "Secret1" << Outcome::SignedIn;
    QTest::newRow("password in other case") << "Kim"
                                            << "secret1" << Outcome::WrongPassword;
    QTest::newRow("empty password") << "Kim"
                                    << "" << Outcome::WrongPassword;
    QTest::newRow("unknown name") << "Kimm"
                                  << "Secret1" << Outcome::UnknownUser;
    QTest::newRow("empty name") << ""
                                << "" << Outcome::UnknownUser;
}

void TestUserAccounts::signIn()
{
    QVERIFY(openData());
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(Outcome, outcome);
    QVERIFY(addUser(QStringLiteral("Kim"), UserAccounts::restricted, QStringLiteral("Secret1")) > 0);
    const UserAccounts::SignInCheck check = m_accounts->checkSignIn(name, password);
    QCOMPARE(check.outcome, outcome);
    // Level and name are filled only on SignedIn. The name returned is the stored spelling, so
    // "kIM" comes back as Kim.
    QCOMPARE(check.level, outcome == Outcome::SignedIn ? UserAccounts::restricted : QString());
    QCOMPARE(check.name, outcome == Outcome::SignedIn ? QStringLiteral("Kim") : QString());
}

void TestUserAccounts::namesComeInTableOrder()
{
    QVERIFY(openData());
    // userNames returns the names in the order they were added, not sorted.
    for (const char* name : {"하나", "가나", "Zed", "abc"})
        addUser(QString::fromUtf8(name), UserAccounts::restricted, {});
    QCOMPARE(m_accounts->userNames(), (QStringList{"하나", "가나", "Zed", "abc"}));
    // findByName ignores case and returns the stored spelling.
    QCOMPARE(m_accounts->findByName(QStringLiteral("ZED"))->name, QStringLiteral("Zed"));
}

void TestUserAccounts::editRights_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("signedInUser");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("nameEditable");
    QTest::addColumn<bool>("levelEditable");

    // The master's row never has an editable name or level, even for an unrestricted user. A
    // restricted user may open only its own row, compared without case, and may change its name
    // but not its level. An empty level counts as restricted.
    const QString master = UserAccounts::masterName;
    const QString full = UserAccounts::unrestricted;
    const QString limited = UserAccounts::restricted;
    QTest::newRow("unrestricted, other row") << "김미용" << master << full << true << true << true;
    QTest::newRow("unrestricted, master row") << master << "이실장" << full << true << false << false;
    QTest::newRow("restricted, own row") << "김미용"
                                         << "김미용" << limited << true << true << false;
    QTest::newRow("restricted, own row in other case") << "Kim"
                                                       << "KIM" << limited << true << true << false;
    QTest::newRow("restricted, other row") << "이실장"
                                           << "김미용" << limited << false << false << false;
    QTest::newRow("restricted, master row") << master << "김미용" << limited << false << false << false;
    QTest::newRow("unknown level counts as restricted") << "이실장"
                                                        << "김미용"
                                                        << "" << false << false << false;
}

void TestUserAccounts::editRights()
{
    QFETCH(QString, row);
    QFETCH(QString, signedInUser);
    QFETCH(QString, level);
    QFETCH(bool, allowed);
    QFETCH(bool, nameEditable);
    QFETCH(bool, levelEditable);
    const Result<UserAccounts::EditRights> rights = UserAccounts::mayEdit(row, signedInUser, level);
    QCOMPARE(rights.ok(), allowed);
    // On refusal only the error text is checked. The EditRights fields are read only when editing
    // is allowed.
    if (!allowed) {
        QCOMPARE(rights.error(),
                 QStringLiteral("사용할 권한이 없습니다.\r\r본인의 정보만 수정이 가능합니다."));
        return;
    }
    QCOMPARE(rights->nameEditable, nameEditable);
    QCOMPARE(rights->levelEditable, levelEditable);
}

void TestUserAccounts::addAndDeleteRights_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("addError");
    QTest::addColumn<QString>("deleteError");

    const QString noRight
        = QStringLiteral("사용할 권한이 없습니다.\r\r기능제한없는 사용자만 허용되는 기능입니다.");
    const QString master = QStringLiteral("마스터사용자는  삭제 할 수 없습니다.");
    QTest::newRow("unrestricted, other row") << "김미용" << UserAccounts::unrestricted << ""
                                             << "";
    // mayAdd depends on the level alone. mayDelete refuses the master's row at any level, and that
    // refusal wins over the restricted one in the last row. A successful Result's error() equals
    // an empty string, so the empty columns stand for allowed.
    QTest::newRow("unrestricted, master row") << "마스터" << UserAccounts::unrestricted << "" << master;
    QTest::newRow("restricted, other row") << "이실장" << UserAccounts::restricted << noRight << noRight;
    QTest::newRow("restricted, master row") << "마스터" << UserAccounts::restricted << noRight << master;
}

void TestUserAccounts::addAndDeleteRights()
{
    QFETCH(QString, row);
    QFETCH(QString, level);
    QFETCH(QString, addError);
    QFETCH(QString, deleteError);
    QCOMPARE(UserAccounts::mayAdd(level).error(), addError);
    QCOMPARE(UserAccounts::mayAdd(level).ok(), addError.isEmpty());
    QCOMPARE(UserAccounts::mayDelete(row, level).error(), deleteError);
    QCOMPARE(UserAccounts::mayDelete(row, level).ok(), deleteError.isEmpty());
}

void TestUserAccounts::savingWithDifferentPasswordsStoresNothing()
{
    QVERIFY(openData());
    const qint64 num = addUser(QStringLiteral("김미용"), UserAccounts::restricted, QStringLiteral("1111"));
    // Each pair is a mismatch: two different texts, or only one side filled. Both editing the
    // existing row and adding a new user are refused with the same text. Afterwards only the first
    // user exists and its old password still works.
    for (const auto& [password, confirmation] :
         {std::pair{"2222", "2223"}, std::pair{"2222", ""}, std::pair{"", "2222"}}) {
        const Result<qint64> saved = m_accounts->saveUser(num, QStringLiteral("새이름"),
                                                          UserAccounts::restricted, password, confirmation);
        QVERIFY(!saved);
        QCOMPARE(saved.error(), QStringLiteral("비밀번호가  일치 하지 않습니다."));
        QVERIFY(
            !m_accounts->saveUser(std::nullopt, "박보조", UserAccounts::restricted, password, confirmation));
    }
    QCOMPARE(m_accounts->userNames(), QStringList{QStringLiteral("김미용")});
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("김미용"), "1111").outcome, Outcome::SignedIn);
}

void TestUserAccounts::emptyPasswordsKeepTheOldOne()
{
    QVERIFY(openData());
    const qint64 num = addUser(QStringLiteral("김미용"), UserAccounts::restricted, QStringLiteral("1111"));
    const QString before = storedHash(QStringLiteral("김미용"));
    // An empty password and confirmation keep the stored hash unchanged while the level change is
    // saved. A later matching pair replaces the hash.
    QCOMPARE(*m_accounts->saveUser(num, QStringLiteral("김미용"), UserAccounts::unrestricted, {}, {}), num);
    QCOMPARE(storedHash(QStringLiteral("김미용")), before);
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("김미용"), "1111").level, UserAccounts::unrestricted);

    QVERIFY(m_accounts->saveUser(num, QStringLiteral("김미용"), UserAccounts::unrestricted, "abc", "abc"));
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("김미용"), "1111").outcome, Outcome::WrongPassword);
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("김미용"), "abc").outcome, Outcome::SignedIn);
}

void TestUserAccounts::newUserWithoutPasswordSignsInWithEmptyPassword()
{
    QVERIFY(openData());
    QVERIFY(addUser(QStringLiteral("박보조"), UserAccounts::restricted, {}) > 0);
    // A new user saved with no password stores an empty value, and only the empty password signs
    // in.
    QCOMPARE(storedHash(QStringLiteral("박보조")), QString());
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("박보조"), {}).outcome, Outcome::SignedIn);
    QCOMPARE(m_accounts->checkSignIn(QStringLiteral("박보조"), "x").outcome, Outcome::WrongPassword);
}

void TestUserAccounts::masterKeepsNameAndLevelAndCannotBeDeleted()
{
    QVERIFY(openData());
    QVERIFY(*m_accounts->ensureMasterUser(QStringLiteral("5173")));
    const qint64 master = m_accounts->findByName(UserAccounts::masterName)->num;
    // Saving the master's row with another name and a restricted level succeeds, but only the
    // password takes effect. The master still signs in by its own name at unrestricted level.
    QVERIFY(m_accounts->saveUser(master, QStringLiteral("보스"), UserAccounts::restricted, "new", "new"));
    const UserAccounts::SignInCheck check = m_accounts->checkSignIn(UserAccounts::masterName, "new");
    QCOMPARE(check.outcome, Outcome::SignedIn);
    QCOMPARE(check.level, UserAccounts::unrestricted);

    QCOMPARE(m_accounts->deleteUser(master).error(), QStringLiteral("마스터사용자는  삭제 할 수 없습니다."));
    const qint64 other = addUser(QStringLiteral("김미용"), UserAccounts::restricted, {});
    QVERIFY(m_accounts->deleteUser(other));
    QCOMPARE(m_accounts->userNames(), QStringList{UserAccounts::masterName});
    // Deleting a row that is already gone fails.
    QVERIFY(!m_accounts->deleteUser(other));
}

void TestUserAccounts::reservedAndDuplicateNamesAreRefused_data()
{
    QTest::addColumn<QString>("row"); // "new" or the name of the row edited
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    const QString reserved = UserAccounts::masterNameReserved;
    const QString taken = UserAccounts::nameTaken;
    QTest::newRow("new user as master") << "new"
                                        << "마스터" << reserved;
    // A trailing blank is still refused as the reserved name, so the name is checked after
    // trimming.
    QTest::newRow("new user as master with a blank") << "new"
                                                     << "마스터 " << reserved;
    QTest::newRow("restricted user renames itself master") << "박보조"
                                                           << "마스터" << reserved;
    QTest::newRow("new user with a taken name") << "new"
                                                << "김미용" << taken;
    QTest::newRow("taken name in other letter case") << "new"
                                                     << "KIM" << taken;
    QTest::newRow("renamed onto another user") << "박보조"
                                               << "김미용" << taken;
    QTest::newRow("own name kept") << "박보조"
                                   << "박보조" << QString();
    QTest::newRow("own name in other letter case") << "kim"
                                                   << "KIM" << QString();
    QTest::newRow("free name") << "new"
                               << "최실장" << QString();
}

void TestUserAccounts::reservedAndDuplicateNamesAreRefused()
{
    QFETCH(QString, row);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QVERIFY(openData());
    // The fixture holds the master plus three users, one named kim. "KIM" collides with kim as a
    // new name but is accepted as kim's own new spelling.
    QVERIFY(*m_accounts->ensureMasterUser(QStringLiteral("5173")));
    addUser(QStringLiteral("김미용"), UserAccounts::unrestricted, {});
    addUser(QStringLiteral("박보조"), UserAccounts::restricted, {});
    addUser(QStringLiteral("kim"), UserAccounts::restricted, {});
    const QStringList before = m_accounts->userNames();
    std::optional<qint64> num;
    if (row != QLatin1String("new"))
        num = m_accounts->findByName(row)->num;
    const Result<qint64> saved = m_accounts->saveUser(num, name, UserAccounts::restricted, {}, {});
    if (refusal.isEmpty()) {
        QVERIFY2(saved, qPrintable(saved.error()));
        return;
    }
    // A refused save leaves the list as it was and the master's password untouched.
    QVERIFY(!saved);
    QCOMPARE(saved.error(), refusal);
    QCOMPARE(m_accounts->userNames(), before);
    QVERIFY(m_accounts->checkSignIn(UserAccounts::masterName, QStringLiteral("5173")).outcome
            == Outcome::SignedIn);
}

QTEST_GUILESS_MAIN(TestUserAccounts)
#include "TestUserAccounts.moc"
