#include "StandinFixture.h"
#include "common/Cp949.h"
#include "messaging/GatewaySend.h"
#include "messaging/SendBatches.h"
#include "messaging/XroshotLibrary.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

// The message gateway: recipients, batches, the checks and send time of a
// message, the submission with its retries, and the result callback that
// arrives from a thread of the library.
class TestGatewaySend : public QObject
{
    Q_OBJECT

private:
    static QList<GatewayRecipient> recipients(int count, const QString& name = QStringLiteral("고객"))
    {
        QList<GatewayRecipient> rows;
        for (int i = 0; i < count; ++i)
            rows.append({i + 1, true, name, QStringLiteral("010%1").arg(10000000 + i), {}});
        return rows;
    }

private slots:
    void readsReservations()
    {
        auto booked = [](const char* name, const char* tel, const char* hp) {
            Reservation r;
            r.Name = QString::fromUtf8(name);
            r.Tel = QString::fromUtf8(tel);
            r.Handphone = QString::fromUtf8(hp);
            return r;
        };
        const QList<GatewayRecipient> rows = SendBatches::fromReservations(
            {booked("김 미:영;", "02-123-4567", "010-987-6543"), booked(" : ", "031-12-345", "011-123-4567"),
             booked("무번호", "1234-5678", "02-123-4567"), booked("", "02-1234-5678", "")});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].name, QStringLiteral("김미영"));
        QCOMPARE(rows[0].landline, QStringLiteral("021234567"));
        QCOMPARE(rows[0].mobile, QStringLiteral("0109876543"));
        QCOMPARE(rows[1].name, QStringLiteral("성명없음"));
        QCOMPARE(rows[1].landline, QString()); // 8 digits: not kept
        QCOMPARE(rows[1].mobile, QStringLiteral("0111234567"));
        QCOMPARE(rows[2].landline, QStringLiteral("0212345678"));
        QCOMPARE(rows[2].num, 3);
    }

    void batches_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("100") << 100 << QList<int>{100};
        QTest::newRow("101") << 101 << QList<int>{100, 1};
        QTest::newRow("150") << 150 << QList<int>{100, 50};
        QTest::newRow("none") << 0 << QList<int>{};
    }

    void batches()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, sizes);
        const SendBatches::Built built = SendBatches::build(recipients(count), SendBatches::Kind::Sms, false);
        QList<int> counts;
        for (const SendBatch& batch : built.batches)
            counts << batch.count;
        QCOMPARE(counts, sizes);
        QCOMPARE(built.recipients, count);
        if (count > 0)
            QVERIFY(built.batches.first().list.startsWith(QStringLiteral("고객:01010000000;")));
    }

    void byteLimitAndTooMany()
    {
        // Entries of 401 bytes: 8 fit into 3300 bytes.
        const QString name = QString(194, QChar(0xAC00)); // 388 bytes, ":", 11 digits and ";"
        const SendBatches::Built built
            = SendBatches::build(recipients(10, name), SendBatches::Kind::Sms, false);
        QCOMPARE(built.batches.size(), 2);
        QCOMPARE(built.batches[0].count, 8);
        QCOMPARE(Cp949::byteLength(built.batches[0].list), 8 * 401);
        QCOMPARE(built.batches[1].count, 2);

        const SendBatches::Built tooMany
            = SendBatches::build(recipients(10001), SendBatches::Kind::Sms, false);
        QVERIFY(tooMany.tooMany);
        QVERIFY(tooMany.batches.isEmpty());
        QCOMPARE(SendBatches::build(recipients(10000), SendBatches::Kind::Sms, false).batches.size(), 100);
    }

    void numberChoice()
    {
        QList<GatewayRecipient> rows
            = {{1, true, QStringLiteral("가"), QStringLiteral("0101"), QStringLiteral("0201")},
               {2, true, QStringLiteral("나"), {}, QStringLiteral("0202")},
               {3, true, QStringLiteral("다"), QStringLiteral("0103"), {}},
               {4, false, QStringLiteral("라"), QStringLiteral("0104"), {}}};
        auto list = [&](SendBatches::Kind kind, bool landlineFirst) {
            return SendBatches::build(rows, kind, landlineFirst).batches.value(0).list;
        };
        QCOMPARE(list(SendBatches::Kind::Sms, true), QStringLiteral("가:0101;다:0103;"));
        QCOMPARE(list(SendBatches::Kind::Tts, true), QStringLiteral("가:0201;나:0202;다:0103;"));
        QCOMPARE(list(SendBatches::Kind::Tts, false), QStringLiteral("가:0101;나:0202;다:0103;"));
    }

    void checksAndSendTime_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("callback");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("expected");
        const int text = 1;
        const int voice = 2;
        QTest::newRow("now") << text << false << ""
                             << "s"
                             << "021234567" << 80 << "20261215143419";
        QTest::newRow("reserved") << text << true << "2026-12-16 09:30"
                                  << "s"
                                  << "02" << 10 << "20261216093000";
        QTest::newRow("past") << text << true << "2026-12-15 14:00"
                              << "s"
                              << "02" << 10
                              << "예약시간을 과거시간으로 지정하셨습니다.\n에약시간을 다시 지정하세요";
        QTest::newRow("past voice")
            << voice << true << "2026-12-15 14:00"
            << "s"
            << "02" << 10 << "예약시간이 과거 시간으로 지정 되었습니다.\n예약 시간을  다시 지정하세요";
        QTest::newRow("subject") << text << false << ""
                                 << ""
                                 << "02" << 10 << "문자제목이 입력되지 않았습니다.\n문자제목을 입력하세요";
        QTest::newRow("callback") << text << false << ""
                                  << "s"
                                  << "" << 10
                                  << "회신번호가 입력되지 않았습니다.\n회신번호를 내용를 입력하세요";
        QTest::newRow("voice callback")
            << voice << false << ""
            << "s"
            << "" << 10 << "회신번호가 입력되지 않았습니다.\n회신번호를 입력하세요";
        QTest::newRow("empty") << text << false << ""
                               << "s"
                               << "02" << 0 << "전송할 내용이 입력되지 않았습니다.\n전송할 내용를 입력하세요";
        QTest::newRow("81")
            << text << false << ""
            << "s"
            << "02" << 81
            << "전송할 내용이 80바이트를 초과 하였습니다.\n전송할 내용의 입력 글자수를 줄이세요";
        QTest::newRow("voice 1000") << voice << false << ""
                                    << "s"
                                    << "02" << 1000 << "20261215143419";
        QTest::newRow("voice 1001")
            << voice << false << ""
            << "s"
            << "02" << 1001
            << "전송할 내용이 1000바이트를 초과 하였습니다.\n전송할 내용의 입력 글자수를 줄이세요";
    }

    void checksAndSendTime()
    {
        QFETCH(int, kind);
        QFETCH(bool, reserved);
        QFETCH(QString, when);
        QFETCH(QString, subject);
        QFETCH(QString, callback);
        QFETCH(int, bytes);
        QFETCH(QString, expected);
        GatewaySend::Request request;
        request.kind = XroshotLibrary::Kind(kind);
        request.reserved = reserved;
        const QDateTime at = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm"));
        request.date = at.date();
        request.hour = at.time().hour();
        request.minute = at.time().minute();
        request.subject = subject;
        request.callbackNumber = callback;
        request.message = QString(bytes, QLatin1Char('x'));
        const GatewaySend::Prepared prepared
            = GatewaySend::prepare(request, QDateTime(QDate(2026, 12, 15), QTime(14, 30, 0)));
        QCOMPARE(prepared.error.isEmpty() ? prepared.sendTime : prepared.error, expected);
    }

    // Two batches: the first is refused four times and given up, the second
    // goes through; every accepted batch is reported by the library's own
    // thread and arrives through the event loop.
    void submitsAndReportsFromTheLibraryThread()
    {
        StandinFixture fixture;
        fixture.setScript({QStringLiteral("fn_x_submit_2\t5"), QStringLiteral("fn_x_submit_2\t5"),
                           QStringLiteral("fn_x_submit_2\t5"), QStringLiteral("fn_x_submit_2\t5"),
                           QStringLiteral("fn_x_submit_2\t1\t0\t2020")});
        XroshotLibrary library(fixture.folder());
        QVERIFY(library.load());
        QCOMPARE(library.bind(QStringLiteral("salon"), QStringLiteral("pw"), QStringLiteral("xroshot.com"))
                     .serviceCode,
                 0);
        QThread* receivingThread = nullptr;
        QList<QList<int>> results;
        connect(
            &library, &XroshotLibrary::serviceResult, this,
            [&](int code, int batch, int charge) {
                receivingThread = QThread::currentThread();
                results.append({code, batch, charge});
            },
            Qt::QueuedConnection);

        const SendBatches::Built built = SendBatches::build(recipients(150), SendBatches::Kind::Sms, false);
        GatewaySend::Request request;
        request.subject = QStringLiteral("안내");
        request.callbackNumber = QStringLiteral("021234567");
        request.message = QStringLiteral("내일 휴무입니다");
        QStringList log;
        QList<int> progress;
        GatewaySend::Hooks hooks{
            [&](const QString& line) { log << line; }, [&](int done) { progress << done; }, [](int) {}, {}};
        const SendTally tally
            = GatewaySend::submit(library, built.batches, request, QStringLiteral("20261215143419"),
                                  QStringLiteral("salon"), QStringLiteral("xroshot.com"), hooks);
        QCOMPARE(tally.sent, 50);
        QCOMPARE(tally.failed, 100);
        QCOMPARE(GatewaySend::finishedMessage(tally),
                 QStringLiteral("전송요청을 모두 마치지 못했습니다.\n전체 150건 중 50건 요청, 100건 실패."));
        QCOMPARE(GatewaySend::finishedMessage({150, 0, 0}), QStringLiteral("전송요청을 완료하였습니다...."));
        QCOMPARE(log.size(), 4);
        QCOMPARE(log.first(), QStringLiteral("발송 [1] : 크로샷에 접속 에러(F)"));
        QCOMPARE(progress, QList<int>({2}));
        const QList<QStringList> submits = fixture.calls(QStringLiteral("fn_x_submit_2"));
        QCOMPARE(submits.size(), 5);
        // kind, 1, 1, id, domain, service number, client, batch, subject, time, callback, answers, count
        QCOMPARE(submits.last().mid(1, 13),
                 QStringList({"1", "1", "1", "salon", "xroshot.com", "071592648307", "127.0.0.1", "2", "안내",
                              "20261215143419", "021234567", "0", "50"}));
        QCOMPARE(submits.last().at(15), QStringLiteral("내일 휴무입니다"));
        QCOMPARE(submits.last().at(16), QString());

        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first(), QList<int>({0, 2, 2020}));
        QCOMPARE(receivingThread, QThread::currentThread());
        library.unbind(QStringLiteral("salon"), QStringLiteral("pw"));
        QVERIFY(fixture.names().contains(QStringLiteral("callback")));
        QCOMPARE(fixture.names().last(), QStringLiteral("fn_x_unbind"));
    }

    void accountCalls()
    {
        StandinFixture fixture;
        fixture.setScript(
            {QStringLiteral("fn_x_user_info\t1\t0\t0712345\t%1\t01099998888").arg(QString(20, QChar(0xAC00))),
             QStringLiteral("fn_x_money_status\t1\t0\t2\t24\t12345")});
        XroshotLibrary library(fixture.folder());
        QVERIFY(library.load());
        const XroshotLibrary::UserInfo info
            = library.userInfo(QStringLiteral("salon"), QStringLiteral("x.com"));
        QCOMPARE(info.account, QStringLiteral("0712345"));
        QCOMPARE(info.senderName, QString(16, QChar(0xAC00))); // 32 bytes, no terminator
        QCOMPARE(info.mobile, QStringLiteral("01099998888"));
        const XroshotLibrary::Money money
            = library.money(QStringLiteral("salon"), QStringLiteral("x.com"), info.account);
        QCOMPARE(money.accountKind, 2);
        QCOMPARE(money.paymentMethod, 24);
        QCOMPARE(money.balance, 12345);
        QCOMPARE(fixture.calls(QStringLiteral("fn_x_money_status")).first().mid(1),
                 QStringList({"salon", "x.com", "0712345", "127.0.0.1"}));
    }
};

QTEST_GUILESS_MAIN(TestGatewaySend)
#include "TestGatewaySend.moc"
