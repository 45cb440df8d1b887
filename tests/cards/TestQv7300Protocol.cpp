/*
 * Exercises the card terminal protocol end to end through a card fixture and its simulated serial
 * port. Each test checks the frames the device writes, the replies fed back frame by frame or byte
 * by byte, and the resulting card context, user messages, traces and stored customer fields. An
 * exchange goes command frame, ACK, ENQ, then the terminal's reply frame, as the split-reply and
 * timeout tests show step by step. Writes after an operation need a card read first, so each write
 * test inserts a card before calling WriteCardAfterOperation.
 */
#include "cards/CardFixture.h"
#include "cards/Qv7300Protocol.h"

#include <QtTest>

namespace {

// The print attribute byte 1Fh and its digit.
QByteArray us(char digit)
{
    // Yields 1Fh followed by the digit; us('2') is 1Fh 32h, which the expected print lines put
    // before each field.
    return QByteArray("\x1f") + digit;
}

// Builds an expected header print frame: "C90", the two-digit line number, then the text; history
// lines use "C91" instead.
QByteArray headerLine(const char* number, const QByteArray& text)
{
    return framed(QByteArray("C90") + number + text);
}

// The track given to a blank card for customer 00001: "1001", number, issue
// count 03, line 05, spare, last visit, amount 25,000, balance 1,500.
const QByteArray blankCardTrack = framed("C70100100001030500000026120100250000001500");

} // namespace

class TestQv7300Protocol : public QObject
{
    Q_OBJECT

private slots:
    void blankCardIsIssuedWithHeadersAndHistory();
    void issuedCardChecks_data();
    void issuedCardChecks();
    void knownCardGetsTrackAndHistoryOnly();
    void historyLines_data();
    void historyLines();
    void cardForAnotherCustomerIsGivenBack();
    void cancelledOperationGivesTheCardBack();
    void negativeReplies_data();
    void negativeReplies();
    void repliesSplitAcrossEventsAndStrayBytes();
    void checkByteMayLookLikeAControlByte();
    void silentTerminalTimesOutOnce();
    void failedIssueKeepsTheCountOnlyOnTheCard_data();
    void failedIssueKeepsTheCountOnlyOnTheCard();
    void presenceWatchReadsEachInsertionOnce();
};

// A blank card is read without writing, then the saved operation raises the stored issue count
// from 2 to 3 and the device writes the track, five header lines and one history line.
void TestQv7300Protocol::blankCardIsIssuedWithHeadersAndHistory()
{
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(blankCardReply()));
    QVERIFY(f.context.CardPresent);
    QVERIFY(f.context.NewCard);
    // Reading a blank card queues nothing; writing waits for WriteCardAfterOperation.
    QVERIFY(f.port.takeWritten().isEmpty());

    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first));
    // The new count is stored as soon as the write starts, before the terminal has confirmed the
    // track.
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);

    const QList<QByteArray> frames{
        blankCardTrack,
        headerLine("00", us('2') + cp("회원번호:") + us('3') + "00001" + us('2') + "          (03)"),
        headerLine("01", us('2') + cp("회원이름:") + us('3') + cp("윤아름")),
        headerLine("02", us('2') + cp("한바라 미용실")),
        headerLine("03", us('2') + QByteArray(31, '-')),
        headerLine("04", us('2') + cp(" 월 일     금 액     적 립 시술내역 디자이너")),
        framed("C91"
               "05"
               + us('2') + "1215" + "  25,000" + "   1,500" + cp("  컷 트") + "  " + cp("김수진")),
    };
    // The list order is the write order this test expects, each frame met with a positive reply.
    for (const QByteArray& frame : frames)
        QVERIFY(f.answer(frame, framed("P")));
    QVERIFY(f.port.takeWritten().isEmpty());
    // After the last positive reply the card context is reset and a Write Ok trace is left, with
    // no user message.
    QVERIFY(!f.context.CardPresent);
    QVERIFY(!f.context.NewCard);
    QCOMPARE(f.context.CardState, 0);
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.traces.contains(QStringLiteral("Write Ok")));
}

// Rows give the card's customer number, issue count and last printed line, and the message
// expected on insertion.
void TestQv7300Protocol::issuedCardChecks_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QByteArray>("issueCount");
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("line 25 leaves room") << QByteArray("00001") << QByteArray("02") << QByteArray("25") << "";
    QTest::newRow("line 26 is the last")
        << QByteArray("00001") << QByteArray("02") << QByteArray("26") << "새로운 카드를 삽입하세요..";
    // Issue count 01 is below the customer's stored count of 2, so the card is refused as no
    // longer usable.
    QTest::newRow("newer card issued since")
        << QByteArray("00001") << QByteArray("01") << QByteArray("07") << "사용할 수 없는 카드입니다.";
    QTest::newRow("not registered") << QByteArray("00077") << QByteArray("00") << QByteArray("05")
                                    << "등록되어 있지 않은 번호 입니다.";
    // A line field that is not a number gives the unreadable-card message.
    QTest::newRow("unreadable line") << QByteArray("00001") << QByteArray("02") << QByteArray("x1")
                                     << Qv7300Protocol::unreadableMessage();
}

void TestQv7300Protocol::issuedCardChecks()
{
    QFETCH(QByteArray, number);
    QFETCH(QByteArray, issueCount);
    QFETCH(QByteArray, lastLine);
    QFETCH(QString, message);
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(issuedCardReply(number.constData(), issueCount.constData(), lastLine.constData())));
    // An accepted card stays present with state 2 and CardLine one past its last line, 25 giving
    // 26, and only customer 00001 is read from the store.
    if (message.isEmpty()) {
        QVERIFY(f.context.CardPresent);
        QCOMPARE(f.context.CardState, 2);
        QCOMPARE(f.context.CardLine, lastLine.toInt() + 1);
        QCOMPARE(f.customersRead, QStringList{QStringLiteral("00001")});
        QVERIFY(f.port.takeWritten().isEmpty());
        QVERIFY(f.messages.isEmpty());
    } else {
        // A refused card is given back at once with C30, and a later write attempt fails without
        // writing anything.
        QVERIFY(!f.context.CardPresent);
        QCOMPARE(f.messages, QStringList{message});
        QVERIFY(f.answer(framed("C30"), framed("P")));
        CardFixture::operation("시술", "  컷 트", true);
        QVERIFY(!f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first));
        QVERIFY(f.port.takeWritten().isEmpty());
    }
}

// A card already issued gets only its updated track and one history line: no header lines, and the
// stored issue count stays 2.
void TestQv7300Protocol::knownCardGetsTrackAndHistoryOnly()
{
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(issuedCardReply("00001", "02", "07", "X1Y2Z3")));
    f.addSale("2026-12-16", 18000, 0, "이은비");
    CardFixture::operation("판매", "  판 매", true);
    // The register shows another customer by now: the card is the sale's customer's.
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("QV7300"), f.second));
    // The track keeps the number, issue count and X1Y2Z3 as read, while the line moves from 07 to
    // 08 and amount and balance become the sale's 18,000 and 1,500.
    QVERIFY(f.answer(framed("C70"
                            "1001"
                            "00001"
                            "02"
                            "08"
                            "X1Y2Z3"
                            "261201"
                            "0018000"
                            "0001500"),
                     framed("P")));
    QVERIFY(
        f.answer(framed("C91"
                        "08"
                        + us('2') + "1216" + "  18,000" + "   1,500" + cp("  판 매") + "  " + cp("이은비")),
                 framed("P")));
    QVERIFY(f.port.takeWritten().isEmpty());
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 2);
    // HistoryDate holds month and day of the sale: 2026-12-16 gives 1216.
    QCOMPARE(f.context.HistoryDate, QStringLiteral("1216"));
}

// Each row sets the stored point balance and the sale's used points, then gives the amount and
// balance digits expected in the track and the line text after the date.
void TestQv7300Protocol::historyLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("usePoint");
    QTest::addColumn<double>("point");
    QTest::addColumn<QString>("designer");
    QTest::addColumn<QByteArray>("track"); // amount and balance of the track
    QTest::addColumn<QByteArray>("line"); // after date

    // Used points fill the eight-character amount field, 3000 as "   3,000", and the point balance
    // fills the eight-character balance field.
    QTest::newRow("gift of 3000 points")
        << "사은" << 3000.0 << 1500.0 << "김수진" << QByteArray("00030000001500")
        << QByteArray("   3,000   1,500" + cp("  사 은") + "  " + cp("김수진"));
    // With no points used, the amount field shows the kind as text instead of a zero amount.
    QTest::newRow("gift without points")
        << "사은" << 0.0 << 1500.0 << "김수진" << QByteArray("00000000001500")
        << QByteArray(cp("     사은 ") + "   1,500" + cp("  사 은") + "  " + cp("김수진"));
    // A negative balance is printed with its sign as "  -1,500", while the track carries 0001500
    // without one.
    QTest::newRow("negative balance")
        << "사은" << 3000.0 << -1500.0 << "김수진" << QByteArray("00030000001500")
        << QByteArray("   3,000  -1,500" + cp("  사 은") + "  " + cp("김수진"));
    // A balance of 12345678 takes eight track digits instead of seven and ten printed characters,
    // so it runs straight on from the amount; a two-syllable name gets two leading blanks.
    QTest::newRow("two syllables padded to six bytes")
        << "사은" << 500.0 << 12345678.0 << "민지" << QByteArray("000050012345678")
        << QByteArray("     50012,345,678" + cp("  사 은") + "  " + cp("민지"));
    // A four-syllable name is eight bytes, so only one blank leads it.
    QTest::newRow("four syllables get one blank")
        << "사은" << 500.0 << 0.0 << "남궁민수" << QByteArray("00005000000000")
        << QByteArray("     500       0" + cp("  사 은") + " " + cp("남궁민수"));
    // The name stops before a syllable that would pass ten bytes: "Kim " is 4, two syllables bring
    // it to 8, the blank to 9, and the next syllable would need 11.
    QTest::newRow("long name cut to ten bytes, never inside a syllable")
        << "사은" << 500.0 << 0.0 << "Kim 수진 선생님" << QByteArray("00005000000000")
        << QByteArray("     500       0" + cp("  사 은") + "Kim " + cp("수진") + " ");
}

void TestQv7300Protocol::historyLines()
{
    QFETCH(QString, kind);
    QFETCH(double, usePoint);
    QFETCH(double, point);
    QFETCH(QString, designer);
    QFETCH(QByteArray, track);
    QFETCH(QByteArray, line);
    CardFixture f;
    // The balance is stored before the terminal opens, so the written track and line reflect it.
    f.store.update(TableCatalogue::get("GoMast"), "No", f.first, {{"Point", point}});
    f.addSale("2026-12-20", 0, usePoint, designer.toUtf8().constData());
    f.openTerminal();
    QVERIFY(f.insertCard(issuedCardReply("00001", "02", "09")));
    CardFixture::operation(kind.toUtf8().constData(), "  사 은", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first));
    QVERIFY(f.answer(framed("C70"
                            "1001"
                            "00001"
                            "02"
                            "10"
                            "ABCDEF"
                            "261201"
                            + track),
                     framed("P")));
    QVERIFY(f.answer(framed("C91"
                            "10"
                            + us('2') + "1220" + line),
                     framed("P")));
}

// Writing for a customer other than the card's raises the different-card message and gives the
// card back with C30.
void TestQv7300Protocol::cardForAnotherCustomerIsGivenBack()
{
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(issuedCardReply("00001", "02", "07")));
    CardFixture::operation("시술", "  컷 트", true);
    f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.second);
    QCOMPARE(f.messages, QStringList{QStringLiteral("카드번호가 다릅니다.")});
    QVERIFY(f.answer(framed("C30"), framed("P")));
    QVERIFY(!f.context.CardPresent);
}

// A cancelled operation writes nothing to a blank card, gives it back and leaves the stored issue
// count at 2.
void TestQv7300Protocol::cancelledOperationGivesTheCardBack()
{
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(blankCardReply()));
    CardFixture::operation("시술", "  컷 트", false);
    f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first);
    QVERIFY(f.answer(framed("C30"), framed("P")));
    QVERIFY(f.port.takeWritten().isEmpty());
    QVERIFY(!f.context.CardPresent);
    QVERIFY(!f.context.NewCard);
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 2);
}

// Each code after N00 maps to one message; 11 and 12 share a text, and 99 maps to an empty one.
void TestQv7300Protocol::negativeReplies_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("message");
    const QList<std::pair<const char*, const char*>> codes{
        {"00", "명령 선두 문자가 틀렸습니다."},
        {"01", "미 정의 명령을 사용하였습니다."},
        {"02", "미 정의 파라미터를 사용하였습니다."},
        {"03", "데이터 길이 이상 혹은 규정이외의 문자 사용"},
        {"04", "장비내 카드가 없는 상태에서 명령 실행"},
        {"05", "명령 실행 기능이 없습니다."},
        {"06", "명령순서가 틀려 실행 할 수 없습니다."},
        {"07", "기기 종류 이상 (SID ERROR)"},
        {"10", "트랙에 자기 데이터가 없습니다."},
        {"11", "마그네틱이 손상되어 사용할 수 없습니다."},
        {"12", "마그네틱이 손상되어 사용할 수 없습니다."},
        {"13", "LRC ERROR"},
        {"14", "PARITY ERROR"},
        {"15", "UID ERROR"},
        {"20", "자기 데이터 기록 이상"},
        {"21", "읽기 정상없이 기록할 수 없습니다."},
        {"22", "보안 이상, 카드 기록이상, 발생시 이상등"},
        {"23", "카드 위치 이상"},
        {"24", "카드의 길이 이상, 장비 청소"},
        {"25", "장비 이상 사용불가"},
        {"30", "인쇄 데이터 많음"},
        {"31", "인쇄 행 번호 많음"},
        {"32", "인쇄 US 지정 이상"},
        {"33", "인쇄 행 지정 번호 이상"},
        {"34", "인쇄 BYTE SIZE 지정 이상"},
        {"35", "MARK 번호 이상"},
        {"99", ""},
    };
    for (const auto& [code, message] : codes)
        QTest::newRow(code) << QByteArray(code) << QString::fromUtf8(message);
}

void TestQv7300Protocol::negativeReplies()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, message);
    CardFixture f;
    f.device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM2"));
    // A negative reply to the C20 sent on opening raises the message, leaves state 0 and makes the
    // device send C00.
    QVERIFY(f.answer(framed("C20"), framed("N00" + code)));
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.context.CardState, 0);
    QVERIFY(f.answer(framed("C00"), framed("P")));
    // A frame in place of the ACK is an error as well.
    f.device.EjectCard();
    // Eject writes C00 and waits for its ACK; the N00 frame arriving first is reported with the
    // same text, making two messages.
    QCOMPARE(f.port.takeWritten(), framed("C00"));
    f.port.arrive(framed("N00" + code));
    QCOMPARE(f.messages.size(), 2);
    QCOMPARE(f.messages.last(), message);
}

void TestQv7300Protocol::repliesSplitAcrossEventsAndStrayBytes()
{
    CardFixture f;
    f.openTerminal();
    f.port.setDsr(true);
    f.device.tick();
    // Raised DSR makes the next tick send C61 to read the inserted card.
    QCOMPARE(f.port.takeWritten(), framed("C61"));
    f.port.arrive("zz\x15");
    // Only the ACK leads on to ENQ; the stray bytes before it produce no write.
    f.port.arrive(ACK);
    QCOMPARE(f.port.takeWritten(), ENQ);
    f.port.arrive("noise");
    const QByteArray reply = issuedCardReply("00001", "02", "11");
    for (const char byte : reply)
        f.port.arrive(QByteArray(1, byte));
    QVERIFY(f.context.CardPresent);
    QCOMPARE(f.context.CardLine, 12);
    // A frame longer than any reply is dropped; the next one counts.
    f.device.EjectCard();
    f.port.takeWritten();
    f.port.arrive(ACK);
    // STX P and 200 bytes with no ETX exceed any reply length, so the buffer is emptied; the
    // following P frame completes the eject with no message.
    f.port.arrive("\x02P" + QByteArray(200, 'x'));
    f.port.arrive(framed("P"));
    QCOMPARE(f.context.CardState, 0);
    QCOMPARE(f.context.RxFrame, QByteArray());
    QVERIFY(f.messages.isEmpty());
}

// An ETX-valued check byte must not end the frame early or leave a pending reply: the reply is
// accepted and ten ticks raise nothing.
void TestQv7300Protocol::checkByteMayLookLikeAControlByte()
{
    CardFixture f;
    f.device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM1"));
    // "PP" makes the check byte 03h, the value of ETX.
    const QByteArray reply = framed("PP");
    QCOMPARE(reply.back(), '\x03');
    QVERIFY(f.answer(framed("C20"), reply));
    QVERIFY(f.messages.isEmpty());
    for (int i = 0; i < 10; ++i)
        f.device.tick();
    QVERIFY(f.messages.isEmpty());
}

// A reply that starts but never ends times out once: the message is raised and C00 sent after
// replyTimeoutTicks ticks, and three more spans bring no further message or write.
void TestQv7300Protocol::silentTerminalTimesOutOnce()
{
    CardFixture f;
    f.device.OpenCardDevice(QStringLiteral("ZP2000"), QStringLiteral("COM1"));
    QCOMPARE(f.port.takeWritten(), framed("C20"));
    f.port.arrive(ACK);
    QCOMPARE(f.port.takeWritten(), ENQ);
    f.port.arrive("\x02P"); // no ETX ever comes
    // With the loop one tick short of replyTimeoutTicks, no message is raised yet.
    for (int i = 1; i < Qv7300Protocol::replyTimeoutTicks; ++i)
        f.device.tick();
    QVERIFY(f.messages.isEmpty());
    f.device.tick();
    QCOMPARE(f.messages, QStringList{Qv7300Protocol::timeoutMessage()});
    QCOMPARE(f.port.takeWritten(), framed("C00"));
    for (int i = 0; i < 3 * Qv7300Protocol::replyTimeoutTicks; ++i)
        f.device.tick();
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.port.takeWritten().isEmpty());
    QCOMPARE(f.context.CardState, 0);
    QCOMPARE(f.context.ExchangePhase, 1);
}

// Rows decide whether the refusal lands on the track or on the first frame after it, and give the
// expected message and stored issue count.
void TestQv7300Protocol::failedIssueKeepsTheCountOnlyOnTheCard_data()
{
    QTest::addColumn<bool>("trackWritten"); // else the track itself is refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("issueCount");
    // A refused track leaves the count at 2 and adds a not-issued line; once the track is accepted
    // with 03, the refused header keeps the stored count at 3.
    QTest::newRow("track refused") << false
                                   << QStringLiteral("자기 데이터 기록 이상\r카드가 발급되지 않았습니다.")
                                   << 2;
    QTest::newRow("header refused after the track") << true << QStringLiteral("자기 데이터 기록 이상") << 3;
}

void TestQv7300Protocol::failedIssueKeepsTheCountOnlyOnTheCard()
{
    QFETCH(bool, trackWritten);
    QFETCH(QString, message);
    QFETCH(int, issueCount);
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(blankCardReply()));
    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    f.device.WriteCardAfterOperation(QStringLiteral("ZP2000"), f.first);
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    if (trackWritten) {
        // The track is accepted, then the next written frame is ACKed and met with N0020, code 20,
        // whose text starts both expected messages.
        QVERIFY(f.answer(blankCardTrack, framed("P")));
        f.port.takeWritten();
        f.port.arrive(ACK);
        QCOMPARE(f.port.takeWritten(), ENQ);
        f.port.arrive(framed("N0020"));
    } else {
        QVERIFY(f.answer(blankCardTrack, framed("N0020")));
    }
    QCOMPARE(f.messages, QStringList{message});
    QCOMPARE(f.port.takeWritten(), framed("C00"));
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), issueCount);
    QCOMPARE(f.traces.filter(QStringLiteral("발급횟수")).size(), 2);
}

// Presence is polled on ticks through DSR: low DSR sends nothing, one insertion is read once
// however many ticks follow, a drop of DSR lets the next card be read, and a closed device sends
// nothing when DSR rises.
void TestQv7300Protocol::presenceWatchReadsEachInsertionOnce()
{
    CardFixture f;
    f.openTerminal();
    f.device.tick();
    QVERIFY(f.port.takeWritten().isEmpty());
    QVERIFY(f.insertCard(blankCardReply()));
    f.device.tick();
    f.device.tick();
    QVERIFY(f.port.takeWritten().isEmpty());
    f.port.setDsr(false);
    f.device.tick();
    // The second insertion, an issued card, is read as not new.
    QVERIFY(f.insertCard(issuedCardReply("00001", "02", "05")));
    QVERIFY(!f.context.NewCard);
    // Closed, the port shows no DSR and the watch sends nothing.
    f.port.setDsr(false);
    f.device.tick();
    f.device.CloseCardDevice();
    f.port.setDsr(true);
    f.device.tick();
    QVERIFY(f.port.takeWritten().isEmpty());
}

QTEST_GUILESS_MAIN(TestQv7300Protocol)
#include "TestQv7300Protocol.moc"
