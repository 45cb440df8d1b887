/*
 * Drives the main customer window, TFrmCustomer, through keys and toolbar actions, then checks
 * what it shows and what lands in the database. init pins the clock and seeds three customers plus
 * one visit of 00002. It then opens TDm over the data, installs ScriptedDialogs to answer message
 * boxes, and signs in unrestricted through the shared SignInState. Tests open the window with
 * openWindow and queue a handler with onNextDialog before the key that opens a nested dialog.
 * Results are read back through m_data->scalar.
 */
#include "app/gui/TFrmCustomer.h"
#include "common/Clock.h"
#include "customers/gui/CustomerCard.h"
#include "customers/gui/LastFormulaBox.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmGoInput.h"
#include "data/RowStore.h"
#include "data/TDm.h"
#include "data/TableCatalogue.h"
#include "data/gui/DataGrid.h"
#include "maintenance/gui/TFrmAutoBackup.h"
#include "salon/PackageKinds.h"
#include "salon/gui/TFrmPackageSale.h"
#include "salon/FormulaHistoryModel.h"
#include "salon/HairFormulas.h"
#include "salon/gui/TFrmFormulaHistory.h"
#include "salon/gui/TFrmSales.h"
#include "salon/gui/TFrmSisul.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolders.h"
#include "settings/SignInState.h"
#include "support/ScratchDatabase.h"
#include "support/gui/Keyboard.h"
#include "support/gui/ModalDialogs.h"
#include "support/gui/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

class TestFrmCustomer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedNumberSelectsCustomer();
    void unknownNumberOffersRegistration();
    void newCustomerGetsNextNumber();
    void deletingVisitUpdatesCard();
    void restrictedUserLosesRights();
    void layoutsSurviveRestart();
    void cancelledSignInClosesAndWritesLayouts();
    void servedCustomerStaysSelectedAfterEachOperation();
    void editingStoresOnlyWhatWasChanged();
    void selectedCustomerIsScrolledIntoView();
    void listsAndPhotoButtonsAreReachedByKeys();
    void packageSoldByAltKForTheCurrentCustomer();
    void cardShowsTheLastFormulaAndAltROpensTheFormulas();

private:
    void signIn(const QString& level);
    std::unique_ptr<TFrmCustomer> openWindow();

    std::unique_ptr<ScratchDatabase> m_data;
    std::unique_ptr<TDm> m_dm;
    // Returned by ScriptedDialogs::install in init. Tests queue answers and inputs through it and
    // read back the texts shown.
    ScriptedDialogs* m_dialogs = nullptr;
};

void TestFrmCustomer::init()
{
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    m_data = std::make_unique<ScratchDatabase>();
    RowStore store(m_data->db());
    // Every seeded customer starts with Amount 50000 and Point 2500, the base the totals below are
    // worked from.
    for (const char* gono : {"00001", "00002", "00003"})
        store.insert(TableCatalogue::get("GoMast"),
                     {{"Gono", gono},
                      {"Name", QStringLiteral("손님") + gono},
                      {"Amount", 50000.0},
                      {"Point", 2500.0},
                      {"cnt7", 1}});
    // The only visit, of 00002, pays 12345 with 617.25 points. Deleting it must take exactly these
    // amounts back off the customer.
    store.insert(TableCatalogue::get("Inout"),
                 {{"Gono", "00002"},
                  {"Gjong", "시술"},
                  {"GDate", "2026-12-01"},
                  {"Pay", 12345.0},
                  {"Point", 617.25},
                  {"CntFlag", "7"}});
    m_dm = std::make_unique<TDm>(m_data->db());
    QVERIFY(m_dm->open());
    m_dialogs = ScriptedDialogs::install();
    signIn(QStringLiteral("제한없음"));
}

void TestFrmCustomer::cleanup()
{
    m_dm.reset();
    m_data.reset();
    // The clock is unpinned so later tests use the real time.
    Clock::setNowForTesting(std::nullopt);
}

// Writes straight into the shared SignInState. It must run before openWindow, or be followed by
// ApplyUserRights as in restrictedUserLosesRights.
void TestFrmCustomer::signIn(const QString& level)
{
    SignInState& state = SignInState::current();
    state.SignedIn = true;
    state.SignedInUser = QStringLiteral("마스터");
    state.SignedInLevel = level;
}

std::unique_ptr<TFrmCustomer> TestFrmCustomer::openWindow()
{
    auto window = std::make_unique<TFrmCustomer>(*m_dm, m_data->home().path());
    window->show();
    // Focus starts in the customer grid, so typed digits and keys reach it.
    window->customerGrid()->setFocus();
    return window;
}

void TestFrmCustomer::typedNumberSelectsCustomer()
{
    auto window = openWindow();
    QTest::keyClicks(window->customerGrid(), "2");
    QTest::keyClick(window->customerGrid(), Qt::Key_Return);
    // Typing the bare digit and Return selects 00002 with no dialog, and its one seeded visit is
    // listed.
    QCOMPARE(window->registerPanel()->card()->shownText("Gono"), QStringLiteral("00002"));
    QCOMPARE(m_dm->DbInout()->rowCount(), 1);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestFrmCustomer::unknownNumberOffersRegistration()
{
    auto window = openWindow();
    // Declining the registration question leaves the table at three customers.
    m_dialogs->setNextAnswer(false);
    QTest::keyClicks(window->customerGrid(), "42");
    QTest::keyClick(window->customerGrid(), Qt::Key_Enter);
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("등록되어 있지  않은 고객입니다.\r\r신규로 등록할 까요?.."));
    QCOMPARE(m_dm->DbGomast()->rowCount(), 3);
}

void TestFrmCustomer::newCustomerGetsNextNumber()
{
    auto window = openWindow();
    // The name comes from the scripted input. The handler records the number proposed, which is
    // 00004 after 00001 to 00003. RegistryDay takes the pinned clock's date.
    m_dialogs->setNextInput(QStringLiteral("한가인"));
    QString shownNumber;
    onNextDialog<TFrmGoInput>([&](TFrmGoInput* dialog) {
        shownNumber = dialog->lineEdit("Gono")->text();
        dialog->okButton()->click();
    });
    QTest::keyClick(window->customerGrid(), Qt::Key_Insert);
    QCOMPARE(shownNumber, QStringLiteral("00004"));
    QCOMPARE(m_dm->DbGomast()->rowCount(), 4);
    QCOMPARE(window->registerPanel()->card()->shownText("Name"), QStringLiteral("한가인"));
    QCOMPARE(m_data->scalar("SELECT \"RegistryDay\" FROM \"GoMast\" WHERE \"Gono\" = '00004'").toString(),
             QStringLiteral("2026-12-15"));
}

void TestFrmCustomer::deletingVisitUpdatesCard()
{
    auto window = openWindow();
    QTest::keyClicks(window->customerGrid(), "2");
    QTest::keyClick(window->customerGrid(), Qt::Key_Return);
    DataGrid* visits = window->registerPanel()->visitGrid();
    visits->setFocus();
    m_dialogs->setNextAnswer(true);
    QTest::keyClick(visits, Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택된 시술내역을 삭제합니다. \r\r삭제하시겠습니까?"));
    // Deleting the seeded visit takes it back off: Amount 50000 − 12345 = 37655, shown as
    // "37,655", and Point 2500 − 617.25 = 1882.75.
    QCOMPARE(window->registerPanel()->card()->shownText("Amount"), QStringLiteral("37,655"));
    QCOMPARE(m_data->scalar("SELECT \"Point\" FROM \"GoMast\" WHERE \"Gono\" = '00002'").toDouble(), 1882.75);
    QCOMPARE(m_dm->DbInout()->rowCount(), 0);
}

void TestFrmCustomer::restrictedUserLosesRights()
{
    // Signing in restricted before opening disables the listed menus and the delete button but not
    // the designer menu. Delete in the grid then opens no dialog.
    signIn(QStringLiteral("기능제한"));
    auto window = openWindow();
    for (const char* caption : {"금전출납", "보고서", "기초설정"})
        QVERIFY2(!window->menuAction(QString::fromUtf8(caption))->isEnabled(), caption);
    QVERIFY(!window->toolbarAction("btnDelete")->isEnabled());
    QVERIFY(window->menuAction("디자이너")->isEnabled());
    QCOMPARE(window->statusText(3), QStringLiteral("기능제한"));
    QTest::keyClick(window->customerGrid(), Qt::Key_Delete);
    QVERIFY(m_dialogs->shown().isEmpty());

    signIn(QStringLiteral("제한없음"));
    // ApplyUserRights re-reads the sign-in state on the open window, without reopening it.
    window->ApplyUserRights();
    QVERIFY(window->menuAction("기초설정")->isEnabled());
    QVERIFY(window->toolbarAction("btnDelete")->isEnabled());
    QCOMPARE(window->statusText(3), QStringLiteral("제한없음"));
}

void TestFrmCustomer::layoutsSurviveRestart()
{
    const int nameColumn = m_dm->DbGomast()->columnOf("Name");
    const int telColumn = m_dm->DbGomast()->columnOf("Tel");
    {
        auto window = openWindow();
        QHeaderView* header = window->customerGrid()->horizontalHeader();
        header->moveSection(header->visualIndex(nameColumn), 0);
        header->resizeSection(nameColumn, 173);
        window->customerGrid()->setColumnHidden(telColumn, true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(nameColumn, Qt::DescendingOrder);
        // Closing after a sign-in makes the automatic backup; its window is closed once it is done.
        onNextDialog<TFrmAutoBackup>([](TFrmAutoBackup* backup) {
            QTRY_VERIFY(backup->isFinished());
            backup->closeButton()->click();
        });
        window->close();
    }
    auto window = openWindow();
    QHeaderView* header = window->customerGrid()->horizontalHeader();
    QCOMPARE(header->visualIndex(nameColumn), 0);
    QCOMPARE(header->sectionSize(nameColumn), 173);
    QVERIFY(window->customerGrid()->isColumnHidden(telColumn));
    QCOMPARE(header->sortIndicatorSection(), nameColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestFrmCustomer::cancelledSignInClosesAndWritesLayouts()
{
    // Without a sign-in the window closes as soon as it opens, yet it still writes its layout
    // sections and the CUST column entries to the settings file.
    SignInState::current().SignedIn = false;
    auto window = openWindow();
    QVERIFY(!window->isVisible());
    const IniFile settings(m_data->home().filePath("Hanvara.ini"));
    for (const char* section : {"CUST", "FAMILLY", "SISUL", "SALES"})
        QVERIFY2(settings.hasSection(QLatin1String(section)), section);
    QVERIFY(!settings.readString("CUST", "Gono").isEmpty());
}

void TestFrmCustomer::servedCustomerStaysSelectedAfterEachOperation()
{
    auto window = openWindow();
    QWidget* w = window.get();
    Keyboard::type(w, "2");
    Keyboard::press(w, Qt::Key_Return);
    QCOMPARE(window->registerPanel()->card()->shownText("Gono"), QStringLiteral("00002"));

    // The handler types the amount, presses Enter until OK has focus, then confirms.
    onNextDialog<TFrmSisul>([](TFrmSisul* dialog) {
        dialog->amountEdit()->setFocus();
        Keyboard::type(dialog, "10000");
        QVERIFY(Keyboard::enterUntil(dialog, dialog->okButton()));
        Keyboard::press(dialog, Qt::Key_Return);
    });
    Keyboard::press(w, Qt::Key_F9); // make-up: straight to the entry dialog
    // The seeded visit plus the new one makes two, and Amount becomes 50000 + 10000 = 60000.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Inout\" WHERE \"Gono\" = '00002'").toInt(), 2);
    QCOMPARE(window->registerPanel()->card()->shownText("Gono"), QStringLiteral("00002"));
    // The card shows the totals the visit changed.
    QCOMPARE(window->registerPanel()->card()->shownText("Amount"), QStringLiteral("60,000"));
    QCOMPARE(window->customerGrid()->currentValue("Gono").toString(), QStringLiteral("00002"));

    // Cancelling the sales dialog still leaves 00002 selected.
    onNextDialog<TFrmSales>([](TFrmSales* dialog) {
        dialog->cancelButton()->setFocus();
        Keyboard::press(dialog, Qt::Key_Return);
    });
    window->toolbarAction(QStringLiteral("btnSales"))->trigger();
    QCOMPARE(window->customerGrid()->currentValue("Gono").toString(), QStringLiteral("00002"));

    // A product and its price are entered, and the stored sale belongs to 00002.
    onNextDialog<TFrmSales>([](TFrmSales* dialog) {
        dialog->productEdit()->setFocus();
        Keyboard::type(dialog, QStringLiteral("샴푸"));
        Keyboard::press(dialog, Qt::Key_Return);
        Keyboard::type(dialog, "20000");
        QVERIFY(Keyboard::enterUntil(dialog, dialog->okButton()));
        Keyboard::press(dialog, Qt::Key_Return);
    });
    window->toolbarAction(QStringLiteral("btnSales"))->trigger();
    QCOMPARE(m_data->scalar("SELECT \"Gono\" FROM \"Sales\"").toString(), QStringLiteral("00002"));
    QCOMPARE(window->customerGrid()->currentValue("Gono").toString(), QStringLiteral("00002"));
    QCOMPARE(window->registerPanel()->card()->shownText("Gono"), QStringLiteral("00002"));
}

void TestFrmCustomer::editingStoresOnlyWhatWasChanged()
{
    // Amount and Point are set to fractional values before opening, so a save that wrote back
    // every shown field would have to reproduce them exactly.
    m_data->db().exec(
        "UPDATE \"GoMast\" SET \"Amount\" = 12345.5, \"Point\" = 617.25 WHERE \"Gono\" = '00001'");
    auto window = openWindow();
    onNextDialog<TFrmGoInput>([this](TFrmGoInput* dialog) {
        // Meanwhile another counter records a visit of this customer.
        m_data->db().exec("UPDATE \"GoMast\" SET \"Incount\" = 9, \"cnt7\" = 5 WHERE \"Gono\" = '00001'");
        QCOMPARE(Keyboard::focusOf(dialog), dialog->lineEdit("Name"));
        Keyboard::press(dialog, Qt::Key_A, Qt::ControlModifier);
        Keyboard::type(dialog, QStringLiteral("손님일"));
        Keyboard::press(dialog, Qt::Key_F9);
    });
    Keyboard::press(window.get(), Qt::Key_Return); // edit the selected customer
    const QString where = QStringLiteral(" FROM \"GoMast\" WHERE \"Gono\" = '00001'");
    QCOMPARE(m_data->scalar("SELECT \"Name\"" + where).toString(), QStringLiteral("손님일"));
    // Amount and Point keep the values set before opening, and Incount and cnt7 keep those written
    // while the dialog was open, so the save changed Name only.
    QCOMPARE(m_data->scalar("SELECT \"Amount\"" + where).toDouble(), 12345.5);
    QCOMPARE(m_data->scalar("SELECT \"Point\"" + where).toDouble(), 617.25);
    QCOMPARE(m_data->scalar("SELECT \"Incount\"" + where).toDouble(), 9.0);
    QCOMPARE(m_data->scalar("SELECT \"cnt7\"" + where).toInt(), 5);
}

void TestFrmCustomer::selectedCustomerIsScrolledIntoView()
{
    RowStore store(m_data->db());
    // Adds 00004 to 00300, zero-padded to five digits. Each name ends in 1000 − i, running from
    // 996 down to 700, so an order by name reverses the number order.
    for (int i = 4; i <= 300; ++i)
        store.insert(TableCatalogue::get("GoMast"),
                     {{"Gono", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                      {"Name", QStringLiteral("가%1").arg(1000 - i)}});
    // Refresh lets TDm see the rows inserted behind it.
    m_dm->DbGomast()->refresh();
    auto window = openWindow();
    window->resize(900, 600);
    DataGrid* grid = window->customerGrid();
    // The selection counts as visible when the centre of the current cell lies inside the
    // viewport.
    auto selectionVisible = [grid] {
        return grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()).center());
    };
    Keyboard::type(window.get(), "250");
    Keyboard::press(window.get(), Qt::Key_Return);
    QCOMPARE(grid->currentValue("Gono").toString(), QStringLiteral("00250"));
    QVERIFY(selectionVisible());
    // Reloading with "IName" and the current customer number keeps 00250 current and in view.
    window->registerPanel()->reloadCustomers(QStringLiteral("IName"),
                                             window->registerPanel()->currentCustomerNo());
    QCOMPARE(grid->currentValue("Gono").toString(), QStringLiteral("00250"));
    QVERIFY(selectionVisible());
    m_dialogs->setNextAnswer(true);
    Keyboard::press(window.get(), Qt::Key_Delete);
    // After the deletion some row is still current and in view.
    QVERIFY(grid->currentIndex().isValid());
    QVERIFY(selectionVisible());
}

void TestFrmCustomer::listsAndPhotoButtonsAreReachedByKeys()
{
    // Gives 00002 one family row, so the family grid has an entry to land on.
    RowStore(m_data->db()).insert(TableCatalogue::get("Gomast2"), {{"Gono", "00002"}, {"Name2", "딸"}});
    auto window = openWindow();
    // The window is made active and waited for before the key presses that move focus.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    RegisterPanel* panel = window->registerPanel();
    Keyboard::type(window.get(), "2");
    Keyboard::press(window.get(), Qt::Key_Return);
    QCOMPARE(panel->card()->shownText("Gono"), QStringLiteral("00002"));

    // Tab goes from list to list, then past the card's memo and the
    // category buttons back to the customers.
    const QList<QWidget*> walk{panel->familyGrid(), panel->visitGrid(),
                               panel->card()->findChild<QWidget*>("Memo")};
    for (QWidget* next : walk) {
        Keyboard::press(window.get(), Qt::Key_Tab);
        QCOMPARE(Keyboard::focusOf(window.get()), next);
    }
    // Bounded to 12 presses, so a tab order that never returns fails at the compare instead of
    // looping.
    for (int i = 0; i < 12 && Keyboard::focusOf(window.get()) != window->customerGrid(); ++i)
        Keyboard::press(window.get(), Qt::Key_Tab);
    QCOMPARE(Keyboard::focusOf(window.get()), window->customerGrid());
    Keyboard::press(window.get(), Qt::Key_4, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(window.get()), panel->salesGrid());
    // Alt+4 switches the lower tabs to index 1 for the sales grid, and Alt+3 below switches back
    // to index 0.
    QCOMPARE(panel->lowerTabs()->currentIndex(), 1);
    Keyboard::press(window.get(), Qt::Key_2, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(window.get()), panel->familyGrid());

    // The list keys act in the list reached.
    Keyboard::press(window.get(), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(window.get()), panel->visitGrid());
    QCOMPARE(panel->lowerTabs()->currentIndex(), 0);
    m_dialogs->setNextAnswer(true);
    // Delete acts in the visit grid that has focus and removes the only Inout row.
    Keyboard::press(window.get(), Qt::Key_Delete);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택된 시술내역을 삭제합니다. \r\r삭제하시겠습니까?"));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM \"Inout\"").toInt(), 0);
    Keyboard::press(window.get(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(window.get()), window->customerGrid());

    // The photo buttons have keys; the focus stays in the list.
    ProgramFolders::setPhotoFolder(m_data->home().path() + QStringLiteral("Images"));
    Keyboard::press(window.get(), Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(m_dialogs->shown().last().kind, QStringLiteral("open"));
    QCOMPARE(Keyboard::focusOf(window.get()), window->customerGrid());
}

// Alt+K sells a package to the customer the register shows; the card then
// shows it and Alt+5 reaches its moves.
void TestFrmCustomer::packageSoldByAltKForTheCurrentCustomer()
{
    // Sold for Price 90000 but worth Value 100000, so the card and the total can be told apart.
    PackageKind kind;
    kind.KindName = QStringLiteral("10만원권");
    kind.Unit = PackageUnits::amount;
    kind.Price = 90000;
    kind.Value = 100000;
    QVERIFY(PackageKinds(m_data->db()).save(kind));
    auto window = openWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    RegisterPanel* panel = window->registerPanel();
    Keyboard::type(window.get(), "3");
    Keyboard::press(window.get(), Qt::Key_Return);
    QCOMPARE(panel->card()->shownText("Gono"), QStringLiteral("00003"));
    const QList<QAction*> popup = window->popupMenu()->actions();
    // The popup menu ends with the two package entries, sale before management.
    QCOMPARE(popup.last()->text(), QStringLiteral("정액권 관리"));
    QCOMPARE(popup.at(popup.size() - 2)->text(), QStringLiteral("정액권 판매"));

    onNextDialog<TFrmPackageSale>([](TFrmPackageSale* sale) {
        QCOMPARE(sale->kindList()->currentText(), QStringLiteral("10만원권"));
        Keyboard::press(sale, Qt::Key_F9);
    });
    Keyboard::press(window.get(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(m_data->scalar("SELECT \"Gono\" FROM \"Package\"").toString(), QStringLiteral("00003"));
    // The balance shows the value, 100,000, while Amount rises by the price: 50000 + 90000 =
    // 140000.
    QCOMPARE(panel->card()->shownPackages(), QStringLiteral("10만원권 잔액 100,000원"));
    QCOMPARE(panel->card()->shownText("Amount"), QStringLiteral("140,000"));
    // Offscreen, the window is not made active again when the dialog closes.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Keyboard::press(window.get(), Qt::Key_5, Qt::AltModifier);
    QCOMPARE(Keyboard::focusOf(window.get()), panel->packageUseGrid());
    // The package's moves hold one row, the sale just made.
    QCOMPARE(panel->packageUseGrid()->model()->rowCount(), 1);
}

// The card shows the selected customer's last formula; Alt+R opens the
// customer's formulas and photos.
void TestFrmCustomer::cardShowsTheLastFormulaAndAltROpensTheFormulas()
{
    // The number of the one visit seeded for 00002, which the formula is saved against.
    const qint64 visit = m_data->scalar("SELECT No FROM Inout WHERE Gono = '00002'").toLongLong();
    const FormulaLine line{"웰라", "7/0", 30, "웰록손", 6, 35, {}};
    QVERIFY(HairFormulas(m_data->db()).saveForVisit(visit, {line}).ok());
    auto window = openWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* w = window.get();
    LastFormulaBox* box = window->registerPanel()->card()->formulaBox();
    // The box stays empty until a customer is selected.
    QCOMPARE(box->formulaText()->text(), QString());
    Keyboard::type(w, "2");
    Keyboard::press(w, Qt::Key_Return);
    QCOMPARE(box->formulaText()->text(), FormulaEntry::summaryOf(line));

    bool opened = false;
    onNextDialog<TFrmFormulaHistory>([&opened](TFrmFormulaHistory* history) {
        opened = true;
        // The title carries the customer name built in init from the fixed prefix and the number.
        QVERIFY(history->windowTitle().contains(QStringLiteral("손님00002")));
        QCOMPARE(history->visits()->rowCount(), 1);
        history->reject();
    });
    Keyboard::press(w, Qt::Key_R, Qt::AltModifier);
    QVERIFY(opened);
    // After the history closes, focus returns to the customer grid.
    QCOMPARE(Keyboard::focusOf(w), window->customerGrid());
}

QTEST_MAIN(TestFrmCustomer)
#include "TestFrmCustomer.moc"
