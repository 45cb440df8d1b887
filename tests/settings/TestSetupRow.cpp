/*
 * Tests the single settings row kept in the Setup table. Loading from a fresh scratch database
 * gives the stored defaults, and saving updates that row in place rather than adding one. values()
 * covers every catalogue field except the No counter. Each level's accrual rates map to three
 * named fields, for treatments and for sales, so setting one level touches no other rate. Long
 * titles are cut at their CP949 byte size and NULL rates read as zero. An empty table yields
 * defaults taken from the program folder and the clock, and the suite clears the clock override at
 * the end.
 */
#include "common/Clock.h"
#include "data/TableCatalogue.h"
#include "settings/ProgramFolders.h"
#include "settings/SetupRow.h"
#include "support/ScratchDatabase.h"

#include <QSet>
#include <QtTest>

class TestSetupRow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void newTableLoadsItsDefaults();
    void everyFieldButTheCounterIsCovered();
    void saveThenLoadGivesTheSameRowInPlace();
    void longTitleIsCutAtItsByteSize();
    void ratesOfALevelAreItsThreeFields_data();
    void ratesOfALevelAreItsThreeFields();
    void ratesLeftEmptyByAnOldVersionReadAsZero();
    void emptyTableLoadsDefaultsAndSaveStoresOneRow();

private:
    // A fresh database is created in init and dropped in cleanup for each test, so edits to Setup
    // never carry over.
    std::unique_ptr<ScratchDatabase> m_data;
};

void TestSetupRow::init()
{
    m_data = std::make_unique<ScratchDatabase>();
    QVERIFY(m_data->isOpen());
}

void TestSetupRow::cleanup()
{
    m_data.reset();
}

void TestSetupRow::cleanupTestCase()
{
    // The last test overrides the clock; clearing the override here keeps it from outliving this
    // suite.
    Clock::setNowForTesting(std::nullopt);
}

void TestSetupRow::newTableLoadsItsDefaults()
{
    const Result<SetupRow> loaded = SetupRow::load(m_data->db());
    QVERIFY2(loaded, qPrintable(loaded.error()));
    const SetupRow& row = *loaded;
    // A positive No shows that the new table already holds a stored row, unlike the empty-table
    // case where No is 0.
    QVERIFY(row.No > 0);
    QCOMPARE(row.Reader, QStringLiteral("NONE"));
    QCOMPARE(row.Port, QStringLiteral("NONE"));
    QCOMPARE(row.ReadStart, 1);
    QCOMPARE(row.ReadEnd, 5);
    for (int level = 0; level < SetupRow::levelCount; ++level) {
        // Every level of both rate groups starts at 10, 5 and 5 for cash, credit and other.
        for (const AccrualRates& rates : {row.treatmentRates(level), row.saleRates(level)}) {
            QCOMPARE(rates.cash, 10.0);
            QCOMPARE(rates.credit, 5.0);
            QCOMPARE(rates.etc, 5.0);
        }
    }
    QCOMPARE(row.BirthChk, 1);
    QCOMPARE(row.BackupDate, QStringLiteral("2026-01-05"));
    QCOMPARE(row.BackupChk, 0);
    QCOMPARE(row.BackupPath, m_data->home().path() + "Backup");
    QCOMPARE(row.Title, QString());
}

void TestSetupRow::everyFieldButTheCounterIsCovered()
{
    QSet<QString> expected;
    for (const FieldDef& f : TableCatalogue::get("Setup").fields)
        expected.insert(f.name);
    // No is the row's counter and is left out of values(), so the keys must match the catalogue
    // fields minus No exactly.
    expected.remove("No");
    const QStringList keys = SetupRow().values().keys();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), expected);
}

void TestSetupRow::saveThenLoadGivesTheSameRowInPlace()
{
    SetupRow row = *SetupRow::load(m_data->db());
    const qint64 no = row.No;
    row.Reader = "KB101S";
    row.Port = "COM3";
    row.ReadStart = 3;
    row.ReadEnd = 6;
    // Distinct rates everywhere, one with decimals that must not be rounded.
    double rate = 0.125;
    // Rates rise by 10 per level: level 0 gets 0.125 to 5.125, level 1 gets 10.125 to 15.125 and
    // level 2 gets 20.125 to 25.125, so any swapped field shows up.
    for (int level = 0; level < SetupRow::levelCount; ++level) {
        row.setTreatmentRates(level, {rate, rate + 1, rate + 2});
        row.setSaleRates(level, {rate + 3, rate + 4, rate + 5});
        rate += 10;
    }
    row.BirthChk = 7;
    row.BackupDate = "2026-02-01";
    row.BackupChk = 14;
    row.BackupPath = "/srv/백업";
    row.Title = "한바라 미용실";

    const Result<qint64> saved = SetupRow::save(m_data->db(), row);
    QVERIFY2(saved, qPrintable(saved.error()));
    // Saving an existing row returns its own No, and the row count stays at one.
    QCOMPARE(*saved, no);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Setup\"").toInt(), 1);

    const SetupRow again = *SetupRow::load(m_data->db());
    QCOMPARE(again.No, no);
    QCOMPARE(again.values(), row.values());
}

void TestSetupRow::longTitleIsCutAtItsByteSize()
{
    SetupRow row = *SetupRow::load(m_data->db());
    row.Title = QString(40, QChar(u'가')); // 80 bytes in CP949
    QVERIFY(SetupRow::save(m_data->db(), row));
    // 40 characters of 2 bytes each make 80 bytes; the 32 characters expected back are 64 bytes,
    // with no half character left.
    QCOMPARE(SetupRow::load(m_data->db())->Title, QString(32, QChar(u'가')));
}

void TestSetupRow::ratesOfALevelAreItsThreeFields_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("fields");
    // Level 0 uses the bare field names, levels 1 and 2 add the level digit, and sale fields add
    // an S prefix.
    QTest::newRow("treatment 실버") << false << 0 << QStringList{"CashRate", "CreditRate", "EtcRate"};
    QTest::newRow("treatment 골드") << false << 1 << QStringList{"CashRate1", "CreditRate1", "EtcRate1"};
    QTest::newRow("treatment VIP") << false << 2 << QStringList{"CashRate2", "CreditRate2", "EtcRate2"};
    QTest::newRow("sale 실버") << true << 0 << QStringList{"SCashRate", "SCreditRate", "SEtcRate"};
    QTest::newRow("sale 골드") << true << 1 << QStringList{"SCashRate1", "SCreditRate1", "SEtcRate1"};
    QTest::newRow("sale VIP") << true << 2 << QStringList{"SCashRate2", "SCreditRate2", "SEtcRate2"};
}

void TestSetupRow::ratesOfALevelAreItsThreeFields()
{
    QFETCH(bool, sale);
    QFETCH(int, level);
    QFETCH(QStringList, fields);

    SetupRow row;
    const AccrualRates rates{1.5, 2.5, 3.5};
    if (sale)
        row.setSaleRates(level, rates);
    else
        row.setTreatmentRates(level, rates);

    const QVariantMap values = row.values();
    QCOMPARE(values.value(fields.at(0)).toDouble(), 1.5);
    QCOMPARE(values.value(fields.at(1)).toDouble(), 2.5);
    QCOMPARE(values.value(fields.at(2)).toDouble(), 3.5);
    double total = 0;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::Double)
            total += v.toDouble();
    }
    // A default-constructed row has every other rate at zero, so any double besides the three set
    // would change this sum of 1.5 + 2.5 + 3.5.
    QCOMPARE(total, 7.5); // no other rate was touched

    // fromValues must read the same three fields back into the same level.
    const SetupRow read = SetupRow::fromValues(values);
    const AccrualRates back = sale ? read.saleRates(level) : read.treatmentRates(level);
    QCOMPARE(back.cash, 1.5);
    QCOMPARE(back.credit, 2.5);
    QCOMPARE(back.etc, 3.5);
}

void TestSetupRow::ratesLeftEmptyByAnOldVersionReadAsZero()
{
    // Only two sale rates are nulled; SEtcRate keeps its stored 5, which shows the zeros come from
    // NULL alone.
    QVERIFY(m_data->exec("UPDATE \"Setup\" SET \"SCashRate\" = NULL, \"SCreditRate\" = NULL"));
    const SetupRow row = *SetupRow::load(m_data->db());
    QCOMPARE(row.SCashRate, 0.0);
    QCOMPARE(row.SCreditRate, 0.0);
    QCOMPARE(row.SEtcRate, 5.0);
}

void TestSetupRow::emptyTableLoadsDefaultsAndSaveStoresOneRow()
{
    QVERIFY(m_data->exec("DELETE FROM \"Setup\""));
    ProgramFolders::setProgramFolder(m_data->home().path());
    Clock::setNowForTesting(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));

    // With no row stored, load gives No 0, the overridden clock's date as the backup date, and the
    // program folder plus Backup as the backup path.
    SetupRow row = *SetupRow::load(m_data->db());
    QCOMPARE(row.No, 0);
    QCOMPARE(row.ReadEnd, 5);
    QCOMPARE(row.BackupDate, QStringLiteral("2026-03-09"));
    QCOMPARE(row.BackupPath, m_data->home().path() + "Backup");

    row.ReadEnd = 6;
    const Result<qint64> saved = SetupRow::save(m_data->db(), row);
    QVERIFY2(saved, qPrintable(saved.error()));
    // Saving a row whose No is 0 inserts it and returns the new counter, which the next load then
    // reports as the row's No.
    QVERIFY(*saved > 0);
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Setup\"").toInt(), 1);
    const SetupRow again = *SetupRow::load(m_data->db());
    QCOMPARE(again.No, *saved);
    QCOMPARE(again.ReadEnd, 6);
}

QTEST_GUILESS_MAIN(TestSetupRow)
#include "TestSetupRow.moc"
