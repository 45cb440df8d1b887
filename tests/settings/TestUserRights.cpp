/*
 * Checks what the restricted user level may do. Eight commands are refused to it and allowed to an
 * unrestricted level, and eight others stay open to it. Only the restricted level gets a list of
 * customer fields locked from editing. Levels are plain strings compared with the restricted level
 * constant.
 */
#include "settings/CommandIds.h"
#include "settings/UserRights.h"

#include <QtTest>

class TestUserRights : public QObject
{
    Q_OBJECT

private slots:
    void commandsByLevel_data();
    void commandsByLevel();
    void onlyTheRestrictedLevelHasLockedFields();
};

void TestUserRights::commandsByLevel_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("allowed");
    const QString restricted = UserRights::restrictedLevel;
    const QString unrestricted = QStringLiteral("제한없음");
    for (const QString& denied : {CommandIds::accountBook, CommandIds::analysis, CommandIds::setup,
                                  CommandIds::storeMove, CommandIds::deleteCustomer, CommandIds::alarmRules,
                                  CommandIds::packageKinds, CommandIds::packageReport}) {
        // Each refused command gets a pair of rows, so the same command is also proved open to the
        // unrestricted level.
        QTest::addRow("restricted %s", qPrintable(denied)) << restricted << denied << false;
        QTest::addRow("unrestricted %s", qPrintable(denied)) << unrestricted << denied << true;
    }
    for (const QString& open :
         {CommandIds::designers, CommandIds::reservations, CommandIds::backup, CommandIds::attendance,
          CommandIds::purchasing, CommandIds::outbox, CommandIds::sellPackage, CommandIds::customerPackages})
        QTest::addRow("restricted %s", qPrintable(open)) << restricted << open << true;
}

void TestUserRights::commandsByLevel()
{
    QFETCH(QString, level);
    QFETCH(QString, command);
    QFETCH(bool, allowed);
    QCOMPARE(UserRights::allows(level, command), allowed);
}

void TestUserRights::onlyTheRestrictedLevelHasLockedFields()
{
    const QStringList locked = UserRights::lockedCustomerFields(UserRights::restrictedLevel);
    for (const char* field : {"Amount", "Point", "Incount", "LastVisit", "cnt10"})
        QVERIFY2(locked.contains(QLatin1String(field)), field);
    // The name stays editable even under the restricted level.
    QVERIFY(!locked.contains(QStringLiteral("Name")));
    // A level other than the restricted one locks no fields.
    QVERIFY(UserRights::lockedCustomerFields(QStringLiteral("제한없음")).isEmpty());
}

QTEST_GUILESS_MAIN(TestUserRights)
#include "TestUserRights.moc"
