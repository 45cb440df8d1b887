/*
 * Tests TParadoxChange, which renames or resizes a column of an SQLite table in place. Before each
 * test, init builds a fresh Account table with an autoincrement key, a descending index, a unique
 * index and a deleted row 7 that leaves the key counter past the last row. cleanup closes the
 * store before removing its folder. A successful change must keep the rows, column attributes,
 * indexes and counter. A refused change must leave columns and rows exactly as they were.
 */
#include "data/DataStore.h"
#include "data/TParadoxChange.h"
#include "support/TableText.h"
#include "support/TempHome.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Name, declared type, not-null flag, default and key part of every column.
QStringList columns(const QSqlDatabase& db, const QString& table)
{
    // table_info gives one row per column, which rowsAsText joins as
    // cid|name|type|notnull|dflt_value|pk.
    return rowsAsText(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
}

} // namespace

class TestParadoxChange : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void renameKeepsRowsOrderIndexesAndCounter();
    void resizeCutsLongTextsAtCharacters();
    void refusedChangesLeaveTheTable_data();
    void refusedChangesLeaveTheTable();

private:
    std::unique_ptr<TempHome> m_home;
    std::unique_ptr<DataStore> m_store;
};

void TestParadoxChange::init()
{
    m_home = std::make_unique<TempHome>();
    m_store = std::make_unique<DataStore>(QStringLiteral("change"));
    QVERIFY(m_store->openSqlite(m_home->path()));
    QSqlQuery q(m_store->database());
    // Deleting row 7 after inserting it leaves the AUTOINCREMENT counter at 7, which the rename
    // test relies on.
    for (const char* statement : {
             "CREATE TABLE \"Account\" (\"No\" INTEGER PRIMARY KEY AUTOINCREMENT, \"GDate\" VARCHAR(10), "
             "\"Name\" VARCHAR(20) NOT NULL DEFAULT 'x', \"Inpay\" DOUBLE PRECISION)",
             "CREATE INDEX \"Account_iGDate\" ON \"Account\" (\"GDate\" DESC, \"No\")",
             "CREATE UNIQUE INDEX \"Account_iName\" ON \"Account\" (\"Name\")",
             "INSERT INTO \"Account\" VALUES (1, '2010-03-02', '가나다라', 50000.5)",
             "INSERT INTO \"Account\" VALUES (2, '2010-03-03', 'abcdefg', NULL)",
             "INSERT INTO \"Account\" VALUES (7, '2010-03-04', '가a나b', 1)",
             "DELETE FROM \"Account\" WHERE \"No\" = 7",
         })
        QVERIFY2(q.exec(QString::fromUtf8(statement)), statement);
}

void TestParadoxChange::cleanup()
{
    // The store is closed before the temporary folder that holds its file is removed.
    m_store.reset();
    m_home.reset();
}

void TestParadoxChange::renameKeepsRowsOrderIndexesAndCounter()
{
    const QSqlDatabase db = m_store->database();
    TParadoxChange change(db);
    // Table and field are given in lower case, so both names must match regardless of case.
    change.setTableName(QStringLiteral("account"));
    QVERIFY(change.RenameField(QStringLiteral("no"), QStringLiteral("Num")));

    // The renamed key keeps its position, type and primary-key flag, and Name keeps NOT NULL and
    // its default.
    QCOMPARE(columns(db, "Account"),
             QStringList({"0|Num|INTEGER|0||1", "1|GDate|VARCHAR(10)|0||0", "2|Name|VARCHAR(20)|1|'x'|0",
                          "3|Inpay|DOUBLE PRECISION|0||0"}));
    QCOMPARE(rowsAsText(db, "SELECT * FROM \"Account\" ORDER BY \"Num\""),
             QStringList({"1|2010-03-02|가나다라|50000.5", "2|2010-03-03|abcdefg|"}));
    // The indexes come back under their names, on the renamed column, with their order and uniqueness.
    QCOMPARE(rowsAsText(db,
                        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Account' "
                        "ORDER BY name"),
             QStringList(
                 {"Account_iGDate|CREATE INDEX \"Account_iGDate\" ON \"Account\" (\"GDate\" DESC, \"Num\")",
                  "Account_iName|CREATE UNIQUE INDEX \"Account_iName\" ON \"Account\" (\"Name\")"}));
    // The counter goes on behind the deleted row 7, as it would have.
    QSqlQuery q(db);
    QVERIFY(q.exec("INSERT INTO \"Account\" (\"GDate\", \"Name\") VALUES ('2010-04-01', 'new')"));
    // The new row gets 8, not 3: the counter survived the rename and goes on behind the deleted
    // row.
    QCOMPARE(q.lastInsertId().toInt(), 8);
    // No working copy of the table is left beside it.
    QCOMPARE(rowsAsText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Account%'"),
             QStringList({"Account"}));
}

void TestParadoxChange::resizeCutsLongTextsAtCharacters()
{
    const QSqlDatabase db = m_store->database();
    TParadoxChange change(db);
    change.setTableName(QStringLiteral("Account"));
    QVERIFY(change.ResizeField(QStringLiteral("Name"), 5));
    // Only the declared size changes; NOT NULL and the default stay.
    QCOMPARE(columns(db, "Account").at(2), QStringLiteral("2|Name|VARCHAR(5)|1|'x'|0"));
    // "가나다라" is 8 bytes in CP949: cut after the second syllable, not inside the third.
    QCOMPARE(rowsAsText(db, "SELECT \"No\", \"Name\", \"Inpay\" FROM \"Account\" ORDER BY \"No\""),
             QStringList({"1|가나|50000.5", "2|abcde|"}));

    // Widening to 90 must also keep the column's attributes and leave both indexes in place.
    QVERIFY(change.ResizeField(QStringLiteral("Name"), 90));
    QCOMPARE(columns(db, "Account").at(2), QStringLiteral("2|Name|VARCHAR(90)|1|'x'|0"));
    QCOMPARE(
        rowsAsText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Account'"),
        QStringList({"2"}));
}

void TestParadoxChange::refusedChangesLeaveTheTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("argument");

    QTest::newRow("no such table") << "Missing"
                                   << "rename"
                                   << "No"
                                   << "Num";
    // Num exists only after a rename. Each test gets a fresh table whose key is still No, so the
    // field is missing here.
    QTest::newRow("no such field") << "Account"
                                   << "rename"
                                   << "Num"
                                   << "Nr";
    // gdate clashes with GDate regardless of case.
    QTest::newRow("new name taken") << "Account"
                                    << "rename"
                                    << "No"
                                    << "gdate";
    // Inpay is DOUBLE PRECISION, which has no size to change.
    QTest::newRow("resize a number") << "Account"
                                     << "resize"
                                     << "Inpay"
                                     << "20";
    QTest::newRow("resize missing field") << "Account"
                                          << "resize"
                                          << "aText"
                                          << "90";
}

void TestParadoxChange::refusedChangesLeaveTheTable()
{
    QFETCH(QString, table);
    QFETCH(QString, operation);
    QFETCH(QString, field);
    QFETCH(QString, argument);
    const QSqlDatabase db = m_store->database();
    // Taken before the change, so the test can show the refusal touched neither columns nor rows.
    // The "Missing" case also compares against Account.
    const QStringList before = columns(db, "Account");
    const QStringList rowsBefore = rowsAsText(db, "SELECT * FROM \"Account\"");

    TParadoxChange change(db);
    change.setTableName(table);
    const Status status = operation == "rename" ? change.RenameField(field, argument)
                                                : change.ResizeField(field, argument.toInt());
    QVERIFY(!status.ok());
    QCOMPARE(columns(db, "Account"), before);
    QCOMPARE(rowsAsText(db, "SELECT * FROM \"Account\""), rowsBefore);
}

QTEST_GUILESS_MAIN(TestParadoxChange)
#include "TestParadoxChange.moc"
