/*
 * Drives a sample list window built the way the screens build theirs: a four-row model, five tool
 * buttons, a period bar and a grid whose column layout is saved under a section name. The tests
 * check that each tool takes its shortcut and hint from a table keyed by object name. They check
 * which keys reach the grid's and the period's callbacks, and how Tab and Esc move focus before
 * Esc closes the window. They also check how row selection falls back, and that column widths come
 * back from the settings file when a window with the same section opens again.
 */
#include "data/gui/DataGrid.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/gui/ListWindow.h"
#include "support/FixedTableModel.h"
#include "support/TempHome.h"
#include "support/gui/Keyboard.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QtTest>

namespace {

// A list window as the screens make one: four rows, a period and five tools.
class SampleList : public ListWindow
{
public:
    SampleList(const QString& folder, const QString& section)
        : ListWindow(QStringLiteral("보기"), folder, nullptr)
        , m_model(QStringList{"성명", "금액"})
    {
        for (const char* name : {"가", "나", "다", "라"})
            m_model.addRow({QString::fromUtf8(name), QStringLiteral("1")});
        // Each tool is given as caption, hint, object name, action and an optional enabled flag.
        // The message tool is disabled, and the close tool has no action of its own, yet
        // triggering it hides the window.
        addTools({{QStringLiteral("검색"), QString(), QStringLiteral("btnSearch"), [this] { ++searches; }},
                  {QStringLiteral("추가"), QStringLiteral("추가합니다.\r\n단축키 : INSERT"),
                   QStringLiteral("btnInsert"), [this] { ++inserts; }},
                  {QStringLiteral("메세지"), QString(), QStringLiteral("btnMessage"), {}, false},
                  {QStringLiteral("저장"), QStringLiteral("저장합니다."), QStringLiteral("btnSave"), [] {}},
                  {QStringLiteral("닫기"), QString(), QStringLiteral("btnClose"), {}}});
        // The period bar's search and the search tool both add to searches, so a key can be
        // checked by the count alone.
        addPeriodBar(QDate(2026, 12, 1), QDate(2026, 12, 15), [this] { ++searches; });
        // The grid takes five key actions: the first counts an insert, the last rejects the
        // window, and the three in between do nothing.
        setGridModel(&m_model, {QStringLiteral("Name"), QStringLiteral("Pay")}, section,
                     {[this] { ++inserts; }, {}, {}, {}, [this] { reject(); }});
        showCount(m_model.rowCount());
    }

    using ListWindow::selectRow;

    FixedTableModel m_model;
    // These counters record which callback a key or a tool reached.
    int searches = 0;
    int inserts = 0;
};

} // namespace

class TestListWindow : public QObject
{
    Q_OBJECT

private slots:
    void toolsComeFromTheTable();
    void keysOfThePeriodAndTheGrid();
    void tabLeavesTheGridAndEscLeavesTheDate();
    void selectRowFallsBack_data();
    void selectRowFallsBack();
    void columnLayoutIsKeptBySection();
};

void TestListWindow::toolsComeFromTheTable()
{
    TempHome home;
    SampleList list(home.path(), {});
    // Shortcuts are not given in the tool list; they come from the table by object name, and the
    // hint gains a line naming the key.
    QCOMPARE(list.tool("btnSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(list.tool("btnSave")->toolTip(), QStringLiteral("저장합니다.\n단축키 : CTRL+S"));
    QCOMPARE(list.tool("btnSearch")->shortcut(), QKeySequence(Qt::Key_F5));
    // A hint that names its key keeps its text, with tool-tip line breaks.
    QCOMPARE(list.tool("btnInsert")->toolTip(), QStringLiteral("추가합니다.\n단축키 : INSERT"));
    QVERIFY(!list.tool("btnMessage")->isEnabled());
    list.show();
    list.tool("btnClose")->trigger();
    QVERIFY(!list.isVisible());
}

void TestListWindow::keysOfThePeriodAndTheGrid()
{
    TempHome home;
    SampleList list(home.path(), {});
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    QCOMPARE(list.countLabel()->text(), QStringLiteral("자료수 : 4"));
    QCOMPARE(Keyboard::focusOf(&list), list.grid());
    // The grid has focus after showing, so Insert must reach an insert callback.
    Keyboard::press(&list, Qt::Key_Insert);
    QCOMPARE(list.inserts, 1);
    list.startDateEdit()->setFocus();
    // Return in the start date runs the period's search.
    Keyboard::press(&list, Qt::Key_Return);
    QCOMPARE(list.searches, 1);
    Keyboard::press(&list, Qt::Key_F5);
    QCOMPARE(list.searches, 2);
    list.grid()->setFocus();
    // Esc in the grid closes the window.
    Keyboard::press(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
}

void TestListWindow::tabLeavesTheGridAndEscLeavesTheDate()
{
    TempHome home;
    SampleList list(home.path(), {});
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.selectRow(1, 0);
    // Tab moves focus from the grid to the start date without moving the grid's current row.
    Keyboard::press(&list, Qt::Key_Tab);
    QCOMPARE(Keyboard::focusOf(&list), list.startDateEdit());
    QCOMPARE(list.grid()->currentIndex().row(), 1); // the grid's cursor did not move
    // The first Esc only sends focus back to the grid; the second one closes the window.
    Keyboard::press(&list, Qt::Key_Escape);
    QVERIFY(list.isVisible());
    QCOMPARE(Keyboard::focusOf(&list), list.grid());
    Keyboard::press(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
}

void TestListWindow::selectRowFallsBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<int>("current");
    QTest::newRow("the row") << 2 << 0 << 2;
    QTest::newRow("no row: the fallback") << -1 << 1 << 1;
    // Fallback 9 is past the four rows, so the last row, 3, is chosen; in the next rows, a missing
    // fallback also gives 3, and a row past the end falls back to 0.
    QTest::newRow("fallback past the end: the last") << -1 << 9 << 3;
    QTest::newRow("no fallback: the last") << -1 << -1 << 3;
    QTest::newRow("row past the end") << 7 << 0 << 0;
}

void TestListWindow::selectRowFallsBack()
{
    QFETCH(int, row);
    QFETCH(int, fallback);
    QFETCH(int, current);
    TempHome home;
    SampleList list(home.path(), {});
    list.selectRow(row, fallback);
    QCOMPARE(list.grid()->currentIndex().row(), current);
}

void TestListWindow::columnLayoutIsKeptBySection()
{
    TempHome home;
    {
        SampleList list(home.path(), QStringLiteral("SAMPLE"));
        list.grid()->horizontalHeader()->setStretchLastSection(false);
        list.grid()->setColumnWidth(0, 177);
        list.show();
        // Closing the window saves the widths to the settings file in the home folder under the
        // SAMPLE section.
        list.reject();
    }
    QVERIFY(IniFile(home.path() + QLatin1String(SettingsKeys::settingsFileName)).exists());
    SampleList again(home.path(), QStringLiteral("SAMPLE"));
    // A new window with the same section restores the width of 177.
    QCOMPARE(again.grid()->columnWidth(0), 177);
}

QTEST_MAIN(TestListWindow)
#include "TestListWindow.moc"
