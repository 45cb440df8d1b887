/*
 * Drives Kb101sProtocol through CardFixture's in-memory port: the test takes each frame the device
 * wrote, compares it to the expected one and injects the terminal's reply. open expects the C00
 * start-up frame, step checks one command and answers it, and insert plays a card arriving: P6100,
 * then C61 answered by the given read reply, then C10 answered by "P0000". The tests cover issuing
 * a blank card, the checks on a read card, which operations get written, reply codes, silence and
 * closing, and a failed issue.
 */
#include "cards/CardFixture.h"
#include "cards/Kb101sProtocol.h"
#include "common/Johab.h"

#include <QtTest>

namespace {

QByteArray kbFrame(const QByteArray& text)
{
    // KB101S frames are STX, text and ETX, with no byte after ETX.
    return '\x02' + text + '\x03';
}

QByteArray johab(const char* utf8)
{
    // The printed texts are sent in Johab encoding, so expected frames encode the same way.
    return ToJohabText(QString::fromUtf8(utf8));
}

// A print line: "C50", line, control byte, two digits, text.
QByteArray printFrame(const char* line, char control, const char* digits, const QByteArray& text)
{
    return kbFrame(QByteArray("C50") + line + control + digits + text);
}

// The card of customer 00001, issued as the second, last printed line 07.
const QByteArray knownCardRead = kbFrame("P3000"
                                         "1000010207");
// Its track for the next line: "1", number, issue count, line 08, twenty zeros.
const QByteArray knownCardTrack = kbFrame("C40100001020800000000000000000000");

} // namespace

class TestKb101sProtocol : public QObject
{
    Q_OBJECT

private slots:
    void blankCardIsIssued();
    void readCardChecks_data();
    void readCardChecks();
    void onlyOperationsAfterTheCardAreWritten();
    void giftWithoutPoints();
    void negativeReplies_data();
    void negativeReplies();
    void silenceAndClosing();
    void failedIssueLeavesTheCardInHandValid_data();
    void failedIssueLeavesTheCardInHandValid();

private:
    // Opens the terminal; the start-up frame is checked.
    static void open(CardFixture& f);
    // Expects `command` written, then the terminal sends `reply`.
    static bool step(CardFixture& f, const QByteArray& command, const QByteArray& reply);
    // The card comes in and is read with this reply.
    static bool insert(CardFixture& f, const QByteArray& readReply);
};

void TestKb101sProtocol::open(CardFixture& f)
{
    // COM2 is only a name here; CardFixture supplies the port.
    QVERIFY(f.device.OpenCardDevice(QStringLiteral("KB101S"), QStringLiteral("COM2")).ok());
    QCOMPARE(f.port.takeWritten(), framed("C00"));
}

bool TestKb101sProtocol::step(CardFixture& f, const QByteArray& command, const QByteArray& reply)
{
    // takeWritten drains what was written, so each step sees only the frames since the last one.
    const QByteArray written = f.port.takeWritten();
    if (written != command) {
        // Both sides are printed in hex so control bytes and Johab text can be compared.
        qWarning("written %s\nexpected %s", written.toHex(' ').constData(), command.toHex(' ').constData());
        return false;
    }
    f.port.arrive(reply);
    return true;
}

bool TestKb101sProtocol::insert(CardFixture& f, const QByteArray& readReply)
{
    f.port.arrive(kbFrame("P6100"));
    // The && stops at the first mismatch, so C10 is only checked after the read reply is accepted.
    return step(f, kbFrame("C61"), readReply) && step(f, kbFrame("C10"), kbFrame("P0000"));
}

void TestKb101sProtocol::blankCardIsIssued()
{
    CardFixture f;
    open(f);
    // "P6002" is the read reply for a card with no data, so it counts as a new card.
    QVERIFY(insert(f, kbFrame("P6002")));
    QVERIFY(f.context.CardPresent);
    QVERIFY(f.context.NewCard);
    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first));
    // Writing a blank card raises the customer's issue count from 2 to 3, and the track carries
    // "03".
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    const QList<QByteArray> frames{
        kbFrame("C40"
                "1"
                "00001"
                "03"
                "05"
                "00000000000000000000"),
        printFrame("00", '\x1f', "03", johab("회원번호:") + "00001" + "  (03)"),
        printFrame("01", '\x1f', "03", johab("회원이름:윤아름")),
        printFrame("02", '\x1e', "04", johab("한바라 미용실")),
        printFrame("03", '\x1e', "03", QByteArray(43, '-')),
        printFrame("04", '\x1e', "03", johab(" 월일       금 액       적 립 시술내역 디자이너")),
        printFrame("05", '\x1e', "04",
                   "1215"
                   "      25,000"
                   "       1,500"
                       + johab("  컷 트  김수진")),
        kbFrame("C20"),
    };
    for (const QByteArray& frame : frames)
        QVERIFY(step(f, frame, kbFrame("P0000")));
    // C14 is not written right after C20 but a little later, hence the QTRY wait.
    QVERIFY(f.port.takeWritten().isEmpty());
    QTRY_COMPARE(f.port.written(), kbFrame("C14"));
    QVERIFY(!f.context.CardPresent);
    QVERIFY(!f.context.NewCard);
    QCOMPARE(f.context.CardState, 0);
    QVERIFY(f.messages.isEmpty());
}

void TestKb101sProtocol::readCardChecks_data()
{
    QTest::addColumn<QByteArray>("track"); // the ten characters of the read reply
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("line 24 leaves room") << QByteArray("1000010224") << "";
    QTest::newRow("line 25 is the last") << QByteArray("1000010225") << "새로운 카드를 삽입 하세요.";
    // Issue count 01 is below the customer's 02, so a newer card exists.
    QTest::newRow("newer card issued since")
        << QByteArray("1000010107") << "재 발급되어 사용이 중지된 카드입니다.";
    QTest::newRow("not registered") << QByteArray("1000770005") << "고객이 등록되어 있지 않은 카드입니다.";
}

void TestKb101sProtocol::readCardChecks()
{
    QFETCH(QByteArray, track);
    QFETCH(QString, message);
    CardFixture f;
    open(f);
    QVERIFY(insert(f, kbFrame("P3000" + track)));
    if (message.isEmpty()) {
        QVERIFY(f.context.CardPresent);
        QCOMPARE(f.context.CardLine, track.right(2).toInt() + 1);
        // An accepted card is kept in the terminal with nothing more written.
        QVERIFY(f.port.takeWritten().isEmpty());
        QCOMPARE(f.customersRead, QStringList{QStringLiteral("00001")});
    } else {
        QCOMPARE(f.messages, QStringList{message});
        QVERIFY(!f.context.CardPresent);
        QVERIFY(step(f, kbFrame("C20"), kbFrame("P0000")));
        // The C20 sent after a refusal does not show up in the trace.
        QVERIFY(!f.traces.contains(QStringLiteral("<STX>C20<ETX>"))); // a refusal is not traced
        QTRY_COMPARE(f.port.written(), kbFrame("C14"));
    }
}

void TestKb101sProtocol::onlyOperationsAfterTheCardAreWritten()
{
    CardFixture f;
    open(f);
    f.addSale("2026-12-16", 18000, 0, "이은비");
    CardFixture::operation("판매", "  판 매", true);
    QVERIFY(insert(f, knownCardRead));
    // Inserting the card clears the posted flag that the earlier operation set.
    QVERIFY(!CounterOperation::LastOpPosted());
    // The sale was stored before the card came: the card goes back unwritten.
    f.device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first);
    QVERIFY(step(f, kbFrame("C20"), kbFrame("P0000")));
    QTRY_COMPARE(f.port.written(), kbFrame("C14"));
    f.port.takeWritten();

    QVERIFY(insert(f, knownCardRead));
    CardFixture::operation("판매", "  판 매", true);
    f.device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first);
    QVERIFY(step(f, knownCardTrack, kbFrame("P0000")));
    QVERIFY(step(f,
                 printFrame("08", '\x1e', "04",
                            "1216"
                            "      18,000"
                            "       1,500"
                                + johab("  판 매  이은비")),
                 kbFrame("P0000")));
    QVERIFY(step(f, kbFrame("C20"), kbFrame("P0000")));
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 2);
    QVERIFY(f.messages.isEmpty());
}

void TestKb101sProtocol::giftWithoutPoints()
{
    const HistoryEntry gift{QStringLiteral("1220"), 0, QStringLiteral("민지"), QStringLiteral("  사 은"),
                            -1500};
    // A zero amount prints as Johab text in the amount column, and the negative points keep their
    // sign.
    QCOMPARE(Kb101sProtocol::historyLine(9, gift),
             "C50"
             "09"
             "\x1e"
             "04"
             "1220"
                 + johab("     사은 ") + "      -1,500" + johab("  사 은  민지"));
}

void TestKb101sProtocol::negativeReplies_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("message");
    const QList<std::pair<const char*, const char*>> codes{
        {"00", "명령 선두 문자(C)가 틀렸습니다."},
        {"01", "미 정의 명령을 사용하였습니다."},
        {"02", "미 정의 파라미터를 사용하였습니다."},
        {"03", "장비내 카드가 없는 상태에서 명령 실행"},
        {"10", "트랙에 자기 데이터가 없습니다."},
        {"11", "자기 데이터 기록 이상"},
        {"12", "자기 테이터의 손상 또는 읽기 이상"},
        {"13", "엔코딩 테이터의 손상 또는 읽기 이상"},
        {"14", "자기 데이터 읽기 이상"},
        {"15", "쓰기 데이터 길이 이상(30 byte 가 아닐 경우)"},
        {"20", "인쇄 데이터 많음(52 byte 초과)"},
        {"21", "인쇄 행 번호 지정 이상"},
        {"22", "인쇄 X_Position 지정 이상"},
        {"23", "인쇄 바이트 크기 지정 이상 "},
        {"77", ""},
    };
    // Each code becomes one data row named after the code.
    for (const auto& [code, message] : codes)
        QTest::newRow(code) << QByteArray(code) << QString::fromUtf8(message);
}

void TestKb101sProtocol::negativeReplies()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, message);
    CardFixture f;
    open(f);
    QVERIFY(insert(f, knownCardRead));
    CardFixture::operation("시술", "  컷 트", true);
    f.device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first);
    // Writing a known card: a refusal ends the sequence with the card given back.
    QVERIFY(step(f, knownCardTrack, kbFrame("N00" + code)));
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.port.takeWritten(), kbFrame("C20"));
    QCOMPARE(f.context.CardState, 0);
}

void TestKb101sProtocol::silenceAndClosing()
{
    CardFixture f;
    open(f);
    // Bytes before STX are dropped, and a frame split over two reads is put back together.
    f.port.arrive("junk\x03");
    f.port.arrive("\x02P61");
    f.port.arrive("00\x03"); // the rest of "P6100"
    QCOMPARE(f.port.takeWritten(), kbFrame("C61"));
    // replyTimeoutTicks ticks with no reply end the wait with one timeout message and the state
    // back at 0.
    for (int i = 0; i < Kb101sProtocol::replyTimeoutTicks; ++i)
        f.device.tick();
    QCOMPARE(f.messages, QStringList{Kb101sProtocol::timeoutMessage()});
    QCOMPARE(f.context.CardState, 0);
    // A further tick adds no second message.
    f.device.tick();
    QCOMPARE(f.messages.size(), 1);
    // An unfinished 500-byte frame is still pending when the device closes; closing still sends
    // C70 and closes the port.
    f.port.arrive('\x02' + QByteArray(500, 'P'));
    f.device.CloseCardDevice();
    QCOMPARE(f.port.takeWritten(), kbFrame("C70"));
    QVERIFY(!f.port.isOpen());
}

void TestKb101sProtocol::failedIssueLeavesTheCardInHandValid_data()
{
    QTest::addColumn<bool>("silent"); // else the terminal refuses the track
    QTest::addColumn<QString>("message");
    QTest::newRow("terminal silent") << true << Kb101sProtocol::timeoutMessage();
    QTest::newRow("track refused") << false << Kb101sProtocol::errorMessage("11");
}

void TestKb101sProtocol::failedIssueLeavesTheCardInHandValid()
{
    QFETCH(bool, silent);
    QFETCH(QString, message);
    CardFixture f;
    open(f);
    QVERIFY(insert(f, kbFrame("P6002")));
    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("KB101S"), f.first));
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    // chopped(1) drops the ETX so the prefix can be matched: number 00001 and issue count 03.
    QVERIFY(f.port.takeWritten().startsWith(kbFrame("C4010000103").chopped(1)));
    if (silent) {
        for (int i = 0; i < Kb101sProtocol::replyTimeoutTicks; ++i)
            f.device.tick();
    } else {
        f.port.arrive(kbFrame("N0011"));
    }
    // The failure text is followed by a carriage return and the notice that no card was issued.
    QCOMPARE(f.messages, QStringList{message + QStringLiteral("\r카드가 발급되지 않았습니다.")});
    // The issue count is lowered back to 2, so the card issued as the second stays valid.
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 2);
    f.port.takeWritten();

    // The customer's card, issued as the second, is still accepted.
    f.messages.clear();
    QVERIFY(insert(f, knownCardRead));
    QVERIFY(f.context.CardPresent);
    QVERIFY(f.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestKb101sProtocol)
#include "TestKb101sProtocol.moc"
