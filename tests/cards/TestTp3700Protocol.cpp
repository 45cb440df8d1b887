#include "cards/CardFixture.h"
#include "cards/Tp3700Driver.h"
#include "cards/Tp3700Protocol.h"
#include "common/Clock.h"
#include "common/Johab.h"
#include "settings/SellerInfo.h"

#include <QtTest>

namespace {

// STX, body, ETX and the exclusive-or of all of them.
QByteArray tpFrame(const QByteArray& body)
{
    // The check byte covers STX and ETX too: for body X it is 02h ^ 58h ^ 03h = 59h.
    QByteArray f = '\x02' + body + '\x03';
    char check = 0;
    for (const char c : f)
        check = char(check ^ c);
    return f + check;
}

// A driver whose frames are collected.
struct DriverFixture
{
    // Every byte the driver hands to its send callback, accumulated across calls.
    QByteArray sent;
    // Each reply the driver posts, in order.
    QList<Tp3700Reply> posted;
    Tp3700Driver driver{[this](const QByteArray& b) { sent += b; },
                        [this](const Tp3700Reply& r) { posted << r; }};

    // Applies settings with the given print mode, then clears sent so only the test's own frames
    // are compared.
    explicit DriverFixture(int printMode = 1)
    {
        Tp3700Settings settings;
        settings.printMode = printMode;
        settings.setTime = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
        settings.password = "50726194";
        driver.SetInitial(settings);
        sent.clear();
    }
};

} // namespace

class TestTp3700Protocol : public QObject
{
    Q_OBJECT

private slots:
    // The fixed clock is what open expects as 261215100530 in the settings frame.
    void init() { Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 5, 30))); }
    void cleanup() { Clock::setNowForTesting(std::nullopt); }
    void builderRefusesBeforeSending_data();
    void builderRefusesBeforeSending();
    void printLinesAreFitted_data();
    void printLinesAreFitted();
    void statusTexts_data();
    void statusTexts();
    void parserAcknowledgesAndDecodes();
    void blankCardIsIssuedAndPrinted();
    void issueOnlyEjectsAtOnce();
    void issuedCardChecks_data();
    void issuedCardChecks();
    void failedIssueLeavesTheCardInHandValid_data();
    void failedIssueLeavesTheCardInHandValid();

private:
    // Opens the printer on COM7 and answers its identity check.
    static void open(CardFixture& f, const QByteArray& identity = "i01001");
    // The printer sends a frame; the program acknowledges it and handles it.
    static void deliver(CardFixture& f, const QByteArray& body);
};

// Each row names one invalid call and the status it must return; the codes match statusTexts, e.g.
// 68 is the buzzer range 1 to 9, so 0 and 10 both fail.
void TestTp3700Protocol::builderRefusesBeforeSending_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("status");
    QTest::newRow("buzzer 0") << "F0" << 68;
    QTest::newRow("buzzer 10") << "F10" << 68;
    QTest::newRow("print above line 5 only") << "P5" << 74;
    QTest::newRow("mark card print") << "M" << 72;
    QTest::newRow("unused command") << "R" << 73;
    QTest::newRow("card type 2") << "I type 2" << 71;
    QTest::newRow("mark card issue") << "I type 3" << 72;
    // 10,000,000 needs eight digits, more than the seven the issue frame holds for the customer
    // number.
    QTest::newRow("customer number of 8 digits") << "I id" << 66;
    // 100,000,000 has nine digits, one past the 99999999 limit.
    QTest::newRow("point sum of 9 digits") << "I sum" << 69;
    QTest::newRow("download identifier 1000") << "S" << 67;
}

void TestTp3700Protocol::builderRefusesBeforeSending()
{
    QFETCH(QString, what);
    QFETCH(int, status);
    DriverFixture d;
    Tp3700Issue issue;
    issue.customerId = 1;
    int result = 0;
    if (what.startsWith(QLatin1Char('F'))) {
        result = d.driver.Buzzer(what.mid(1).toInt());
    } else if (what == QLatin1String("P5")) {
        result = d.driver.PrintCard(1, {5, 0, QStringLiteral("x")});
    } else if (what == QLatin1String("M") || what == QLatin1String("R")) {
        d.driver.PrintCard(1, {9, 0, QStringLiteral("x")});
        d.sent.clear();
        result = d.driver.command(what.at(0).toLatin1());
    } else if (what == QLatin1String("S")) {
        Tp3700Settings settings;
        settings.downloadId = 1000;
        result = d.driver.SetInitial(settings);
    } else {
        issue.cardType = what.endsWith(QLatin1String("2")) ? 2 : what.endsWith(QLatin1String("3")) ? 3 : 1;
        issue.customerId = what.endsWith(QLatin1String("id")) ? 10'000'000 : 1;
        issue.pointSum = what.endsWith(QLatin1String("sum")) ? 100'000'000 : 0;
        result = d.driver.IssueCard(issue);
    }
    QCOMPARE(result, status);
    // Refusal happens before sending: nothing reaches the send callback.
    QCOMPARE(d.sent, QByteArray());
}

// Rows give mode, line and text, and the P body expected: line field, the eight-digit amount
// 00001234, then 50 bytes of text.
void TestTp3700Protocol::printLinesAreFitted_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body"); // after "P"

    // 49 ASCII bytes, then a syllable whose lead byte is the 50th.
    const QString cut = QString(49, QLatin1Char('a')) + QStringLiteral("가나");
    // The 49 a's fit, but the syllable's lead byte would be the 50th and its trail byte the 51st,
    // so ">" takes the last byte and the rest is dropped.
    QTest::newRow("syllable across the width") << 1 << 6 << cut
                                               << QByteArray("08"
                                                             "00001234"
                                                             + QByteArray(49, 'a') + '>');
    // Short text is padded with blanks to 50 bytes: one x and 49 blanks.
    QTest::newRow("short line filled") << 1 << 7 << "x"
                                       << QByteArray("09"
                                                     "00001234"
                                                     "x"
                                                     + QByteArray(49, ' '));
    QTest::newRow("half line on an odd line goes right")
        << 2 << 8 << "abc"
        << QByteArray("09"
                      "00001234"
                      + QByteArray(25, ' ') + "abc" + QByteArray(22, ' '));
    QTest::newRow("half line on line 8 goes left") << 2 << 6 << "abc"
                                                   << QByteArray("08"
                                                                 "00001234"
                                                                 "abc"
                                                                 + QByteArray(22, ' ') + QByteArray(25, ' '));
    // The text is converted to Johab before padding: its 7 bytes plus 43 blanks make 50.
    QTest::newRow("Hangul in Johab") << 1 << 6 << "  컷 트"
                                     << QByteArray("08"
                                                   "00001234"
                                                   + ToJohabText(QStringLiteral("  컷 트"))
                                                   + QByteArray(43, ' '));
}

void TestTp3700Protocol::printLinesAreFitted()
{
    QFETCH(int, mode);
    QFETCH(int, line);
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    DriverFixture d(mode);
    // PrintCard returns 0 and sends exactly one frame.
    QCOMPARE(d.driver.PrintCard(1, {line, 1234, text}), 0);
    QCOMPARE(d.sent, tpFrame('P' + body));
}

void TestTp3700Protocol::statusTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QList<std::pair<int, const char*>> texts{
        {0, "-> OK!!"},
        {-1, "-> FAILED!!"},
        {65, "-> NOT INITIALIZE"},
        {66, "-> CUSTOMER ID RANGE( 7 or 9 )"},
        {67, "-> DOWNLOADID RANGE( 1 ~ 999 )"},
        {68, "-> BUZZER RANGE( 1 ~ 9 )"},
        {69, "-> SUM RANGE( 0 ~ 99999999 )"},
        {70, "-> READ DATA SIZE"},
        {71, "-> UNKNOWN CARDTYPE"},
        {72, "-> RESERVED FOR USE CARDTYPE( MARK CARD )"},
        {73, "-> NO USE COMMAND"},
        {74, "-> PRINT LINE NO ERROR"},
        {75, "-> PORT RANGE( 1 ~ )"},
        {76, "-> L"},
    };
    for (const auto& [code, text] : texts)
        QTest::newRow(QByteArray::number(code).constData()) << code << QString::fromLatin1(text);
}

void TestTp3700Protocol::statusTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(Tp3700Driver::statusText(code), text);
}

// Bytes outside a frame get no ACK, a frame split at byte 10 is held until its ETX and check byte
// arrive, and only then is it acknowledged and posted.
void TestTp3700Protocol::parserAcknowledgesAndDecodes()
{
    DriverFixture d;
    d.driver.receive("\x06\x0f"
                     "junk");
    QVERIFY(d.sent.isEmpty());
    d.driver.receive(tpFrame("r13ZZZZZ0000123"
                             "07"
                             "00004500")
                         .left(10));
    QVERIFY(d.sent.isEmpty());
    d.driver.receive(tpFrame("r13ZZZZZ0000123"
                             "07"
                             "00004500")
                         .mid(10));
    QCOMPARE(d.sent, QByteArray("\x06"));
    QCOMPARE(d.posted.size(), 1);
    // The record decodes as card type 1, issue digit 3, customer 0000123 and point sum 00004500,
    // while the line field 07 yields lineNo 3.
    const Tp3700CardData& card = d.posted.at(0).card;
    QCOMPARE(d.posted.at(0).kind, Tp3700Reply::IssuedCard);
    QCOMPARE(card.cardType, 1);
    QCOMPARE(card.issueDigit, 3);
    QCOMPARE(card.customerId, 123u);
    QCOMPARE(card.lineNo, 3);
    QCOMPARE(card.pointSum, 4500u);
    // A card record of the wrong length or type: an error, and the card comes out.
    for (const QByteArray& body : {QByteArray("r13ZZZZZ000012307"),
                                   QByteArray("g53ZZZZZ0000123"
                                              "07"
                                              "00004500")}) {
        d.sent.clear();
        d.driver.receive(tpFrame(body));
        QCOMPARE(d.sent, "\x06" + tpFrame("X"));
    }
    // The short record posts letter F and the wrong record type g53 posts G.
    QCOMPARE(d.posted.at(1).letter, 'F');
    QCOMPARE(d.posted.at(2).letter, 'G');
    // Three frames in one receive add two replies: the q frame gives value 3 while inputValue
    // collects 123 from its digits, and the last reply's letter maps to the jam message.
    d.driver.receive(tpFrame("q 12 3 ") + tpFrame("ez") + tpFrame("ed"));
    QCOMPARE(d.posted.size(), 5);
    QCOMPARE(d.posted.at(3).value, 3);
    QCOMPARE(d.driver.inputValue(), QStringLiteral("123"));
    QCOMPARE(Tp3700Driver::errorMessage(d.posted.at(4).letter), QStringLiteral("ERROR: 카드 걸림"));
}

// Opening sends S with the clock as yyMMddhhmmss and the configured password, then O, and the
// identity reply triggers the display frame.
void TestTp3700Protocol::open(CardFixture& f, const QByteArray& identity)
{
    QVERIFY(f.device.OpenCardDevice(QStringLiteral("TP3700"), QStringLiteral("COM7")).ok());
    QCOMPARE(f.port.openedNumber(), 7);
    QCOMPARE(f.port.takeWritten(),
             tpFrame("S001261215100530"
                     "50726194")
                 + tpFrame("O"));
    deliver(f, identity);
    // The seller's telephone number on the display, 100 ms later.
    QTRY_VERIFY(f.port.written().startsWith("\x02"
                                            "C"));
    // The display text is two 15-byte halves: a Johab label, then a blank and the seller's
    // telephone number, each padded with blanks.
    const QByteArray display = ToJohabText(QStringLiteral("  판매자 전화")).leftJustified(15, ' ')
        + (' ' + SellerInfo::current().Tel.toLatin1()).leftJustified(15, ' ');
    QCOMPARE(f.port.takeWritten(), tpFrame('C' + display));
}

// Each printer frame must be answered with exactly one 06h byte before anything else is written;
// processEvents then runs the work the reply queued.
void TestTp3700Protocol::deliver(CardFixture& f, const QByteArray& body)
{
    f.port.arrive(tpFrame(body));
    QCOMPARE(f.port.takeWritten(), QByteArray("\x06"));
    QCoreApplication::processEvents();
}

// Identity i01001 sets download identifier 1; the j frame marks a blank card, and the write raises
// the stored count from 2 to 3 before any reply.
void TestTp3700Protocol::blankCardIsIssuedAndPrinted()
{
    CardFixture f;
    open(f);
    QCOMPARE(f.context.TerminalDownloadId, 1);
    deliver(f, "j");
    QVERIFY(f.context.NewCard);
    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("TP3700"), f.first));
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    // Header lines are CP949 text padded to 50 bytes each, then converted to Johab as one block.
    QByteArray header;
    for (const QString& line :
         {QStringLiteral("회원번호: 00001") + QString(23, QLatin1Char(' ')) + QStringLiteral("( 3 )"),
          QStringLiteral("회원성명: 윤아름"), QStringLiteral("한바라 미용실"), QString(49, QLatin1Char('=')),
          QStringLiteral(" 월 일     금 액     적 립  시술내역  디자이너"), QString(49, QLatin1Char('='))})
        header += Cp949::encode(line).leftJustified(50, ' ');
    // The issue digit 3 in the frame is the new issue count.
    QCOMPARE(f.port.takeWritten(),
             tpFrame("I"
                     "1"
                     "3"
                     "001"
                     "0000001"
                     "06"
                     "00001500"
                     + ToJohabText(header)));
    deliver(f, "oW");
    const QByteArray history
        = Cp949::encode(QStringLiteral(" 1215     25,000      1,500  컷 트  ") + QStringLiteral("  김수진"));
    QCOMPARE(f.port.takeWritten(),
             tpFrame("P"
                     "08"
                     "00001500"
                     + ToJohabText(history.leftJustified(50, ' '))));
    // The second oW confirms the print and the card is ejected with X.
    deliver(f, "oW");
    QCOMPARE(f.port.takeWritten(), tpFrame("X"));
    QVERIFY(!f.context.CardPresent);
    QVERIFY(f.messages.isEmpty());
    QVERIFY(f.traces.contains(QStringLiteral("CARD ISSUED COMPLETE")));
    QVERIFY(f.traces.contains(QStringLiteral("NORMAL CARD PRINT COMPLETE")));
    QVERIFY(f.traces.contains(QStringLiteral("PrintCard-> OK!!")));
}

void TestTp3700Protocol::issueOnlyEjectsAtOnce()
{
    CardFixture f;
    open(f);
    deliver(f, "j");
    QVERIFY(f.device.canIssueBlankCard());
    f.context.IssueOnly = true;
    CounterOperation::setPosted(true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("TP3700"), f.second));
    // Only the first 14 bytes are compared: STX, I, 1, 1, 001 and the seven-digit customer
    // 0000002.
    QVERIFY(f.port.takeWritten().startsWith(tpFrame("I"
                                                    "1"
                                                    "1"
                                                    "001"
                                                    "0000002")
                                                .left(14)));
    deliver(f, "oW");
    QCOMPARE(f.port.takeWritten(), tpFrame("X"));
    QVERIFY(!f.context.IssueOnly);
    QVERIFY(!f.device.canIssueBlankCard());
}

// Rows set the stored issue count and the identity reply, then give the card record the printer
// sends and the message expected.
void TestTp3700Protocol::issuedCardChecks_data()
{
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<int>("customerIssueCount");
    QTest::addColumn<QByteArray>("card"); // after "r"
    QTest::addColumn<QString>("message"); // empty: accepted

    // Only the last digit of the stored count is on the card: 12 matches digit 2, while 13 means a
    // newer card replaced this one.
    QTest::newRow("issue 12 matches digit 2") << QByteArray("i01001") << 12
                                              << QByteArray("12ZZZZZ0000001"
                                                            "09"
                                                            "00000000")
                                              << "";
    QTest::newRow("issue 13 replaced it") << QByteArray("i01001") << 13
                                          << QByteArray("12ZZZZZ0000001"
                                                        "09"
                                                        "00000000")
                                          << "재 발급되어 사용이 중지된 카드입니다.";
    QTest::newRow("unknown customer") << QByteArray("i01001") << 2
                                      << QByteArray("12ZZZZZ0000077"
                                                    "09"
                                                    "00000000")
                                      << "고객번호[00077]을 찾을 수 없습니다.";
    // The identity's trailing 2 is the terminal's identifier, compared with the configured 1.
    QTest::newRow("other download identifier") << QByteArray("i01002") << 2
                                               << QByteArray("12ZZZZZ0000001"
                                                             "09"
                                                             "00000000")
                                               << "단말기 ID[2] 와 설정된 ID[1]가 다릅니다.";
    // Line field 31 leaves no line to print, so the card is refused and a new one asked for.
    QTest::newRow("no line left") << QByteArray("i01001") << 2
                                  << QByteArray("g12ZZZZZ0000001"
                                                "31"
                                                "00000000")
                                  << "인쇄할 라인이 없습니다. 새 카드로 교체하세요";
}

void TestTp3700Protocol::issuedCardChecks()
{
    QFETCH(QByteArray, identity);
    QFETCH(int, customerIssueCount);
    QFETCH(QByteArray, card);
    QFETCH(QString, message);
    CardFixture f;
    f.store.update(TableCatalogue::get("GoMast"), "No", f.first, {{"IssueCnt", customerIssueCount}});
    open(f, identity);
    // Records starting with g are sent as they stand; the others are sent as r records.
    deliver(f, card.startsWith('g') ? card : 'r' + card);
    if (message.isEmpty()) {
        QVERIFY(f.context.CardPresent);
        QCOMPARE(f.context.CardNumber, QStringLiteral("00001"));
        QVERIFY(f.port.takeWritten().isEmpty());
    } else {
        QCOMPARE(f.messages, QStringList{message});
        QVERIFY(!f.context.CardPresent);
        QCOMPARE(f.port.takeWritten(), tpFrame("X"));
    }
}

void TestTp3700Protocol::failedIssueLeavesTheCardInHandValid_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: the printer stays silent
    QTest::addColumn<QString>("message");
    QTest::newRow("printer silent") << QByteArray() << Tp3700Protocol::timeoutMessage();
    QTest::newRow("card jammed") << QByteArray("ed") << QStringLiteral("ERROR: 카드 걸림");
}

// A failed issue, by timeout or a jam reply, restores the stored count from 3 to 2 and appends a
// not-issued line, so the customer's old card with issue digit 2 still passes afterwards.
void TestTp3700Protocol::failedIssueLeavesTheCardInHandValid()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    CardFixture f;
    open(f);
    deliver(f, "j");
    f.addVisit("2026-12-15", 25000, "김수진");
    CardFixture::operation("시술", "  컷 트", true);
    QVERIFY(f.device.WriteCardAfterOperation(QStringLiteral("TP3700"), f.first));
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 3);
    // The issue frame starts STX I 1 3: card type 1 and the new issue digit 3.
    QVERIFY(f.port.takeWritten().startsWith(tpFrame("I13").left(4)));
    if (reply.isEmpty()) {
        // Exactly replyTimeoutTicks ticks without a reply reach the timeout.
        for (int i = 0; i < Tp3700Protocol::replyTimeoutTicks; ++i)
            f.device.tick();
    } else {
        deliver(f, reply);
    }
    QCOMPARE(f.messages, QStringList{message + QStringLiteral("\r카드가 발급되지 않았습니다.")});
    QCOMPARE(f.customerField(f.first, "IssueCnt").toInt(), 2);
    // Discards whatever the failure sent, so the next deliver sees only its ACK.
    f.port.takeWritten();

    // The customer's card, issue digit 2, is still accepted.
    f.messages.clear();
    deliver(f,
            "r12ZZZZZ0000001"
            "09"
            "00000000");
    QVERIFY(f.context.CardPresent);
    QVERIFY(f.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestTp3700Protocol)
#include "TestTp3700Protocol.moc"
