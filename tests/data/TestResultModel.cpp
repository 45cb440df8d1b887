/*
 * Checks ResultModel against a scratch database. Each test fills the model from a prepared
 * QSqlQuery handed over by move, then reads rows by field name and the column captions, while
 * QAbstractItemModelTester watches the model's counts and signals the whole time. A query that
 * fails must come back as a failed Status with a message and leave the model with no rows.
 */
#include "data/ResultModel.h"
#include "support/ScratchDatabase.h"

#include <QAbstractItemModelTester>
#include <QSqlRecord>
#include <QTest>

// A search result as the screens use it: rows by field name, captions over
// the columns whether or not anything was found.
class TestResultModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndCaptions_data();
    void rowsAndCaptions();
    void failedQueryLeavesItEmpty();
};

void TestResultModel::rowsAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("found");
    // The LIKE pattern matches the two customers whose names begin with the given syllable,
    // returned in Gono order; the third inserted customer does not match.
    QTest::newRow("two found") << QStringLiteral("김%") << QStringList{"김하나", "김두리"};
    // No row matches here, yet column 1 must still be named and take a caption, so the header
    // checks also run on an empty result.
    QTest::newRow("none found") << QStringLiteral("최%") << QStringList{};
}

void TestResultModel::rowsAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, found);
    ScratchDatabase data;
    QVERIFY(data.exec(
        "INSERT INTO \"GoMast\" (\"Gono\", \"Name\") VALUES ('00001', '김하나'), ('00002', '김두리'), "
        "('00003', '이세나')"));
    ResultModel model;
    // Made before fill so that it sees every signal fill emits; in QtTest mode any breach of the
    // item-model rules fails this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSqlQuery query(data.db());
    query.prepare("SELECT \"Gono\", \"Name\" FROM \"GoMast\" WHERE \"Name\" LIKE ? ORDER BY \"Gono\"");
    query.addBindValue(name);
    // fill takes the query by move, so the local query must not be used after this line.
    QVERIFY(model.fill(std::move(query)).ok());

    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.value(row, "Name").toString();
    QCOMPARE(names, found);
    QCOMPARE(model.fieldName(1), QStringLiteral("Name"));
    QVERIFY(model.setHeaderData(1, Qt::Horizontal, QStringLiteral("성명")));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("성명"));
}

void TestResultModel::failedQueryLeavesItEmpty()
{
    ScratchDatabase data;
    ResultModel model;
    QSqlQuery query(data.db());
    // The table does not exist, so the query fails inside fill; the Status then carries a
    // non-empty message and rowCount stays 0.
    query.prepare("SELECT \"Gono\" FROM \"NoSuchTable\"");
    const Status filled = model.fill(std::move(query));
    QVERIFY(!filled.ok());
    QVERIFY(!filled.error().isEmpty());
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestResultModel)
#include "TestResultModel.moc"
