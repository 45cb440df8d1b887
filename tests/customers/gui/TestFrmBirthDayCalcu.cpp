#include "common/Clock.h"
#include "customers/gui/TFrmBirthDayCalcu.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

class TestFrmBirthDayCalcu : public QObject
{
    Q_OBJECT

private slots:
    void runRecomputesAndRefreshesTheGrids();
};

void TestFrmBirthDayCalcu::runRecomputesAndRefreshesTheGrids()
{
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    Clock::setNowForTesting(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    ScratchDatabase data;
    RowStore store(data.db());
    QVERIFY(store.insert(TableCatalogue::get("GoMast"),
                         {{"Gono", "00001"}, {"Birthday", "1980-12-15"}, {"bEm", "음"}, {"yBirthday", ""}}));
    QVERIFY(store.insert(TableCatalogue::get("GoMast"),
                         {{"Gono", "00002"}, {"Birthday", "1980-07-07"}, {"bEm", "양"}, {"yBirthday", ""}}));
    TDm dm(data.db());
    QVERIFY(dm.open());

    TFrmBirthDayCalcu form(dm);
    QCOMPARE(form.windowTitle(), "생일 /기념일 정리");
    QTest::mouseClick(form.runButton(), Qt::LeftButton);

    QCOMPARE(dialogs->texts(), QStringList{"완료되었습니다."});
    QCOMPARE(form.progressBar()->maximum(), 2);
    QCOMPARE(form.progressBar()->value(), 2);
    CatalogueQueryModel* customers = dm.DbGomast();
    QStringList shown;
    for (int row = 0; row < customers->rowCount(); ++row)
        shown << customers->rawValue(row, "yBirthday").toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{"2024-01-25", "2024-07-07"}));
    Clock::setNowForTesting(std::nullopt);
}

QTEST_MAIN(TestFrmBirthDayCalcu)
#include "TestFrmBirthDayCalcu.moc"
