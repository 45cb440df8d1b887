/*
 * Drives SmsSendLoop through a scripted copy of the SMS library that records each call and its
 * arguments, and checks each way a bulk send can end. These are: all sends accepted, a refused
 * number answered Yes or No, codes that stop at once, failed connections, and a cancel from a
 * background job. send collects what every hook reported into a Run, and runLoop builds the table
 * and sender shared by all runs. setScript comes before the loop; names() and calls() show
 * afterwards what was called.
 */
#include "StandinFixture.h"
#include "messaging/SmsSendLoop.h"
#include "messaging/SuremLibrary.h"

#include <QTest>
#include <QThread>

// The bulk send loop against the stand-in library: every path of the result
// codes, the reconnection after a refused number, and the library's loading.
class TestSmsSendLoop : public QObject
{
    Q_OBJECT

private:
    // results and unticked have one slot per table row, indexed by recipient index. errors hold
    // "title|text" strings, and sentShown keeps each sent count given to progress.
    struct Run
    {
        SmsSendLoop::Outcome outcome;
        QStringList results; // per recipient, "" when untouched
        QList<bool> unticked;
        QStringList questions;
        QStringList errors;
        QList<int> sentShown;
    };

    // Answers are used one per question, and an empty list means No. pause does nothing, so no run
    // waits. The hooks capture run and answers by reference, which holds because runLoop returns
    // before send does.
    Run send(SuremLibrary& library, int rows, QList<bool> answers = {})
    {
        Run run;
        for (int i = 0; i < rows; ++i) {
            run.results << QString();
            run.unticked << false;
        }
        SmsSendLoop::Hooks hooks;
        hooks.askContinue = [&](const QString& text) {
            run.questions << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        hooks.error = [&](const QString& text, const QString& title) {
            run.errors << title + QLatin1Char('|') + text;
        };
        hooks.rowResult = [&](int index, const QString& result, bool untick) {
            run.results[index] = result;
            run.unticked[index] = untick;
        };
        hooks.progress = [&](int sent, int) { run.sentShown << sent; };
        hooks.pause = [](int) {};
        run.outcome = runLoop(library, hooks, rows);
        return run;
    }

    static SmsSendLoop::Outcome runLoop(SuremLibrary& library, const SmsSendLoop::Hooks& hooks, int rows)
    {
        // Row i has num i + 1, recipient index i and numbers "010", "100i" and "200i", so each
        // call's arguments identify its row.
        QList<SmsSendRow> table;
        for (int i = 0; i < rows; ++i)
            table.append({i + 1, i, QStringLiteral("고객%1").arg(i + 1), QStringLiteral("010"),
                          QStringLiteral("100%1").arg(i), QStringLiteral("200%1").arg(i),
                          QStringLiteral("안녕하세요 %1").arg(i + 1)});
        // The 500 given to run is the balance reported back when no send is accepted, as
        // otherCodesStop shows.
        SmsSender sender{QStringLiteral("salon"),  QStringLiteral("미용실"), QStringLiteral("KM-R4T-QX"),
                         QStringLiteral("한바라"), QStringLiteral("02"),     QStringLiteral("123"),
                         QStringLiteral("4567")};
        SmsSendLoop loop(library, hooks);
        return loop.run(table, sender, QStringLiteral("20261215"), QStringLiteral("143000"), 500);
    }

private slots:
    void acceptsEveryMessageWithItsArguments()
    {
        StandinFixture fixture;
        // Each SMSSend answers code 1 with a new balance, and the outcome keeps the last one, 440.
        fixture.setScript({QStringLiteral("SMSSend\t1\t480"), QStringLiteral("SMSSend\t79\t460"),
                           QStringLiteral("SMSSend\t1\t440")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        const Run run = send(library, 3);
        QCOMPARE(run.outcome.end, SmsSendLoop::End::Completed);
        QCOMPARE(run.outcome.balance, 440);
        QCOMPARE(run.results, QStringList({"성공", "성공", "성공"}));
        QCOMPARE(run.sentShown, QList<int>({1, 2, 3}));
        // One connection serves the whole table and is closed once at the end.
        QCOMPARE(fixture.names(), QStringList({"SMSConnect", "SMSSend", "SMSSend", "SMSSend", "SMSClose"}));
        const QStringList second = fixture.calls(QStringLiteral("SMSSend")).at(1);
        // handle, remaining, position in connection, position in send, id,
        // sender, partner, company, to 1-3, name, from 1-3, text, date, time
        QCOMPARE(second.mid(1),
                 QStringList({"7", "3", "2", "2", "salon", "미용실", "KM-R4T-QX", "한바라", "010", "1001",
                              "2001", "고객2", "02", "123", "4567", "안녕하세요 2", "20261215", "143000"}));
    }

    void numberRefusals_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("text");
        // Codes 0, 11, 78 and 80 mark the row "실패" and 90 marks it "거부", each with its own
        // question text.
        QTest::newRow("0") << 0 << "실패"
                           << "전화번호 중복";
        QTest::newRow("11") << 11 << "실패"
                            << "전화번호 이상";
        QTest::newRow("78") << 78 << "실패"
                            << "국번 또는 전화번호 뒤 4자리 이상";
        QTest::newRow("80") << 80 << "실패"
                            << "이동통사 번호 이상";
        QTest::newRow("90") << 90 << "거부"
                            << "수신거부 전화번호";
    }

    // A refused number asks; Yes reconnects and goes on with the counts
    // restarted for the new connection, No stops and closes.
    void numberRefusals()
    {
        QFETCH(int, code);
        QFETCH(QString, result);
        QFETCH(QString, text);
        StandinFixture fixture;
        fixture.setScript({QStringLiteral("SMSSend\t1\t480"), QStringLiteral("SMSSend\t%1").arg(code),
                           QStringLiteral("SMSSend\t1\t460"), QStringLiteral("SMSConnect\t0\t7"),
                           QStringLiteral("SMSConnect\t0\t8")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());

        Run yes = send(library, 3, {true});
        QCOMPARE(yes.outcome.end, SmsSendLoop::End::Completed);
        QCOMPARE(yes.questions, QStringList(text + QStringLiteral("\n\n계속 진행 할까요?")));
        QCOMPARE(yes.results, QStringList({"성공", result, "성공"}));
        // After Yes every row is unticked, the refused one included, and the balance stays at the
        // last accepted 460.
        QCOMPARE(yes.unticked, QList<bool>({true, true, true}));
        QCOMPARE(yes.outcome.balance, 460);
        QCOMPARE(fixture.names(),
                 QStringList(
                     {"SMSConnect", "SMSSend", "SMSSend", "SMSClose", "SMSConnect", "SMSSend", "SMSClose"}));
        const QStringList third = fixture.calls(QStringLiteral("SMSSend")).at(2);
        QCOMPARE(third.mid(1, 4), QStringList({"8", "1", "1", "3"})); // new handle, 3 - 2 left, first, third
        // The refused row is never shown as sent. Progress jumps from 1 to 3 because the new
        // connection counts on from the two rows already handled.
        QCOMPARE(yes.sentShown, QList<int>({1, 3})); // already counted 2 + position 1

        fixture.clearCalls();
        // With No the loop closes the connection and leaves the third row's result at "".
        Run no = send(library, 3, {false});
        QCOMPARE(no.outcome.end, SmsSendLoop::End::Stopped);
        QCOMPARE(no.results, QStringList({"성공", result, ""}));
        QCOMPARE(fixture.names(), QStringList({"SMSConnect", "SMSSend", "SMSSend", "SMSClose"}));
    }

    void otherCodesStop_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // These codes stop without a question. 123456 is no known code, so its number goes into
        // the text.
        QTest::newRow("67") << 67 << "잔액부족";
        QTest::newRow("-1") << -1 << "접속 실패";
        QTest::newRow("82") << 82 << "\"700\",\"800\" 금지업체";
        QTest::newRow("garbage") << 123456 << "알수 없는 오류 : 123456";
    }

    void otherCodesStop()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        StandinFixture fixture;
        fixture.setScript({QStringLiteral("SMSSend\t%1").arg(code)});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        const Run run = send(library, 2, {true});
        QCOMPARE(run.outcome.end, SmsSendLoop::End::Stopped);
        QVERIFY(run.questions.isEmpty());
        // The failing row is marked "실패" but stays ticked, the second row is untouched, and the
        // balance stays at 500.
        QCOMPARE(run.errors, QStringList(QStringLiteral("진행 중단|") + text));
        QCOMPARE(run.results, QStringList({"실패", ""}));
        QCOMPARE(run.unticked, QList<bool>({false, false}));
        QCOMPARE(run.outcome.balance, 500);
        QCOMPARE(fixture.names(), QStringList({"SMSConnect", "SMSSend", "SMSClose"}));
    }

    void connectionFailures()
    {
        StandinFixture fixture;
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());

        // A failing first connect ends as NotConnected, with an empty error title, and nothing is
        // closed.
        fixture.setScript({QStringLiteral("SMSConnect\t21")});
        Run first = send(library, 2);
        QCOMPARE(first.outcome.end, SmsSendLoop::End::NotConnected);
        QCOMPARE(first.errors, QStringList(QStringLiteral("|서버 접속 실패")));
        QCOMPARE(fixture.names(), QStringList({"SMSConnect"}));

        // The reconnection after a refusal fails: the send ends without a summary.
        fixture.clearCalls();
        fixture.setScript({QStringLiteral("SMSSend\t11"), QStringLiteral("SMSConnect\t0\t7"),
                           QStringLiteral("SMSConnect\t-1")});
        Run broken = send(library, 2, {true});
        QCOMPARE(broken.outcome.end, SmsSendLoop::End::Broken);
        QCOMPARE(broken.errors, QStringList(QStringLiteral("|접속 실패")));
        // The failed reconnection is not closed, and only its error is reported.
        QCOMPARE(fixture.names(), QStringList({"SMSConnect", "SMSSend", "SMSClose", "SMSConnect"}));
    }

    // On a job's thread: the question is asked on the window's thread and
    // its answer awaited; results arrive there too; a cancel given while the
    // question is open ends the send at once, without connecting again.
    void throughAJobTheWindowAnswersAndACancelStops()
    {
        StandinFixture fixture;
        fixture.setScript({QStringLiteral("SMSSend\t1\t480"), QStringLiteral("SMSSend\t11"),
                           QStringLiteral("SMSConnect\t0\t8")});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        QObject owner;
        QThread* const window = QThread::currentThread();
        QList<QThread*> calledOn;
        QStringList results;
        BackgroundJob* job = nullptr;
        SmsSendLoop::Hooks hooks;
        // The cancel is given before the Yes reaches the loop, so the loop does not act on the
        // Yes.
        hooks.askContinue = [&](const QString&) {
            calledOn << QThread::currentThread();
            job->cancel();
            return true;
        };
        hooks.error = [&](const QString&, const QString&) { calledOn << QThread::currentThread(); };
        hooks.rowResult = [&](int, const QString& result, bool) {
            calledOn << QThread::currentThread();
            results << result;
        };
        hooks.progress = [&](int, int) { calledOn << QThread::currentThread(); };
        std::optional<SmsSendLoop::Outcome> outcome;
        // runLoop runs on the job's thread with hooks wrapped by throughJob, and the last callback
        // stores the outcome.
        job = BackgroundJob::start<SmsSendLoop::Outcome>(
            &owner,
            [&library, hooks](JobControl& control) {
                return runLoop(library, SmsSendLoop::throughJob(control, hooks), 5);
            },
            [&outcome](const SmsSendLoop::Outcome& ended) { outcome = ended; });
        // QTRY_VERIFY turns this thread's event loop, which delivers the hook calls and the final
        // outcome.
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->end, SmsSendLoop::End::Stopped);
        // accepted counts only the first send, and no SMSConnect follows the refusal.
        QCOMPARE(outcome->accepted, 1);
        QCOMPARE(results, QStringList({"성공", "실패"}));
        // Every hook call ran on the test's own thread, none on the job's.
        QCOMPARE(calledOn, QList<QThread*>(calledOn.size(), window));
        QCOMPARE(fixture.names(), QStringList({"SMSConnect", "SMSSend", "SMSSend", "SMSClose"}));
    }

    void libraryLoading()
    {
        // A fixture made from an empty list has no library, so load fails and cashCheck answers -1
        // without a call.
        StandinFixture without(QStringList{});
        SuremLibrary missing(without.folder());
        QVERIFY(!missing.load());
        QCOMPARE(missing.cashCheck(QStringLiteral("a"), QStringLiteral("b")).code, -1);
        QVERIFY(without.calls().isEmpty());

        // A library without the entry points is never called.
        StandinFixture wrong(QStringList{});
        // A library without the entry points fails to load. The error names UserCashCheck, and
        // connect answers -1 without calling it.
        QFile::copy(QStringLiteral(HANVARA_STANDIN_DIR "/libx_msggate_r.so"),
                    wrong.home().filePath("libsurem.so"));
        SuremLibrary lacking(wrong.folder());
        QVERIFY(!lacking.load());
        QVERIFY(lacking.library().loadError().contains(QLatin1String("UserCashCheck")));
        QCOMPARE(lacking.connect().code, -1);
        QVERIFY(wrong.calls().isEmpty());
    }

    // Out-buffers filled to the brim without a terminator are read no further than their size.
    void unterminatedBuffers()
    {
        StandinFixture fixture;
        const QString longName = QStringLiteral("가나다라마바사아자차카타파하가나다라마바사");
        // The name has 21 syllables and the first phone 13 digits. Only 16 characters and 10
        // digits come back, while the shorter fields are read whole.
        fixture.setScript(
            {QStringLiteral("UserLogin\t1\t%1\t0101234567890\t12\t34\t1000\t30").arg(longName)});
        SuremLibrary library(fixture.folder());
        QVERIFY(library.load());
        const SuremLibrary::Login login = library.login(QStringLiteral("salon"), QStringLiteral("pw"));
        QCOMPARE(login.code, 1);
        QCOMPARE(login.senderName, longName.left(16));
        QCOMPARE(login.phone1, QStringLiteral("0101234567"));
        QCOMPARE(login.phone2, QStringLiteral("12"));
        QCOMPARE(login.balance, 1000);
        QCOMPARE(login.price, 30);
        QCOMPARE(fixture.calls(QStringLiteral("UserLogin")).first(),
                 QStringList({"UserLogin", "salon", "pw"}));
    }
};

QTEST_GUILESS_MAIN(TestSmsSendLoop)
#include "TestSmsSendLoop.moc"
