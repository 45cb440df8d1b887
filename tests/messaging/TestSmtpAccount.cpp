/*
 * Checks how SmtpAccount splits the typed host field into host name and port. Spaces are trimmed.
 * The port falls back to 25 when it is absent, not a number, or out of range such as 70000. A bare
 * IPv6 address keeps all its colons, and brackets separate one from its port.
 */
#include "messaging/SmtpAccount.h"

#include <QtTest>

// The "SMTP 계정" field as salons type it: a name, an address, with or without a port.
class TestSmtpAccount : public QObject
{
    Q_OBJECT

private slots:
    void hostAndPort_data();
    void hostAndPort();
};

void TestSmtpAccount::hostAndPort_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("name") << " smtp.naver.com "
                          << "smtp.naver.com" << 25;
    QTest::newRow("name and port") << "smtp.gmail.com:587"
                                   << "smtp.gmail.com" << 587;
    QTest::newRow("IPv4 and port") << "127.0.0.1:2525"
                                   << "127.0.0.1" << 2525;
    QTest::newRow("bare IPv6") << "::1"
                               << "::1" << 25;
    QTest::newRow("bracketed IPv6 and port") << "[::1]:2525"
                                             << "::1" << 2525;
    QTest::newRow("port not a number") << "mail.example.com:abc"
                                       << "mail.example.com" << 25;
    QTest::newRow("port out of range") << "mail.example.com:70000"
                                       << "mail.example.com" << 25;
}

// hostName and port are both derived from the host string, set here exactly as typed.
void TestSmtpAccount::hostAndPort()
{
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(int, port);
    SmtpAccount account;
    account.host = typed;
    QCOMPARE(account.hostName(), host);
    QCOMPARE(account.port(), port);
}

QTEST_MAIN(TestSmtpAccount)
#include "TestSmtpAccount.moc"
