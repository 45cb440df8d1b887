#include "TFrmYeyak.h"

#include "TFrmYeyakInput.h"
#include "app/IniFile.h"
#include "app/SettingsKeys.h"
#include "common/Clock.h"
#include "common/DateText.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "data/gui/GridKeys.h"
#include "office/Designers.h"
#include "reports/gui/GridExportDialog.h"
#include "reports/gui/ReportPreview.h"
#include "salon/ReservationListModel.h"
#include "salon/Reservations.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"
#include "shell/gui/GridLayouts.h"

#include <QAction>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString layoutSection = QStringLiteral("YEYAK");
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

QString toolTipText(const char* hint)
{
    return QString::fromUtf8(hint).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TFrmYeyak::TFrmYeyak(TDm& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("예약"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_list = new ReservationListModel(this);
    buildToolBar();
    buildGrid();
    const QDate today = Clock::today();
    m_sDate->setDate(today);
    m_eDate->setDate(today);
    btnSearchClick();
    if (QFileInfo::exists(settingsPath()))
        GridLayouts::restore(*m_gridYeyak, m_list->fieldNames(), IniFile(settingsPath()), layoutSection);
    // Without a window manager maximising does nothing; cover the screen anyway.
    if (const QScreen* current = parent ? parent->screen() : screen())
        setGeometry(current->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    m_gridYeyak->setFocus();
}

void TFrmYeyak::buildToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct
    {
        const char* text;
        const char* hint;
        const char* objectName;
        void (TFrmYeyak::*handler)();
    } tools[] = {
        {"검색", "예약 내역을 검색합니다.", "btnSearch", &TFrmYeyak::btnSearchClick},
        {"추가", "예약을 추가합니다.\r\n단축키 : INSERT", "btnInsert", &TFrmYeyak::btnInsertClick},
        {"수정", "선택한 예약을 수정합니다.\r\n단축키 : ENTER", "btnEdit", &TFrmYeyak::btnEditClick},
        {"삭제", "선택한 예약을 삭제합니다.\r\n단축키 : DELETE", "btnDelete", &TFrmYeyak::btnDeleteClick},
        {"메세지", "예약자에게 문자를 보냅니다.", "btnMessage", nullptr},
        {"저장", "목록을 파일로 저장합니다.", "btnSave", &TFrmYeyak::btnSaveClick},
        {"출력", "목록을 인쇄합니다.", "btnPrint", &TFrmYeyak::btnPrintClick},
        {"닫기", "화면을 닫습니다.\r\n단축키 : ESC", "btnClose", nullptr},
    };
    for (const auto& tool : tools) {
        QAction* action = toolBar->addAction(QString::fromUtf8(tool.text));
        action->setObjectName(QLatin1String(tool.objectName));
        action->setToolTip(toolTipText(tool.hint));
        if (tool.handler)
            connect(action, &QAction::triggered, this, tool.handler);
        else if (QLatin1String(tool.objectName) == QLatin1String("btnClose"))
            connect(action, &QAction::triggered, this, &QDialog::reject);
        else {
            action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
            connectMessaging(action, CommandIds::smsToReservations);
        }
    }
    toolBar->addSeparator();

    auto dateEdit = [this](const char* name) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(dayFormat);
        edit->setCalendarPopup(true);
        edit->installEventFilter(this);
        return edit;
    };
    m_sDate = dateEdit("sDate");
    m_eDate = dateEdit("eDate");
    toolBar->addWidget(new QLabel(QStringLiteral(" 기간 "), this));
    toolBar->addWidget(m_sDate);
    toolBar->addWidget(new QLabel(QStringLiteral(" ~ "), this));
    toolBar->addWidget(m_eDate);
    m_lblCount = new QLabel(this);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_lblCount->setContentsMargins(16, 0, 0, 0);
    toolBar->addWidget(m_lblCount);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);
}

void TFrmYeyak::buildGrid()
{
    m_gridYeyak = new DataGrid(this);
    m_gridYeyak->setObjectName(QStringLiteral("gridYeyak"));
    m_gridYeyak->setModel(m_list);
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_gridYeyak->setColumnHidden(column, !m_list->hasCaption(column));
    m_gridYeyak->horizontalHeader()->setStretchLastSection(true);
    m_gridYeyak->horizontalHeader()->setDefaultSectionSize(110);
    GridKeys::install(m_gridYeyak,
                      {[this] { btnInsertClick(); },
                       [this] { btnEditClick(); },
                       [this] { btnDeleteClick(); },
                       {},
                       [this] { reject(); }});
    m_popup = new QMenu(this);
    connectMessaging(m_popup->addAction(QStringLiteral("크로샷 문자 보내기")), CommandIds::xroshot);
    m_gridYeyak->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_gridYeyak, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_gridYeyak->viewport()->mapToGlobal(at)); });
    static_cast<QVBoxLayout*>(layout())->addWidget(m_gridYeyak);
}

void TFrmYeyak::connectMessaging(QAction* action, const QString& command)
{
    // Enabled when the messaging screens are part of the program; they get the book's period.
    action->setEnabled(CommandTable::instance().has(command));
    connect(action, &QAction::triggered, this, [this, command] {
        CommandContext context(m_dm);
        context.owner = this;
        context.programFolder = m_programFolder;
        context.periodStart = m_sDate->date();
        context.periodEnd = m_eDate->date();
        CommandTable::instance().run(command, context);
    });
}

bool TFrmYeyak::hasRows() const
{
    return m_list->rowCount() > 0;
}

qint64 TFrmYeyak::currentNo() const
{
    const QModelIndex current = m_gridYeyak->currentIndex();
    return current.isValid() ? m_list->at(current.row()).No : 0;
}

QString TFrmYeyak::settingsPath() const
{
    return m_programFolder + QLatin1String(SettingsKeys::settingsFileName);
}

void TFrmYeyak::btnSearchClick()
{
    reload(currentNo(), 0);
}

void TFrmYeyak::reload(qint64 no, int fallbackRow)
{
    const Result<QList<Reservation>> rows
        = Reservations(m_dm.database())
              .list(m_sDate->date().toString(dayFormat), m_eDate->date().toString(dayFormat));
    if (!rows)
        Dialogs::instance().error(this, rows.error());
    const int column = qMax(1, m_gridYeyak->currentIndex().column());
    m_list->setRows(rows ? *rows : QList<Reservation>());
    m_lblCount->setText(QStringLiteral("자료수 : %1").arg(m_list->rowCount()));
    if (!hasRows())
        return;
    int target = fallbackRow;
    for (int row = 0; no != 0 && row < m_list->rowCount(); ++row)
        if (m_list->at(row).No == no)
            target = row;
    m_gridYeyak->setCurrentIndex(m_list->index(qBound(0, target, m_list->rowCount() - 1), column));
}

void TFrmYeyak::btnInsertClick()
{
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    TFrmYeyakInput input(m_dm.database(), Reservations::newReservation(Clock::today()),
                         designers ? *designers : QStringList(), this);
    if (input.exec() == QDialog::Accepted)
        reload(input.reservation().No, m_gridYeyak->currentIndex().row());
    m_gridYeyak->setFocus();
}

void TFrmYeyak::btnEditClick()
{
    if (!hasRows())
        return;
    const Result<std::optional<Reservation>> found = Reservations(m_dm.database()).find(currentNo());
    if (!found) {
        Dialogs::instance().error(this, found.error());
        return;
    }
    if (!found->has_value())
        return;
    const Result<QStringList> designers = Designers(m_dm.database()).names();
    TFrmYeyakInput input(m_dm.database(), **found, designers ? *designers : QStringList(), this);
    const int row = m_gridYeyak->currentIndex().row();
    input.exec();
    reload(input.reservation().No, row);
    m_gridYeyak->setFocus();
}

void TFrmYeyak::btnDeleteClick()
{
    if (!hasRows())
        return;
    if (!Dialogs::instance().askYesNo(this, QStringLiteral("예약 내용을 삭제합니다.\r\r삭제할까요?")))
        return;
    const int row = m_gridYeyak->currentIndex().row();
    const Status removed = Reservations(m_dm.database()).remove(currentNo());
    if (!removed)
        Dialogs::instance().error(this, removed.error());
    reload(0, row);
    m_gridYeyak->setFocus();
}

void TFrmYeyak::btnSaveClick()
{
    GridExportDialog::run(this, *m_gridYeyak, QStringLiteral("예약자 명단"));
    m_gridYeyak->setFocus();
}

void TFrmYeyak::btnPrintClick()
{
    ReportPreview::showGrid(this, *m_gridYeyak, QStringLiteral("예약자 명단"),
                            {QStringLiteral("출력일 : ") + FormatDay(Clock::today())});
    m_gridYeyak->setFocus();
}

bool TFrmYeyak::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_sDate || watched == m_eDate)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSearchClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmYeyak::done(int result)
{
    IniFile settings(settingsPath());
    GridLayouts::save(*m_gridYeyak, m_list->fieldNames(), settings, layoutSection);
    m_list->clear();
    QDialog::done(result);
}
