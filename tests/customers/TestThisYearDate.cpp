#include "customers/ThisYearDate.h"

#include <QTest>

class TestThisYearDate : public QObject
{
    Q_OBJECT

private slots:
    void thisYearDate_data();
    void thisYearDate();
};

void TestThisYearDate::thisYearDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected"); // "-" for no change

    const QDate y2024(2024, 6, 1);
    QTest::newRow("solar") << "1990-03-15"
                           << "양" << y2024 << "2024-03-15";
    QTest::newRow("solar 29 February in a common year") << "1992-02-29"
                                                        << "양" << QDate(2023, 5, 1) << "2023-02-29";
    QTest::newRow("lunar new year") << "1985-01-01"
                                    << "음" << y2024 << "2024-02-10";
    QTest::newRow("lunar new year in January") << "1985-01-01"
                                               << "음" << QDate(2025, 3, 1) << "2025-01-29";
    QTest::newRow("lunar 15th of month 8") << "1970-08-15"
                                           << "음" << y2024 << "2024-09-17";
    QTest::newRow("lunar day 30 of a small month") << "1990-01-30"
                                                   << "음" << y2024 << "2024-03-10";
    QTest::newRow("lunar month after a leap month") << "1990-03-01"
                                                    << "음" << QDate(2023, 1, 1) << "2023-04-20";
    QTest::newRow("lunar month 12 from the year before") << "1980-12-15"
                                                         << "음" << y2024 << "2024-01-25";
    QTest::newRow("lunar month 12 on 31 December stays") << "1970-12-01"
                                                         << "음" << y2024 << "2024-12-31";
    QTest::newRow("lunar month 12 in 2025") << "1980-12-15"
                                            << "음" << QDate(2025, 1, 1) << "2025-01-14";
    QTest::newRow("empty flag") << "1990-03-15"
                                << "" << y2024 << "-";
    QTest::newRow("other flag") << "1990-03-15"
                                << "윤" << y2024 << "-";
    QTest::newRow("empty date") << ""
                                << "양" << y2024 << "-";
    QTest::newRow("short date") << "1990-3-15"
                                << "음" << y2024 << "-";
    QTest::newRow("no such day") << "1990-02-30"
                                 << "양" << y2024 << "-";
    QTest::newRow("blank date") << "    -  -  "
                                << "음" << y2024 << "-";
}

void TestThisYearDate::thisYearDate()
{
    QFETCH(QString, stored);
    QFETCH(QString, flag);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    const std::optional<QString> result = ThisYearDate(stored, flag, today);
    QCOMPARE(result.value_or(QStringLiteral("-")), expected);
}

QTEST_GUILESS_MAIN(TestThisYearDate)
#include "TestThisYearDate.moc"
