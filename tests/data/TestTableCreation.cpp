/*
 * Checks CreateMissingTables and the scratch store built with it. Every catalogue index that gets
 * its own statement exists under its physical name, with descending date parts. Temp's primary
 * index is unique, and GoMast's igono index is not. Running creation again rebuilds dropped
 * indexes and recreates dropped tables. It leaves existing tables, their rows and their default
 * rows untouched. Setup's BackupPath holds the whole program folder followed by Backup.
 */
#include "data/SqlDialect.h"
#include "data/TableCatalogue.h"
#include "data/TableCreation.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

class TestTableCreation : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexExistsWithDescendingDates();
    void droppedIndexesAreRebuiltAndRowsStay();
    void existingTablesAreNotCreatedAgain();
    void backupPathDefaultIsStoredWhole();
};

namespace {
QString indexSql(const ScratchDatabase& data, const QString& name)
{
    return data.indexDefinition(name);
}
} // namespace

void TestTableCreation::everyIndexExistsWithDescendingDates()
{
    ScratchDatabase data;
    QVERIFY(data.isOpen());
    for (const TableDef& table : TableCatalogue::tables()) {
        for (const IndexDef& index : table.indexes) {
            // An empty statement means no separate index is created, so there is nothing to look
            // up.
            if (SqlDialect(data.db()).createIndexStatement(table, index).isEmpty())
                continue; // the counter column's own key
            // Physical names join the table and index names, as in Inout_IGONO_GDATE below.
            QVERIFY2(!indexSql(data, SqlDialect::physicalIndexName(table, index)).isEmpty(),
                     qPrintable(table.name + "." + index.name));
        }
    }
    QVERIFY(indexSql(data, "Inout_IGONO_GDATE").contains("\"GDate\" DESC"));
    QVERIFY(indexSql(data, "Worktime_ICode_GDATE").contains("DESC"));
    QVERIFY(indexSql(data, "Temp_IGdate").startsWith("CREATE UNIQUE INDEX"));
    QVERIFY(!indexSql(data, "GoMast_igono").contains("UNIQUE"));
}

void TestTableCreation::droppedIndexesAreRebuiltAndRowsStay()
{
    ScratchDatabase data;
    // A row is inserted before the indexes are dropped, to show that rebuilding them keeps it.
    QVERIFY(data.exec("INSERT INTO \"GoMast\" (\"Gono\", \"Name\") VALUES ('00001', '박지훈')"));
    QVERIFY(data.exec("DROP INDEX \"GoMast_igono\""));
    QVERIFY(data.exec("DROP INDEX \"GoMast_IName\""));

    const Result<CreatedNowMarkers> again
        = CreateMissingTables(data.db(), {QDate(2026, 1, 6), data.home().path()});
    QVERIFY2(again.ok(), qPrintable(again.error()));
    // GoMast already exists, so it is not marked as created now, yet both of its dropped indexes
    // come back.
    QVERIFY(!again->createdNow("GoMast"));
    QVERIFY(!indexSql(data, "GoMast_igono").isEmpty());
    QVERIFY(!indexSql(data, "GoMast_IName").isEmpty());
    QCOMPARE(data.scalar("SELECT \"Name\" FROM \"GoMast\"").toString(), QStringLiteral("박지훈"));
}

void TestTableCreation::existingTablesAreNotCreatedAgain()
{
    ScratchDatabase data;
    QVERIFY(data.createdNow().createdNow("Temp"));
    QVERIFY(data.exec("DROP TABLE \"Inout\""));
    // Cut is emptied to show that default rows are not written again into a table that still
    // exists.
    QVERIFY(data.exec("DELETE FROM \"Cut\""));

    const Result<CreatedNowMarkers> again
        = CreateMissingTables(data.db(), {QDate(2026, 1, 6), data.home().path()});
    QVERIFY(again.ok());
    // Only the dropped Inout is marked as created now.
    QVERIFY(again->createdNow("Inout"));
    for (const char* kept : {"GoMast", "Setup", "Damdang", "Temp"})
        QVERIFY2(!again->createdNow(kept), kept);
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"Cut\"").toInt(), 0);
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM \"Setup\"").toInt(), 1);
    // Setup keeps the BackupDate written when the scratch store was first built, not the date
    // passed to this second call.
    QCOMPARE(data.scalar("SELECT \"BackupDate\" FROM \"Setup\"").toString(), QStringLiteral("2026-01-05"));
}

void TestTableCreation::backupPathDefaultIsStoredWhole()
{
    ScratchDatabase data;
    // A program folder is often longer than 30 bytes; the backup folder
    // must still point beside it.
    QVERIFY(data.home().path().size() > 20);
    // The stored value must equal the full folder plus Backup, so a long folder path must not be
    // cut short.
    QCOMPARE(data.scalar("SELECT \"BackupPath\" FROM \"Setup\"").toString(), data.home().path() + "Backup");
}

QTEST_GUILESS_MAIN(TestTableCreation)
#include "TestTableCreation.moc"
