/*
 * Tests QuickSms. check validates a Form field by field and reports only the first field that
 * fails. send runs check, queries the balance through a SuremLibrary loaded from a StandinFixture,
 * and makes one single-send call. The fixture's script answers the calls in order and records each
 * call, so the test can compare the names and arguments of calls made.
 */
#include "StandinFixture.h"
#include "messaging/QuickSms.h"

#include <QTest>

// The quick single message: its checks in order, the balance query before
// a send with a balance of 0, and the single-message call.
class TestQuickSms : public QObject
{
    Q_OBJECT

private:
    static QuickSms::Form fullForm()
    {
        QuickSms::Form form;
        // Blanks around the ID, sender name and recipient name are trimmed before sending, while
        // the message keeps its trailing blank, as the recorded send shows.
        form.userId = QStringLiteral(" salon ");
        form.senderName = QStringLiteral(" 미용실 ");
        form.from1 = QStringLiteral("02");
        form.from2 = QStringLiteral("123");
        form.from3 = QStringLiteral("4567");
        form.to1 = QStringLiteral("010");
        form.to2 = QStringLiteral("9876");
        form.to3 = QStringLiteral("5432");
        form.recipientName = QStringLiteral(" 김미영 ");
        form.message = QStringLiteral("예약 확인 ");
        return form;
    }

private slots:
    void checksInOrder_data()
    {
        // Rows build on each other: emptying n entries from the end of the check order leaves the
        // nth from the end as the earliest failing check, and that one is reported.
        QTest::addColumn<int>("emptied"); // how many fields are emptied, in check order
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("field");
        QTest::newRow("message") << 10 << "메세지 내용을 입력하세요" << int(QuickSms::Field::Message);
        QTest::newRow("name") << 9 << "성명을 입력하세요." << int(QuickSms::Field::RecipientName);
        QTest::newRow("recipient") << 8 << "수신전화 번호를 올바르게 입력하세요"
                                   << int(QuickSms::Field::Recipient);
        // Five clears the three sender parts, the sender name and the ID, so the ID check is the
        // first to fail.
        QTest::newRow("id") << 5 << "아이디를 입력하세요" << int(QuickSms::Field::UserId);
        QTest::newRow("sender name") << 4 << "상호를 입력하세요" << int(QuickSms::Field::SenderName);
        QTest::newRow("sender number")
            << 3 << "발신전화 번호를 올바르게 입력하세요" << int(QuickSms::Field::Sender);
        // Clearing only the last sender part is enough for the sender number to be refused.
        QTest::newRow("last sender part")
            << 1 << "발신전화 번호를 올바르게 입력하세요" << int(QuickSms::Field::Sender);
    }

    // Emptying the fields from the last check upwards: the first check in
    // the order that fails is the one reported.
    void checksInOrder()
    {
        QFETCH(int, emptied);
        QFETCH(QString, message);
        QFETCH(int, field);
        QuickSms::Form form = fullForm();
        // From the last check to the first; texts that are trimmed get blanks.
        const std::pair<QString*, const char*> order[]
            = {{&form.from3, ""},          {&form.from2, ""},     {&form.from1, ""}, {&form.senderName, "  "},
               {&form.userId, " "},        {&form.to3, ""},       {&form.to2, ""},   {&form.to1, ""},
               {&form.recipientName, " "}, {&form.message, "   "}};
        for (int i = 0; i < emptied; ++i)
            *order[i].first = QString::fromLatin1(order[i].second);
        const QuickSms::Outcome outcome = QuickSms::check(form);
        QCOMPARE(outcome.message, message);
        QCOMPARE(int(outcome.field), field);
        // An untouched form passes, with an empty message.
        QVERIFY(QuickSms::check(fullForm()).message.isEmpty());
    }

    void sendsWithTheBalanceQueriedFirst()
    {
        StandinFixture fixture;
        // Replies in call order: a balance reply, a second balance reply, a successful send, then
        // a send answered with code 90, which produces the refusal text checked below.
        fixture.setScript({QStringLiteral("UserCashCheck\t1\t20\t20"),
                           QStringLiteral("UserCashCheck\t1\t1000\t20"), QStringLiteral("SMSUnitSend\t1"),
                           QStringLiteral("SMSUnitSend\t90")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        QuickSms sms(library, QStringLiteral("KM-R4T-QX"), QStringLiteral("한바라"));

        const QuickSms::Outcome first = sms.send(fullForm());
        QVERIFY(first.sent);
        QCOMPARE(first.status, QStringLiteral("[김미영] 성공"));
        // Reads 0 after the send, so the next send queries the balance again.
        QCOMPARE(sms.balance(), 0);
        // mid(1) drops the call's name; the parts of both numbers pass as given, and the last
        // three arguments are fixed values.
        QCOMPARE(fixture.calls(QStringLiteral("SMSUnitSend")).first().mid(1),
                 QStringList({"salon", "미용실", "KM-R4T-QX", "한바라", "02", "123", "4567", "김미영", "010",
                              "9876", "5432", "예약 확인 ", "00000000", "000000", "1"}));

        // A balance of 0 is queried again before the next send; a refusal shows its text.
        const QuickSms::Outcome second = sms.send(fullForm());
        QVERIFY(!second.sent);
        QCOMPARE(second.message, QStringLiteral("수신거부 전화번호"));
        QCOMPARE(second.status, QStringLiteral("[김미영] 실패"));
        QCOMPARE(fixture.names(),
                 QStringList({"UserCashCheck", "SMSUnitSend", "UserCashCheck", "SMSUnitSend"}));
        QCOMPARE(fixture.calls(QStringLiteral("UserCashCheck")).first().mid(1),
                 QStringList({"salon", "KM-R4T-QX", "0"}));
    }

    void refusedBeforeSending()
    {
        StandinFixture fixture;
        // The first reply ends in the low-balance refusal and the second, code 73, in the
        // unregistered-member refusal; neither send reaches the single-send call.
        fixture.setScript({QStringLiteral("UserCashCheck\t1\t10\t20"), QStringLiteral("UserCashCheck\t73")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        QuickSms poor(library, QStringLiteral("KM-R4T-QX"), QStringLiteral("한바라"));
        QCOMPARE(poor.send(fullForm()).message,
                 QStringLiteral("잔액이 부족합니다.\n\n요금을 충전하고 발송하세요"));

        // A second QuickSms on the same library queries again and takes the next scripted reply.
        QuickSms unknown(library, QStringLiteral("KM-R4T-QX"), QStringLiteral("한바라"));
        QCOMPARE(unknown.send(fullForm()).message, QStringLiteral("미등록 회원 또는 기본료미납"));

        QuickSms::Form tooLong = fullForm();
        // Forty-six characters is more than check accepts, so the form is refused before any
        // library call.
        tooLong.message = QString(46, QChar(0xAC00));
        QCOMPARE(QuickSms::check(tooLong).message, QStringLiteral("더 이상 입력 할 수 없습니다."));
        QVERIFY(fixture.calls(QStringLiteral("SMSUnitSend")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuickSms)
#include "TestQuickSms.moc"
