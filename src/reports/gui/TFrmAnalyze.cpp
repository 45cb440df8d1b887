/*
 * Runs the report window. The kind combo box picks an analysis, AnalysisSession runs it over the
 * period and conditions, and its result model fills the grid. btnFindClick is the path for
 * choosing a kind: it saves the previous kind's layout, chooses the new kind in the session and
 * runs it. RunSelectedKind reruns the shown kind after a condition or sort change. m_shownKind
 * records which kind the grid holds; it is reset when a run fails, and it gates printing, saving,
 * hand-overs and the popup. The row count arrives later through the model's counted signal.
 */
#include "TFrmAnalyze.h"

#include "AnalysisGridLayout.h"
#include "AnalysisPopup.h"
#include "KindListKeys.h"
#include "TFrmDspSum.h"
#include "TFrmFillter.h"
#include "common/Clock.h"
#include "common/gui/Dialogs.h"
#include "data/TDm.h"
#include "data/gui/DataGrid.h"
#include "output/gui/GridExportDialog.h"
#include "output/gui/ReportPreview.h"
#include "settings/CommandIds.h"
#include "shell/gui/CommandTable.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Dates reach the session and the print heading as zero-padded year-month-day text.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

TFrmAnalyze::TFrmAnalyze(TDm& dm, const QString& programFolder, QWidget* parent)
    : ListWindow(QStringLiteral("보고서"), programFolder, parent)
    , m_dm(dm)
    , m_programFolder(programFolder)
    , m_session(dm.database())
{
    buildTools();
    const QDate today = Clock::today();
    // The period defaults to the current month, from the first day to the last. The bar's callback
    // reruns through btnFindClick.
    addPeriodBar(QDate(today.year(), today.month(), 1),
                 QDate(today.year(), today.month(), today.daysInMonth()), [this] { btnFindClick(); });
    countLabel()->setText(QStringLiteral("자료수 : ..."));

    m_listBox1 = new QListWidget(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setMaximumHeight(72);
    // The condition list only displays and never takes keyboard focus.
    m_listBox1->setFocusPolicy(Qt::NoFocus);
    body()->addWidget(m_listBox1);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Shown only while a text-message hand-over runs.
    m_progressBar->hide();
    body()->addWidget(m_progressBar);

    GridCommands keys;
    // Closing from the grid's keys rejects the dialog, which goes through done and saves the
    // layout.
    keys.close = [this] { reject(); };
    setGridModel(&m_session.model(), {}, {}, keys);
    grid()->setObjectName(QStringLiteral("DBGrid"));
    grid()->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Refreshes the count label when the background count finishes.
    connect(&m_session.model(), &AnalysisResultModel::counted, this, [this] { showCount(); });
    m_popupMenu = new AnalysisPopup(*this);
    // Enabled states are worked out just before each opening, against the current cell.
    m_popupMenu->attachTo(*grid(), [this] { updatePopup(); });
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
    // Maps each tool's object name to its shortcut; the shortcuts are set after the tools are
    // created.
    const std::pair<const char*, QKeyCombination> keys[] = {{"btnFind", Qt::ALT | Qt::Key_F},
                                                            {"BtnPrint", Qt::ALT | Qt::Key_P},
                                                            {"btnSave", Qt::ALT | Qt::Key_S},
                                                            {"btnMessage", Qt::ALT | Qt::Key_M}};
    for (const auto& [name, key] : keys)
        tool(QLatin1String(name))->setShortcut(QKeySequence(key));
    // Stays disabled until a kind with a mailing list is chosen; ComboBox1Change updates it.
    tool(QStringLiteral("btnMessage"))->setEnabled(false);

    toolBar()->addSeparator();
    auto* kindLabel = new QLabel(QStringLiteral(" 분석(&K) "), this);
    m_comboBox1 = new QComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->addItems(AnalysisKinds::captions());
    m_comboBox1->setPlaceholderText(QStringLiteral("선택하세요"));
    // Starts with no kind chosen, so the placeholder shows.
    m_comboBox1->setCurrentIndex(-1);
    m_comboBox1->setMinimumContentsLength(16);
    kindLabel->setBuddy(m_comboBox1);
    toolBar()->addWidget(kindLabel);
    toolBar()->addWidget(m_comboBox1);
    // Picked in the opened list (mouse, or Enter there).
    connect(m_comboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // Parented to the combo box, so the filter lives exactly as long as it does.
    new KindListKeys(m_comboBox1, [this] { kindListEnter(); });
}

void TFrmAnalyze::kindListEnter()
{
    const std::optional<AnalysisKind> wanted = chosenKind();
    if (!wanted)
        return;
    // A chosen kind that differs from the shown kind, or an empty m_shownKind, runs first.
    if (m_shownKind != wanted) {
        ComboBox1Change();
        // Not run (the designer picker cancelled, a failure): stay in the list.
        if (m_shownKind != wanted)
            return;
    }
    // Focus moves to the grid only once it shows the chosen kind.
    grid()->setFocus();
}

QMenu* TFrmAnalyze::popupMenu() const
{
    return m_popupMenu;
}

QAction* TFrmAnalyze::menuAction(const QString& objectName) const
{
    return m_popupMenu->entry(objectName);
}

std::optional<AnalysisKind> TFrmAnalyze::chosenKind() const
{
    // The combo index is passed as it is, which is -1 when no kind is chosen.
    return AnalysisKinds::fromIndex(m_comboBox1->currentIndex());
}

int TFrmAnalyze::selectedColumn() const
{
    const QModelIndex current = grid()->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void TFrmAnalyze::updatePopup()
{
    // With a closed model or no shown kind, nullopt is passed and every kind-dependent entry is
    // disabled. The sum also needs a valid current column whose model column is numeric.
    const bool open = m_session.model().isOpen() && m_shownKind.has_value();
    const int column = selectedColumn();
    m_popupMenu->enableFor(open ? m_shownKind : std::nullopt,
                           open && column >= 0 && m_session.model().column(column).numeric());
}

bool TFrmAnalyze::pickDesigner()
{
    std::optional<QString> picked;
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = m_programFolder;
    context.picked = &picked;
    // False when the command does not run or leaves picked unset. An empty pick is still stored in
    // the session but returns false.
    if (!CommandTable::instance().run(CommandIds::pickDesigner, context) || !picked)
        return false;
    m_session.setDesigner(*picked);
    return !picked->isEmpty();
}

void TFrmAnalyze::RunSelectedKind()
{
    if (!m_shownKind)
        return;
    // Designer visits ask for the designer again on every rerun; cancelling leaves the grid's
    // result as it was.
    if (*m_shownKind == AnalysisKind::DesignerVisits && !pickDesigner())
        return;
    runKind(*m_shownKind);
}

void TFrmAnalyze::runKind(AnalysisKind kind)
{
    // The period is read from the date edits on every run, so a rerun uses whatever the bar shows
    // now.
    m_session.setPeriod(startDateEdit()->date().toString(dayFormat),
                        endDateEdit()->date().toString(dayFormat));
    // The cursor is saved as column and row before the run replaces the model's rows; an invalid
    // index gives (-1, -1).
    const QModelIndex current = grid()->currentIndex();
    const QPoint cursor(current.column(), current.row());
    const Status ran = m_session.run();
    if (!ran) {
        // Once the shown kind is dropped, printing, saving, hand-overs and the popup's kind
        // entries stay off until a run succeeds.
        m_shownKind.reset();
        countLabel()->setText(QStringLiteral("자료수 : ..."));
        Dialogs::instance().error(this, ran.error());
        return;
    }
    // Compared before the assignment; a failed run has already returned above.
    const bool newKind = m_shownKind != kind;
    m_shownKind = kind;
    if (newKind) {
        // A kind's columns start as the kind shows them, then as the user left them.
        AnalysisGridLayout::startKind(*grid(), m_session.model());
        AnalysisGridLayout::restore(*grid(), m_session.model(), kind, m_programFolder);
    }
    // The cursor stays in its column (and row) when the same kind runs again.
    const int rows = m_session.model().rowCount();
    // The row is clamped into range, and the column is kept on a rerun but reset to 0 for a new
    // kind. For example, row 50 with 20 rows gives row 19, and an old index of (-1, -1) gives row
    // 0, column 0.
    if (rows > 0)
        grid()->setCurrentIndex(
            m_session.model().index(qMin(qMax(cursor.y(), 0), rows - 1), newKind ? 0 : qMax(cursor.x(), 0)));
    // Shows the count if it is already known, otherwise the pending text.
    showCount();
    // The first screen is shown; the whole result is counted off the
    // window's thread, the window stays usable meanwhile.
    m_session.countInBackground(this,
                                [this](const QString& error) { Dialogs::instance().error(this, error); });
}

void TFrmAnalyze::showEvent(QShowEvent* event)
{
    ListWindow::showEvent(event);
    // Focus starts in the kind list while nothing is shown.
    if (!m_shownKind)
        m_comboBox1->setFocus();
}

void TFrmAnalyze::showCount()
{
    const AnalysisResultModel& model = m_session.model();
    // Korean locale grouping, so 12345 is shown as 12,345.
    countLabel()->setText(model.isCounted() ? QStringLiteral("자료수 : ")
                                  + QLocale(QLocale::Korean).toString(model.rowCount())
                                            : QStringLiteral("자료수 : ..."));
}

void TFrmAnalyze::ShowConditions()
{
    m_listBox1->clear();
    // Cleared and refilled from the session's current request.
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
        // The shown kind's value is used as its combo index, and -1 when none is shown.
        // setCurrentIndex does not emit activated, so nothing reruns.
        m_comboBox1->setCurrentIndex(m_shownKind ? int(*m_shownKind) : -1);
        return;
    }
    // The layout is saved under the kind still shown, before the session switches kinds.
    SaveGridLayout();
    m_session.choose(*kind);
    // Runs after choose, so the list reflects the session after the switch.
    ShowConditions();
    runKind(*kind);
}

void TFrmAnalyze::ComboBox1Change()
{
    btnFindClick();
    const std::optional<AnalysisKind> kind = chosenKind();
    // Set from the kind the list shows after btnFindClick, which may have set the list back to the
    // shown kind.
    tool(QStringLiteral("btnMessage"))
        ->setEnabled(kind && AnalysisKinds::hasMailingList(*kind)
                     && CommandTable::instance().has(CommandIds::smsToCustomers));
}

void TFrmAnalyze::menuFilterClick()
{
    // Refreshed here too, because the handler can run without the menu having just been opened.
    updatePopup();
    const int column = selectedColumn();
    if (!menuAction(QStringLiteral("menuFilter"))->isEnabled() || column < 0)
        return;
    const AnalysisColumn field = m_session.model().column(column);
    // The current cell's edit value seeds the dialog.
    const QString cell = m_session.model().data(grid()->currentIndex(), Qt::EditRole).toString();
    TFrmFillter dialog(field.heading(), cell, this);
    if (dialog.exec() == QDialog::Accepted) {
        const Result<AnalysisCondition> condition
            = AnalysisCondition::fromTyped(field, dialog.startText(), dialog.endText());
        // A valid range goes through replace; one that does not parse only warns.
        if (condition)
            m_session.conditions().replace(*condition);
        else
            Dialogs::instance().warn(this, condition.error());
    }
    // The condition list is refreshed and the kind reruns even when the dialog was cancelled.
    ShowConditions();
    RunSelectedKind();
}

void TFrmAnalyze::menuFilterClearClick()
{
    // Removes every condition, then reruns the shown kind with none.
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
    // Sorts by the column's field name; the order takes effect on the rerun.
    m_session.setSort(m_session.model().column(column).name, descending);
    RunSelectedKind();
}

void TFrmAnalyze::menuHideClick()
{
    const int column = selectedColumn();
    // Only the view changes; nothing reruns.
    if (column >= 0)
        grid()->setColumnHidden(column, true);
}

void TFrmAnalyze::menuViewClick()
{
    // Every header section becomes visible, including the columns the kind itself hides.
    for (int c = 0; c < grid()->horizontalHeader()->count(); ++c)
        grid()->setColumnHidden(c, false);
}

void TFrmAnalyze::menuSumClick()
{
    updatePopup();
    if (!menuAction(QStringLiteral("menuSum"))->isEnabled())
        return;
    const int column = selectedColumn();
    // The column is valid here, because menuSum is enabled only when the current column is a
    // numeric one.
    const Result<ColumnSum> figures = m_session.sum(column);
    if (!figures) {
        Dialogs::instance().error(this, figures.error());
        return;
    }
    TFrmDspSum dialog(m_session.model().column(column).heading(), figures->sum, figures->average, this);
    dialog.exec();
}

void TFrmAnalyze::SaveGridLayout()
{
    // Saves only when a kind is shown and the model is open, so a failed run or no run saves
    // nothing.
    if (m_shownKind && m_session.model().isOpen())
        AnalysisGridLayout::save(*grid(), m_session.model(), *m_shownKind, m_programFolder);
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
    // The title carries the kind, period and designer from the request the grid was run with.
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
    // Refreshes the entries; the checks below repeat the hand-over's conditions directly.
    updatePopup();
    if (!m_shownKind || !AnalysisKinds::hasMailingList(*m_shownKind)
        || !CommandTable::instance().has(command))
        return;
    // Built with orderField, which is Gono for messages and e-mail and Zipcode for labels.
    const Result<MailingList> list = m_session.mailingList(orderField);
    if (!list) {
        Dialogs::instance().error(this, list.error());
        return;
    }
    // An empty list hands nothing over.
    if (list->isEmpty())
        return;
    CommandContext context(m_dm);
    context.owner = this;
    context.programFolder = m_programFolder;
    // Points into the local list, which lives until handOver returns.
    context.mailingList = &*list;
    const bool sms = command == CommandIds::smsToCustomers;
    // Only text messages get the progress bar, and it is hidden after run returns in every case.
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
    // The layout is saved and the model closed before the base class closes the dialog; every
    // close path that reaches done does this.
    SaveGridLayout();
    m_session.model().close();
    ListWindow::done(result);
}
