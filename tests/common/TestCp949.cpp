/*
 * Runs rows of bytes through Cp949::decode: valid pairs must become Hangul, and bytes that form no
 * character must become the replacement character QChar(0xFFFD).
 */
#include "common/Cp949.h"

#include <QtTest>

class TestCp949 : public QObject
{
    Q_OBJECT

private slots:
    void decodeMarksWhatIsNoCharacter_data();
    void decodeMarksWhatIsNoCharacter();
};

void TestCp949::decodeMarksWhatIsNoCharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString bad(QChar(0xFFFD));
    QTest::newRow("Hangul") << QByteArray("\xc7\xd1\xb1\xdb") << QStringLiteral("한글");
    // A lead byte with nothing after it yields one replacement character.
    QTest::newRow("lead byte cut off") << QByteArray("a\xc7") << QStringLiteral("a") + bad;
    // glibc steps over this unmapped pair, and what follows, before it reports it.
    QTest::newRow("unmapped pair at the end") << QByteArray("N\xa2\xe8") << QStringLiteral("N") + bad + bad;
    // Inside the text the unmapped pair still gives two replacement characters, and the bytes
    // after it decode normally.
    QTest::newRow("unmapped pair inside")
        << QByteArray("\xa2\xe8z\xc7\xd1") << bad + bad + QStringLiteral("z한");
}

void TestCp949::decodeMarksWhatIsNoCharacter()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp949::decode(bytes), text);
}

QTEST_GUILESS_MAIN(TestCp949)
#include "TestCp949.moc"
