/*
 * Checks KeptSelect against QSqlQuery on the same rows. qtRows gives the expected rows through
 * Qt's driver, and keptRows reads the same statement through KeptSelect, optionally stopping
 * early. The comparison covers values, types and nullness for rows of every field kind that
 * EveryKindOfRow adds. A statement that fails must report the database's own error.
 */
#include "data/KeptSelect.h"
#include "support/EveryKindOfRow.h"
#include "support/ScratchDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The grids read their rows through KeptSelect, on SQLite's own handle:
// what it reads back must be what Qt's driver gives for the same rows, value
// and type, so the grids show what they showed.
class TestKeptSelect : public QObject
{
    Q_OBJECT

private slots:
    void rowsAsQtGivesThem_data();
    void rowsAsQtGivesThem();
    void aFailureIsReported();
};

namespace {

using Rows = QList<QVariantList>;

Rows qtRows(const QSqlDatabase& db, const QString& statement, const QVariantList& bound)
{
    QSqlQuery query(db);
    // Forward-only, since the rows are read once, from first to last.
    query.setForwardOnly(true);
    query.prepare(statement);
    for (const QVariant& value : bound)
        query.addBindValue(value);
    Rows rows;
    // A failed statement gives no rows, and the expected row count then catches it.
    if (!query.exec())
        return rows;
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < query.record().count(); ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

// Reads `half` rows only when given, to leave the run unfinished.
Rows keptRows(const QSqlDatabase& db, const QString& statement, const QVariantList& bound, int columns,
              int half = -1)
{
    KeptSelect select(db, statement, bound);
    Rows rows;
    // A negative `half` reads every row. Otherwise reading stops after `half` rows, leaving the
    // statement unfinished.
    while ((half < 0 || rows.size() < half) && select.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << select.value(c);
        rows << row;
    }
    return rows;
}

} // namespace

void TestKeptSelect::rowsAsQtGivesThem_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("bound");
    QTest::addColumn<int>("rows");
    QTest::newRow("customers, every field, one nearly empty")
        << EveryKindOfRow::allOf("GoMast", "\"Gono\" IN (?, ?)") << QVariantList{"00001", "00002"} << 2;
    QTest::newRow("no such customer")
        << EveryKindOfRow::allOf("GoMast", "\"Gono\" = ?") << QVariantList{QStringLiteral("없음")} << 0;
    QTest::newRow("a customer's visits")
        << EveryKindOfRow::allOf("Inout", "\"Gono\" = ?") << QVariantList{"00001"} << 2;
    // The counter values are bound once as int and once as qint64, so both integer bindings must
    // find their rows.
    QTest::newRow("visits by counter")
        << EveryKindOfRow::allOf("Inout", "\"No\" IN (?,?)") << QVariantList{1, qint64(2)} << 2;
}

void TestKeptSelect::rowsAsQtGivesThem()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, bound);
    QFETCH(int, rows);
    ScratchDatabase data;
    QVERIFY(data.isOpen() && EveryKindOfRow::add(data.db()));
    const Rows expected = qtRows(data.db(), statement, bound);
    // With no rows there are no columns to compare, and both runs must then come back empty.
    const int columns = expected.isEmpty() ? 0 : int(expected.first().size());

    // Once left half read: the next run still starts at the first row.
    keptRows(data.db(), statement, bound, columns, 1);
    // Two full runs follow the half-read one, so a repeated reading of the same statement must
    // give the same rows.
    for (int run = 0; run < 2; ++run) {
        const Rows read = keptRows(data.db(), statement, bound, columns);
        QCOMPARE(read.size(), rows);
        QCOMPARE(read, expected);
        for (int r = 0; r < read.size(); ++r) {
            for (int c = 0; c < columns; ++c) {
                const QVariant& mine = read.at(r).at(c);
                const QVariant& qt = expected.at(r).at(c);
                // The list comparison checks values. This loop also requires each value to have
                // the same type and the same null flag as Qt's.
                QVERIFY2(mine.metaType() == qt.metaType() && mine.isNull() == qt.isNull(),
                         qPrintable(QStringLiteral("row %1 column %2: %3 against %4")
                                        .arg(r)
                                        .arg(c)
                                        .arg(QDebug::toString(mine), QDebug::toString(qt))));
            }
        }
    }
}

void TestKeptSelect::aFailureIsReported()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    KeptSelect select(data.db(), QStringLiteral("SELECT \"No\" FROM \"Nowhere\" WHERE \"No\" = ?"), {1});
    // The table doesn't exist, so the first next fails. ok and lastError then report the failure,
    // with the table's name in the database text.
    QVERIFY(!select.next());
    QVERIFY(!select.ok());
    QVERIFY2(select.lastError().databaseText().contains(QLatin1String("Nowhere")),
             qPrintable(select.lastError().text()));
}

QTEST_GUILESS_MAIN(TestKeptSelect)
#include "TestKeptSelect.moc"
