/*
 * Drives the card device through the scripted serial port of CardFixture. Opening with each reader
 * model decides the port number, the line settings, whether card buttons exist and which error is
 * reported. Reopening with another model replaces the earlier protocol, and swipe readers deliver
 * lines ended by carriage return. The write after an operation reaches the device only through the
 * installed hand-over and only for the model named. Each test builds its own fixture, so no port
 * or database state carries over, except the global card-number buffer, which one test clears.
 */
#include "cards/CardFixture.h"
#include "cards/CardHandOver.h"
#include "cards/Kb101sProtocol.h"
#include "customers/CardNumberBuffer.h"

#include <QtTest>

// Lets LineSettings be held in a QVariant.
Q_DECLARE_METATYPE(LineSettings)

class TestCardDevice : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void reopeningChoosesTheNewModelsProtocol_data();
    void reopeningChoosesTheNewModelsProtocol();
    void swipeLinesEndAtCarriageReturn();
    void handOverGoesToTheInstalledDevice();
};

void TestCardDevice::opening_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<int>("opened"); // port number, 0 when closed
    QTest::addColumn<QString>("line"); // data bits, parity, stop bits
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("message");

    // Readers without a serial link open no port, report no error and have no buttons.
    QTest::newRow("none") << "NONE"
                          << "COM1" << 0 << "" << false << "";
    QTest::newRow("keyboard reader") << "KBTYPE"
                                     << "COM1" << 0 << "" << false << "";
    // The number after COM becomes the opened port number, and each model carries its own line
    // settings; "7E1" means 7 data bits, even parity and 1 stop bit.
    QTest::newRow("KT2220") << "KT2220"
                            << "COM2" << 2 << "7E1" << false << "";
    QTest::newRow("JST1320") << "JST1320"
                             << "COM6" << 6 << "8N2" << false << "";
    QTest::newRow("MST1222") << "MST1222"
                             << "COM3" << 3 << "8N1" << false << "";
    QTest::newRow("ZP2000") << "ZP2000"
                            << "COM4" << 4 << "8N1" << true << "";
    QTest::newRow("KB101S") << "KB101S"
                            << "COM5" << 5 << "8N1" << true << "";
    QTest::newRow("QV7300 stored by an old version") << "QV7300"
                                                     << "COM1" << 1 << "8N1" << true << "";
    QTest::newRow("TP3700 on COM8") << "TP3700"
                                    << "COM8" << 8 << "8N1" << true << "";
    // Without a port nothing is opened, and the two models report different messages.
    QTest::newRow("TP3700 without port") << "TP3700"
                                         << "NONE" << 0 << "" << false << "포트설정을 정확히 하세요";
    QTest::newRow("swipe reader without port") << "MST1222"
                                               << "NONE" << 0 << "" << false << "사용포트를 선택하세요";
    // COM7 is refused for this terminal model with the same message as a missing port.
    QTest::newRow("terminal on COM7") << "ZP2000"
                                      << "COM7" << 0 << "" << false << "사용포트를 선택하세요";
}

void TestCardDevice::opening()
{
    QFETCH(QString, reader);
    QFETCH(QString, portName);
    QFETCH(int, opened);
    QFETCH(QString, line);
    QFETCH(bool, buttons);
    QFETCH(QString, message);
    CardFixture f;
    // error() is empty on success, so the rows with "" expect no error.
    const Status status = f.device.OpenCardDevice(reader, portName);
    QCOMPARE(status.error(), message);
    QCOMPARE(f.port.isOpen(), opened != 0);
    QCOMPARE(f.device.hasCardButtons(), buttons);
    if (opened) {
        QCOMPARE(f.port.openedNumber(), opened);
        const LineSettings& s = f.port.line();
        QCOMPARE(s.baudRate, 9600);
        // Builds a string such as "8N1" from data bits, parity character and stop bits to compare
        // with the row.
        QCOMPARE(QStringLiteral("%1%2%3").arg(s.dataBits).arg(QLatin1Char(s.parity)).arg(s.stopBits), line);
    }
    // Only a terminal is told to take cards in.
    QCOMPARE(f.port.takeWritten().isEmpty(), !buttons);
    // Closing must leave the port closed for every row, including the ones that never opened it.
    f.device.CloseCardDevice();
    QVERIFY(!f.port.isOpen());
}

void TestCardDevice::reopeningChoosesTheNewModelsProtocol_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("started"); // what the new device is sent on opening
    QTest::addColumn<bool>("buttons");

    QTest::newRow("terminal, then swipe reader") << "ZP2000"
                                                 << "MST1222" << QByteArray() << false;
    QTest::newRow("terminal, then another terminal") << "ZP2000"
                                                     << "KB101S" << Kb101sProtocol::startFrame() << true;
    QTest::newRow("card printer, then terminal") << "TP3700"
                                                 << "ZP2000" << framed("C20") << true;
    QTest::newRow("terminal, then keyboard reader") << "KB101S"
                                                    << "KBTYPE" << QByteArray() << false;
}

void TestCardDevice::reopeningChoosesTheNewModelsProtocol()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QByteArray, started);
    QFETCH(bool, buttons);
    CardFixture f;
    QVERIFY(f.device.OpenCardDevice(before, QStringLiteral("COM1")).ok());
    f.device.CloseCardDevice();
    // Discards what the first device was sent, so the next comparison sees only the second
    // opening.
    f.port.takeWritten();

    QVERIFY(f.device.OpenCardDevice(after, QStringLiteral("COM1")).ok());
    // The new model's start bytes, or nothing for models without a terminal protocol.
    QCOMPARE(f.port.takeWritten(), started);
    QCOMPARE(f.device.hasCardButtons(), buttons);
    // The earlier device's protocol is gone: the buttons and the tick drive
    // only a terminal opened now.
    f.device.EjectCard();
    // Eject and tick write only when a terminal is open now, so the old terminal's protocol must
    // not answer for a swipe or keyboard reader.
    f.device.tick();
    QCOMPARE(f.port.takeWritten().isEmpty(), !buttons);
}

void TestCardDevice::swipeLinesEndAtCarriageReturn()
{
    CardFixture f;
    // CardNumberBuffer is global, so it is cleared to keep text from earlier tests out.
    CardNumberBuffer::clear();
    QVERIFY(f.device.OpenCardDevice(QStringLiteral("MST1222"), QStringLiteral("COM1")).ok());
    // Pieces are joined until a carriage return: "AB1", "2345X" and "\r" give "AB12345X", and "77"
    // then "\r" give "77".
    f.port.arrive("AB1");
    f.port.arrive("2345X");
    QVERIFY(f.swiped.isEmpty());
    f.port.arrive("\r77");
    f.port.arrive("\r");
    QCOMPARE(f.swiped, (QStringList{QStringLiteral("AB12345X"), QStringLiteral("77")}));
    // The buffer is empty once every line has been ended.
    QVERIFY(CardNumberBuffer::text().isEmpty());
    // A line that never ends does not grow without bound.
    f.port.arrive(QByteArray(5000, '1'));
    // 5000 digits without a carriage return leave fewer than 300 characters in the buffer.
    QVERIFY(CardNumberBuffer::text().size() < 300);
    // A swipe reader is never written to.
    QVERIFY(f.port.takeWritten().isEmpty());
}

void TestCardDevice::handOverGoesToTheInstalledDevice()
{
    // With no hand-over installed, the call returns false.
    QVERIFY(!WriteCardAfterOperation(QStringLiteral("ZP2000")));
    CardFixture f;
    f.openTerminal();
    QVERIFY(f.insertCard(blankCardReply()));
    qint64 customer = f.first;
    // The installed handler writes the card of whichever customer `customer` holds, captured by
    // reference.
    CardHandOver::install([&f, &customer](const QString& reader) {
        return f.device.WriteCardAfterOperation(reader, customer);
    });
    // Leaves a posted operation behind, which is what the write after an operation follows.
    CardFixture::operation("시술", "  컷 트", true);
    // Another model in the settings now: the terminal's card is not written.
    QVERIFY(!WriteCardAfterOperation(QStringLiteral("NONE")));
    // Refusing for another model also writes nothing to the port.
    QVERIFY(f.port.takeWritten().isEmpty());
    QVERIFY(WriteCardAfterOperation(QStringLiteral("ZP2000")));
    // Only the first four bytes are compared: STX followed by the three command characters.
    QVERIFY(f.port.takeWritten().startsWith(framed("C70").left(4)));
    // Installing an empty handler removes the hand-over, so the call returns false again.
    CardHandOver::install({});
    QVERIFY(!WriteCardAfterOperation(QStringLiteral("ZP2000")));
}

QTEST_GUILESS_MAIN(TestCardDevice)
#include "TestCardDevice.moc"
