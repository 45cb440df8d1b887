/*
 * Builds the main window. A RegisterPanel of customer grids sits in the centre, a
 * RegisterController supplies the toolbar actions, CounterOperations handles treatments and sales,
 * and card device controls handle the cards. Actions are tied to command ids in m_commandOf, and
 * those actually wired go into m_builtActions, which ApplyUserRights enables by the signed-in
 * level. The constructor builds everything and opens the card device. The first show runs
 * FormActivate, which closes the window when nobody is signed in; otherwise it fills the status
 * bar, restores grid layouts and starts the outbox. Closing saves the layouts and checks the
 * automatic backup.
 */
#include "TFrmCustomer.h"

#include "MainMenu.h"
#include "ProgramCommandTable.h"
#include "ProgramCommands.h"
#include "TFrmAbout.h"
#include "TFrmLogIn.h"
#include "TFrmSetup.h"
#include "TFrmUser.h"
#include "TFrmUserList.h"
#include "cards/gui/CardDeviceControls.h"
#include "common/gui/Dialogs.h"
#include "customers/gui/CustomerCard.h"
#include "customers/gui/LastFormulaBox.h"
#include "customers/gui/RegisterController.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmMessage.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "maintenance/gui/MaintenanceMenu.h"
#include "messaging/OutboxSending.h"
#include "messaging/gui/NoticeBanners.h"
#include "messaging/gui/ReminderStatus.h"
#include "salon/gui/CounterOperations.h"
#include "settings/CommandIds.h"
#include "settings/IniFile.h"
#include "settings/ProgramFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/SellerInfo.h"
#include "settings/Settings.h"
#include "settings/SettingsKeys.h"
#include "settings/SignInState.h"
#include "settings/UserRights.h"
#include "shell/gui/CommandTable.h"
#include "shell/gui/GridLayouts.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The grids whose layouts the settings file keeps, by section.
struct GridSection
{
    // The INI section name under which this grid's layout is saved. Renaming a section means
    // layouts saved under the old name are no longer found.
    const char* section;
    // A member pointer that picks which of the panel's grids goes with the section.
    DataGrid* (RegisterPanel::*grid)() const;
};
const GridSection gridSections[] = {{"CUST", &RegisterPanel::customerGrid},
                                    {"FAMILLY", &RegisterPanel::familyGrid},
                                    {"SISUL", &RegisterPanel::visitGrid},
                                    {"SALES", &RegisterPanel::salesGrid}};

} // namespace

TFrmCustomer::TFrmCustomer(TDm& dm, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("고객관리"));
    // Must run before buildToolbar and buildMenus, because their CommandTable::has checks decide
    // which actions get wired and enabled.
    RegisterProgramCommands();
    m_panel = new RegisterPanel(dm, this);
    m_controller = new RegisterController(dm, *m_panel, this);
    // The counter reads the current customer through this lambda each time it acts, so it always
    // sees the grid's row at that moment.
    m_counter = new CounterOperations(
        dm, this, [this] { return m_panel->currentCustomerNo(); }, this);
    // Category clicks, sales and gifts do nothing while the customer grid holds no customers.
    connect(m_panel, &RegisterPanel::categoryClicked, this, [this](int category) {
        if (m_panel->hasCustomers())
            m_counter->startTreatment(category);
    });
    connect(m_controller->action(QStringLiteral("btnSales")), &QAction::triggered, this, [this] {
        if (m_panel->hasCustomers())
            m_counter->startSale();
    });
    connect(m_controller->action(QStringLiteral("btnSaun")), &QAction::triggered, this, [this] {
        if (m_panel->hasCustomers())
            m_counter->startGift();
    });
    // These two buttons run table commands and then give focus back to the customer grid.
    // m_commandOf lets buildToolbar find them by command and lets ApplyUserRights check their
    // rights.
    for (const auto& [name, command] : {std::pair{"btnYeyak", CommandIds::reservations},
                                        std::pair{"btnPrint", CommandIds::customerSheet}}) {
        QAction* action = m_controller->action(QLatin1String(name));
        m_commandOf.insert(action, command);
        connect(action, &QAction::triggered, this, [this, command] {
            runCommand(command);
            customerGrid()->setFocus();
        });
    }
    // btnDelete gets no click handler here; its command id is recorded only so ApplyUserRights can
    // check it.
    m_commandOf.insert(m_controller->action(QStringLiteral("btnDelete")), CommandIds::deleteCustomer);
    connectFormulaHistory();
    connect(m_counter, &CounterOperations::treatmentStarting, this,
            [this](const QString& gono) { TFrmMessage::greetIfDue(this, m_dm, gono); });
    setCentralWidget(m_panel);
    // Must come before buildToolbar and buildPopup, which both use m_cards.
    connectCards();
    buildToolbar();
    buildMenus();
    buildStatusBar();
    buildPopup();
    resize(1016, 715);
    // The card device is opened last, once every control that reacts to its signals is connected.
    m_cards->OpenCardDevice();
}

// The card's "처방" opens the customer's formulas and photos.
void TFrmCustomer::connectFormulaHistory()
{
    connect(m_panel->card()->formulaBox(), &LastFormulaBox::historyRequested, this, [this] {
        if (!m_panel->hasCustomers())
            return;
        runCommand(CommandIds::formulaHistory);
        customerGrid()->setFocus();
    });
}

void TFrmCustomer::connectCards()
{
    // The card controls see the current customer through lambdas evaluated when used, plus the
    // panel's trace memo.
    CardRegisterView view{[this] { return m_panel->currentCustomerNo(); },
                          [this] { return m_panel->hasCustomers(); }, m_panel->traceMemo()};
    m_cards = new CardDeviceControls(m_dm, m_programFolder, std::move(view), this);
    // A card that was read selects its customer in the grid by the igono column; a swiped number
    // goes to the controller's lookup instead.
    connect(m_cards, &CardDeviceControls::customerRead, m_panel,
            [this](qint64 customerNo) { m_panel->selectCustomer(QStringLiteral("igono"), customerNo); });
    connect(m_cards, &CardDeviceControls::numberSwiped, m_controller, &RegisterController::LookupCardNumber);
    connect(m_cards, &CardDeviceControls::cardWritten, this, [this] { customerGrid()->setFocus(); });
}

DataGrid* TFrmCustomer::customerGrid() const
{
    return m_panel->customerGrid();
}

void TFrmCustomer::buildToolbar()
{
    QToolBar* toolbar = addToolBar(QStringLiteral("도구"));
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setMovable(false);
    toolbar->setMinimumHeight(55);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Names of the toolbar actions that may be enabled. The two command buttons join only when
    // their command is registered, and are found through the action recorded for that command in
    // the constructor.
    QStringList built{"btnInsert", "btnEdit", "btnDelete", "btnFind", "btnSales", "btnFamily", "btnSaun"};
    for (const QString& command : {CommandIds::reservations, CommandIds::customerSheet})
        if (CommandTable::instance().has(command))
            built << m_commandOf.key(command)->objectName();
    for (QAction* action : m_controller->toolbarActions()) {
        toolbar->addAction(action);
        // Actions left out of the list stay disabled for good, since ApplyUserRights only touches
        // m_builtActions.
        action->setEnabled(built.contains(action->objectName()));
        if (built.contains(action->objectName()))
            m_builtActions << action;
    }
    toolbar->addSeparator();
    toolbar->addActions(m_cards->actions());
    toolbar->addSeparator();
    // This toolbar exit closes the window, so it runs through closeEvent like the menu's "종료".
    toolbar->addAction(QStringLiteral("종료"), this, &QWidget::close);
    new NoticeBanners(toolbar, this, m_programFolder);
}

QAction* TFrmCustomer::toolbarAction(const QString& name) const
{
    return m_controller->action(name);
}

// Records each entry under its caption and its command. A window method, when given, is connected
// whatever the table holds. Otherwise a registered command is connected through runCommand. An
// entry with neither is disabled and left out of m_builtActions, so user rights never turn it on.
QAction* TFrmCustomer::addMenuEntry(QMenu* menu, const QString& caption, const QString& command,
                                    void (TFrmCustomer::*own)())
{
    QAction* action = menu->addAction(caption);
    m_menuActions.insert(caption, action);
    m_commandOf.insert(action, command);
    if (own) {
        connect(action, &QAction::triggered, this, own);
        m_builtActions << action;
    } else if (CommandTable::instance().has(command)) {
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        m_builtActions << action;
    } else {
        action->setEnabled(false);
    }
    return action;
}

void TFrmCustomer::runCommand(const QString& command)
{
    // Each run gets a fresh context with the window as owner, the program folder, and the customer
    // number read at that moment.
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = m_programFolder;
    context.customerKey = m_panel->currentCustomerNo();
    CommandTable::instance().run(command, context);
}

void TFrmCustomer::buildMenus()
{
    for (const MenuSection& section : mainMenu()) {
        QMenu* menu = menuBar()->addMenu(section.title);
        for (const MenuEntry& entry : section.entries) {
            // An entry without a caption is a separator and gets no action.
            if (entry.caption.isEmpty())
                menu->addSeparator();
            else
                addMenuEntry(menu, entry.caption, entry.command, entry.own);
        }
    }
}

void TFrmCustomer::buildPopup()
{
    m_popup = new QMenu(this);
    // The PET card entry is created like any other and then handed to the card controls.
    m_cards->attachPopupEntry(
        m_popup, addMenuEntry(m_popup, QStringLiteral("PET 카드 발급"), CommandIds::issuePetCard));
    addMenuEntry(m_popup, QStringLiteral("문자 메세지 발송"), CommandIds::quickSms);
    addMenuEntry(m_popup, QStringLiteral("성명으로 정렬"), CommandIds::orderByName,
                 &TFrmCustomer::orderByName);
    // Prepaid packages, last so that the entries staff know keep their places.
    QAction* sellPackage = addMenuEntry(m_popup, QStringLiteral("정액권 판매"), CommandIds::sellPackage);
    // The popup is not visible most of the time, so the shortcut works only because the action is
    // also added to the window itself.
    sellPackage->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    addAction(sellPackage);
    addMenuEntry(m_popup, QStringLiteral("정액권 관리"), CommandIds::customerPackages);
    DataGrid* grid = m_panel->customerGrid();
    // The popup opens at the clicked point, mapped from the grid's viewport to screen coordinates.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { m_popup->popup(grid->viewport()->mapToGlobal(at)); });
}

void TFrmCustomer::buildStatusBar()
{
    // Eight panels alternate caption and value: user, level and seller each have a caption and a
    // value (0–5), then come the version (6) and the data folder (7). Even panels below 6 are
    // right-aligned captions; panel 7 gets stretch 1 and takes the spare width.
    const int widths[] = {50, 70, 60, 80, 50, 200, 140, 80};
    const char* fixedTexts[] = {"사용자", "", "사용권한", "", "판매자", "", "", ""};
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QString::fromUtf8(fixedTexts[i]), this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setMinimumWidth(widths[i]);
        if (i % 2 == 0 && i < 6)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        statusBar()->addWidget(label, i == 7 ? 1 : 0);
        m_panels << label;
    }
    m_reminders = new ReminderStatus(m_dm, this);
    statusBar()->addWidget(m_reminders);
    DataGrid* grid = customerGrid();
    // The reminder panel follows the customer grid's current row by its Gono value.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, m_reminders,
            [this, grid] { m_reminders->showFor(grid->currentValue(QStringLiteral("Gono")).toString()); });
}

// The outbox goes out once signed in, then every few minutes, off the window's thread.
void TFrmCustomer::startOutbox()
{
    // Takes the store's connection name rather than the connection, so the sending can open its
    // own connection off the window's thread.
    m_outbox = new OutboxSending(m_dm.database().connectionName(), m_programFolder, this);
    connect(m_outbox, &OutboxSending::finished, this, [this](const OutboxSending::Outcome& outcome) {
        // Each finished round announces a change to the Outbox table, then shows the outcome on
        // one line for 60000 ms, one minute.
        m_dm.announceChange({QStringLiteral("Outbox")});
        statusBar()->showMessage(QStringLiteral("자동 알림: ")
                                     + outcome.text().replace(QLatin1Char('\n'), QStringLiteral(", ")),
                                 60000);
    });
    m_outbox->sendNow();
    // The repeat interval comes from the settings file, in minutes.
    m_outbox->repeatEvery(Settings(m_programFolder).readNumber(SettingsKeys::OutboxMinutes));
}

QString TFrmCustomer::statusText(int panel) const
{
    // An index outside the eight panels gives an empty string rather than failing.
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

void TFrmCustomer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The flag makes FormActivate run only on the first show, not on every later show of the
    // window.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmCustomer::FormActivate()
{
    // This is how start-up ends after a cancelled sign-in: the window is shown, closes at once,
    // and start-up then exits the loop.
    if (!SignInState::current().SignedIn) {
        close();
        return;
    }
    // Without a window manager maximising does nothing; cover the screen anyway.
    if (const QScreen* current = screen())
        setGeometry(current->availableGeometry());
    showMaximized();
    const SellerInfo& seller = SellerInfo::current();
    m_panels[5]->setText(seller.Name + QStringLiteral(" Tel:") + seller.Tel);
    m_panels[6]->setText(QStringLiteral(" 프로그램 버전 : ") + ProgramFiles::ProgramVersionText());
    m_panels[7]->setText(QStringLiteral(" 데이터 경로 : ") + ProgramFolders::DataFolder());
    restoreGridLayouts();
    // Reloads the customer list, keeping the current customer number as the position.
    m_panel->reloadCustomers(QStringLiteral("igono"), m_panel->currentCustomerNo());
    // Rights are applied before the outbox starts, so the outbox runs only in a signed-in session.
    ApplyUserRights();
    startOutbox();
    m_panel->customerGrid()->setFocus();
}

void TFrmCustomer::ApplyUserRights()
{
    const SignInState& state = SignInState::current();
    for (QAction* action : m_builtActions)
        action->setEnabled(UserRights::allows(state.SignedInLevel, m_commandOf.value(action)));
    m_panels[1]->setText(state.SignedInUser);
    m_panels[3]->setText(state.SignedInLevel);
}

void TFrmCustomer::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Example: a 715-pixel window gives a lower pane of max(120, 295) = 295 pixels, and the upper
    // pane gets the panel's height minus that, at least 100. A 500-pixel window gives a lower pane
    // of 120.
    const int lower = qMax(120, height() - 420);
    m_panel->verticalSplitter()->setSizes({qMax(100, m_panel->height() - lower), lower});
}

void TFrmCustomer::saveGridLayouts()
{
    IniFile settings(ProgramFiles::settingsFile(m_programFolder));
    bool saved = true;
    for (const GridSection& g : gridSections)
        saved = GridLayouts::save(*(m_panel->*g.grid)(), settings, QLatin1String(g.section)) && saved;
    // A single warning covers all failed sections.
    if (!saved)
        Dialogs::instance().warn(
            this,
            QStringLiteral("화면 배치를 설정 파일(Hanvara.ini)에 저장하지 못했습니다.\n"
                           "디스크 공간을 확인하세요. 설정 파일은 전과 같이 남아 있습니다."));
}

void TFrmCustomer::restoreGridLayouts()
{
    const IniFile settings(ProgramFiles::settingsFile(m_programFolder));
    // Without a settings file the grids keep their built-in layouts.
    if (!settings.exists())
        return;
    for (const GridSection& g : gridSections)
        GridLayouts::restore(*(m_panel->*g.grid)(), settings, QLatin1String(g.section));
}

void TFrmCustomer::closeEvent(QCloseEvent* event)
{
    // Closing is always accepted; the card device is closed before the layouts are saved and the
    // backup is checked.
    m_cards->CloseCardDevice();
    saveGridLayouts();
    MaintenanceMenu::CheckAutomaticBackup(m_dm, this);
    event->accept();
}

void TFrmCustomer::changeUser()
{
    TFrmLogIn dialog(m_dm, m_programFolder, this);
    dialog.exec();
    // Rights are applied again even when the dialog is cancelled, reading whatever sign-in state
    // the dialog left.
    ApplyUserRights();
}

void TFrmCustomer::openSetup()
{
    TFrmSetup dialog(m_dm, m_programFolder, this);
    dialog.exec();
}

void TFrmCustomer::openUserList()
{
    TFrmUserList dialog(m_dm, this);
    dialog.exec();
}

void TFrmCustomer::openStoreInfo()
{
    TFrmUser dialog(m_dm, this);
    dialog.exec();
}

void TFrmCustomer::orderByName()
{
    m_controller->orderByName();
}

void TFrmCustomer::exitProgram()
{
    close();
}

void TFrmCustomer::openAbout()
{
    TFrmAbout about(m_programFolder, this);
    about.exec();
}

void TFrmCustomer::openHelp()
{
    ProgramCommands::OpenHelp(this);
}

void TFrmCustomer::runUpdateUtility()
{
    ProgramCommands::RunUpdateUtility(this);
    // Closes only when the utility started, because RunUpdateUtility clears SignedIn in that case
    // alone; a missing or failed utility leaves the window open.
    if (!SignInState::current().SignedIn)
        close();
}
