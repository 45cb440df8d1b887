/*
 * Checks that statements run through PreparedStatements and PgStatement on libpq give the same
 * rows, value types, nulls and error codes as the same statement run through QSqlQuery. It also
 * checks that they keep working across a lost and reopened connection, and that they do not
 * swallow notifications. Each case fills a ScratchDatabase with EveryKindOfRow, reads it through
 * Qt with qtRows as the reference, and then reads it through libpqRows. initTestCase sets
 * HANVARA_TEST_ENGINE to postgres for the whole class, and cleanupTestCase removes it.
 */
#include "customers/CustomerLookup.h"
#include "customers/CustomerRecords.h"
#include "data/CatalogueQueryModel.h"
#include "data/DataStore.h"
#include "data/PgStatement.h"
#include "data/PreparedStatements.h"
#include "data/RowStore.h"
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "salon/VisitRecording.h"
#include "support/EveryKindOfRow.h"
#include "support/OwnPostgresServer.h"
#include "support/PostgresTestServer.h"
#include "support/ScratchDatabase.h"

#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QtTest>

// The counter's frequent statements on a shared store run on libpq's
// connection instead of through Qt's driver: what they read back, and how
// they fail, must not tell the two apart.
class TestPgStatement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsAsQtGivesThem_data();
    void rowsAsQtGivesThem();
    void failuresAsQtReportsThem_data();
    void failuresAsQtReportsThem();
    void preparedAgainOnAReopenedConnection();
    void noticeReadWithAResultIsHeard();
};

namespace {

using Rows = QList<QVariantList>;

// Runs the statement through Qt's driver as a forward-only prepared query with positional bindings
// and collects each row's values in column order. On a failed prepare or exec it stores the error
// and returns the empty list.
Rows qtRows(const QSqlDatabase& db, const QString& statement, const QVariantList& bound, QSqlError* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    Rows rows;
    if (!query.prepare(statement)) {
        *error = query.lastError();
        return rows;
    }
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec()) {
        *error = query.lastError();
        return rows;
    }
    while (query.next()) {
        QVariantList row;
        // The column count is asked of the current record, so each collected row is exactly as
        // wide as the result.
        for (int c = 0; c < query.record().count(); ++c)
            row << query.value(c);
        rows << row;
    }
    return rows;
}

// Reads the same way on the libpq path. PreparedStatements::of gives the registry for this
// connection, and postgres() hands back its prepared PgStatement. Results are then read by row and
// column index, so the shape matches what qtRows builds.
Rows libpqRows(const QSqlDatabase& db, const QString& statement, const QVariantList& bound, QSqlError* error)
{
    PreparedStatements& statements = PreparedStatements::of(db);
    PgStatement* pg = statements.postgres(statement);
    Rows rows;
    // A null statement means preparing failed, so the error is taken from the registry, since
    // there is no statement to ask.
    if (!pg) {
        *error = statements.lastError();
        return rows;
    }
    if (!pg->exec(bound)) {
        *error = pg->lastError();
        return rows;
    }
    for (int r = 0; r < pg->size(); ++r) {
        QVariantList row;
        for (int c = 0; c < pg->columns(); ++c)
            row << pg->value(r, c);
        rows << row;
    }
    return rows;
}

} // namespace

void TestPgStatement::initTestCase()
{
    // Every case needs the external test server, so without it the whole class fails here rather
    // than case by case.
    QVERIFY2(PostgresTestServer::server().has_value(), "HANVARA_TEST_PG names no running test server");
    // Set once for the class so that each ScratchDatabase made by the cases asks for the postgres
    // engine.
    qputenv("HANVARA_TEST_ENGINE", "postgres");
}

void TestPgStatement::cleanupTestCase()
{
    qunsetenv("HANVARA_TEST_ENGINE");
}

// Each case gives a statement, its bound values and the number of rows it must return: a full row,
// a row of empty fields, no match, several rows, an IN list, a quoted question mark, aggregates
// with typed and untyped nulls, and a null parameter.
void TestPgStatement::rowsAsQtGivesThem_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("bound");
    QTest::addColumn<int>("rows");
    QTest::newRow("a customer, every field")
        << EveryKindOfRow::allOf("GoMast", "\"Gono\" = ?") << QVariantList{"00001"} << 1;
    QTest::newRow("a customer with empty fields")
        << EveryKindOfRow::allOf("GoMast", "\"Gono\" = ?") << QVariantList{"00002"} << 1;
    QTest::newRow("no such customer")
        << EveryKindOfRow::allOf("GoMast", "\"Gono\" = ?") << QVariantList{QStringLiteral("없음")} << 0;
    QTest::newRow("a customer's visits")
        << EveryKindOfRow::allOf("Inout", "\"Gono\" = ?") << QVariantList{"00001"} << 2;
    // An int and a qint64 bound to one IN list must both reach the server as integers and match
    // two visits.
    QTest::newRow("visits by counter")
        << EveryKindOfRow::allOf("Inout", "\"No\" IN (?,?)") << QVariantList{1, qint64(2)} << 2;
    // The '?' inside quotes is literal text and not a placeholder, so only one value is bound, for
    // the second one.
    QTest::newRow("a text with a question mark in quotes")
        << EveryKindOfRow::allOf("Inout", "\"HairStyle\" <> '?' AND \"Gono\" = ?") << QVariantList{"00001"}
        << 1;
    // Three bound values: a double compared with a sum, a double cast to NUMERIC, and the customer
    // key. COUNT(*) makes this one row whatever matches.
    QTest::newRow("counts, sums, truth and typed nothing")
        << QStringLiteral("SELECT COUNT(*), SUM(\"Pay\"), SUM(\"Pay\") > ?, CAST(NULL AS INTEGER), "
                          "CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS BOOLEAN), NULL, CAST(? AS NUMERIC) "
                          "FROM \"Inout\" WHERE \"Gono\" = ?")
        << QVariantList{100.5, 2.5, "00001"} << 1;
    // A null QVariant that still carries the QString type. IS NOT DISTINCT FROM matches it against
    // a null Name, and exactly one row must have that.
    QTest::newRow("a null parameter") << EveryKindOfRow::allOf("GoMast", "\"Name\" IS NOT DISTINCT FROM ?")
                                      << QVariantList{QVariant(QMetaType(QMetaType::QString))} << 1;
}

// Qt's rows are the reference, and libpq must equal them in count and values. Each cell must also
// have the same metatype and nullness, because QVariant equality alone could let an int match a
// double or a typed null match an untyped one.
void TestPgStatement::rowsAsQtGivesThem()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, bound);
    QFETCH(int, rows);
    ScratchDatabase data;
    QVERIFY(data.isOpen() && EveryKindOfRow::add(data.db()));
    QSqlError qtError;
    QSqlError libpqError;

    const Rows expected = qtRows(data.db(), statement, bound, &qtError);
    // Twice: the second run is on the statement prepared by the first.
    for (int run = 0; run < 2; ++run) {
        const Rows read = libpqRows(data.db(), statement, bound, &libpqError);
        // Both error texts are joined so that a failure shows whichever path went wrong.
        QVERIFY2(!qtError.isValid() && !libpqError.isValid(), qPrintable(qtError.text() + libpqError.text()));
        QCOMPARE(read.size(), rows);
        QCOMPARE(read, expected);
        for (int r = 0; r < read.size(); ++r) {
            for (int c = 0; c < read.at(r).size(); ++c) {
                const QVariant& mine = read.at(r).at(c);
                const QVariant& qt = expected.at(r).at(c);
                QVERIFY2(mine.metaType() == qt.metaType() && mine.isNull() == qt.isNull(),
                         qPrintable(QStringLiteral("row %1 column %2: %3 against %4")
                                        .arg(r)
                                        .arg(c)
                                        .arg(QDebug::toString(mine), QDebug::toString(qt))));
            }
        }
    }
}

// Each case is a statement the server must reject, with the SQLSTATE both paths must report: a
// duplicate key, division by zero, a missing table, and text where an integer is expected.
void TestPgStatement::failuresAsQtReportsThem_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("bound");
    QTest::addColumn<QString>("state");
    // No 1 already exists after EveryKindOfRow::add, so this insert breaks a unique key.
    QTest::newRow("a counter taken") << QStringLiteral(
        "INSERT INTO \"GoMast\" (\"No\", \"Gono\") VALUES (?, ?)")
                                     << QVariantList{1, "00009"} << "23505";
    QTest::newRow("division by zero")
        << QStringLiteral("SELECT 1 / CAST(? AS INTEGER)") << QVariantList{0} << "22012";
    QTest::newRow("no such table") << QStringLiteral("SELECT * FROM \"Nowhere\" WHERE \"No\" = ?")
                                   << QVariantList{1} << "42P01";
    QTest::newRow("a text for a number")
        << EveryKindOfRow::allOf("GoMast", "\"No\" = ?") << QVariantList{QStringLiteral("하나")} << "22P02";
}

// Runs the failing statement both ways on one connection and compares the native code, the error
// type and the first line of the server's text.
void TestPgStatement::failuresAsQtReportsThem()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, bound);
    QFETCH(QString, state);
    ScratchDatabase data;
    QVERIFY(data.isOpen() && EveryKindOfRow::add(data.db()));
    QSqlError qtError;
    QSqlError libpqError;

    qtRows(data.db(), statement, bound, &qtError);
    libpqRows(data.db(), statement, bound, &libpqError);

    QCOMPARE(libpqError.nativeErrorCode(), state);
    QCOMPARE(qtError.nativeErrorCode(), state);
    QCOMPARE(libpqError.type(), qtError.type());
    // The server's message; the lines after it quote the statement, which
    // Qt's driver sends as a PREPARE or EXECUTE text of its own.
    QCOMPARE(libpqError.databaseText().section(QLatin1Char('\n'), 0, 0),
             qtError.databaseText().section(QLatin1Char('\n'), 0, 0));
}

// Runs on a server of its own so that the test can halt and resume it. Lookup, customer read,
// model refresh and visit recording each prepare statements. After a halt and resume, every one of
// them must work again on the reopened connection.
void TestPgStatement::preparedAgainOnAReopenedConnection()
{
    const OwnPostgresServer server;
    QVERIFY(server.started());
    ScratchDatabase data;
    QVERIFY(data.isOpen() && EveryKindOfRow::add(data.db()));
    CatalogueQueryModel visits(TableCatalogue::get(QStringLiteral("Inout")), data.db());
    visits.setLinkField(QStringLiteral("Gono"));
    visits.setOrderIndex(QStringLiteral("IGONO_GDATE"));
    visits.setLinkValue(QStringLiteral("00001"));
    // Each read goes through a different class, so several distinct statements get prepared. The
    // visit count is a parameter because each recording adds one.
    const auto readEverything = [&](int visitCount) {
        QCOMPARE(*CustomerLookup(data.db()).counterOf(QStringLiteral("00001")), qint64(1));
        const Result<QVariantMap> customer
            = CustomerRecords(data.db()).findCustomerByNumber(QStringLiteral("00001"));
        QVERIFY2(customer.ok(), qPrintable(customer.error()));
        QCOMPARE(customer->value(QStringLiteral("Name")).toString(), QStringLiteral("김하늘"));
        QVERIFY2(visits.refresh(), qPrintable(visits.lastErrorText()));
        QCOMPARE(visits.rowCount(), visitCount);
        QCOMPARE(visits.rawValue(0, QStringLiteral("Gono")).toString(), QStringLiteral("00001"));
    };
    const QVariantMap visit{{"Gono", "00001"}, {"GDate", "2026-12-16"}, {"Pay", 1000.0}, {"CntFlag", "3"}};
    QVERIFY(VisitRecording(data.db()).recordVisit(visit, 1));
    // Customer 00001 starts with two visits from EveryKindOfRow, so one recorded visit makes
    // three.
    readEverything(3);
    // A QCOMPARE failing inside readEverything only leaves the lambda, so the test must return
    // here itself.
    if (QTest::currentTestFailed())
        return;
    // At least four statements whose names start with hanvara must exist on the server, which
    // shows the reads went through prepared statements.
    QVERIFY(data.scalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'hanvara%'").toInt()
            >= 4);

    QVERIFY(server.halt());
    // While the server is halted, the lookup must report failure.
    QVERIFY(!CustomerLookup(data.db()).counterOf(QStringLiteral("00001")).ok());
    QVERIFY(server.resume());
    // Recording finds the connection lost and opens it again; everything
    // after it runs on statements prepared on the new connection.
    const Result<qint64> again = VisitRecording(data.db()).recordVisit(visit, 1);
    QVERIFY2(again.ok(), qPrintable(again.error()));
    // The second recorded visit brings the count to four.
    readEverything(4);
    if (QTest::currentTestFailed())
        return;
    // After both recordings the customer's Amount must be exactly this one value.
    QCOMPARE(data.numbers("SELECT \"Amount\" FROM \"GoMast\" WHERE \"No\" = 1"), QList<double>({1236567.5}));
}

// Checks that a notification arriving while libpq reads a statement's result still reaches
// QSqlDriver::notification.
void TestPgStatement::noticeReadWithAResultIsHeard()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen() && EveryKindOfRow::add(data.db()));
    QVERIFY(data.db().driver()->subscribeToNotification(QStringLiteral("test_changes")));
    QSignalSpy heard(data.db().driver(), &QSqlDriver::notification);
    // Qt's driver looks for notices once after each of its own statements:
    // the look it queued after the LISTEN is over before the notice comes.
    QCoreApplication::processEvents();
    // A second connection sends the NOTIFY, so the notice comes to this session from outside.
    DataStore other(QStringLiteral("other counter"));
    QVERIFY(data.openAnother(other));
    QVERIFY(QSqlQuery(other.database()).exec(QStringLiteral("NOTIFY test_changes")));
    // No events meanwhile: the notice waits on the socket until the lookup's
    // result is read, and libpq takes it in with the result.
    QThread::msleep(300);
    QCOMPARE(*CustomerLookup(data.db()).counterOf(QStringLiteral("00001")), qint64(1));
    // Events are processed only now, for up to three seconds, so the signal can only come from the
    // notice libpq took in with the lookup's result.
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, 3000);
}

QTEST_GUILESS_MAIN(TestPgStatement)
#include "TestPgStatement.moc"
