#include "TFrmAnalyze.h"

#include "TFrmDspSum.h"
#include "TFrmFillter.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "output/gui/GridExportDialog.h"
#include "output/gui/ReportPreview.h"
#include "settings/CommandIds.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/gui/CommandTable.h"
#include "shell/gui/GridLayouts.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString dayFormat = QStringLiteral("yyyy-MM-dd");

// The kind list runs a kind only when it is chosen: Enter, or a pick in
// the opened list. The arrows only move through the kinds (a kind that
// asks for its designer would ask at every step), and the wheel and typed
// letters change nothing.
class KindListKeys : public QObject
{
public:
    KindListKeys(QComboBox* list, std::function<void()> choose)
        : QObject(list)
        , m_list(list)
        , m_choose(std::move(choose))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false; // Alt+Down and the like open the list
        const int last = m_list->count() - 1;
        const int at = m_list->currentIndex();
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_choose();
            return true;
        case Qt::Key_Up:
            m_list->setCurrentIndex(qMax(at - 1, 0));
            return true;
        case Qt::Key_Down:
            m_list->setCurrentIndex(qMin(at + 1, last));
            return true;
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            m_list->setCurrentIndex(0);
            return true;
        case Qt::Key_End:
        case Qt::Key_PageDown:
            m_list->setCurrentIndex(last);
            return true;
        default:
            // Typed letters would pick a kind by its first letter.
            return !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space;
        }
    }

private:
    QComboBox* m_list;
    std::function<void()> m_choose;
};

bool commandThere(const QString& id)
{
    return CommandTable::instance().has(id);
}

} // namespace

TFrmAnalyze::TFrmAnalyze(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("보고서"), programFolder, parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_session(dm.database())
{
    buildTools();
    const QDate today = Clock::today();
    addPeriodBar(QDate(today.year(), today.month(), 1),
                 QDate(today.year(), today.month(), today.daysInMonth()), [this] { btnFindClick(); });
    countLabel()->setText(QStringLiteral("자료수 : ..."));

    m_listBox1 = new QListWidget(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setMaximumHeight(72);
    m_listBox1->setFocusPolicy(Qt::NoFocus);
    body()->addWidget(m_listBox1);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->hide();
    body()->addWidget(m_progressBar);

    GridCommands keys;
    keys.close = [this] { reject(); };
    setGridModel(&m_session.model(), {}, {}, keys);
    grid()->setObjectName(QStringLiteral("DBGrid"));
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&m_session.model(), &AnalysisResultModel::counted, this, [this] { showCount(); });
    buildPopup();
    maximise();
}

void TFrmAnalyze::buildTools()
{
    addTools({
        {QStringLiteral("검색"), QStringLiteral("선택한 분석을 다시 합니다.\r\n단축키 : ALT+F"),
         QStringLiteral("btnFind"), [this] { btnFindClick(); }},
        {QStringLiteral("출력"), QStringLiteral("목록을 인쇄합니다.\r\n단축키 : ALT+P"),
         QStringLiteral("BtnPrint"), [this] { BtnPrintClick(); }},
        {QStringLiteral("저장"), QStringLiteral("목록을 파일로 저장합니다.\r\n단축키 : ALT+S"),
         QStringLiteral("btnSave"), [this] { btnSaveClick(); }},
        {QStringLiteral("메세지"), QStringLiteral("목록의 고객에게 문자를 보냅니다.\r\n단축키 : ALT+M"),
         QStringLiteral("btnMessage"), [this] { menuSuremClick(); }},
        {QStringLiteral("닫기"),
         QStringLiteral("화면을 닫습니다.\r\n단축키 : ESC"),
         QStringLiteral("btnQuit"),
         {}},
    });
    const std::pair<const char*, QKeyCombination> keys[] = {{"btnFind", Qt::ALT | Qt::Key_F},
                                                            {"BtnPrint", Qt::ALT | Qt::Key_P},
                                                            {"btnSave", Qt::ALT | Qt::Key_S},
                                                            {"btnMessage", Qt::ALT | Qt::Key_M}};
    for (const auto& [name, key] : keys)
        tool(QLatin1String(name))->setShortcut(QKeySequence(key));
    tool(QStringLiteral("btnMessage"))->setEnabled(false);

    toolBar()->addSeparator();
    auto* kindLabel = new QLabel(QStringLiteral(" 분석(&K) "), this);
    m_comboBox1 = new QComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->addItems(AnalysisKinds::captions());
    m_comboBox1->setPlaceholderText(QStringLiteral("선택하세요"));
    m_comboBox1->setCurrentIndex(-1);
    m_comboBox1->setMinimumContentsLength(16);
    kindLabel->setBuddy(m_comboBox1);
    toolBar()->addWidget(kindLabel);
    toolBar()->addWidget(m_comboBox1);
    // Picked in the opened list (mouse, or Enter there).
    connect(m_comboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    new KindListKeys(m_comboBox1, [this] { kindListEnter(); });
}

void TFrmAnalyze::kindListEnter()
{
    const std::optional<AnalysisKind> wanted = chosenKind();
    if (!wanted)
        return;
    if (m_shownKind != wanted) {
        ComboBox1Change();
        // Not run (the designer picker cancelled, a failure): stay in the list.
        if (m_shownKind != wanted)
            return;
    }
    grid()->setFocus();
}

void TFrmAnalyze::buildPopup()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto add = [this](QMenu* menu, const char* name, const QString& caption, void (TFrmAnalyze::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(m_popupMenu, "menuFilter", QStringLiteral("조건지정"), &TFrmAnalyze::menuFilterClick);
    add(m_popupMenu, "menuFilterClear", QStringLiteral("조건 지정 해지"), &TFrmAnalyze::menuFilterClearClick);
    QMenu* sort = m_popupMenu->addMenu(QStringLiteral("필드 정렬"));
    sort->menuAction()->setObjectName(QStringLiteral("MenuSort"));
    connect(add(sort, "menuUpSort", QStringLiteral("오름차순 정렬"), nullptr), &QAction::triggered, this,
            [this] { menuSortClick(false); });
    connect(add(sort, "menuDownSort", QStringLiteral("내림차순 정렬"), nullptr), &QAction::triggered, this,
            [this] { menuSortClick(true); });
    m_popupMenu->addSeparator();
    add(m_popupMenu, "menuHide", QStringLiteral("선택 필드 숨기기"), &TFrmAnalyze::menuHideClick);
    add(m_popupMenu, "menuView", QStringLiteral("숨긴 필드 보이기"), &TFrmAnalyze::menuViewClick);
    m_popupMenu->addSeparator();
    QMenu* messages = m_popupMenu->addMenu(QStringLiteral("메세지 전송"));
    messages->menuAction()->setObjectName(QStringLiteral("N1"));
    add(messages, "menuSurem", QStringLiteral("슈어엠 메세지 전송"), &TFrmAnalyze::menuSuremClick);
    add(m_popupMenu, "menuEmail", QStringLiteral("이메일 전송"), &TFrmAnalyze::menuEmailClick);
    add(m_popupMenu, "menuDm", QStringLiteral("우편 라벨 인쇄"), &TFrmAnalyze::menuDmClick);
    m_popupMenu->addSeparator();
    add(m_popupMenu, "menuSum", QStringLiteral("선택필드 합계/평균"), &TFrmAnalyze::menuSumClick);
    add(m_popupMenu, "MenuFieldSave", QStringLiteral("필드 정보 저장"), &TFrmAnalyze::MenuFieldSaveClick);

    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        updatePopup();
        // From the keyboard (the menu key, Shift+F10) the menu opens at the current cell.
        const QRect cell = grid()->visualRect(grid()->currentIndex());
        const QPoint where
            = cell.isValid() && grid()->viewport()->rect().contains(cell.center()) ? cell.center() : at;
        m_popupMenu->popup(grid()->viewport()->mapToGlobal(where));
    });
}

QAction* TFrmAnalyze::menuAction(const QString& objectName) const
{
    const QList<QAction*> actions = m_popupMenu->findChildren<QAction*>();
    for (QAction* action : actions)
        if (action->objectName() == objectName)
            return action;
    for (QMenu* menu : m_popupMenu->findChildren<QMenu*>())
        if (menu->menuAction()->objectName() == objectName)
            return menu->menuAction();
    return nullptr;
}

std::optional<AnalysisKind> TFrmAnalyze::chosenKind() const
{
    return AnalysisKinds::fromIndex(m_comboBox1->currentIndex());
}

int TFrmAnalyze::selectedColumn() const
{
    const QModelIndex current = grid()->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void TFrmAnalyze::updatePopup()
{
    const std::optional<AnalysisKind> kind = m_shownKind;
    const bool open = m_session.model().isOpen() && kind.has_value();
    const bool listing = open && AnalysisKinds::listsRows(*kind);
    const bool mailing = open && AnalysisKinds::hasMailingList(*kind);
    menuAction(QStringLiteral("menuFilter"))->setEnabled(listing);
    menuAction(QStringLiteral("MenuSort"))->setEnabled(listing);
    menuAction(QStringLiteral("menuSurem"))->setEnabled(mailing && commandThere(CommandIds::smsToCustomers));
    menuAction(QStringLiteral("menuEmail"))
        ->setEnabled(mailing && commandThere(CommandIds::emailToCustomers));
    menuAction(QStringLiteral("menuDm"))->setEnabled(mailing && commandThere(CommandIds::addressLabels));
    const int column = selectedColumn();
    menuAction(QStringLiteral("menuSum"))
        ->setEnabled(open && column >= 0 && m_session.model().column(column).numeric());
}

bool TFrmAnalyze::pickDesigner()
{
    std::optional<QString> picked;
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = m_programFolder;
    context.picked = &picked;
    if (!CommandTable::instance().run(CommandIds::pickDesigner, context) || !picked)
        return false;
    m_session.setDesigner(*picked);
    return !picked->isEmpty();
}

void TFrmAnalyze::RunSelectedKind()
{
    if (!m_shownKind)
        return;
    if (*m_shownKind == AnalysisKind::DesignerVisits && !pickDesigner())
        return;
    runKind(*m_shownKind);
}

void TFrmAnalyze::runKind(AnalysisKind kind)
{
    m_session.setPeriod(startDateEdit()->date().toString(dayFormat),
                        endDateEdit()->date().toString(dayFormat));
    const QModelIndex current = grid()->currentIndex();
    const QPoint cursor(current.column(), current.row());
    const Status ran = m_session.run();
    if (!ran) {
        m_shownKind.reset();
        countLabel()->setText(QStringLiteral("자료수 : ..."));
        Dialogs::instance().error(this, ran.error());
        return;
    }
    const bool newKind = m_shownKind != kind;
    m_shownKind = kind;
    if (newKind) {
        // A kind's columns start as the kind shows them, then as the user left them.
        QHeaderView* header = grid()->horizontalHeader();
        const AnalysisResultModel& model = m_session.model();
        for (int c = 0; c < model.columnCount(); ++c) {
            header->moveSection(header->visualIndex(c), c);
            header->resizeSection(c, header->defaultSectionSize());
            grid()->setColumnHidden(c, model.column(c).hidden);
        }
        header->setSortIndicator(-1, Qt::AscendingOrder);
        restoreGridLayout();
    }
    // The cursor stays in its column (and row) when the same kind runs again.
    const int rows = m_session.model().rowCount();
    if (rows > 0)
        grid()->setCurrentIndex(
            m_session.model().index(qMin(qMax(cursor.y(), 0), rows - 1), newKind ? 0 : qMax(cursor.x(), 0)));
    showCount();
    // The first screen is shown; the whole result is counted right after.
    QTimer::singleShot(0, this, [this] {
        const Status counted = m_session.countAll();
        if (!counted)
            Dialogs::instance().error(this, counted.error());
    });
}

void TFrmAnalyze::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    if (!m_shownKind)
        m_comboBox1->setFocus();
}

void TFrmAnalyze::showCount()
{
    const AnalysisResultModel& model = m_session.model();
    countLabel()->setText(model.isCounted() ? QStringLiteral("자료수 : ")
                                  + QLocale(QLocale::Korean).toString(model.rowCount())
                                            : QStringLiteral("자료수 : ..."));
}

void TFrmAnalyze::ShowConditions()
{
    m_listBox1->clear();
    m_listBox1->addItems(m_session.request().conditions.displayLines());
}

void TFrmAnalyze::btnFindClick()
{
    const std::optional<AnalysisKind> kind = chosenKind();
    if (!kind)
        return;
    // Without a designer nothing runs: the list goes back to the kind shown,
    // whose result, conditions and count stay.
    if (*kind == AnalysisKind::DesignerVisits && !pickDesigner()) {
        m_comboBox1->setCurrentIndex(m_shownKind ? int(*m_shownKind) : -1);
        return;
    }
    SaveGridLayout();
    m_session.choose(*kind);
    ShowConditions();
    runKind(*kind);
}

void TFrmAnalyze::ComboBox1Change()
{
    btnFindClick();
    const std::optional<AnalysisKind> kind = chosenKind();
    tool(QStringLiteral("btnMessage"))
        ->setEnabled(kind && AnalysisKinds::hasMailingList(*kind)
                     && commandThere(CommandIds::smsToCustomers));
}

void TFrmAnalyze::menuFilterClick()
{
    updatePopup();
    const int column = selectedColumn();
    if (!menuAction(QStringLiteral("menuFilter"))->isEnabled() || column < 0)
        return;
    const AnalysisColumn field = m_session.model().column(column);
    const QString cell = m_session.model().data(grid()->currentIndex(), Qt::EditRole).toString();
    TFrmFillter dialog(field.heading(), cell, this);
    if (dialog.exec() == QDialog::Accepted) {
        const Result<AnalysisCondition> condition
            = AnalysisCondition::fromTyped(field, dialog.startText(), dialog.endText());
        if (condition)
            m_session.conditions().replace(*condition);
        else
            Dialogs::instance().warn(this, condition.error());
    }
    ShowConditions();
    RunSelectedKind();
}

void TFrmAnalyze::menuFilterClearClick()
{
    m_session.conditions().clear();
    ShowConditions();
    RunSelectedKind();
}

void TFrmAnalyze::menuSortClick(bool descending)
{
    updatePopup();
    const int column = selectedColumn();
    if (!menuAction(QStringLiteral("MenuSort"))->isEnabled() || column < 0)
        return;
    m_session.setSort(m_session.model().column(column).name, descending);
    RunSelectedKind();
}

void TFrmAnalyze::menuHideClick()
{
    const int column = selectedColumn();
    if (column >= 0)
        grid()->setColumnHidden(column, true);
}

void TFrmAnalyze::menuViewClick()
{
    for (int c = 0; c < grid()->horizontalHeader()->count(); ++c)
        grid()->setColumnHidden(c, false);
}

void TFrmAnalyze::menuSumClick()
{
    updatePopup();
    if (!menuAction(QStringLiteral("menuSum"))->isEnabled())
        return;
    const int column = selectedColumn();
    const Result<ColumnSum> figures = m_session.sum(column);
    if (!figures) {
        Dialogs::instance().error(this, figures.error());
        return;
    }
    TFrmDspSum dialog(m_session.model().column(column).heading(), figures->sum, figures->average, this);
    dialog.exec();
}

QStringList TFrmAnalyze::fieldNames() const
{
    QStringList names;
    for (const AnalysisColumn& c : m_session.model().sql().columns)
        names << c.name;
    return names;
}

QString TFrmAnalyze::settingsPath() const
{
    return m_programFolder + QLatin1String(SettingsKeys::settingsFileName);
}

void TFrmAnalyze::SaveGridLayout()
{
    if (!m_shownKind || !m_session.model().isOpen())
        return;
    IniFile settings(settingsPath());
    GridLayouts::save(*grid(), fieldNames(), settings, AnalysisKinds::layoutSection(*m_shownKind));
}

void TFrmAnalyze::restoreGridLayout()
{
    if (m_shownKind && QFileInfo::exists(settingsPath()))
        GridLayouts::restore(*grid(), fieldNames(), IniFile(settingsPath()),
                             AnalysisKinds::layoutSection(*m_shownKind));
}

void TFrmAnalyze::MenuFieldSaveClick()
{
    SaveGridLayout();
}

void TFrmAnalyze::BtnPrintClick()
{
    if (!m_shownKind || !m_session.model().isOpen())
        return;
    const AnalysisRequest& request = m_session.request();
    ReportPreview::showGrid(
        this, *grid(), AnalysisKinds::printTitle(*m_shownKind, request.start, request.end, request.designer),
        {QStringLiteral("출력일 : ") + Clock::today().toString(dayFormat)}, WideReport::Landscape);
}

void TFrmAnalyze::btnSaveClick()
{
    if (!m_shownKind || !m_session.model().isOpen())
        return;
    GridExportDialog::run(this, *grid(), {}, ExportNaming::Analysis);
}

void TFrmAnalyze::handOver(const QString& command, const QString& orderField)
{
    updatePopup();
    if (!m_shownKind || !AnalysisKinds::hasMailingList(*m_shownKind) || !commandThere(command))
        return;
    const Result<MailingList> list = m_session.mailingList(orderField);
    if (!list) {
        Dialogs::instance().error(this, list.error());
        return;
    }
    if (list->isEmpty())
        return;
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = m_programFolder;
    context.mailingList = &*list;
    const bool sms = command == CommandIds::smsToCustomers;
    if (sms) {
        context.progress = m_progressBar;
        m_progressBar->show();
    }
    CommandTable::instance().run(command, context);
    m_progressBar->hide();
}

void TFrmAnalyze::menuSuremClick()
{
    handOver(CommandIds::smsToCustomers, QStringLiteral("Gono"));
}

void TFrmAnalyze::menuEmailClick()
{
    handOver(CommandIds::emailToCustomers, QStringLiteral("Gono"));
}

void TFrmAnalyze::menuDmClick()
{
    handOver(CommandIds::addressLabels, QStringLiteral("Zipcode"));
}

void TFrmAnalyze::done(int result)
{
    SaveGridLayout();
    m_session.model().close();
    ListWindow::done(result);
}
