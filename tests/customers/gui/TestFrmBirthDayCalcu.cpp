/*
 * Tests the birthday recalculation form TFrmBirthDayCalcu. One test runs the form over two
 * customers, one lunar and one solar, with the clock fixed, and checks the completion message, the
 * progress bar and the recomputed yBirthday values in the data module's customer model. The other
 * test types a date into the form's calculator and compares the official-table reading and the
 * astronomical reading. The astronomical reading is empty whenever the two methods agree.
 */
#include "common/Clock.h"
#include "customers/gui/LeapMonthBox.h"
#include "customers/gui/TFrmBirthDayCalcu.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

class TestFrmBirthDayCalcu : public QObject
{
    Q_OBJECT

private slots:
    void runRecomputesAndRefreshesTheGrids();
    void calculatorReadsBothWays_data();
    void calculatorReadsBothWays();
};

void TestFrmBirthDayCalcu::runRecomputesAndRefreshesTheGrids()
{
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    // Fixing the clock makes the run compute 2024 dates; the clock is reset at the end, because it
    // is shared by the whole test process.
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
    // The run finishes asynchronously, so the test polls until the form stops running before it
    // reads any results.
    QTRY_VERIFY(!form.isRunning());

    QCOMPARE(dialogs->texts(), QStringList{"완료되었습니다."});
    // The progress bar's maximum is the number of customers processed, two here.
    QCOMPARE(form.progressBar()->maximum(), 2);
    QCOMPARE(form.progressBar()->value(), 2);
    CatalogueQueryModel* customers = dm.DbGomast();
    QStringList shown;
    for (int row = 0; row < customers->rowCount(); ++row)
        shown << customers->rawValue(row, "yBirthday").toString();
    // Sorted so the check does not depend on the order of the rows in the model.
    shown.sort();
    QCOMPARE(shown, (QStringList{"2024-01-25", "2024-07-07"}));
    Clock::setNowForTesting(std::nullopt);
}

void TestFrmBirthDayCalcu::calculatorReadsBothWays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QString>("official");
    QTest::addColumn<QString>("astronomical");

    QTest::newRow("both agree") << "20240917"
                                << "양" << false << "음력 2024-08-15"
                                << "";
    QTest::newRow("a leap-month day") << "20230419"
                                      << "양" << false << "음력 2023-02-29 윤달"
                                      << "";
    // When the two methods give different results, each reading is prefixed with the name of its
    // method.
    QTest::newRow("lunar new year 2016") << "20160101"
                                         << "음" << false << "공식 음력표: 양력 2016-02-08"
                                         << "천문 계산: 양력 2016-02-09";
    QTest::newRow("solar 8 February 2016") << "20160208"
                                           << "양" << false << "공식 음력표: 음력 2016-01-01"
                                           << "천문 계산: 음력 2015-12-30";
    QTest::newRow("leap month asked for") << "20230201"
                                          << "음" << true << "양력 2023-03-22"
                                          << "";
    // A leap month the year lacks falls back to the regular month, and the reading says so.
    QTest::newRow("leap month the year lacks")
        << "20240201"
        << "음" << true << "양력 2024-03-10 (2024년에는 윤2월이 없어 2월로 계산)"
        << "";
    QTest::newRow("not a date") << "20230230"
                                << "양" << false << "날짜를 YYYY-MM-DD 형식의 올바른 날짜로 입력하세요."
                                << "";
}

void TestFrmBirthDayCalcu::calculatorReadsBothWays()
{
    QFETCH(QString, typed);
    QFETCH(QString, calendar);
    QFETCH(bool, leap);
    QFETCH(QString, official);
    QFETCH(QString, astronomical);
    ScratchDatabase data;
    TDm dm(data.db());
    TFrmBirthDayCalcu dialog(dm);
    dialog.show();
    dialog.calendarList()->setCurrentText(calendar);
    dialog.leapBox()->setChecked(leap);
    dialog.dateEdit()->setFocus();
    // Moves the cursor to the start of the masked edit, so the typed digits fill the year, month
    // and day in order.
    dialog.dateEdit()->home(false);
    // Nothing is read before a date is typed.
    QCOMPARE(dialog.officialReading(), QString());
    Keyboard::type(&dialog, typed);
    QCOMPARE(dialog.officialReading(), official);
    QCOMPARE(dialog.astronomicalReading(), astronomical);
}

QTEST_MAIN(TestFrmBirthDayCalcu)
#include "TestFrmBirthDayCalcu.moc"
