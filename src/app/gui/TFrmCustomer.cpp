#include "TFrmCustomer.h"

#include "GridLayouts.h"
#include "ProgramCommands.h"
#include "TFrmAbout.h"
#include "TFrmLogIn.h"
#include "TFrmSetup.h"
#include "TFrmUser.h"
#include "TFrmUserList.h"
#include "app/IniFile.h"
#include "app/ProgramFiles.h"
#include "app/ProgramFolders.h"
#include "app/SellerInfo.h"
#include "app/SettingsKeys.h"
#include "app/SignInState.h"
#include "cards/gui/CardDeviceControls.h"
#include "common/gui/Dialogs.h"
#include "customers/gui/RegisterController.h"
#include "customers/gui/RegisterPanel.h"
#include "customers/gui/TFrmBirthDayCalcu.h"
#include "customers/gui/TFrmZipcode.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "maintenance/gui/MaintenanceMenu.h"
#include "office/gui/TFrmDamdang.h"
#include "salon/gui/CounterOperations.h"
#include "salon/gui/TFrmYeyak.h"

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
    const char* section;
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
    m_panel = new RegisterPanel(dm, this);
    m_controller = new RegisterController(dm, *m_panel, this);
    m_counter = new CounterOperations(
        dm, this, [this] { return m_panel->currentCustomerNo(); }, this);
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
    connect(m_controller->action(QStringLiteral("btnYeyak")), &QAction::triggered, this, [this] {
        TFrmYeyak(m_dm, m_programFolder, this).exec();
        customerGrid()->setFocus();
    });
    connect(m_counter, &CounterOperations::recorded, m_panel, &RegisterPanel::refresh);
    setCentralWidget(m_panel);
    m_cards = new CardDeviceControls(dm, programFolder, *m_panel, *m_controller, this);
    buildToolbar();
    buildMenus();
    buildStatusBar();
    buildPopup();
    resize(1016, 715);
    m_cards->OpenCardDevice();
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
    const QStringList built{"btnInsert", "btnEdit",   "btnDelete", "btnFind",
                            "btnSales",  "btnFamily", "btnSaun",   "btnYeyak"};
    for (QAction* action : m_controller->toolbarActions()) {
        toolbar->addAction(action);
        action->setEnabled(built.contains(action->objectName()));
        if (built.contains(action->objectName()))
            m_builtActions << action;
    }
    toolbar->addSeparator();
    toolbar->addActions(m_cards->actions());
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("종료"), this, &QWidget::close);
}

QAction* TFrmCustomer::toolbarAction(const QString& name) const
{
    return m_controller->action(name);
}

QAction* TFrmCustomer::addMenuEntry(QMenu* menu, const QString& caption, void (TFrmCustomer::*slot)())
{
    QAction* action = menu->addAction(caption);
    m_menuActions.insert(caption, action);
    if (slot) {
        connect(action, &QAction::triggered, this, slot);
        m_builtActions << action;
    } else {
        action->setEnabled(false);
    }
    return action;
}

void TFrmCustomer::buildMenus()
{
    QMenu* manage = menuBar()->addMenu(QStringLiteral("관리 메뉴"));
    addMenuEntry(manage, QStringLiteral("상품매입"));
    addMenuEntry(manage, QStringLiteral("금전출납"));
    addMenuEntry(manage, QStringLiteral("근태관리"));
    addMenuEntry(manage, QStringLiteral("보고서"));
    addMenuEntry(manage, QStringLiteral("사용자 변경"), &TFrmCustomer::changeUser);
    manage->addSeparator();
    connect(addMenuEntry(manage, QStringLiteral("종료")), &QAction::triggered, this, &QWidget::close);
    m_menuActions.value(QStringLiteral("종료"))->setEnabled(true);

    QMenu* basics = menuBar()->addMenu(QStringLiteral("기초 항목"));
    addMenuEntry(basics, QStringLiteral("디자이너"), &TFrmCustomer::openDesigners);
    addMenuEntry(basics, QStringLiteral("기초설정"), &TFrmCustomer::openSetup);
    addMenuEntry(basics, QStringLiteral("시술 품목 구성"), &TFrmCustomer::openMenuEditor);
    addMenuEntry(basics, QStringLiteral("우편번호"), &TFrmCustomer::openZipcodeBook);
    addMenuEntry(basics, QStringLiteral("사용자"), &TFrmCustomer::openUserList);
    addMenuEntry(basics, QStringLiteral("매장정보"), &TFrmCustomer::openStoreInfo);

    QMenu* data = menuBar()->addMenu(QStringLiteral("자료관리"));
    for (const char* caption : {"자료 백업", "자료 복구", "자료 정리"})
        addMenuEntry(data, QString::fromUtf8(caption));
    addMenuEntry(data, QStringLiteral("생일 정리"), &TFrmCustomer::openEventDays);

    QMenu* help = menuBar()->addMenu(QStringLiteral("도움말"));
    addMenuEntry(help, QStringLiteral("About"), &TFrmCustomer::openAbout);
    addMenuEntry(help, QStringLiteral("도움말"), &TFrmCustomer::openHelp);
    addMenuEntry(help, QStringLiteral("프로그램 업데이트"), &TFrmCustomer::runUpdateUtility);
    addMenuEntry(help, QStringLiteral("유틸리티 다운로드"));
    addMenuEntry(help, QStringLiteral("우편번호 다운로드"));
    MaintenanceMenu::wire(
        m_dm, this, [this](const QString& c) { return menuAction(c); }, [this] { m_panel->refresh(); });
}

void TFrmCustomer::buildPopup()
{
    m_popup = new QMenu(this);
    m_cards->attachPopupEntry(m_popup, addMenuEntry(m_popup, QStringLiteral("PET 카드 발급")));
    addMenuEntry(m_popup, QStringLiteral("문자 메세지 발송"));
    QAction* byName = addMenuEntry(m_popup, QStringLiteral("성명으로 정렬"));
    byName->setEnabled(true);
    connect(byName, &QAction::triggered, m_controller, &RegisterController::orderByName);
    DataGrid* grid = m_panel->customerGrid();
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint& at) { m_popup->popup(grid->viewport()->mapToGlobal(at)); });
}

void TFrmCustomer::buildStatusBar()
{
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
}

QString TFrmCustomer::statusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

void TFrmCustomer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmCustomer::FormActivate()
{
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
    m_panel->reloadCustomers(QStringLiteral("igono"), m_panel->currentCustomerNo());
    ApplyUserRights();
    m_panel->customerGrid()->setFocus();
}

void TFrmCustomer::ApplyUserRights()
{
    for (QAction* action : m_builtActions)
        action->setEnabled(true);
    const SignInState& state = SignInState::current();
    if (state.SignedInLevel == QStringLiteral("기능제한")) {
        for (const char* caption : {"금전출납", "보고서", "기초설정"})
            m_menuActions.value(QString::fromUtf8(caption))->setEnabled(false);
        m_controller->action(QStringLiteral("btnDelete"))->setEnabled(false);
    }
    m_panels[1]->setText(state.SignedInUser);
    m_panels[3]->setText(state.SignedInLevel);
}

void TFrmCustomer::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    const int lower = qMax(120, height() - 420);
    m_panel->verticalSplitter()->setSizes({qMax(100, m_panel->height() - lower), lower});
}

void TFrmCustomer::saveGridLayouts()
{
    IniFile settings(m_programFolder + QLatin1String(SettingsKeys::settingsFileName));
    bool saved = true;
    for (const GridSection& g : gridSections)
        saved = GridLayouts::save(*(m_panel->*g.grid)(), settings, QLatin1String(g.section)) && saved;
    if (!saved)
        Dialogs::instance().warn(
            this,
            QStringLiteral("화면 배치를 설정 파일(Hanvara.ini)에 저장하지 못했습니다.\n"
                           "디스크 공간을 확인하세요. 설정 파일은 전과 같이 남아 있습니다."));
}

void TFrmCustomer::restoreGridLayouts()
{
    const IniFile settings(m_programFolder + QLatin1String(SettingsKeys::settingsFileName));
    if (!settings.exists())
        return;
    for (const GridSection& g : gridSections)
        GridLayouts::restore(*(m_panel->*g.grid)(), settings, QLatin1String(g.section));
}

void TFrmCustomer::closeEvent(QCloseEvent* event)
{
    m_cards->CloseCardDevice();
    saveGridLayouts();
    MaintenanceMenu::CheckAutomaticBackup(m_dm, this);
    event->accept();
}

void TFrmCustomer::changeUser()
{
    TFrmLogIn dialog(m_dm, m_programFolder, this);
    dialog.exec();
    ApplyUserRights();
}

void TFrmCustomer::openDesigners()
{
    TFrmDamdang dialog(m_dm, this);
    dialog.exec();
    m_panel->refresh();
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

void TFrmCustomer::openMenuEditor()
{
    m_counter->openMenuEditor();
}

void TFrmCustomer::openEventDays()
{
    TFrmBirthDayCalcu dialog(m_dm, this);
    dialog.exec();
    m_panel->refresh();
}

void TFrmCustomer::openZipcodeBook()
{
    TFrmZipcode dialog(m_dm.database(), this);
    dialog.exec();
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
    if (!SignInState::current().SignedIn)
        close();
}
