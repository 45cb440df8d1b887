#include "data/CatalogueQueryModel.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "support/ScratchDatabase.h"

#include <QtTest>

// A grid whose model is read again keeps the row that was current.
class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void readingAgainKeepsTheCurrentRowByItsCounter();
};

void TestDataGrid::readingAgainKeepsTheCurrentRowByItsCounter()
{
    ScratchDatabase data;
    for (const char* name : {"가", "나", "다"})
        QVERIFY(data.exec(QStringLiteral("INSERT INTO \"Damdang\" (\"Code\", \"Name\") VALUES ('0001', '%1')")
                              .arg(QString::fromUtf8(name))));
    CatalogueQueryModel model(TableCatalogue::get(QStringLiteral("Damdang")), data.db());
    model.setOrderIndex({});
    QVERIFY(model.refresh());
    DataGrid grid;
    grid.setCatalogueModel(&model);
    grid.goToRow(1);
    QCOMPARE(grid.currentValue(QStringLiteral("Name")).toString(), QStringLiteral("나"));

    // A row deleted before it moves the current one up; it stays current.
    QVERIFY(data.exec(QStringLiteral("DELETE FROM \"Damdang\" WHERE \"Name\" = '가'")));
    QVERIFY(model.refresh());
    QCOMPARE(grid.currentIndex().row(), 0);
    QCOMPARE(grid.currentValue(QStringLiteral("Name")).toString(), QStringLiteral("나"));

    // The current row itself deleted: the grid starts at the first row.
    grid.goToRow(1);
    QVERIFY(data.exec(QStringLiteral("DELETE FROM \"Damdang\" WHERE \"Name\" = '다'")));
    QVERIFY(model.refresh());
    QCOMPARE(grid.currentIndex().row(), 0);
}

QTEST_MAIN(TestDataGrid)
#include "TestDataGrid.moc"
