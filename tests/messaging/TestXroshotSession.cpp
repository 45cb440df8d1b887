#include "StandinFixture.h"
#include "messaging/XroshotSession.h"

#include <QTest>

// Signing in to the gateway against its stand-in library: the lines for
// the result log, whether the sign-in holds, the account rule, and the
// unbind of a held sign-in only.
class TestXroshotSession : public QObject
{
    Q_OBJECT

private slots:
    void signIn_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("failure"); // of the call itself
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QString>("rule"); // empty: sending is open

        // The success line opens every log where the bind held.
        const QString ok = QStringLiteral("로그인   : (XR)성공");
        // The number line appears twice, so the expected log repeats it at the end.
        const QStringList account = {ok, "  크로샷번호   = 0700001234", "  발송용이름   = TESTSHOP",
                                     "  핸드폰번호   = 01012345678", "  크로샷번호   = 0700001234"};
        const QString billing = QStringLiteral("전화요금 합산 청구 등록 후 이용하세요");
        // Payment method 25 leaves the rule empty. The balance 15000 is logged with a thousands
        // comma.
        QTest::newRow("billed with the phone bill")
            << QStringList{"fn_x_money_status\t1\t0\t2\t25\t15000"} << QString()
            << account + QStringList{"  결제방법      = 25", "  현재잔액      = 15,000"} << true << QString();
        // Any other method, 22 here, gets the billing rule, even with a zero balance.
        QTest::newRow("another payment method")
            << QStringList{"fn_x_money_status\t1\t0\t2\t22\t0"} << QString()
            << account + QStringList{"  결제방법      = 22", "  현재잔액      = 0"} << true << billing;
        // When the money call fails, the log keeps the first four account lines and ends with the
        // success line again, and the billing rule still applies.
        QTest::newRow("money call failed") << QStringList{"fn_x_money_status\t5\t0"} << QString()
                                           << account.mid(0, 4) + QStringList{ok} << true << billing;
        QTest::newRow("account call failed: nothing said")
            << QStringList{"fn_x_user_info\t5\t0"} << QString() << QStringList{ok, ok} << true << QString();
        // Bind status 1 with result 17 returns a result holding one refusal line and no bind.
        QTest::newRow("wrong password")
            << QStringList{"fn_x_bind\t1\t17"} << QString()
            << QStringList{"로그인   : (XR)잘못된 비밀번호(BIND)"} << false << QString();
        // Bind status 5 is the only case where signIn itself fails, with no log at all.
        QTest::newRow("no connection")
            << QStringList{"fn_x_bind\t5\t0"} << QStringLiteral("로그인 : 크로샷에 접속 에러(F)")
            << QStringList() << false << QString();
    }
    void signIn()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, failure);
        QFETCH(QStringList, log);
        QFETCH(bool, bound);
        QFETCH(QString, rule);
        StandinFixture fixture;
        fixture.setScript(script);
        XroshotLibrary library(fixture.folder());
        QVERIFY(library.load());
        XroshotSession session(library, QStringLiteral("xroshot.com"));

        const Result<XroshotSession::SignIn> signIn
            = session.signIn(QStringLiteral("salon"), QStringLiteral("pw"));
        QCOMPARE(signIn.error(), failure);
        if (signIn) {
            QCOMPARE(signIn->log, log);
            QCOMPARE(signIn->bound, bound);
            QCOMPARE(signIn->sending.error(), rule);
            // Sending is open only when there is no rule text and the account lines were logged.
            QCOMPARE(signIn->sending.ok(), rule.isEmpty() && log.size() > 2);
        }
        QCOMPARE(session.isBound(), bound);
        // Unbinding twice must reach the library at most once, and only for a held bind.
        session.unbind();
        session.unbind();
        QCOMPARE(fixture.calls(QStringLiteral("fn_x_unbind")).size(), bound ? 1 : 0);
        if (bound)
            QCOMPARE(fixture.calls(QStringLiteral("fn_x_unbind")).first().mid(1),
                     QStringList({"salon", "pw"}));
    }
};

QTEST_GUILESS_MAIN(TestXroshotSession)
#include "TestXroshotSession.moc"
