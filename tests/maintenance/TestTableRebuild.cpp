#include "data/DataStore.h"
#include "maintenance/TableRebuild.h"
#include "support/KeptTakings.h"
#include "support/ScratchDatabase.h"
#include "support/TableText.h"

#include <QtTest>

// The rebuild of the main tables: rows and order kept, the kept takings added
// up again, free pages given back, a damaged file reported and left alone.
class TestTableRebuild : public QObject
{
    Q_OBJECT

private slots:
    void shrinksAndKeepsRows();
    void damagedFileIsReportedUntouched();

private:
    static bool fill(ScratchDatabase& data, int rows);
};

bool TestTableRebuild::fill(ScratchDatabase& data, int rows)
{
    QSqlQuery insert(data.db());
    data.db().transaction();
    insert.prepare("INSERT INTO \"Inout\" (\"Gono\", \"Name\", \"GDate\", \"Gjong\") VALUES (?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(QStringLiteral("%1").arg(i % 500, 5, 10, QLatin1Char('0')));
        insert.addBindValue(QString(10, QChar(0xAC00 + i % 200)));
        insert.addBindValue(QStringLiteral("2026-%1-01").arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("커트"));
        if (!insert.exec())
            return false;
    }
    return data.db().commit();
}

void TestTableRebuild::shrinksAndKeepsRows()
{
    ScratchDatabase data;
    QVERIFY(fill(data, 20000));
    QVERIFY(data.exec("DELETE FROM \"Inout\" WHERE \"No\" % 4 <> 0"));
    // Treatments written past the row store: the kept takings do not know them.
    QVERIFY(data.exec("UPDATE \"Inout\" SET \"Gjong\" = '시술', \"Pay\" = \"No\" WHERE \"No\" % 8 = 0"));
    QVERIFY(keptTakingsAsText(data.db()) != takingsOfTheRowsAsText(data.db()));
    QVERIFY(data.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString path = DataStore::sqlitePath(data.home().path());
    const qint64 before = QFileInfo(path).size();
    const QStringList rows
        = rowsAsText(data.db(), "SELECT * FROM \"Inout\" ORDER BY \"Gono\", \"GDate\", \"No\"");

    QList<int> progress;
    const Status rebuilt = TableRebuild::run(path, [&progress](int value) { progress << value; });
    QVERIFY2(rebuilt, qPrintable(rebuilt.error()));
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9}));
    QVERIFY(data.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
    QVERIFY2(QFileInfo(path).size() < before / 2, qPrintable(QString::number(QFileInfo(path).size())));
    QCOMPARE(rowsAsText(data.db(), "SELECT * FROM \"Inout\" ORDER BY \"Gono\", \"GDate\", \"No\""), rows);
    QCOMPARE(rowsAsText(data.db(), "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(keptTakingsAsText(data.db()), takingsOfTheRowsAsText(data.db()));
}

void TestTableRebuild::damagedFileIsReportedUntouched()
{
    QString path;
    {
        ScratchDatabase data;
        QVERIFY(fill(data, 5000));
        path = DataStore::sqlitePath(data.home().path());
        data.store().close();
        // Scribble over pages in the middle of the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(file.size() / 2);
        file.write(QByteArray(8192, '\x5a'));
        file.close();
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        const QByteArray bytes = damaged.readAll();
        damaged.close();

        QList<int> progress;
        const Status rebuilt = TableRebuild::run(path, [&progress](int value) { progress << value; });
        QVERIFY(!rebuilt);
        QVERIFY(progress.isEmpty());
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), bytes);
    }
    QVERIFY(!TableRebuild::run(path + "-none"));
}

QTEST_GUILESS_MAIN(TestTableRebuild)
#include "TestTableRebuild.moc"
