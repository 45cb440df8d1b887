/*
 * Checks how FieldInput turns typed text into a value for a table's field. Separators and
 * surrounding spaces are accepted, and an empty entry counts as zero. Exponents, fractions in
 * counts and values beyond a field's range are refused, each with its own message. The last test
 * shows that doubles keep the product and the running sum of the largest accepted values exact.
 */
#include "data/FieldInput.h"

#include <QtTest>

class TestFieldInput : public QObject
{
    Q_OBJECT

private slots:
    void typedNumbers_data();
    void typedNumbers();
    void largestPurchaseStaysExact();
};

void TestFieldInput::typedNumbers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected"); // invalid: refused with `message`
    QTest::addColumn<QString>("message");
    const QString range = QStringLiteral("입력할 수 있는 범위를 넘었습니다.");
    const QString notANumber = QStringLiteral("숫자를 입력하세요.");
    QTest::newRow("empty is zero") << "Import"
                                   << "Danga"
                                   << "" << QVariant(0.0) << "";
    QTest::newRow("separators and fraction") << "Import"
                                             << "Danga"
                                             << " 1,234.5 " << QVariant(1234.5) << "";
    QTest::newRow("largest amount") << "GoMast"
                                    << "Amount"
                                    << "-999,999,999" << QVariant(-999999999.0) << "";
    // Nine digits is the limit for amounts: -999,999,999 is taken, while 1,000,000,000 is refused
    // with the field's label placed before the range message.
    QTest::newRow("ten digits") << "Import"
                                << "Danga"
                                << "1,000,000,000" << QVariant() << "단가: " + range;
    QTest::newRow("largest count") << "Import"
                                   << "Qty"
                                   << "99999" << QVariant(99999) << "";
    // Counts stop at 99999, and one more is refused.
    QTest::newRow("count beyond") << "Import"
                                  << "Qty"
                                  << "100000" << QVariant() << "수량: " + range;
    QTest::newRow("exponent") << "Inout"
                              << "Pay"
                              << "1e5" << QVariant() << notANumber;
    QTest::newRow("fraction in a count") << "GoMast"
                                         << "IssueCnt"
                                         << "2.5" << QVariant() << notANumber;
}

void TestFieldInput::typedNumbers()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    QFETCH(QString, message);
    const Result<QVariant> number = FieldInput::number(table, field, typed);
    // A valid expected value means the input must be accepted and equal it. An invalid one means
    // refusal with exactly `message`.
    QCOMPARE(number.ok(), expected.isValid());
    if (number.ok())
        QCOMPARE(*number, expected);
    else
        QCOMPARE(number.error(), message);
}

// The largest price times the largest quantity is exact, and a balance
// holding ten of them still keeps a quarter point that comes and goes.
void TestFieldInput::largestPurchaseStaysExact()
{
    const double price = *FieldInput::amount(QStringLiteral("999,999,999"), {});
    const double quantity = FieldInput::number("Import", "Qty", QStringLiteral("99999"))->toDouble();
    // 999999999 × 99999 = 99,998,999,900,001, far below 2^53, so the double holds it exactly and
    // the qint64 comparison can be exact.
    const double purchase = price * quantity;
    QCOMPARE(qint64(purchase), qint64(999999999) * 99999);
    double balance = 0;
    for (int i = 0; i < 10; ++i)
        balance += purchase;
    // Ten purchases sum to 999,989,999,000,010. That lies between 2^49 and 2^50, where doubles are
    // 0.125 apart. 617.25 is a multiple of that spacing, so adding the balance and then removing
    // it gives 617.25 back unchanged.
    QCOMPARE(balance + 617.25 - balance, 617.25);
}

QTEST_MAIN(TestFieldInput)
#include "TestFieldInput.moc"
