/*
 * Lists addresses that IsValidEmail accepts or refuses and checks each one both as a QString and
 * as its UTF-8 bytes, so the two overloads must agree. The accepted rows use letters, digits,
 * underscore, hyphen and single dots. The refused ones hold blanks, a plus sign, Hangul, a second
 * at sign, doubled dots, a domain without a dot, or a domain ending in a dot or one character.
 */
#include "common/EmailAddress.h"

#include <QTest>

class TestEmailAddress : public QObject
{
    Q_OBJECT

private slots:
    void isValidEmail_data();
    void isValidEmail();
};

void TestEmailAddress::isValidEmail_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain") << "kim@example.com" << true;
    QTest::newRow("underscore in local part") << "kim_mi@example.com" << true;
    QTest::newRow("hyphen, dot and digits") << "kim.mi-2@mail-1.example.co.kr" << true;
    QTest::newRow("capitals") << "Kim@Example.COM" << true;
    // An empty local part is accepted.
    QTest::newRow("empty local part") << "@example.com" << true;
    QTest::newRow("shortest domain") << "a@b.cd" << true;
    QTest::newRow("dot third from the end") << "a@bcd.ef" << true;
    QTest::newRow("no at") << "kim.example.com" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("domain of 3 bytes") << "kim@a.b" << false;
    QTest::newRow("domain of 3 bytes b") << "kim@.bc" << false;
    QTest::newRow("two dots in domain") << "kim@example..com" << false;
    QTest::newRow("two dots in local part") << "kim..mi@example.com" << false;
    QTest::newRow("domain ends in dot") << "kim@example.com." << false;
    QTest::newRow("domain ends in dot and one byte") << "kim@example.c" << false;
    QTest::newRow("domain starts with dot") << "kim@.example.com" << false;
    QTest::newRow("domain without dot") << "kim@localhost" << false;
    QTest::newRow("blank in local part") << "kim mi@example.com" << false;
    QTest::newRow("blank in domain") << "kim@exam ple.com" << false;
    QTest::newRow("trailing blank") << "kim@example.com " << false;
    QTest::newRow("second at") << "kim@mi@example.com" << false;
    QTest::newRow("plus sign") << "kim+1@example.com" << false;
    QTest::newRow("hangul local part") << "김@example.com" << false;
    QTest::newRow("hangul domain") << "kim@한글.com" << false;
}

void TestEmailAddress::isValidEmail()
{
    QFETCH(QString, s);
    QFETCH(bool, expected);
    QCOMPARE(IsValidEmail(s), expected);
    // The same text as UTF-8 bytes must give the same answer; Hangul rows therefore arrive there
    // as multi-byte sequences.
    QCOMPARE(IsValidEmail(s.toUtf8()), expected);
}

QTEST_GUILESS_MAIN(TestEmailAddress)
#include "TestEmailAddress.moc"
