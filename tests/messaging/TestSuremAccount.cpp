#include "StandinFixture.h"
#include "messaging/SuremAccount.h"

#include <QTest>

// The SMS account against the service's stand-in library: the balance query
// before the sign-in, the sender on file, the balance the sign-in reports
// and how many messages it pays for; a refusal in the service's words.
class TestSuremAccount : public QObject
{
    Q_OBJECT

private slots:
    void signIn_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("balance");
        QTest::addColumn<int>("possible");

        // Only UserLogin is scripted here, yet UserCashCheck is still recorded first. The balance
        // and count follow the login fields: 1000 at 30 each gives 1000 / 30 = 33.33, kept as 33.
        QTest::newRow("signed in") << QStringList{"UserLogin\t1\t우리미용실\t02\t12345\t4567\t1000\t30"}
                                   << QString() << QStringList{"UserCashCheck", "UserLogin"} << 1000 << 33;
        // A price of 0 yields a possible count of 0 rather than a division by zero.
        QTest::newRow("no price: nothing possible")
            << QStringList{"UserLogin\t1\tshop\t02\t123\t4567\t1000\t0"} << QString()
            << QStringList{"UserCashCheck", "UserLogin"} << 1000 << 0;
        // A refused balance query ends the sign-in: UserLogin is never called and balance and
        // count stay 0.
        QTest::newRow("balance refused")
            << QStringList{"UserCashCheck\t73"} << QStringLiteral("미등록 회원 또는 기본료미납")
            << QStringList{"UserCashCheck"} << 0 << 0;
    }
    void signIn()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, failure);
        QFETCH(QStringList, calls);
        QFETCH(int, balance);
        QFETCH(int, possible);
        StandinFixture fixture;
        fixture.setScript(script);
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        SuremAccount account(library, QStringLiteral("KM-R4T-QX"));

        const Result<SuremAccount::Sender> sender
            = account.signIn(QStringLiteral("salon"), QStringLiteral("pw"));
        QCOMPARE(sender.error(), failure);
        QCOMPARE(fixture.names(), calls);
        QCOMPARE(account.balance(), balance);
        QCOMPARE(account.possibleCount(), possible);
        // The phone parts are checked only when the sign-in gave a sender.
        if (sender) {
            // Each part of the number is cut to four digits, as the fields hold.
            QCOMPARE(QStringList({sender->phone1, sender->phone2, sender->phone3}).join('-'),
                     script.first().contains("12345") ? QStringLiteral("02-1234-4567")
                                                      : QStringLiteral("02-123-4567"));
            // mid(1) drops the first recorded item of the call, leaving the id and password
            // exactly as passed to signIn.
            QCOMPARE(fixture.calls(QStringLiteral("UserLogin")).first().mid(1), QStringList({"salon", "pw"}));
        }
    }

    void balanceQueryKeepsTheLastAnswer()
    {
        StandinFixture fixture;
        // The two answers are used in order: the first query succeeds and the second is refused.
        fixture.setScript({QStringLiteral("UserCashCheck\t1\t500\t20"), QStringLiteral("UserCashCheck\t73")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        SuremAccount account(library, QStringLiteral("KM-R4T-QX"));
        QVERIFY(account.queryBalance(QStringLiteral("salon")));
        // 500 at 20 each gives 500 / 20 = 25 messages.
        QCOMPARE(account.possibleCount(), 25);
        const Status refused = account.queryBalance(QStringLiteral("salon"));
        QCOMPARE(refused.error(), QStringLiteral("미등록 회원 또는 기본료미납"));
        // The refusal does not clear the balance from the earlier answer.
        QCOMPARE(account.balance(), 500);
    }
};

QTEST_GUILESS_MAIN(TestSuremAccount)
#include "TestSuremAccount.moc"
